// The demo as a person meets it: the built program run against the stand-in
// venue, judged by its exit status and what it printed where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_process.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

std::string Joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += "'" + argument + "' ";
    }
    return text;
}

// The runs that reach the venue may wait for it this long: only a demo that
// never ends fails, not a slow machine.
std::vector<std::string> Patient(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--wait", "120"});
    return arguments;
}

std::string Printed(const DemoRun& run) {
    return "exit " + std::to_string(run.exitCode) + "\n--- out\n" + run.out + "--- err\n" + run.err;
}

TEST(DemoRunTest, AMalformedArgumentIsNamedBeforeTheUsageAndNothingRuns) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named;  // what the message must quote
    };
    const Case cases[] = {
        {{"FOO"}, "FOO"},
        {{"SHFE:cu"}, "SHFE:cu"},
        {{"SHFE:cu:1809:x"}, "SHFE:cu:1809:x"},
        {{"--wait", "abc"}, "--wait abc"},
        {{"--wait", "0"}, "--wait 0"},
        {{"--wait", "86401"}, "--wait 86401"},
        {{"--wait", "10000000000"}, "--wait 10000000000"},
        {{"--wait", "99999999999999999999"}, "--wait 99999999999999999999"},
        {{"--ticks", "0"}, "--ticks 0"},
        {{"--ticks", "5x"}, "--ticks 5x"},
        {{"--bogus"}, "--bogus"},
        {{"--market", "--ticks"}, "--ticks"},
        {{"--order", "NVX:CU"}, "--order NVX:CU"},
        {{"--fill-price", "free"}, "--fill-price free"},
        // What comes after the first fault is not read.
        {{"--ticks", "3", "--wait", "-1", "--help"}, "--wait -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        DemoRun run = RunDemo(c.arguments);
        SCOPED_TRACE(Printed(run));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::string first = run.err.substr(0, run.err.find('\n'));
        EXPECT_THAT(first, StartsWith(NORVANE_DEMO_PROGRAM ": "));
        EXPECT_THAT(first, HasSubstr(c.named));
        EXPECT_THAT(run.err.substr(first.size()), StartsWith("\nusage: "));
    }
}

TEST(DemoRunTest, HelpPrintsTheUsageAndExits0) {
    const std::vector<std::string> cases[] = {
        {"--help"},
        {"-h"},
        {"--market", "--ticks", "3", "--help"},
        // Help ends the reading, so nothing after it is a fault.
        {"--help", "--bogus"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(Joined(arguments));
        DemoRun run = RunDemo(arguments);
        SCOPED_TRACE(Printed(run));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.out, StartsWith("usage: "));
        EXPECT_THAT(run.out, HasSubstr("--wait SECONDS"));
        EXPECT_EQ(LinesStartingWith(run.out, "notify "), 0u);
        EXPECT_EQ(run.err, "");
    }
}

TEST(DemoRunTest, EveryRefusedSubscriptionEndsTheRunWithItsInstrumentNamed) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {{"--market", "SHFE::1809"}, {"SHFE::1809"}},
        {{"--market", "::"}, {"::"}},
        {{"--market", "SHFE::1809", ":cu:1809:1"}, {"SHFE::1809", ":cu:1809:1"}},
        // The trade part does not run after a failed market part.
        {{"SHFE::1809"}, {"SHFE::1809"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        DemoRun run = RunDemo(Patient(c.arguments));
        SCOPED_TRACE(Printed(run));
        EXPECT_EQ(run.exitCode, 1);
        for (const std::string& instrument : c.refused) {
            EXPECT_THAT(run.err, HasSubstr("the subscription of " + instrument + " was refused"));
        }
        EXPECT_EQ(LinesStartingWith(run.out, "notify Subscribe Failure"), c.refused.size());
        EXPECT_EQ(LinesStartingWith(run.out, "tick "), 0u);
        EXPECT_EQ(LinesStartingWith(run.out, "notify Unsubscribe"), 0u);
        EXPECT_EQ(LinesStartingWith(run.out, "notify OrderAction"), 0u);
        EXPECT_EQ(LinesStartingWith(run.out, "done"), 0u);
        EXPECT_EQ(LinesStartingWith(run.out, "notify Close Success"), 1u);
    }
}

TEST(DemoRunTest, TheMarketPartPrintsExactlyTheTicksAskedFor) {
    struct Case {
        std::vector<std::string> arguments;
        size_t ticks;
        size_t refusals;
    };
    const Case cases[] = {
        {{"--market", "--ticks", "1"}, 1, 0},
        {{"--market", "--ticks", "5"}, 5, 0},
        {{"--market", "--ticks", "4", "SHFE:cu:1809", "DCE:m:1809", "CZCE:SR:1809"}, 4, 0},
        // A refusal beside an instrument that quotes is its one report line.
        {{"--market", "--ticks", "3", "SHFE::1809", "SHFE:cu:1809"}, 3, 1},
        // Both parts, to their end.
        {{"--ticks", "2"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        DemoRun run = RunDemo(Patient(c.arguments));
        SCOPED_TRACE(Printed(run));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(LinesStartingWith(run.out, "tick "), c.ticks);
        EXPECT_EQ(LinesStartingWith(run.out, "notify Subscribe Failure"), c.refusals);
        EXPECT_EQ(LinesStartingWith(run.out, "notify Unsubscribe Failure"), 0u);
        EXPECT_THAT(run.out, testing::EndsWith("\ndone\n"));
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace

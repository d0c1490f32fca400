/*
 * Tests ParseOptions, the demo's command-line reader, and InstrumentText, which renders a
 * QueryParams in the same EXCHANGE:COMMODITY:CONTRACT[:TYPE] form the command line uses. Parse
 * puts a program name in front, so the case tables list only the real arguments. For well-formed
 * lines, Expected holds the defaults and each case's lambda edits a fresh copy before every
 * Options field is compared. Malformed lines are judged by the exact message returned, and help by
 * reading that stops without a fault.
 */
#include "examples/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Norvane::TradeApi::ProductKind;
using Norvane::TradeApi::QueryParams;

// Each argument is quoted with a trailing space, so empty or space-led arguments stay visible in
// the trace: {"--wait", ""} gives "'--wait' '' ".
std::string Joined(const std::vector<const char*>& arguments) {
    std::string text;
    for (const char* argument : arguments) {
        text += std::string("'") + argument + "' ";
    }
    return text;
}

// The arguments after the program's name.
std::string Parse(const std::vector<const char*>& arguments, Options& options) {
    // The fixed name fills argv[0], so the case's arguments start at index 1, as on a real command
    // line.
    std::vector<const char*> argv = {"norvane-demo"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointers refer to the cases' string literals, which outlive the call; an empty return
    // means no problem.
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// Rendering each instrument lets the lists compare as strings and print readably on a failure.
std::vector<std::string> Texts(const std::vector<QueryParams>& instruments) {
    std::vector<std::string> texts;
    for (const QueryParams& instrument : instruments) {
        texts.push_back(InstrumentText(instrument));
    }
    return texts;
}

// What a well-formed command line gives: the demo's defaults, unless a case
// changes them.
struct Expected {
    bool market = true;
    bool trade = true;
    long ticks = 20;
    long waitSeconds = 10;
    std::string folder = "brelvox-demo/";
    std::string host = "tcp://127.0.0.1:7171";
    std::string user = "demo";
    std::string password = "demo";
    std::vector<std::string> instruments = {"SHFE:cu:1809", "DCE:m:1809"};
    std::string order = "NVX:CU:1809";
    double fillPrice = 50010.0;
    double restPrice = 49900.0;
};

TEST(OptionsTest, AWellFormedCommandLineSetsWhatItNamesAndTheRestKeepsItsDefault) {
    struct Case {
        std::vector<const char*> arguments;
        std::function<void(Expected&)> change;
    };
    // Each lambda changes only the fields its arguments name: "--market" alone clears trade and
    // "--trade" alone clears market, while both together keep both parts on.
    const Case cases[] = {
        {{}, [](Expected&) {}},
        {{"--market"}, [](Expected& e) { e.trade = false; }},
        {{"--trade"}, [](Expected& e) { e.market = false; }},
        {{"--trade", "--market"}, [](Expected&) {}},
        {{"--ticks", "1"}, [](Expected& e) { e.ticks = 1; }},
        {{"--ticks", "1000000000"}, [](Expected& e) { e.ticks = 1000000000; }},
        {{"--wait", "1"}, [](Expected& e) { e.waitSeconds = 1; }},
        {{"--wait", "86400"}, [](Expected& e) { e.waitSeconds = 86400; }},
        // A folder gets the '/' the library would otherwise run its own
        // names into; empty stays the working folder.
        {{"--folder", "cache"}, [](Expected& e) { e.folder = "cache/"; }},
        {{"--folder", "cache/"}, [](Expected& e) { e.folder = "cache/"; }},
        {{"--folder", "C:\\cache\\"}, [](Expected& e) { e.folder = "C:\\cache\\"; }},
        {{"--folder", ""}, [](Expected& e) { e.folder = ""; }},
        // Instruments replace the default ones; empty fields are the
        // adapter's to refuse.
        {{"SHFE:cu:1812", "NVX:CU:1809C50000:1", "NVX:AU:AUTD:2", "DCE:m:1809:0"},
         [](Expected& e) {
             // The ":0" of "DCE:m:1809:0" does not come back, because that type renders with no
             // suffix, as the future case of the rendering test also shows.
             e.instruments = {"SHFE:cu:1812", "NVX:CU:1809C50000:1", "NVX:AU:AUTD:2", "DCE:m:1809"};
         }},
        {{"SHFE::1809", "::"},
         [](Expected& e) {
             e.instruments = {"SHFE::1809", "::"};
         }},
        {{"--order", "NVX:CU:1812", "--fill-price", "50020.5", "--rest-price", "1e3"},
         [](Expected& e) {
             e.order = "NVX:CU:1812";
             e.fillPrice = 50020.5;
             // "1e3" reads as 1000, so prices take exponent notation.
             e.restPrice = 1000.0;
         }},
        {{"--host", "tcp://venue.example:1", "--user", "u1", "--password", "p1"},
         [](Expected& e) {
             e.host = "tcp://venue.example:1";
             e.user = "u1";
             e.password = "p1";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        // A fresh Expected and Options per case keep one case's changes out of the next.
        Expected expected;
        c.change(expected);
        Options options;
        EXPECT_EQ(Parse(c.arguments, options), "");
        EXPECT_FALSE(options.help);
        EXPECT_EQ(options.runMarket, expected.market);
        EXPECT_EQ(options.runTrade, expected.trade);
        EXPECT_EQ(options.market.ticks, expected.ticks);
        // The wait's count() is compared with the seconds given on the command line.
        EXPECT_EQ(options.connection.wait.count(), expected.waitSeconds);
        EXPECT_EQ(options.connection.folder, expected.folder);
        EXPECT_EQ(options.connection.host, expected.host);
        EXPECT_EQ(options.connection.user, expected.user);
        EXPECT_EQ(options.connection.password, expected.password);
        EXPECT_EQ(Texts(options.market.instruments), expected.instruments);
        EXPECT_EQ(InstrumentText(options.trade.instrument), expected.order);
        EXPECT_EQ(options.trade.fillPrice, expected.fillPrice);
        EXPECT_EQ(options.trade.restPrice, expected.restPrice);
    }
}

TEST(OptionsTest, AMalformedArgumentIsNamedWithWhatItShouldBe) {
    // Each message is the argument as typed, then a fixed explanation for its kind.
    const std::string wait = ": the wait is a whole number of seconds from 1 to 86400";
    const std::string ticks = ": the count is a whole number from 1 to 1000000000";
    const std::string instrument =
        ": neither an option nor an instrument EXCHANGE:COMMODITY:CONTRACT[:TYPE] with TYPE 0, "
        "1 or 2";
    const std::string price = ": the price is a number above 0";
    struct Case {
        std::vector<const char*> arguments;
        std::string problem;
    };
    // Signs, spaces, fractions, trailing text and out-of-range values are all refused.
    // 18446744073709551626 is 2^64 + 10, so a reader that wrapped modulo 2^64 would wrongly accept
    // it as 10.
    const Case cases[] = {
        {{"--wait", "abc"}, "--wait abc" + wait},
        {{"--wait", "0"}, "--wait 0" + wait},
        {{"--wait", "86401"}, "--wait 86401" + wait},
        // Neither wraps around into the range nor gives up at once.
        {{"--wait", "10000000000"}, "--wait 10000000000" + wait},
        {{"--wait", "99999999999999999999"}, "--wait 99999999999999999999" + wait},
        {{"--wait", "18446744073709551626"}, "--wait 18446744073709551626" + wait},
        {{"--wait", "-5"}, "--wait -5" + wait},
        {{"--wait", "+5"}, "--wait +5" + wait},
        {{"--wait", "1.5"}, "--wait 1.5" + wait},
        {{"--wait", " 5"}, "--wait  5" + wait},
        {{"--wait", ""}, "--wait " + wait},
        {{"--ticks", "0"}, "--ticks 0" + ticks},
        {{"--ticks", "1000000001"}, "--ticks 1000000001" + ticks},
        {{"--ticks", "5x"}, "--ticks 5x" + ticks},
        {{"--ticks", "-1"}, "--ticks -1" + ticks},
        {{"FOO"}, "FOO" + instrument},
        {{"SHFE:cu"}, "SHFE:cu" + instrument},
        {{"SHFE:cu:1809:0:0"}, "SHFE:cu:1809:0:0" + instrument},
        {{"SHFE:cu:1809:"}, "SHFE:cu:1809:" + instrument},
        {{"SHFE:cu:1809:3"}, "SHFE:cu:1809:3" + instrument},
        {{"SHFE:cu:1809:01"}, "SHFE:cu:1809:01" + instrument},
        {{""}, instrument},
        {{"--order", "NVX:CU"},
         "--order NVX:CU: the contract is EXCHANGE:COMMODITY:CONTRACT[:TYPE] with TYPE 0, 1 or 2"},
        {{"--fill-price", "free"}, "--fill-price free" + price},
        {{"--fill-price", "0"}, "--fill-price 0" + price},
        {{"--rest-price", "-1"}, "--rest-price -1" + price},
        {{"--rest-price", "inf"}, "--rest-price inf" + price},
        {{"--rest-price", "nan"}, "--rest-price nan" + price},
        {{"--rest-price", "49900 "}, "--rest-price 49900 " + price},
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--ticks"}, "--ticks needs a value"},
        {{"--market", "--folder"}, "--folder needs a value"},
        // The first fault is the one named.
        {{"--ticks", "5", "--wait", "abc", "--bogus"}, "--wait abc" + wait},
        {{"--bogus", "--help"}, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        Options options;
        EXPECT_EQ(Parse(c.arguments, options), c.problem);
        // Help stays false on every fault, even for "--bogus --help", because reading stops at the
        // first fault.
        EXPECT_FALSE(options.help);
    }
}

// Arguments before --help are still read, so "--ticks 3 --help" is fine. After it nothing is
// checked, so "--wait 0" and "--bogus" there are no faults.
TEST(OptionsTest, HelpEndsTheReading) {
    const std::vector<const char*> cases[] = {
        {"--help"},
        {"-h"},
        {"--ticks", "3", "--help"},
        {"--help", "--bogus"},
        {"--help", "--wait", "0"},
    };
    for (const std::vector<const char*>& arguments : cases) {
        SCOPED_TRACE(Joined(arguments));
        Options options;
        EXPECT_EQ(Parse(arguments, options), "");
        EXPECT_TRUE(options.help);
    }
}

// The product type alone decides the suffix: a future gets none, an option ":1" and a spot ":2".
// Empty fields still give both colons, so "::" renders as the parser read it.
TEST(OptionsTest, AnInstrumentIsNamedAsTheCommandLineNamesIt) {
    struct Case {
        const char* exchange;
        const char* product;
        const char* contract;
        int32_t type;
        const char* text;
    };
    const Case cases[] = {
        {"SHFE", "cu", "1809", ProductKind::Future, "SHFE:cu:1809"},
        {"NVX", "CU", "1809C50000", ProductKind::Option, "NVX:CU:1809C50000:1"},
        {"NVX", "AU", "AUTD", ProductKind::Spot, "NVX:AU:AUTD:2"},
        {"", "", "", ProductKind::Future, "::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QueryParams instrument;
        instrument.ExchangeID = c.exchange;
        instrument.ProductID = c.product;
        instrument.InstrumentID = c.contract;
        instrument.ProductType = c.type;
        EXPECT_EQ(InstrumentText(instrument), c.text);
    }
}

}  // namespace

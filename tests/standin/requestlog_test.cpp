/*
 * Tests RequestLog, which appends lines tagged with a level letter to a file whose name is given
 * at construction and whose folder comes from a data path set later. Each test builds a log, sets
 * the path and level in different orders, writes lines and reads the result back through the
 * TemporaryDirectoryTest helpers. With no data path the log has an empty FilePath and writes
 * nothing. Changing the path moves later writes to the new folder, and Reset clears both the path
 * and the level.
 */
#include "standin/common/requestlog.h"

#include <gtest/gtest.h>

#include <string>

#include "utils/temporary_directory.h"

namespace Norvane {
namespace StandIn {
namespace {

using RequestLogTest = Testing::TemporaryDirectoryTest;

TEST_F(RequestLogTest, WritesNothingWithoutADataPath) {
    // No SetDataPath call is made, so even an error line at the highest level must leave the
    // temporary directory empty.
    RequestLog log("standin.log");
    log.SetLevel('D');
    log.Write('E', "RequestLogin user=demo -> 0");
    EXPECT_EQ(log.FilePath(), "");
    EXPECT_EQ(CountEntries(), 0u);
}

TEST_F(RequestLogTest, JoinsTheDataPathAndTheFileName) {
    struct Case {
        const char* dataPath;
        const char* expected;
    } cases[] = {
        {"c/u_m/", "c/u_m/standin.log"},
        {"c/u_m", "c/u_m/standin.log"},
        {"c\\u_m\\", "c\\u_m\\standin.log"},
        {"/", "/standin.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataPath);
        RequestLog log("standin.log");
        log.SetDataPath(c.dataPath);
        EXPECT_EQ(log.FilePath(), c.expected);
    }
}

// The expected text fixes the level order N < E < W < I < D. An unset level behaves like 'E', and
// an unknown 'X' keeps everything that 'D' keeps. A line written at 'N' never appears at any
// level.
TEST_F(RequestLogTest, KeepsTheLinesWithinTheLevel) {
    struct Case {
        char level;  // 0: never set
        const char* expected;
    } cases[] = {
        {0, "E error\n"},
        {'N', ""},
        {'E', "E error\n"},
        {'W', "E error\nW warning\n"},
        {'I', "E error\nW warning\nI information\n"},
        {'D', "E error\nW warning\nI information\nD debug\n"},
        {'X', "E error\nW warning\nI information\nD debug\n"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case gets its own folder (run0, run1, ...) so files from earlier cases cannot build
        // up. The trailing slash lets folder + "standin.log" name the file directly.
        const std::string folder = Absolute("run" + std::to_string(run++)) + "/";
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        RequestLog log("standin.log");
        log.SetDataPath(folder);
        if (c.level != 0) {
            log.SetLevel(c.level);
        }
        log.Write('E', "error");
        log.Write('W', "warning");
        log.Write('I', "information");
        log.Write('D', "debug");
        log.Write('N', "never");
        EXPECT_EQ(ReadText(folder + "standin.log"), c.expected);
    }
}

// The existing "E earlier" line survives, which shows the file is appended to. After the path
// changes, only the new folder's file receives writes.
TEST_F(RequestLogTest, AppendsAndFollowsAChangedDataPath) {
    ASSERT_TRUE(std::filesystem::create_directory(Absolute("a")));
    ASSERT_TRUE(std::filesystem::create_directory(Absolute("b")));
    WriteText(Absolute("a/standin.log"), "E earlier\n");
    RequestLog log("standin.log");
    log.SetDataPath(Absolute("a"));
    log.Write('E', "one");
    log.SetDataPath(Absolute("b"));
    log.Write('E', "two");
    EXPECT_EQ(ReadText(Absolute("a/standin.log")), "E earlier\nE one\n");
    EXPECT_EQ(ReadText(Absolute("b/standin.log")), "E two\n");
}

TEST_F(RequestLogTest, ResetForgetsThePathAndTheLevel) {
    RequestLog log("standin.log");
    log.SetDataPath(Absolute(""));
    log.SetLevel('D');
    // After Reset nothing is written until a path is set again, and the level falls back to the
    // default: the later debug line is dropped and the error line is kept.
    log.Reset();
    log.Write('E', "after reset");
    EXPECT_EQ(CountEntries(), 0u);
    log.SetDataPath(Absolute(""));
    log.Write('D', "debug");
    log.Write('E', "error");
    EXPECT_EQ(ReadText(Absolute("standin.log")), "E error\n");
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane

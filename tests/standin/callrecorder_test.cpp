/*
 * Tests CallRecorder, which logs calls by operation index using a name table given at
 * construction. It keeps byte records per operation. It also holds at most one scripted result and
 * one hook per operation, each used by the next matching call. Record logs a call. TakeNextResult
 * yields a scripted code, or throws a scripted bad_alloc after first running a pending hook.
 * RunHook fires a pending hook at a call's end. Reset clears calls, scripts, hooks and the server,
 * data path and log level settings.
 */
#include "standin/common/callrecorder.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "standin/control/standin_common.h"

namespace Norvane {
namespace StandIn {
namespace {

// The name table is indexed by the enum below; kCount is the table's length and so lies past its
// last entry.
const char* const kNames[] = {"Create", "Login", "Subscribe"};
enum { kCreate, kLogin, kSubscribe, kCount };

std::vector<char> Bytes(const std::string& text) {
    return std::vector<char>(text.begin(), text.end());
}

// Reads in two passes: a null buffer with capacity 0 returns the record's full size, and the
// second call fills a buffer of exactly that size.
std::vector<char> RecordOf(const CallRecorder& recorder, int32_t operation, size_t index) {
    std::vector<char> bytes(recorder.CopyRecord(operation, index, nullptr, 0));
    recorder.CopyRecord(operation, index, bytes.data(), bytes.size());
    return bytes;
}

TEST(CallRecorderTest, KeepsCallsInOrderWithNamesAndRecords) {
    CallRecorder recorder(kNames, kCount);
    recorder.Record(kCreate, "startup", 7);
    recorder.Record(kSubscribe, "key-1", 5);
    recorder.Record(kLogin, nullptr, 0);
    recorder.Record(kSubscribe, "key-2", 5);
    // kCount has no table entry, so the call carries its own name. It is still logged, although
    // scripting rejects that operation.
    recorder.Record(kCount, nullptr, 0, "UnusedSlot4");

    ASSERT_EQ(recorder.CallCount(), 5u);
    const std::vector<std::string> names = {"Create", "Subscribe", "Login", "Subscribe",
                                            "UnusedSlot4"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(recorder.CallName(i), names[i]);
    }
    EXPECT_EQ(recorder.CallOperation(1), kSubscribe);
    // Index 5 is one past the five logged calls, so it reads as a null name and operation -1.
    EXPECT_EQ(recorder.CallName(5), nullptr);
    EXPECT_EQ(recorder.CallOperation(5), -1);

    EXPECT_EQ(recorder.RecordCount(kSubscribe), 2u);
    EXPECT_EQ(RecordOf(recorder, kSubscribe, 0), Bytes("key-1"));
    EXPECT_EQ(RecordOf(recorder, kSubscribe, 1), Bytes("key-2"));
    EXPECT_EQ(RecordOf(recorder, kCreate, 0), Bytes("startup"));
    // A call without a record, and a call that never happened, read as empty.
    EXPECT_EQ(recorder.RecordCount(kLogin), 1u);
    EXPECT_EQ(recorder.CopyRecord(kLogin, 0, nullptr, 0), 0u);
    // Subscribe has only records 0 and 1, so index 2 reads as size 0.
    EXPECT_EQ(recorder.CopyRecord(kSubscribe, 2, nullptr, 0), 0u);
}

TEST(CallRecorderTest, CopyRecordCutsToTheCapacityAndReportsTheWholeSize) {
    CallRecorder recorder(kNames, kCount);
    recorder.Record(kCreate, "abcdef", 6);
    char out[4] = {'x', 'x', 'x', 'x'};
    // Capacity 3 copies "abc" and leaves out[3] as 'x'. The return is still the full 6, so a
    // caller can tell the copy was cut.
    EXPECT_EQ(recorder.CopyRecord(kCreate, 0, out, 3), 6u);
    EXPECT_EQ(std::string(out, 4), "abcx");
}

TEST(CallRecorderTest, AScriptedResultIsTakenOnceAndOnlyByItsOperation) {
    CallRecorder recorder(kNames, kCount);
    EXPECT_TRUE(recorder.SetNextResult(kLogin, 10002));
    int32_t code = 0;
    // A result scripted for Login is invisible to Subscribe.
    EXPECT_FALSE(recorder.TakeNextResult(kSubscribe, code));
    EXPECT_TRUE(recorder.TakeNextResult(kLogin, code));
    EXPECT_EQ(code, 10002);
    // A taken result is gone, so a second take finds nothing.
    EXPECT_FALSE(recorder.TakeNextResult(kLogin, code));

    // The last one scripted wins; 0 is a result like any other.
    recorder.SetNextResult(kCreate, 5);
    recorder.SetNextResult(kCreate, 0);
    code = -1;
    // Success is told by the bool, not by the code, because 0 (scripted over 5) comes back as a
    // real result.
    EXPECT_TRUE(recorder.TakeNextResult(kCreate, code));
    EXPECT_EQ(code, 0);

    // Operations below 0 or at kCount are refused.
    EXPECT_FALSE(recorder.SetNextResult(-1, 1));
    EXPECT_FALSE(recorder.SetNextResult(kCount, 1));
}

TEST(CallRecorderTest, AScriptedThrowIsThrownOnceByItsOperation) {
    CallRecorder recorder(kNames, kCount);
    ASSERT_TRUE(recorder.SetNextResult(kLogin, STANDIN_THROW_BAD_ALLOC));
    int32_t code = 0;
    EXPECT_FALSE(recorder.TakeNextResult(kCreate, code));
    // The STANDIN_THROW_BAD_ALLOC value makes the take throw std::bad_alloc instead of returning
    // it; the throw consumes the script, so the next take is false.
    EXPECT_THROW(recorder.TakeNextResult(kLogin, code), std::bad_alloc);
    EXPECT_FALSE(recorder.TakeNextResult(kLogin, code));
}

// Counts the runs of a hook, and whether a scripted throw had happened yet.
struct HookRuns {
    int count = 0;
    // Static so it matches the void(void*) hook signature; the pointer is the HookRuns to bump.
    static void Count(void* runs) { ++static_cast<HookRuns*>(runs)->count; }
};

TEST(CallRecorderTest, AHookRunsOnceAtItsOperationsEndOrBeforeItsScriptedThrow) {
    CallRecorder recorder(kNames, kCount);
    HookRuns runs;
    ASSERT_TRUE(recorder.SetNextHook(kLogin, HookRuns::Count, &runs));
    recorder.RunHook(kCreate);
    EXPECT_EQ(runs.count, 0);
    recorder.RunHook(kLogin);
    // The second RunHook does nothing, because a hook fires once and is then cleared.
    recorder.RunHook(kLogin);
    EXPECT_EQ(runs.count, 1);

    ASSERT_TRUE(recorder.SetNextResult(kSubscribe, STANDIN_THROW_BAD_ALLOC));
    ASSERT_TRUE(recorder.SetNextHook(kSubscribe, HookRuns::Count, &runs));
    int32_t code = 0;
    // With a scripted throw, the hook runs inside TakeNextResult just before the throw, so it
    // fires even though the call never reaches its end.
    EXPECT_THROW(recorder.TakeNextResult(kSubscribe, code), std::bad_alloc);
    EXPECT_EQ(runs.count, 2);
    // A result that is not a throw leaves the hook to the call's end.
    ASSERT_TRUE(recorder.SetNextResult(kSubscribe, 5));
    ASSERT_TRUE(recorder.SetNextHook(kSubscribe, HookRuns::Count, &runs));
    EXPECT_TRUE(recorder.TakeNextResult(kSubscribe, code));
    EXPECT_EQ(runs.count, 2);
    // With an ordinary result the hook stays pending until the call's end runs it.
    recorder.RunHook(kSubscribe);
    EXPECT_EQ(runs.count, 3);

    EXPECT_FALSE(recorder.SetNextHook(kCount, HookRuns::Count, &runs));
    EXPECT_FALSE(recorder.SetNextHook(-1, HookRuns::Count, &runs));
}

TEST(CallRecorderTest, ResetForgetsEverything) {
    CallRecorder recorder(kNames, kCount);
    recorder.Record(kCreate, "x", 1);
    recorder.SetNextResult(kLogin, 3);
    HookRuns runs;
    recorder.SetNextHook(kLogin, HookRuns::Count, &runs);
    recorder.SetServer("127.0.0.1", 7171);
    recorder.SetDataPath("/tmp/c/u_m/");
    recorder.SetLogLevel('D');
    EXPECT_EQ(recorder.ServerHost(), "127.0.0.1");
    EXPECT_EQ(recorder.ServerPort(), 7171);
    EXPECT_EQ(recorder.DataPath(), "/tmp/c/u_m/");
    EXPECT_EQ(recorder.LogLevel(), 'D');

    // Reset clears every setting checked above, not just the call log.
    recorder.Reset();
    int32_t code = 0;
    EXPECT_EQ(recorder.CallCount(), 0u);
    EXPECT_FALSE(recorder.TakeNextResult(kLogin, code));
    // The hook set before Reset was dropped, so nothing runs and runs.count stays 0.
    recorder.RunHook(kLogin);
    EXPECT_EQ(runs.count, 0);
    EXPECT_EQ(recorder.ServerHost(), "");
    EXPECT_EQ(recorder.ServerPort(), 0);
    EXPECT_EQ(recorder.DataPath(), "");
    EXPECT_EQ(recorder.LogLevel(), 0);
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane

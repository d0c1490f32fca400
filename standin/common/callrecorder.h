// CallRecorder: what the adapter sent to a stand-in library, and the results
// a test scripted for its next calls.
//
// Operations are small integers (each library numbers its own, see the
// control headers); every call is kept in call order with its name and the
// bytes of the record it carried. One recorder serves the whole library,
// across all its API objects, so a test can also see that no call was made.
#ifndef NORVANE_STANDIN_COMMON_CALLRECORDER_H_
#define NORVANE_STANDIN_COMMON_CALLRECORDER_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Norvane {
namespace StandIn {

class CallRecorder {
public:
    // `names[op]` names operation op; the table must outlive the recorder.
    CallRecorder(const char* const* names, int32_t operationCount);

    // Keeps one call of `operation` with a copy of its record (none when
    // `bytes` is null). `name` overrides the operation's name when given.
    void Record(int32_t operation, const void* bytes, size_t length, const char* name = nullptr);

    // The next call of `operation` returns `code` instead of doing its work;
    // used once. False for an operation outside the table.
    bool SetNextResult(int32_t operation, int32_t code);
    // Takes the scripted result of `operation`, if one is waiting; throws
    // std::bad_alloc for STANDIN_THROW_BAD_ALLOC, after running the
    // operation's hook.
    bool TakeNextResult(int32_t operation, int32_t& code);

    // The next call of `operation` runs `hook(context)` on its caller's
    // thread at its end (RunHook); used once. False for an operation outside
    // the table.
    using Hook = void (*)(void* context);
    bool SetNextHook(int32_t operation, Hook hook, void* context);
    // Runs the hook waiting for `operation`, if any, and forgets it; the
    // recorder's lock is not held meanwhile.
    void RunHook(int32_t operation);

    void SetServer(const std::string& host, int32_t port);
    void SetDataPath(const std::string& path);
    void SetLogLevel(char level);

    size_t CallCount() const;
    // Null / -1 past the end.
    const char* CallName(size_t index) const;
    int32_t CallOperation(size_t index) const;
    // Calls of one operation, counted and read in call order.
    size_t RecordCount(int32_t operation) const;
    // Copies up to `capacity` bytes of that record; returns its whole size
    // (0 when there is no such call or it carried no record).
    size_t CopyRecord(int32_t operation, size_t index, void* out, size_t capacity) const;

    std::string ServerHost() const;
    int32_t ServerPort() const;
    std::string DataPath() const;
    char LogLevel() const;  // 0 before any SetLogLevel

    // Forgets calls, scripted results, hooks, server, data path and log level.
    void Reset();

private:
    struct Call {
        int32_t operation;
        const char* name;
        std::vector<char> record;
    };

    const char* CallNameOf(int32_t operation) const;
    const Call* FindRecord(int32_t operation, size_t index) const;

    const char* const* names_;
    const int32_t operationCount_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<int32_t, int32_t> nextResults_;
    std::map<int32_t, std::pair<Hook, void*>> nextHooks_;
    std::string host_;
    int32_t port_ = 0;
    std::string dataPath_;
    char logLevel_ = 0;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_CALLRECORDER_H_

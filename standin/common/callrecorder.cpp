#include "standin/common/callrecorder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "standin/control/standin_common.h"

namespace Norvane {
namespace StandIn {

// Only the pointer is stored, so `names` must hold `operationCount` entries and outlive the
// recorder.
CallRecorder::CallRecorder(const char* const* names, int32_t operationCount)
    : names_(names), operationCount_(operationCount) {}

void CallRecorder::Record(int32_t operation, const void* bytes, size_t length, const char* name) {
    // Without an explicit name the table supplies one, and an operation outside [0,
    // operationCount) is recorded under "".
    Call call{operation, name ? name : CallNameOf(operation), {}};
    // A null `bytes` gives an empty record whatever `length` says.
    if (bytes != nullptr) {
        const char* first = static_cast<const char*>(bytes);
        call.record.assign(first, first + length);
    }
    // The copy is made before locking, so the lock covers only the append.
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
}

const char* CallRecorder::CallNameOf(int32_t operation) const {
    return operation >= 0 && operation < operationCount_ ? names_[operation] : "";
}

// A second call before the result is taken overwrites the first code.
bool CallRecorder::SetNextResult(int32_t operation, int32_t code) {
    if (operation < 0 || operation >= operationCount_) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    nextResults_[operation] = code;
    return true;
}

// The armed code is erased once read, so a second call for the same operation returns false until
// it is armed again.
bool CallRecorder::TakeNextResult(int32_t operation, int32_t& code) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = nextResults_.find(operation);
        if (found == nextResults_.end()) {
            return false;
        }
        code = found->second;
        nextResults_.erase(found);
    }
    // This runs after the lock is released, so a hook that calls back into the recorder does not
    // deadlock on the non-recursive mutex; `code` is already written when the exception leaves.
    if (code == STANDIN_THROW_BAD_ALLOC) {
        RunHook(operation);
        throw std::bad_alloc();
    }
    return true;
}

bool CallRecorder::SetNextHook(int32_t operation, Hook hook, void* context) {
    if (operation < 0 || operation >= operationCount_) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    nextHooks_[operation] = {hook, context};
    return true;
}

// The hook is erased before it runs, so it fires at most once, and an armed null function is
// dropped without a call.
void CallRecorder::RunHook(int32_t operation) {
    std::pair<Hook, void*> hook{nullptr, nullptr};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = nextHooks_.find(operation);
        if (found == nextHooks_.end()) {
            return;
        }
        hook = found->second;
        nextHooks_.erase(found);
    }
    if (hook.first != nullptr) {
        hook.first(hook.second);
    }
}

void CallRecorder::SetServer(const std::string& host, int32_t port) {
    std::lock_guard<std::mutex> lock(mutex_);
    host_ = host;
    port_ = port;
}

void CallRecorder::SetDataPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    dataPath_ = path;
}

void CallRecorder::SetLogLevel(char level) {
    std::lock_guard<std::mutex> lock(mutex_);
    logLevel_ = level;
}

size_t CallRecorder::CallCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.size();
}

const char* CallRecorder::CallName(size_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Out of range gives nullptr here, unlike the "" that CallNameOf gives for an unknown
    // operation.
    return index < calls_.size() ? calls_[index].name : nullptr;
}

int32_t CallRecorder::CallOperation(size_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return index < calls_.size() ? calls_[index].operation : -1;
}

size_t CallRecorder::RecordCount(int32_t operation) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.operation == operation;
    }));
}

// `index` counts only calls of `operation`: with operations 3, 5, 3 logged, FindRecord(3, 1)
// returns the third call.
const CallRecorder::Call* CallRecorder::FindRecord(int32_t operation, size_t index) const {
    for (const Call& call : calls_) {
        if (call.operation == operation && index-- == 0) {
            return &call;
        }
    }
    return nullptr;
}

size_t CallRecorder::CopyRecord(int32_t operation, size_t index, void* out, size_t capacity) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Call* call = FindRecord(operation, index);
    if (call == nullptr) {
        return 0;
    }
    if (out != nullptr) {
        // A short buffer gets a truncated copy, but the full size is still returned, so a caller
        // can detect truncation or pass null to ask for the size alone.
        std::memcpy(out, call->record.data(), std::min(capacity, call->record.size()));
    }
    return call->record.size();
}

std::string CallRecorder::ServerHost() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return host_;
}

int32_t CallRecorder::ServerPort() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return port_;
}

std::string CallRecorder::DataPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dataPath_;
}

char CallRecorder::LogLevel() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logLevel_;
}

// The name table and operation count stay as given to the constructor; everything recorded or
// armed is cleared.
void CallRecorder::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    nextResults_.clear();
    nextHooks_.clear();
    host_.clear();
    port_ = 0;
    dataPath_.clear();
    logLevel_ = 0;
}

}  // namespace StandIn
}  // namespace Norvane

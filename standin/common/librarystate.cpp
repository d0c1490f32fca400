/*
 * Runs the steps every request shares: recording the call, taking a scripted result, logging the
 * outcome and firing a waiting hook. It also handles the two process-wide settings.
 */
#include "standin/common/librarystate.h"

#include <cstring>

namespace Norvane {
namespace StandIn {

LibraryState::LibraryState(const char* const* names, int32_t operationCount,
                           const char* logFileName)
    : names_(names),
      operationCount_(operationCount),
      recorder_(names, operationCount),
      log_(logFileName) {}

bool LibraryState::Intercept(int32_t operation, const void* record, size_t length, int32_t& code) {
    recorder_.Record(operation, record, length);
    if (recorder_.TakeNextResult(operation, code)) {
        return true;
    }
    // Without a scripted result the code is 0, and scripted mode still makes the request skip its
    // own work.
    code = 0;
    return settings_.GetMode() == Settings::Scripted;
}

int32_t LibraryState::Finish(int32_t operation, const std::string& details, int32_t code) {
    std::string line = operation >= 0 && operation < operationCount_ ? names_[operation] : "?";
    if (!details.empty()) {
        line += ' ';
        line += details;
    }
    line += " -> " + std::to_string(code);
    log_.Write(code == 0 ? 'D' : 'E', line);
    // The hook runs after the log line is written, so the finished request is already in the log
    // when the hook runs.
    recorder_.RunHook(operation);
    return code;
}

int32_t LibraryState::SetDataPath(const char* path) {
    const std::string text = path ? path : "";
    recorder_.Record(OpSetDataPath, text.data(), text.size());
    // The path is stored before the scripted result is taken, so a scripted refusal still changes
    // it.
    recorder_.SetDataPath(text);
    log_.SetDataPath(text);
    int32_t code = 0;
    recorder_.TakeNextResult(OpSetDataPath, code);
    return Finish(OpSetDataPath, text, code);
}

int32_t LibraryState::SetLogLevel(char level) {
    recorder_.Record(OpSetLogLevel, &level, 1);
    recorder_.SetLogLevel(level);
    log_.SetLevel(level);
    int32_t code = 0;
    recorder_.TakeNextResult(OpSetLogLevel, code);
    return Finish(OpSetLogLevel, std::string(1, level), code);
}

// The count of frees under way is not reset.
void LibraryState::Reset() {
    recorder_.Reset();
    log_.Reset();
    settings_.Reset();
}

}  // namespace StandIn
}  // namespace Norvane

/*
 * Filters request lines by level and appends each to a file under the data path; one mutex guards
 * path and level, so the setters, Write and Reset never see a half-changed pair.
 */
#include "standin/common/requestlog.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace Norvane {
namespace StandIn {
namespace {

const char kDefaultLevel = 'E';

// Orders the levels by how talkative they are; any unknown character ranks 5, above 'D'.
int Rank(char level) {
    switch (level) {
        case 'N':
            return 0;
        case 'E':
            return 1;
        case 'W':
            return 2;
        case 'I':
            return 3;
        case 'D':
            return 4;
        default:
            return 5;
    }
}

}  // namespace

RequestLog::RequestLog(std::string fileName)
    : fileName_(std::move(fileName)), level_(kDefaultLevel) {}

void RequestLog::SetDataPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    dataPath_ = path;
}

void RequestLog::SetLevel(char level) {
    std::lock_guard<std::mutex> lock(mutex_);
    level_ = level;
}

void RequestLog::Write(char level, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A line goes out when its rank is from 1 up to the set level's rank: with 'W' set, 'E' lines
    // are written and 'I' lines dropped; with 'N' set nothing passes.
    if (dataPath_.empty() || Rank(level) == 0 || Rank(level) > Rank(level_)) {
        return;
    }
    // Opened per line: the data path may change between requests, and a line
    // is on disk as soon as the request returns.
    std::ofstream out(std::filesystem::u8path(FilePathLocked()), std::ios::binary | std::ios::app);
    out << level << ' ' << text << '\n';
}

std::string RequestLog::FilePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return FilePathLocked();
}

std::string RequestLog::FilePathLocked() const {
    if (dataPath_.empty()) {
        return std::string();
    }
    const char last = dataPath_.back();
    return last == '/' || last == '\\' ? dataPath_ + fileName_ : dataPath_ + "/" + fileName_;
}

void RequestLog::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    dataPath_.clear();
    level_ = kDefaultLevel;
}

}  // namespace StandIn
}  // namespace Norvane

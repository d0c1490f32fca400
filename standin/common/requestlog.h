// RequestLog: the small log file a stand-in library keeps in the data path it
// was given, one line per request.
//
// Levels, from quiet to talkative: 'N' (nothing), 'E' errors, 'W' warnings,
// 'I' information, 'D' debug; a character outside that list hides nothing.
// Until a level is set only errors are written; until a data path is set
// nothing is. Callers never pass passwords or authorisation codes in.
#ifndef NORVANE_STANDIN_COMMON_REQUESTLOG_H_
#define NORVANE_STANDIN_COMMON_REQUESTLOG_H_

#include <mutex>
#include <string>

namespace Norvane {
namespace StandIn {

class RequestLog {
public:
    explicit RequestLog(std::string fileName);

    void SetDataPath(const std::string& path);
    void SetLevel(char level);

    // Appends "<level> <text>" when `level` is within the level set.
    void Write(char level, const std::string& text);

    // The file written to: the data path joined with the file name; empty
    // while no data path is set.
    std::string FilePath() const;

    // Back to no data path and the default level.
    void Reset();

private:
    std::string FilePathLocked() const;

    const std::string fileName_;
    mutable std::mutex mutex_;
    std::string dataPath_;
    char level_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_REQUESTLOG_H_

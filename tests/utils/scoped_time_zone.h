// Sets the process's time zone (a POSIX-style TZ text, which both the POSIX
// and the Windows C library read) for the life of the object and puts the
// earlier setting back, an unset zone as unset.
#ifndef NORVANE_TESTS_UTILS_SCOPED_TIME_ZONE_H_
#define NORVANE_TESTS_UTILS_SCOPED_TIME_ZONE_H_

#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>

namespace Norvane {
namespace Testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        Remember();
        putenv(Keep("TZ=" + zone));
        tzset();
    }
    // No TZ at all, so that the C library takes the system's zone.
    struct Unset {};
    explicit ScopedTimeZone(Unset) {
        Remember();
        Remove();
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_) {
            putenv(Keep("TZ=" + oldZone_));
        } else {
            Remove();
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    void Remember() {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        oldZone_ = hadZone_ ? old : "";
    }
    static void Remove() {
        // The GNU C library removes a name given without "="; the Microsoft
        // one refuses that and removes a name given an empty value.
        if (putenv(Keep("TZ")) != 0 || std::getenv("TZ") != nullptr) {
            putenv(Keep("TZ="));
        }
    }
    // putenv keeps the text it is given, so each setting must live as long as
    // the process. A deque never moves what it holds, and this one is never
    // destroyed; it stays reachable, so the leak checker sees no leak. A
    // setting seen before is handed out again, so the store stays small.
    static char* Keep(const std::string& setting) {
        static std::deque<std::string>* const kept = new std::deque<std::string>;
        for (std::string& text : *kept) {
            if (text == setting) {
                return &text[0];
            }
        }
        kept->push_back(setting);
        return &kept->back()[0];
    }

    bool hadZone_ = false;
    std::string oldZone_;
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_UTILS_SCOPED_TIME_ZONE_H_

// Cases both adapters answer alike, because they share the steps behind them
// (the adapter base and the vendor set-up). Each adapter's tests run them
// through its own export and stand-in.
#ifndef NORVANE_TESTS_BRELVOX_ADAPTERCASES_H_
#define NORVANE_TESTS_BRELVOX_ADAPTERCASES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace Norvane {
namespace Testing {

// IMarket::Version and ITrade::Version: the build tag follows NDEBUG.
struct VersionCase {
    int32_t kind;
    std::string text;
};
std::vector<VersionCase> VersionCases();

// The vendor cache folder of a user "u1" without other settings: `path` is
// relative to the test's directory.
struct CacheFolderCase {
    std::string base;
    const char* cacheFolder;  // null: no "CacheFolder" key
    std::string path;
};
// `userSuffix`: "_m" for the market adapter, "_t" for the trade adapter.
std::vector<CacheFolderCase> CacheFolderCases(const std::string& userSuffix);

// The "AuthCode" setting and the code the start-up record carries.
struct AuthCodeCase {
    const char* code;  // null: no "AuthCode" key, the built-in default goes
    std::string sent;  // unused with a null code
};
std::vector<AuthCodeCase> AuthCodeCases();
// The authorisation code of an 814-byte start-up record, after checking its
// size and its log path "\log"; empty when the record is not such a one.
std::string AuthCodeSent(const std::vector<char>& startupRecord);
// What the built-in default must be: 512 hexadecimal characters.
bool IsDefaultAuthCodeShape(const std::string& code);

// User ids and passwords around the 20 bytes a logon record keeps.
struct LogonCase {
    std::string user;
    std::string password;
};
std::vector<LogonCase> LogonCases();

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_ADAPTERCASES_H_

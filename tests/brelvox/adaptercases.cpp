/*
 * Supplies the case tables the adapter tests loop over, each pairing an input with the value
 * expected back, plus helpers that read the authorization code out of a startup record and check a
 * generated code's shape.
 */
#include "adaptercases.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Norvane {
namespace Testing {

std::vector<VersionCase> VersionCases() {
#ifdef NDEBUG
    // Builds without NDEBUG expect the same tag with ".Debug" appended.
    const std::string buildTag = "Norvane.TradeApi.180302";
#else
    const std::string buildTag = "Norvane.TradeApi.180302.Debug";
#endif
    return {{-1, buildTag},
            {1, "DUZEri 9.3.0.1_20160406"},
            {0, "Brelvox 3.0.1807.1612"},
            {2, "Brelvox 3.0.1807.1612"},
            {-2, "Brelvox 3.0.1807.1612"}};
}

std::vector<CacheFolderCase> CacheFolderCases(const std::string& userSuffix) {
    // The base is joined straight to "c/", so "data" yields "datac/..."; a null name falls back to
    // "u1" plus the suffix.
    return {
        {"data/", nullptr, "data/c/u1" + userSuffix + "/"},
        {"data", nullptr, "datac/u1" + userSuffix + "/"},
        {"data/", "", "data/c//"},
        {"data/", "shared", "data/c/shared/"},
        {"", nullptr, "c/u1" + userSuffix + "/"},
    };
}

std::vector<AuthCodeCase> AuthCodeCases() {
    static const std::string longCode(600, 'A');
    static const std::string code512 = std::string(511, 'b') + "c";
    // The 600-character code is expected cut to 512 characters; a null code gives an empty string.
    return {
        {"0123abcd", "0123abcd"},
        {"", ""},  // present but empty still counts
        {code512.c_str(), code512},
        {longCode.c_str(), std::string(512, 'A')},
        {nullptr, ""},
    };
}

std::string AuthCodeSent(const std::vector<char>& startupRecord) {
    // The record is read as two NUL-terminated fields: up to 513 bytes from the start, then up to
    // 301 bytes from byte 513.
    EXPECT_EQ(startupRecord.size(), 814u);
    if (startupRecord.size() != 814u) {
        return "";
    }
    EXPECT_EQ(std::string(&startupRecord[513], strnlen(&startupRecord[513], 301)), "\\log");
    return std::string(startupRecord.data(), strnlen(startupRecord.data(), 513));
}

bool IsDefaultAuthCodeShape(const std::string& code) {
    return code.size() == 512u &&
           code.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::vector<LogonCase> LogonCases() {
    return {
        {"u1", "secret"},
        {"user-name-longer-than-twenty", "password-longer-than-twenty"},
        {std::string(20, 'u'), std::string(21, 'p')},
        {std::string(21, 'u'), std::string(20, 'p')},
    };
}

}  // namespace Testing
}  // namespace Norvane

/*
 * Prepares an adapter's vendor library before it is loaded. It finds the library beside this
 * module, checks the library's checksum, makes the cache folder and picks the authorization code.
 * Settings in params.Configs under "CacheFolder" and "AuthCode" take the place of the defaults.
 */
#include "brelvox/v9.3.0.1_20160406/vendorsetup.h"

#include "brelvox/v9.3.0.1_20160406/duzericommon.h"
#include "brelvox/vendorsettings.h"
#include "utils/path.h"
#include "utils/security.h"

namespace Norvane {
namespace TradeApi {

namespace {

// Any static of this library: its address names the module file we live in.
const char kModuleAnchor = 0;

// Longest cache folder path the vendor library accepts.
constexpr size_t kMaxCacheFolderLength = 75;

const std::string kCacheFolderKey = "CacheFolder";
const std::string kAuthCodeKey = "AuthCode";

}  // namespace

std::string VendorLibraryPath(const std::string& fileName) {
    // The address of a static in this module locates the module's own file, and fileName is
    // appended to that file's directory.
    return Utils::GetDirectory(Utils::GetModulePathByAddress(&kModuleAnchor)) + fileName;
}

std::string CacheFolderPath(const std::string& base, const OpenParams& params,
                            const char* userSuffix) {
    auto setting = params.Configs.find(kCacheFolderKey);
    // With no CacheFolder setting, UserID "u1", suffix "_x" and base "/d/" give "/d/c/u1_x/".
    std::string name =
        setting != params.Configs.end() ? setting->second : params.UserID + userSuffix;
    return base + "c/" + name + "/";
}

bool PrepareVendor(const std::string& libraryPath, uint32_t checksumLow, uint32_t checksumHigh,
                   const std::string& cacheFolder, std::vector<ErrorInfo>& errors) {
    // The checks run in order and the first failure wins. The folder is made before its length is
    // checked, so a folder that is too long is still created.
    const std::string* failure = nullptr;
    if (!Utils::FileChecksumEquals(libraryPath, checksumLow, checksumHigh)) {
        failure = &ErrApiIncompatible;
    } else if (!Utils::MakeDirectories(cacheFolder.c_str())) {
        failure = &ErrCreateCacheDir;
    } else if (cacheFolder.size() > kMaxCacheFolderLength) {
        failure = &ErrCacheFolderTooLong;
    }
    if (failure != nullptr) {
        // On failure, any errors already in the vector are replaced by exactly one entry.
        errors.assign(1, AdapterError(*failure));
        return false;
    }
    return true;
}

std::string AuthCodeOf(const OpenParams& params) {
    auto setting = params.Configs.find(kAuthCodeKey);
    return setting != params.Configs.end() ? setting->second
                                           : std::string(VendorSettings::kDefaultAuthCode);
}

}  // namespace TradeApi
}  // namespace Norvane

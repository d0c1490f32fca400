// The steps of opening that both adapters take alike before they create a
// vendor API object: find and test the vendor library beside this one, make
// the vendor's cache folder, choose the authorisation code, and split the
// server address for the login.
#ifndef NORVANE_BRELVOX_VENDORSETUP_H_
#define NORVANE_BRELVOX_VENDORSETUP_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tradeapi/tradeapi.h"

namespace Norvane {
namespace TradeApi {

// The vendor library `fileName` in the folder of this library's own module
// file; `fileName` alone when that folder cannot be found.
std::string VendorLibraryPath(const std::string& fileName);

// base + "c/" + (the "CacheFolder" setting when present, even empty, else the
// user id + userSuffix) + "/", joined as they stand.
std::string CacheFolderPath(const std::string& base, const OpenParams& params,
                            const char* userSuffix);

// The vendor-library test and the cache folder: on failure replaces `errors`
// with the one error found and returns false. A folder refused as too long is
// left on disk.
bool PrepareVendor(const std::string& libraryPath, uint32_t checksumLow, uint32_t checksumHigh,
                   const std::string& cacheFolder, std::vector<ErrorInfo>& errors);

// The "AuthCode" setting when present (even empty), else the built-in default.
std::string AuthCodeOf(const OpenParams& params);

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_VENDORSETUP_H_

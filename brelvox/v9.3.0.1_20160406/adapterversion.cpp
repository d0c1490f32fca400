/*
 * Returns one of three static texts by kind: -1 gives the build tag, which ends in ".Debug" when
 * NDEBUG is not defined; 1 gives the vendor version; any other kind gives the adapter version.
 */
#include "brelvox/v9.3.0.1_20160406/adapterversion.h"

namespace Norvane {
namespace TradeApi {

namespace {
#ifdef NDEBUG
constexpr const char kBuildTag[] = "Norvane.TradeApi.180302";
#else
constexpr const char kBuildTag[] = "Norvane.TradeApi.180302.Debug";
#endif
constexpr const char kVendorVersion[] = "DUZEri 9.3.0.1_20160406";
constexpr const char kAdapterVersion[] = "Brelvox 3.0.1807.1612";
}  // namespace

const char* AdapterVersion(int32_t kind) {
    if (kind == -1) {
        return kBuildTag;
    }
    return kind == 1 ? kVendorVersion : kAdapterVersion;
}

}  // namespace TradeApi
}  // namespace Norvane

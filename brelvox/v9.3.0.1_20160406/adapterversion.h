// The version texts both adapters return from Version().
#ifndef NORVANE_BRELVOX_ADAPTERVERSION_H_
#define NORVANE_BRELVOX_ADAPTERVERSION_H_

#include <cstdint>

namespace Norvane {
namespace TradeApi {

// -1: the build tag; 1: the vendor interface version; any other kind: the
// adapter version. The texts are static.
const char* AdapterVersion(int32_t kind);

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_ADAPTERVERSION_H_

// The connection state of an adapter.
#ifndef NORVANE_BRELVOX_ADAPTERSTATE_H_
#define NORVANE_BRELVOX_ADAPTERSTATE_H_

#include <cstdint>

namespace Norvane {
namespace TradeApi {

enum class AdapterState : int32_t {
    Closed = 0,
    Opening = 1,
    Opened = 2,
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_ADAPTERSTATE_H_

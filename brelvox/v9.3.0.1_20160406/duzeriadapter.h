// The host-facing operations both adapters answer alike, forwarded to the
// adapter base. DUZEriMarket and DUZEriTrade derive from this with their own
// interface, so each object is the host's interface first and the vendor's
// callback target second.
#ifndef NORVANE_BRELVOX_DUZERIADAPTER_H_
#define NORVANE_BRELVOX_DUZERIADAPTER_H_

#include <cstdint>

#include "brelvox/v9.3.0.1_20160406/adapterversion.h"
#include "brelvox/v9.3.0.1_20160406/duzericommon.h"
#include "tradeapi/tradeapi.h"

namespace Norvane {
namespace TradeApi {

// Interface: IMarket or ITrade. The adapters' destructors call
// CloseForDestruction() first, while their own members still live.
template <typename Interface, typename Api, typename Callback, typename Listener>
class DUZEriAdapter : public Interface, public DUZEriCommon<Api, Callback, Listener> {
    using Base = DUZEriCommon<Api, Callback, Listener>;

public:
    void Open(const OpenParams& params) override {
        Base::AtBoundary(NotifyAction::Open, [&] { Base::RunOpen(params); });
    }
    void Close() override {
        Base::AtBoundary(NotifyAction::Close, [&] { Base::RunClose(); });
    }
    bool IsOpened() const override {
        return Base::GetState() == static_cast<int32_t>(AdapterState::Opened);
    }
    void SetListener(Listener* listener) override {
        Base::AtBoundary(CallOutcome::kNone, [&] { Base::ReplaceListener(listener); });
    }
    const OpenParams& GetOpenParams() const override { return Base::OpenParams_; }
    const char* Version(int32_t kind) const override { return AdapterVersion(kind); }
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERIADAPTER_H_

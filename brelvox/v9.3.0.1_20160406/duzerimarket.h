// DUZEriMarket: the market-data adapter, IMarket over the TAP quote library.
// One object is both the host's IMarket and the quote library's callback.
#ifndef NORVANE_BRELVOX_DUZERIMARKET_H_
#define NORVANE_BRELVOX_DUZERIMARKET_H_

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzeriadapter.h"
#include "tradeapi/tradeapi.h"
#include "vendorapi/TapQuoteAPI.h"

namespace Norvane {
namespace TradeApi {

// The market's vendor-code names: MarketErrorCodes, "ErrUndefined" for a code
// the table lacks.
template <>
std::string VendorErrorNames<ITapQuoteAPI>::Name(int32_t code);

// Replaced by every Norvane_CreateMarketInstance; the raw prefix of the vendor
// cache folder at each later open of any market adapter.
void SetMarketBaseFolder(const char* folder);

using MarketAdapter = DUZEriAdapter<IMarket, ITapQuoteAPI, ITapQuoteAPINotify, MarketListener>;

class DUZEriMarket : public MarketAdapter {
public:
    DUZEriMarket() = default;
    ~DUZEriMarket() override;

    // IMarket, besides what every adapter answers alike
    void Subscribe(const QueryParams& params) override;
    void Unsubscribe(const QueryParams& params) override;

    // ITapQuoteAPINotify, called on the quote library's threads.
    void LoginAnswer(int32_t errorCode, const void* info) override;
    void ReadyNotice() override;
    void DisconnectNotice(int32_t reasonCode) override;
    void IgnoredCallback1() override {}
    void IgnoredCallback2() override {}
    void SubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                         const QuoteSubscribeAnswerRecord* answer) override;
    void UnsubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                           const QuoteSubscribeAnswerRecord* answer) override;
    void QuoteNotice(const QuoteSnapshot* quote) override;

    // The base's steps.
    void FreeApi(ITapQuoteAPI* api) override;
    void Login() override;
    bool CreateApi(std::vector<ErrorInfo>& errors) override;

private:
    using Request = int32_t (ITapQuoteAPI::*)(uint32_t*, const QuoteContractKey*);
    void SendSubscription(NotifyAction action, const QueryParams& params, Request request);
    void AnswerSubscription(NotifyAction action, int32_t errorCode, char isLast,
                            const QuoteSubscribeAnswerRecord* answer,
                            void (MarketListener::*onAnswer)(const QueryParams&));

    // The last converted quote, handed to OnTick by reference, and whether a
    // thread is converting into it or handing it out.
    Tick LastTick_;
    std::atomic<bool> LastTickInUse_{false};
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERIMARKET_H_

// QuoteSession: the API object the stand-in quote library hands out, with
// the venue's side of it: login, subscriptions and the quote streams.
#ifndef NORVANE_STANDIN_QUOTE_QUOTESESSION_H_
#define NORVANE_STANDIN_QUOTE_QUOTESESSION_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "standin/common/quotewalk.h"
#include "standin/common/sessioncore.h"
#include "standin/quote/quotelibrary.h"
#include "vendorapi/TapQuoteAPI.h"

namespace Norvane {
namespace StandIn {

class QuoteSession final : public ITapQuoteAPI {
public:
    explicit QuoteSession(QuoteLibrary& library);
    ~QuoteSession();

    QuoteSession(const QuoteSession&) = delete;
    QuoteSession& operator=(const QuoteSession&) = delete;

    ITapQuoteAPI* Api() { return this; }
    SessionCore<ITapQuoteAPINotify>& Core() { return core_; }

    // Queues one snapshot of every subscribed contract (venue mode only);
    // returns how many.
    size_t ProduceRound();
    void SetPace(int32_t perSecond);
    uint32_t LastRequestId() const { return lastRequestId_; }

    int32_t SetCallback(ITapQuoteAPINotify* notify) override;
    int32_t SetServer(const char* host, int32_t port) override;
    int32_t RequestLogin(const QuoteLogonRecord* logon) override;
    int32_t RequestDisconnect() override;
    int32_t UnusedSlot4() override;
    int32_t UnusedSlot5() override;
    int32_t RequestSubscribe(uint32_t* requestId, const QuoteContractKey* key) override;
    int32_t RequestUnsubscribe(uint32_t* requestId, const QuoteContractKey* key) override;

private:
    int32_t Unused(const char* name);
    QuoteWalk* FindStream(const ContractCodes& codes);
    void DeliverAnswer(bool subscribe, uint32_t requestId, const QuoteContractKey* key);

    QuoteLibrary& library_;
    std::atomic<uint32_t> lastRequestId_{0};
    // Guards the streams, and orders an answer before the snapshots behind it.
    std::mutex mutex_;
    std::vector<std::unique_ptr<QuoteWalk>> streams_;
    // Last: its worker stops before the streams it reads go.
    SessionCore<ITapQuoteAPINotify> core_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_QUOTE_QUOTESESSION_H_

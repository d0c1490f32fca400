#include "standin/quote/quotesession.h"

#include <string>

#include "standin/common/fields.h"
#include "standin/control/tapquote_control.h"

namespace Norvane {
namespace StandIn {
namespace {

// A null key gives empty codes, so the request is still described and logged, and matches only a
// stream with empty codes.
ContractCodes CodesOf(const QuoteContractKey* key) {
    ContractCodes codes;
    if (key != nullptr) {
        codes.exchange = ReadCharArray(key->ExchangeCode);
        codes.commodityType = key->CommodityType;
        codes.commodity = ReadCharArray(key->CommodityCode);
        codes.contract = ReadCharArray(key->ContractCode);
    }
    return codes;
}

bool SameContract(const ContractCodes& a, const ContractCodes& b) {
    return a.exchange == b.exchange && a.commodityType == b.commodityType &&
           a.commodity == b.commodity && a.contract == b.contract;
}

// Builds the log details as the four codes joined by spaces, e.g. "X", 'F', "AB", "2501" gives "X
// F AB 2501".
std::string Describe(const ContractCodes& codes) {
    return codes.exchange + " " + std::string(1, codes.commodityType) + " " + codes.commodity +
           " " + codes.contract;
}

}  // namespace

QuoteSession::QuoteSession(QuoteLibrary& library) : library_(library), core_(library.state) {
    // The starting pace comes from the settings at creation, so a pace set before Create applies
    // to this object too.
    core_.Channel().GetWorker().SetProducer(
        [this] { return ProduceRound(); },
        Worker::Pace::FromRate(library.state.GetSettings().QuotePace()));
}

QuoteSession::~QuoteSession() {
    core_.Shutdown();
}

size_t QuoteSession::ProduceRound() {
    // In scripted mode no snapshot is made and 0 is returned. TapStandIn_SetMode kicks every
    // worker, so the stream resumes when venue mode returns.
    if (library_.state.GetSettings().GetMode() != Settings::Venue) {
        return 0;
    }
    // Subscribe, unsubscribe and disconnect change streams_ from other threads, so each round
    // holds the same lock.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& stream : streams_) {
        // Each snapshot is owned by its queued callback, so it lives until delivery. The counter
        // is bumped only after QuoteNotice returns, so WaitQuoteCount sees delivered callbacks.
        auto snapshot = std::make_shared<QuoteSnapshot>();
        stream->Next(*snapshot);
        DeliveryCounter* counter = &library_.quotes;
        core_.Channel().Deliver([snapshot, counter](ITapQuoteAPINotify& notify) {
            notify.QuoteNotice(snapshot.get());
            counter->Add();
        });
    }
    // The number of snapshots queued by this round, one per stream.
    return streams_.size();
}

void QuoteSession::SetPace(int32_t perSecond) {
    core_.Channel().GetWorker().SetPace(Worker::Pace::FromRate(perSecond));
}

int32_t QuoteSession::SetCallback(ITapQuoteAPINotify* notify) {
    return core_.SetCallback(notify);
}

int32_t QuoteSession::SetServer(const char* host, int32_t port) {
    return core_.SetServer(host, port);
}

int32_t QuoteSession::RequestLogin(const QuoteLogonRecord* logon) {
    return core_.RequestLogin(logon);
}

int32_t QuoteSession::RequestDisconnect() {
    // Clearing the streams under the lock ends every stream, so later rounds queue nothing.
    return core_.RequestDisconnect([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        streams_.clear();
    });
}

int32_t QuoteSession::UnusedSlot4() {
    return Unused("UnusedSlot4");
}

int32_t QuoteSession::UnusedSlot5() {
    return Unused("UnusedSlot5");
}

int32_t QuoteSession::Unused(const char* name) {
    library_.state.Recorder().Record(TAPSTANDIN_OP_UNUSED_SLOT, nullptr, 0, name);
    // Both unused slots share one operation and are told apart by name in the log. Each returns
    // STANDIN_CODE_UNSUPPORTED unless a result was scripted.
    return library_.state.Finish(TAPSTANDIN_OP_UNUSED_SLOT, name, kCodeUnsupported);
}

// The caller must hold mutex_.
QuoteWalk* QuoteSession::FindStream(const ContractCodes& codes) {
    for (const auto& stream : streams_) {
        if (SameContract(stream->Codes(), codes)) {
            return stream.get();
        }
    }
    return nullptr;
}

// The answer names the contract with the key's first 34 bytes: the three
// codes sit at the same places in both records.
void QuoteSession::DeliverAnswer(bool subscribe, uint32_t requestId, const QuoteContractKey* key) {
    auto answer = CopyRecord<QuoteSubscribeAnswerRecord>(key, sizeof(QuoteSubscribeAnswerRecord));
    core_.Channel().Deliver([subscribe, requestId, answer](ITapQuoteAPINotify& notify) {
        if (subscribe) {
            notify.SubscribeAnswer(requestId, 0, 'Y', answer.get());
        } else {
            notify.UnsubscribeAnswer(requestId, 0, 'Y', answer.get());
        }
    });
}

int32_t QuoteSession::RequestSubscribe(uint32_t* requestId, const QuoteContractKey* key) {
    // The number is taken before any refusal, so scripted and refused requests use one up too.
    // lastRequestId_ is what TapStandIn_FireSubscribeAnswer reports.
    const uint32_t id = core_.NextRequestId(requestId);
    lastRequestId_ = id;
    const ContractCodes codes = CodesOf(key);
    const std::string details = Describe(codes);
    int32_t code = 0;
    // Records the key's 69 bytes. When a result was scripted, it is returned with no stream and no
    // answer.
    if (library_.state.Intercept(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, key, key ? sizeof(*key) : 0,
                                 code)) {
        return library_.state.Finish(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, details, code);
    }
    if (!core_.LoggedIn()) {
        return library_.state.Finish(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, details, kCodeNotLoggedIn);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Subscribing twice keeps the existing stream, so its walk is not restarted, but a second
        // answer is still sent.
        if (FindStream(codes) == nullptr) {
            streams_.push_back(std::make_unique<QuoteWalk>(codes));
        }
        // The answer is queued under the same lock that ProduceRound holds, so it comes before the
        // new stream's first snapshot.
        DeliverAnswer(true, id, key);
    }
    return library_.state.Finish(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, details, 0);
}

int32_t QuoteSession::RequestUnsubscribe(uint32_t* requestId, const QuoteContractKey* key) {
    const uint32_t id = core_.NextRequestId(requestId);
    lastRequestId_ = id;
    const ContractCodes codes = CodesOf(key);
    const std::string details = Describe(codes);
    int32_t code = 0;
    if (library_.state.Intercept(TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, key, key ? sizeof(*key) : 0,
                                 code)) {
        return library_.state.Finish(TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, details, code);
    }
    if (!core_.LoggedIn()) {
        return library_.state.Finish(TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, details, kCodeNotLoggedIn);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = streams_.begin(); it != streams_.end(); ++it) {
            if (SameContract((*it)->Codes(), codes)) {
                // The break is needed because erase invalidates the iterator. At most one stream
                // matches, since subscribe never adds a duplicate.
                streams_.erase(it);
                break;
            }
        }
        // The answer is queued after the erase under the lock, so no snapshot of this contract
        // follows it. An unknown contract is still answered with 0.
        DeliverAnswer(false, id, key);
    }
    return library_.state.Finish(TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, details, 0);
}

}  // namespace StandIn
}  // namespace Norvane

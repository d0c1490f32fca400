// Callback objects for the stand-in tests: each call lands in a list of
// events with its arguments, a copy of its record and the thread it came on.
#ifndef NORVANE_TESTS_STANDIN_RECORDING_LISTENERS_H_
#define NORVANE_TESTS_STANDIN_RECORDING_LISTENERS_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vendorapi/TapQuoteAPI.h"
#include "vendorapi/iTapTradeAPI.h"

namespace Norvane {
namespace Testing {

// One recorded callback: its name, the request or session id, the error code, the isLast flag, a
// copy of the record and the calling thread.
struct Event {
    std::string name;
    uint32_t requestId = 0;
    int64_t code = 0;
    char flag = 0;
    bool present = false;     // the record pointer was not null
    // Only sizeof(Record) bytes are copied, so any pointer inside a record is kept as a value, not
    // followed.
    std::vector<char> bytes;  // the record's declared bytes, when present
    std::thread::id thread;
};

class EventLog {
public:
    // Returns a copy taken under the lock, so callers can go through it while callbacks keep
    // adding; Names and Named both work on such a copy.
    std::vector<Event> Events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : Events()) {
            names.push_back(event.name);
        }
        return names;
    }

    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> found;
        for (const Event& event : Events()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.clear();
    }

    // Runs inside every callback, after the event is kept (on the callback's
    // thread): lets a test call back into the library from a callback.
    std::function<void(const Event&)> OnEvent;

protected:
    template <typename Record>
    void Add(const char* name, uint32_t requestId, int64_t code, char flag, const Record* record) {
        Event event;
        event.name = name;
        event.requestId = requestId;
        event.code = code;
        event.flag = flag;
        event.present = record != nullptr;
        if (record != nullptr) {
            const char* bytes = reinterpret_cast<const char*>(record);
            event.bytes.assign(bytes, bytes + sizeof(Record));
        }
        event.thread = std::this_thread::get_id();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(event);
        }
        if (OnEvent) {
            OnEvent(event);
        }
    }

    // Callbacks without a record pass a null char pointer, giving present false and no bytes.
    void Add(const char* name, int64_t code = 0) { Add<char>(name, 0, code, 0, nullptr); }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

// Each notify callback records one event under its own name; subscribe answers store the session
// id as requestId and isLast as flag.
class QuoteListener final : public ITapQuoteAPINotify, public EventLog {
public:
    void LoginAnswer(int32_t errorCode, const void*) override { Add("LoginAnswer", errorCode); }
    void ReadyNotice() override { Add("ReadyNotice"); }
    void DisconnectNotice(int32_t reasonCode) override { Add("DisconnectNotice", reasonCode); }
    void IgnoredCallback1() override { Add("IgnoredCallback1"); }
    void IgnoredCallback2() override { Add("IgnoredCallback2"); }
    void SubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                         const QuoteSubscribeAnswerRecord* answer) override {
        Add("SubscribeAnswer", sessionId, errorCode, isLast, answer);
    }
    void UnsubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                           const QuoteSubscribeAnswerRecord* answer) override {
        Add("UnsubscribeAnswer", sessionId, errorCode, isLast, answer);
    }
    void QuoteNotice(const QuoteSnapshot* quote) override { Add("QuoteNotice", 0, 0, 0, quote); }
};

// Every ignored slot records "Ignored", so a call into any of them still shows up in the log.
class TradeListener final : public ITapTrade::ITapTradeAPINotify, public EventLog {
public:
    void IgnoredCallback0() override { Add("Ignored"); }
    void LoginAnswer(int32_t errorCode, const void*) override { Add("LoginAnswer", errorCode); }
    void IgnoredCallback2() override { Add("Ignored"); }
    void ReadyNotice() override { Add("ReadyNotice"); }
    void DisconnectNotice(int32_t reasonCode) override { Add("DisconnectNotice", reasonCode); }
    void IgnoredCallback5() override { Add("Ignored"); }
    void IgnoredCallback6() override { Add("Ignored"); }
    void IgnoredCallback7() override { Add("Ignored"); }
    void FundQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                         const FundRecord* row) override {
        Add("FundQueryAnswer", requestId, errorCode, isLast, row);
    }
    void IgnoredCallback9() override { Add("Ignored"); }
    void IgnoredCallback10() override { Add("Ignored"); }
    void CommodityQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                              const ITapTrade::TapAPICommodityInfo* row) override {
        Add("CommodityQueryAnswer", requestId, errorCode, isLast, row);
    }
    void ContractQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                             const ContractRecord* row) override {
        Add("ContractQueryAnswer", requestId, errorCode, isLast, row);
    }
    void IgnoredCallback13() override { Add("Ignored"); }
    // Keeps the order record behind the notice; `code` tells the shapes
    // apart: 0 no notice, 1 a notice without an order, 2 a notice with one.
    void OrderNotice(const OrderNoticeRecord* notice) override {
        // The bytes kept are those of the order info the notice points to, not the notice itself.
        const OrderInfoRecord* info = notice ? notice->OrderInfo : nullptr;
        Add("OrderNotice", 0, notice == nullptr ? 0 : info == nullptr ? 1 : 2, 0, info);
    }
    void OrderActionAnswer(uint32_t requestId, uint32_t errorCode,
                           const OrderActionRecord* action) override {
        // errorCode is unsigned in this callback and is widened into the event's int64 code.
        Add("OrderActionAnswer", requestId, errorCode, 0, action);
    }
    void OrderQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                          const OrderInfoRecord* row) override {
        Add("OrderQueryAnswer", requestId, errorCode, isLast, row);
    }
    void IgnoredCallback17() override { Add("Ignored"); }
    void FillQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                         const FillRecord* row) override {
        Add("FillQueryAnswer", requestId, errorCode, isLast, row);
    }
    void FillNotice(const FillRecord* fill) override { Add("FillNotice", 0, 0, 0, fill); }
    void PositionQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                             const PositionRecord* row) override {
        Add("PositionQueryAnswer", requestId, errorCode, isLast, row);
    }
    void IgnoredCallback21() override { Add("Ignored"); }
    void IgnoredCallback22() override { Add("Ignored"); }
    void IgnoredCallback23() override { Add("Ignored"); }
    void IgnoredCallback24() override { Add("Ignored"); }
    void IgnoredCallback25() override { Add("Ignored"); }
    void IgnoredCallback26() override { Add("Ignored"); }
    void IgnoredCallback27() override { Add("Ignored"); }
    void IgnoredCallback28() override { Add("Ignored"); }
    void IgnoredCallback29() override { Add("Ignored"); }
    void IgnoredCallback30() override { Add("Ignored"); }
    void IgnoredCallback31() override { Add("Ignored"); }
    void IgnoredCallback32() override { Add("Ignored"); }
    void IgnoredCallback33() override { Add("Ignored"); }
    void IgnoredCallback34() override { Add("Ignored"); }
    void IgnoredCallback35() override { Add("Ignored"); }
    void IgnoredCallback36() override { Add("Ignored"); }
};

// Reads a field of a kept record.
template <typename Record>
Record As(const Event& event) {
    Record record;
    // Zeroing first means that fields beyond the kept bytes, or a whole event with no bytes, read
    // as zeros; copying at most the stored size never reads past them.
    std::memset(&record, 0, sizeof(record));
    std::memcpy(&record, event.bytes.data(), std::min(event.bytes.size(), sizeof(record)));
    return record;
}

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_STANDIN_RECORDING_LISTENERS_H_

// QuoteWalk: the simulated market of one contract, a seeded random walk that
// fills a full quote snapshot at every step.
//
// The seed comes from the contract's codes alone, so a contract walks the
// same way in every run and in both libraries: the trade library matches new
// orders against the book of the first step, which is also the first
// snapshot a subscriber receives.
#ifndef NORVANE_STANDIN_COMMON_QUOTEWALK_H_
#define NORVANE_STANDIN_COMMON_QUOTEWALK_H_

#include <cstdint>
#include <string>

#include "vendorapi/TapQuoteRecords.h"

namespace Norvane {
namespace StandIn {

struct ContractCodes {
    std::string exchange;
    char commodityType = 0;
    std::string commodity;
    std::string contract;
};

// The best prices of one side each.
struct TopOfBook {
    double bid;
    double ask;
};

class QuoteWalk {
public:
    // Time between two steps on the venue's clock.
    static const uint64_t kStepMicros = 100000;
    static const int kLevels = 20;

    explicit QuoteWalk(const ContractCodes& codes);

    // Moves one step and writes the whole snapshot of the new state.
    void Next(QuoteSnapshot& out);

    uint64_t Steps() const { return steps_; }
    const ContractCodes& Codes() const { return codes_; }

private:
    uint64_t Random();
    // A whole number in [low, high].
    int64_t Between(int64_t low, int64_t high);
    double Price(int64_t ticks) const { return static_cast<double>(ticks) * tickSize_; }
    void WriteBook(QuoteSnapshot& out);
    void WriteStatistics(QuoteSnapshot& out, int64_t lastVolume, int64_t move) const;

    ContractCodes codes_;
    uint64_t random_;
    double tickSize_;
    double contractSize_;
    int64_t baseTicks_;
    uint64_t steps_ = 0;
    int64_t lastTicks_ = 0;
    int64_t highTicks_ = 0;
    int64_t lowTicks_ = 0;
    int64_t volume_ = 0;
    double turnover_ = 0.0;
    uint64_t preOpenInterest_;
    uint64_t openInterest_;
    int64_t insideVolume_ = 0;   // volume traded at the bid
    int64_t outsideVolume_ = 0;  // volume traded at the ask
};

// The book that a new order of this contract meets: the first step's best
// bid and ask.
TopOfBook OpeningBook(const ContractCodes& codes);

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_QUOTEWALK_H_

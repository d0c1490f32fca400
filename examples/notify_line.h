// The one line the demo prints for every report of either adapter.
#ifndef NORVANE_EXAMPLES_NOTIFY_LINE_H_
#define NORVANE_EXAMPLES_NOTIFY_LINE_H_

#include <cstdint>
#include <string>

#include "tradeapi/notify.h"

// "notify Open Success", "notify OrderAction Failure ErrVolume", with the
// vendor's code in brackets after an error name when it has one.
std::string NotifyLine(const Norvane::TradeApi::NotifyParams& params);

// The result that ends an open: the Open report's own, or Failure for a
// refused login, after which no Open report comes. UnsetInt32 for any other
// report.
int32_t OpenOutcome(const Norvane::TradeApi::NotifyParams& params);

// Prints the line and flushes, so that reports from vendor threads show at once.
void PrintNotify(const Norvane::TradeApi::NotifyParams& params);

#endif  // NORVANE_EXAMPLES_NOTIFY_LINE_H_

// Everything a host compiles against: the product records with the names of
// their codes, the report record with its error names, the market and trade
// interfaces and the two exports that create them.
#ifndef NORVANE_TRADEAPI_TRADEAPI_H_
#define NORVANE_TRADEAPI_TRADEAPI_H_

#include "tradeapi/account.h"
#include "tradeapi/codes.h"
#include "tradeapi/errors.h"
#include "tradeapi/exports.h"
#include "tradeapi/instrument.h"
#include "tradeapi/market.h"
#include "tradeapi/notify.h"
#include "tradeapi/order.h"
#include "tradeapi/params.h"
#include "tradeapi/position.h"
#include "tradeapi/tick.h"
#include "tradeapi/trade.h"
#include "tradeapi/tradeorder.h"
#include "tradeapi/unset.h"

#endif  // NORVANE_TRADEAPI_TRADEAPI_H_

// Everything a host compiles against: the product records with the names of
// their codes, the report record with its error names, and the market and
// trade interfaces.
#ifndef NORVANE_TRADEAPI_TRADEAPI_H_
#define NORVANE_TRADEAPI_TRADEAPI_H_

#include "tradeapi/account.h"
#include "tradeapi/codes.h"
#include "tradeapi/errors.h"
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

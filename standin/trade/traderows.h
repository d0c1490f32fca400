// The rows the trade venue sends: its orders, fills, positions, funds,
// commodities and contracts written into the trade library's records.
// Each writer fills the fields the adapter reads and leaves the rest zero.
#ifndef NORVANE_STANDIN_TRADE_TRADEROWS_H_
#define NORVANE_STANDIN_TRADE_TRADEROWS_H_

#include "standin/common/catalogue.h"
#include "standin/trade/tradevenue.h"
#include "vendorapi/iTapTradeAnswerRecords.h"

namespace Norvane {
namespace StandIn {

void WriteOrderRow(const VenueOrder& order, OrderInfoRecord& out);
void WriteFillRow(const VenueFill& fill, FillRecord& out);
// One row per fill: the fill's contract, side and quantity.
void WritePositionRow(const VenueFill& fill, PositionRecord& out);
void WriteFundRow(const VenueFund& fund, FundRecord& out);
void WriteCommodityRow(const CatalogueCommodity& commodity, ITapTrade::TapAPICommodityInfo& out);
void WriteContractRow(const CatalogueCommodity& commodity, const CatalogueContract& contract,
                      ContractRecord& out);

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_TRADE_TRADEROWS_H_

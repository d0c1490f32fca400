// The adapter's names for the bounded readers and writers of vendor character
// fields; they live beside the vendor records so that the stand-in libraries
// use the very same ones.
#ifndef NORVANE_BRELVOX_VENDORFIELDS_H_
#define NORVANE_BRELVOX_VENDORFIELDS_H_

#include "vendorapi/internal/charfields.h"

namespace Norvane {
namespace TradeApi {

using VendorApi::internal::ArraySize;
using VendorApi::internal::AssignCharArray;
using VendorApi::internal::CopyToCharArray;
using VendorApi::internal::FitsCharArray;
using VendorApi::internal::IsEmptyString;
using VendorApi::internal::ReadCharArray;

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_VENDORFIELDS_H_

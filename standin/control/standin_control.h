// The whole control surface of the stand-in vendor libraries: the quote
// library's TapStandIn_... functions and the trade library's ITapStandIn_...
// functions. A test that drives only one library may include its header alone.
#ifndef NORVANE_STANDIN_CONTROL_STANDIN_CONTROL_H_
#define NORVANE_STANDIN_CONTROL_STANDIN_CONTROL_H_

#include "standin/control/itaptrade_control.h"
#include "standin/control/standin_common.h"
#include "standin/control/tapquote_control.h"

#endif  // NORVANE_STANDIN_CONTROL_STANDIN_CONTROL_H_

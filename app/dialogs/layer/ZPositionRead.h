// Reading the Z axis position from the controller for the layer's pen up and down positions: the
// connection is opened on the current settings and always closed again.
#pragma once

#include "ControllerSteps.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

class CConnectSetting;

// The Z position in mm; nothing when the controller cannot be opened or does not give the position, or
// when `stop` was requested before the position was asked: a stopped read asks nothing more.
std::optional<double> ReadControllerZMm(const CConnectSetting& connection, std::stop_token stop = {});
// The same behind a box that says it reads the Z position and has Stop, for the interface thread: a stop
// is no failure and is told by `stopped`.
BoxedRead<double> ReadControllerZBehindBox(const CConnectSetting& connection);
// The message of a failed read, in the interface language.
std::string ZReadFailureText();

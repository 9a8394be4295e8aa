// Moving single axes of the machine from the axis test page: the jog settings as they are typed, the
// move codes handed to the controller, jog and home moves, the head position and the previous job's
// duration. The jog settings live in gProcessCtrlSettings, which is saved with the program's settings.
#pragma once

#include "ControllerSteps.h"
#include "FormProblem.h"
#include "MotionlinkLink.h"  // the axis numbers the page moves

#include <cstdint>
#include <optional>
#include <string>

class CConnectSetting;

// The highest jog speed and power a typed value keeps.
inline constexpr double kMaxJogSpeedMmPerS = 1000.0;
inline constexpr double kMaxJogPowerPercent = 100.0;

// The jog distance as typed: the magnitude of the number the text starts with (the button gives the
// direction); nothing for text that starts with no finite number ("abc", "nan", "inf", "1e999"), which
// the field refuses rather than read as a move of 0.
std::optional<double> TypedJogDistanceMm(const std::string& text);
// The jog distance field's refusal of a distance for a move along an axis of `travelMm` (the longest
// axis while no axis is chosen, the button's axis at the jog): no number, or a distance beyond the
// axis, with the field's range. Nothing when the distance may go. The distance is never brought down
// to the travel: that would be a move the user did not ask for.
std::optional<dialogkit::FormProblem> JogDistanceProblem(std::optional<double> distanceMm, double travelMm);
// A typed speed or power as it is kept: its absolute value (text that is no number gives 0), at most the
// limit; a value too large to hold is refused (nothing).
std::optional<double> TypedJogSpeedMmPerS(const std::string& text);
std::optional<double> TypedJogPowerPercent(const std::string& text);
// The texts the page shows for them: "%.3lf" for the distance, "%.1lf" for speed and power.
std::string JogDistanceText(double millimetres);
std::string JogSpeedOrPowerText(double value);

// The move mode of Zint_AxisMove: 0 from the origin, 2 from the current position; plus 1 with the laser on.
std::uint32_t JogMoveMode(bool fromOrigin, bool laserOn);
// The signed distance of a jog: the key direction inverted byte (byte 3 of the axis control word) at 1
// keeps the button's direction; any other value reverses it.
double JogDistanceMm(double distanceMm, int direction, std::uint8_t keyDirectionInverted);

// A jog of the axis by the jog distance in `direction` (+1 or -1) with the jog settings of
// gProcessCtrlSettings: the status box (any non-zero first status byte refuses), then behind a box that
// says the axis moves and has Stop: open, the axis's control word, the machine's travel and the head's
// place, speed and power, the move, and the wait while the machine runs it (MachineMove.h), close. A move
// that would leave the travel is refused with its message, whatever distance the settings hold. A stop
// before the move went moves nothing; after it, the machine is sent its stop request; either is told.
// Other failures show their message; a refused speed or power ends it silently. True when the move was
// sent and ended.
bool JogAxis(std::uint32_t axis, int direction, platform::MessageSink& messages);
// Sends the axis home (kAxisXAndY or kAxisZ) in the same way, behind a box of its own and without the
// control word; any non-zero first status byte refuses it too, and a failed open ends it silently.
bool HomeAxis(std::uint32_t axis, platform::MessageSink& messages);

// The head position in mm of axes X, Y, Z; nothing when the controller cannot be opened or read.
struct HeadPosition {
    double xMm = 0;
    double yMm = 0;
    double zMm = 0;
};
std::optional<HeadPosition> ReadHeadPosition(const CConnectSetting& connection);
// "X=%.3lfmm\r\nY=%.3lfmm\r\nZ=%.3lfmm\r\n", and the text shown before any read.
std::string HeadPositionText(const HeadPosition& position);
inline constexpr char kUnknownPositionText[] = "X=?\r\nY=?\r\nZ=?";

// The previous job's duration in ms; nothing when the controller cannot be opened or read.
std::optional<std::uint32_t> ReadPreviousWorkTimeMs(const CConnectSetting& connection);
// "1H:02M:03S:04MS" (Chinese units for Simplified Chinese), and the text shown before any read.
std::string PreviousWorkTimeText(std::uint32_t milliseconds);
std::string UnreadPreviousWorkTimeText();

// The messages of the page, in the current interface language.
std::string PositionReadFailureText();
std::string PreviousWorkTimeFailureText();

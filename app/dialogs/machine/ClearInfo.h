// Setting the controller's statistics counters back to zero: which counters, in which order, and the
// command that clears them on an idle controller once the vendor password has been given.
#pragma once

#include "ControllerSteps.h"

#include <array>

// The seven counters, in the order they are cleared.
enum class Counter {
    kTotalOnTime,
    kTotalWorkTime,
    kPreviousWorkTime,
    kLaserOnTime,
    kWorkCount,
    kXTravel,
    kYTravel,
};
inline constexpr int kCounterCount = 7;

// Which counters to clear, indexed by Counter.
using CounterSelection = std::array<bool, kCounterCount>;

// How the clearing ended.
enum class ClearOutcome {
    kRefused,  // no connection, no status, busy, no password, or a stop before the clearing's box
    kStopped,  // the operator stopped the clearing before its first change went: nothing changed
    kFailed,   // a call failed: counters cleared before it stay cleared
    kNothingChosen,
    kCleared,
};

// Test the connection behind its box, the status box (any non-zero first status byte stops it), the
// vendor password; then, behind a box that says the counters are cleared and has Stop: open, remember
// the delay before feeding, clear the chosen counters in order, write the delay back unchanged, close;
// then the outcome's message in a box. The delay is read and written even when nothing is chosen: the
// choice is only looked at when the outcome is told. A stop before the first change went clears
// nothing; from that change on the clearing goes to its end, the stop is refused, and the end says so.
ClearOutcome ClearCounters(const CounterSelection& chosen, platform::MessageSink& messages,
                           const VendorPasswordPrompt& passwordPrompt);

// A text of section "ClearInfoDlg".
std::string ClearInfoText(const char* key);

// The steps that the machine pages' controller commands share: the busy check through the machine
// status box, the vendor password asked for the controller on the current connection, and a connection
// that is closed again on every path.
#pragma once

#include "ControllerStepDlg.h"
#include "MessageSink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class CConnectSetting;

// The caption of the boxes that name the program rather than the page.
inline constexpr char kProgramCaption[] = "Cutrix";

// What the machine status box found.
enum class MachineState {
    kIdle,
    kNoAnswer,  // the status could not be read
    kBusy,      // processing or paused: any non-zero first status byte
    kStopped,   // the operator stopped the reading: nothing was asked of the machine beyond it
};

// The state that the controller's first status byte means: 0 idle; any other value busy. A controller
// reports more than processing (1) there, and none of its states takes a command meant for an idle
// machine; so firmware, logo and home refuse every non-zero value, as the other commands do.
MachineState MachineStateOf(std::uint8_t firstStatusByte);

// Runs the machine status box and judges its first status byte; the open's status lands in `openStatus`
// when given.
MachineState ReadMachineState(std::uint16_t* openStatus = nullptr);

// The status box, and on anything but idle its message: "Communication Error!" under the program's
// caption (or, for a port found in use, the words that name it), "Is Processing Or Pause!" under an
// empty one, none after the operator's stop. True when the machine is idle.
bool MachineIdleOrShow(platform::MessageSink& messages);

// The connection check (CConnectSetting::CheckConnect) behind a box that says it connects and has Stop:
// true when the controller opened. A failure shows the check's words once the box has ended; a stop
// ends the command without a word. Where another machine than the one used last answers, the operator is
// asked whether to go on with it (OtherMachine.h), and no ends the command without a word too.
bool ConnectsOrShow(platform::MessageSink& messages);

// The vendor password prompt for a controller: (language index, the password read from the controller,
// nothing when it could not be read) -> 0 when the entry was accepted. The windows pass the prompt
// itself (stationkeep::AskVendorPass), which tells an unread password as a communication failure; tests
// pass a stand-in.
using VendorPasswordPrompt = std::function<std::uint16_t(
    std::uint16_t languageIndex, const std::optional<std::string>& controllerPassword)>;

// Reads the controller's vendor password on the current connection behind a box that says so and has
// Stop, then asks the prompt on the interface thread: true when accepted. A stopped read ends the
// command without a word and without the prompt.
bool VendorPasswordAccepted(const VendorPasswordPrompt& prompt);

// A text of section "MsgInfo".
std::string MsgInfoText(const char* key);

// A text of section "MachineMsg": the machine commands' own messages and file chooser titles.
std::string MachineMsgText(const char* key);

// The controller opened on a connection setting for the life of the object, and closed again however
// the command ends.
class OpenedController {
  public:
    explicit OpenedController(const CConnectSetting& connection);
    ~OpenedController();
    OpenedController(const OpenedController&) = delete;
    OpenedController& operator=(const OpenedController&) = delete;

    bool Opened() const { return status_ == 0; }
    std::uint16_t Status() const { return status_; }

  private:
    const CConnectSetting& connection_;
    std::uint16_t status_;
};

// A read that only asks the controller, run behind a step box that says what it waits for: its value,
// or nothing when it failed or the operator stopped it. A stop is no failure: nothing was changed, and
// the command ends without a word, so `stopped` tells the two apart.
template <typename Value>
struct BoxedRead {
    std::optional<Value> value;
    bool stopped = false;
};

// `read` takes the stop token, looks at it between its requests and gives nothing once stopped; it runs
// on the box's worker. `waitKey` is a key of the language table's "WaitText" section.
template <typename Value, typename Read>
BoxedRead<Value> ReadBehindBox(const char* waitKey, Read read) {
    BoxedRead<Value> result;
    const StepOutcome outcome = RunControllerStep(waitKey, "CheckStop", [&](std::stop_token stop) {
        result.value = read(stop);
        if (stop.stop_requested()) {
            return StepOutcome::kStopped;
        }
        return result.value ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    result.stopped = outcome == StepOutcome::kStopped;
    if (result.stopped) {
        result.value.reset();
    }
    return result;
}

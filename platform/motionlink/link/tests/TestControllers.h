// Controllers for the link's tests, all on loopback: the emulator in-process on a free port, a
// scripted controller that answers whatever a test says, and a port where nobody listens.
#pragma once

#include <gtest/gtest.h>

#include "EmulatorServer.h"
#include "Frame.h"
#include "LastAnswer.h"
#include "LinkClient.h"
#include "Transport.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace motionlink::testing {

// Time scales of the emulated machine's clock (EmulatedController's timeScale). Jobs that still run when
// the machine is asked about them, seconds after they began; and jobs that have ended by the next request
// after their start: a microsecond is eleven days on the machine's clock. A scale that leaves a job even
// a few milliseconds of real time lets a loaded test machine find it still running.
inline constexpr double kLastingJobs = 1e-3;
inline constexpr double kJobsEndAtOnce = 1e12;

// A controller that holds every answer a while, as on a slow link.
inline void HoldEveryAnswer(emulator::EmulatorOptions& options, std::chrono::milliseconds held) {
    options.faults.delayShare = 1.0;
    options.faults.delay = held;
}
// The answer time of the slow controller that the window tests use, and the longest the interface thread
// may leave its events waiting while a command waits on it: a window held by one answer waits the whole
// second, where a crowded machine running sanitized tests side by side may hold any thread for a few
// hundred milliseconds.
inline constexpr std::chrono::milliseconds kAnswerHeld{1000};
inline constexpr std::chrono::milliseconds kWindowAnswersWithin{600};

// Starts the emulator on a free loopback port with its state in the test's program folder, and points
// $CUTRIX_MOTIONLINK_PORT at it. Stops it (and closes the shared connection) when destroyed.
class InProcessEmulator {
  public:
    InProcessEmulator() : InProcessEmulator(DefaultOptions()) {}
    explicit InProcessEmulator(emulator::EmulatorOptions options);
    ~InProcessEmulator();

    emulator::EmulatorServer& Server() { return *server_; }
    std::uint16_t Port() const { return server_->UdpPort(); }
    // The axis moves the controller was asked for, in order.
    std::vector<emulator::AxisMoveRequest> AxisMoves();
    // How often a connection greeted the controller so far.
    int Greetings();
    // Stops and starts again on the same port and state folder, as a controller that is switched off and on.
    void Restart();

    static emulator::EmulatorOptions DefaultOptions();
    // A machine whose direct moves take their time, so that a frame's side is still being cut when Stop is
    // pressed; with `stopGarbled` every stop request reaches it garbled and is not carried out.
    static emulator::EmulatorOptions MovesTakingTime(bool stopGarbled = false);

  private:
    void Start();
    emulator::EmulatorOptions options_;
    std::unique_ptr<emulator::EmulatorServer> server_;
};

// Whether the controller heard nothing but greetings and goodbyes: no question about the machine, no
// command, no job. A greeting is how a controller is found on a port at all. Otherwise the failure
// lists the commands it heard, in order.
::testing::AssertionResult HeardNothingButGreetings(InProcessEmulator& controller);

// What a controller whose answers come from a function sends back: the answer frame the script gives, or
// nothing to stay silent. Like the emulator and every real controller, it answers a request that the
// client sends again (same session and sequence number, after its retry wait ran out on a busy machine)
// with the answer it gave, without asking the script again, so that a script sees each request once
// however loaded the machine.
class ScriptAnswers {
  public:
    using Script = std::function<std::optional<link::Frame>(const link::Frame& request)>;
    // Who answers a request sent again.
    enum class Repeats {
        kAnswerAgain,  // the answer already given, as a controller does
        kToScript,     // the script, for tests of what the client makes of wrong answers to its resends
    };
    ScriptAnswers(Script script, Repeats repeats) : script_(std::move(script)), repeats_(repeats) {}
    // The bytes to send back for `request`, or nothing to stay silent.
    std::optional<std::vector<std::uint8_t>> For(const link::Frame& request);

  private:
    Script script_;
    Repeats repeats_;
    std::map<std::uint32_t, link::LastAnswer> answered_;  // by session
};

// A scripted controller on loopback, served by a thread of its own.
class ScriptedController {
  public:
    using Script = ScriptAnswers::Script;
    using Repeats = ScriptAnswers::Repeats;
    explicit ScriptedController(Script script, Repeats repeats = Repeats::kAnswerAgain);
    ~ScriptedController();
    std::uint16_t Port() const { return port_; }
    // Every request that arrived, repeats included.
    int RequestsSeen() const { return requests_; }

    // The answer that a controller gives to the request: same command, sequence and session.
    static link::Frame AnswerTo(const link::Frame& request, std::uint16_t status,
                                std::vector<std::uint8_t> payload = {});

  private:
    void Serve();
    ScriptAnswers answers_;  // only the serving thread uses it
    int socket_ = -1;
    int wake_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<int> requests_ = 0;
    std::thread thread_;
};

// A scripted controller on a line in memory, for a connection opened on it (ControllerConnection::OpenOn):
// each request is answered as it is sent, with no socket and no thread between, so that no test's verdict
// depends on how soon another thread runs on a loaded machine.
class ScriptedLine final : public link::Transport {
  public:
    explicit ScriptedLine(ScriptedController::Script script)
        : answers_(std::move(script), ScriptAnswers::Repeats::kAnswerAgain) {}
    bool Send(std::span<const std::uint8_t> frameBytes) override;
    // The answers sent and not yet taken; without any, nothing comes before the deadline.
    link::Received Receive(link::Clock::time_point deadline) override;

  private:
    ScriptAnswers answers_;
    std::deque<link::Frame> waiting_;
};

// The answers on their way along a line in memory with a clock of its own, in the order of arrival.
class ArrivingAnswers {
  public:
    void Add(link::Clock::time_point at, link::Frame frame) { arriving_.push_back({at, std::move(frame)}); }
    // The first answer that has arrived by the deadline (or by `now`, for a deadline passed), `now` moved
    // to its arrival; else `now` moved to the deadline.
    link::Received Take(link::Clock::time_point& now, link::Clock::time_point deadline);

  private:
    struct Arriving {
        link::Clock::time_point at;
        link::Frame frame;
    };
    std::deque<Arriving> arriving_;
};

// A scripted controller on a line in memory with a clock of its own, for a connection opened on it: each
// answer arrives `lineDelay` after its request, on the line's clock, which moves only while the client
// waits on the line or when the test says that the program paused (Pause). A pause of any length, or a
// wait for a silent controller, takes no time of the test's own.
class ClockedLine final : public link::Transport {
  public:
    ClockedLine(ScriptedController::Script script, link::Clock::duration lineDelay)
        : answers_(std::move(script), ScriptAnswers::Repeats::kAnswerAgain), lineDelay_(lineDelay) {}
    bool Send(std::span<const std::uint8_t> frameBytes) override;
    // The first answer that has arrived by the deadline (or by now, for a deadline passed), the line's
    // clock moved to its arrival; else the clock moved to the deadline.
    link::Received Receive(link::Clock::time_point deadline) override;
    link::Clock::time_point Now() const override { return now_; }
    // The program did not look at the line for that long: answers arrive meanwhile, nothing is resent.
    void Pause(link::Clock::duration pause) { now_ += pause; }

  private:
    ScriptAnswers answers_;
    link::Clock::duration lineDelay_;
    link::Clock::time_point now_ = link::Clock::now();
    ArrivingAnswers arriving_;
};

// A loopback address and port at which no controller can listen: the port stays taken on 127.0.0.1 while
// the object lives, so no other test's controller gets it, and nothing ever listens on the other address.
class NoController {
  public:
    NoController();
    ~NoController();
    NoController(const NoController&) = delete;
    NoController& operator=(const NoController&) = delete;
    std::uint16_t Port() const { return port_; }
    static constexpr char kAddress[] = "127.83.91.7";

  private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

// A controller that has fallen silent on the given loopback port: the port stays taken, so that nothing
// reports it unreachable, and nothing ever answers.
class SilentController {
  public:
    explicit SilentController(std::uint16_t port);
    ~SilentController();
    SilentController(const SilentController&) = delete;
    SilentController& operator=(const SilentController&) = delete;

  private:
    int socket_ = -1;
};

// The shared link's timing (LinkTiming) for as long as the object lives, the link's own afterwards: a
// test of a controller that checks for ever ends within a short check bound, and one that moves a job of
// many megabytes through the sanitized emulator on a loaded machine gives it longer than a controller in
// the field is given before its silence counts as gone.
class ScopedLinkTiming {
  public:
    explicit ScopedLinkTiming(link::LinkTiming timing);
    ~ScopedLinkTiming();
    ScopedLinkTiming(const ScopedLinkTiming&) = delete;
    ScopedLinkTiming& operator=(const ScopedLinkTiming&) = delete;
};

// Points $CUTRIX_SERIAL_DIR at a folder of the test's own, for as long as the object lives, so that the
// pseudo-terminals standing as serial ports are made there.
class SerialPortsInTheTestFolder {
  public:
    SerialPortsInTheTestFolder();
    ~SerialPortsInTheTestFolder();
    SerialPortsInTheTestFolder(const SerialPortsInTheTestFolder&) = delete;
    SerialPortsInTheTestFolder& operator=(const SerialPortsInTheTestFolder&) = delete;
};

// Holds one read of a job file while the send to the emulated controller is under way, as a file on a
// share or stick that stalls holds it: the first read from offset `from` on that comes once the
// controller has taken a data chunk waits `hold`. `setHook` is the job file reader's hook setter
// (jobscan::SetJobFileReadHook), given so that this support reads no job file of its own; the hook is
// removed when the object goes.
class HeldSendRead {
  public:
    using HookSetter = void (*)(std::function<void(std::uint64_t offset)>);
    HeldSendRead(HookSetter setHook, emulator::EmulatorServer& server, std::uint64_t from,
                 std::chrono::milliseconds hold);
    ~HeldSendRead();
    HeldSendRead(const HeldSendRead&) = delete;
    HeldSendRead& operator=(const HeldSendRead&) = delete;
    // Whether the read was held: the road read its file while the send was under way.
    bool Held() const { return held_->load(); }

  private:
    HookSetter setHook_;
    std::shared_ptr<std::atomic<bool>> held_ = std::make_shared<std::atomic<bool>>(false);
};

// Sets $CUTRIX_MOTIONLINK_PORT for the links that open next.
void UseControllerPort(std::uint16_t port);

}  // namespace motionlink::testing

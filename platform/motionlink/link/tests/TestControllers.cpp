// The loopback controllers of the link's tests.
#include "TestControllers.h"

#include "ControllerConnection.h"
#include "TempHome.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "MotionlinkLink.h"
#include "SharedLink.h"

namespace motionlink::testing {
namespace {

// Bound to `wanted`, or with 0 to any free port; the port it got lands in `port`.
int BoundLoopbackSocket(std::uint16_t wanted, std::uint16_t& port) {
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wanted);
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "cannot bind a loopback UDP socket";
    }
    socklen_t length = sizeof address;
    ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return descriptor;
}

}  // namespace

namespace {

void SetSharedTiming(const link::LinkTiming& timing) {
    link::SharedLink& shared = link::TheSharedLink();
    std::lock_guard guard(shared.lock);
    shared.timing = timing;
}

}  // namespace

ScopedLinkTiming::ScopedLinkTiming(link::LinkTiming timing) {
    SetSharedTiming(timing);
}

ScopedLinkTiming::~ScopedLinkTiming() {
    SetSharedTiming(link::LinkTiming{});
}

void UseControllerPort(std::uint16_t port) {
    motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", std::to_string(port).c_str());
}

SerialPortsInTheTestFolder::SerialPortsInTheTestFolder() {
    const std::filesystem::path folder = cutrix::testing::TempHome() / "serial";
    std::filesystem::create_directories(folder);
    motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", folder.c_str());
}

SerialPortsInTheTestFolder::~SerialPortsInTheTestFolder() {
    motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", nullptr);
}

// In the body: `port_` is initialised after `socket_`, and its initialiser would overwrite the port.
NoController::NoController() {
    socket_ = BoundLoopbackSocket(0, port_);
}

SilentController::SilentController(std::uint16_t port) {
    std::uint16_t bound = 0;
    socket_ = BoundLoopbackSocket(port, bound);
}

SilentController::~SilentController() {
    ::close(socket_);
}

NoController::~NoController() {
    ::close(socket_);
}

emulator::EmulatorOptions InProcessEmulator::DefaultOptions() {
    emulator::EmulatorOptions options;
    options.controller.stateFolder = cutrix::testing::TempHome() / "controller";
    // A sync held up by other work's writes would outlast the link's deadline for an answer.
    options.controller.durability = platform::Durability::kWhileRunning;
    return options;
}

emulator::EmulatorOptions InProcessEmulator::MovesTakingTime(bool stopGarbled) {
    emulator::EmulatorOptions options = DefaultOptions();
    options.controller.movesTakeTime = true;
    if (stopGarbled) {
        options.faults.garbled = {static_cast<std::uint16_t>(link::Command::kStop),
                                  emulator::FaultOptions::Garbled::kEveryTime};
    }
    return options;
}

InProcessEmulator::InProcessEmulator(emulator::EmulatorOptions options) : options_(std::move(options)) {
    Start();
}

std::vector<emulator::AxisMoveRequest> InProcessEmulator::AxisMoves() {
    std::vector<emulator::AxisMoveRequest> moves;
    for (const emulator::JournalEntry& entry : server_->Journal()) {
        if (const std::optional<emulator::AxisMoveRequest> move = entry.AxisMove()) {
            moves.push_back(*move);
        }
    }
    return moves;
}

int InProcessEmulator::Greetings() {
    const std::vector<emulator::JournalEntry> journal = server_->Journal();
    return static_cast<int>(
        std::count_if(journal.begin(), journal.end(), [](const emulator::JournalEntry& entry) {
            return entry.command == static_cast<std::uint16_t>(link::Command::kHello);
        }));
}

::testing::AssertionResult HeardNothingButGreetings(InProcessEmulator& controller) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    const auto greeting = [](const emulator::JournalEntry& entry) {
        return entry.command == static_cast<std::uint16_t>(link::Command::kHello) ||
               entry.command == static_cast<std::uint16_t>(link::Command::kBye);
    };
    if (std::all_of(journal.begin(), journal.end(), greeting)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream heard;
    for (const emulator::JournalEntry& entry : journal) {
        heard << " 0x" << std::hex << entry.command;
    }
    return ::testing::AssertionFailure() << "the controller heard the commands" << heard.str();
}

InProcessEmulator::~InProcessEmulator() {
    Zint_Close();
    server_.reset();
}

void InProcessEmulator::Start() {
    std::string error;
    server_ = emulator::EmulatorServer::Start(options_, error);
    if (!server_) {
        throw std::runtime_error("emulator did not start: " + error);
    }
    options_.udpPort = server_->UdpPort();
    UseControllerPort(server_->UdpPort());
}

void InProcessEmulator::Restart() {
    server_.reset();
    Start();
}

ScriptedController::ScriptedController(Script script, Repeats repeats)
    : answers_(std::move(script), repeats) {
    socket_ = BoundLoopbackSocket(0, port_);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { Serve(); });
}

ScriptedController::~ScriptedController() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(socket_);
    ::close(wake_);
}

link::Frame ScriptedController::AnswerTo(const link::Frame& request, std::uint16_t status,
                                         std::vector<std::uint8_t> payload) {
    link::Frame answer = request;
    answer.kind = link::FrameKind::kAnswer;
    answer.status = status;
    answer.payload = std::move(payload);
    return answer;
}

void ScriptedController::Serve() {
    for (;;) {
        std::array<pollfd, 2> ready{{{wake_, POLLIN, 0}, {socket_, POLLIN, 0}}};
        ::poll(ready.data(), ready.size(), -1);
        if ((ready[0].revents & POLLIN) != 0) {
            return;
        }
        std::array<std::uint8_t, link::kMaxFrameBytes + 1> datagram;
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        const ssize_t got = ::recvfrom(socket_, datagram.data(), datagram.size(), 0,
                                       reinterpret_cast<sockaddr*>(&peer), &peerLength);
        const std::optional<link::Frame> request =
            got > 0 ? link::ParseFrame(std::span(datagram).first(static_cast<std::size_t>(got)))
                    : std::nullopt;
        if (!request) {
            continue;
        }
        ++requests_;
        if (const std::optional<std::vector<std::uint8_t>> bytes = answers_.For(*request)) {
            ::sendto(socket_, bytes->data(), bytes->size(), 0, reinterpret_cast<sockaddr*>(&peer),
                     peerLength);
        }
    }
}

std::optional<std::vector<std::uint8_t>> ScriptAnswers::For(const link::Frame& request) {
    link::LastAnswer& answered = answered_[request.session];
    if (repeats_ == Repeats::kAnswerAgain) {
        if (const std::vector<std::uint8_t>* repeat = answered.RepeatFor(request)) {
            return *repeat;
        }
    }
    const std::optional<link::Frame> answer = script_(request);
    if (!answer) {
        return std::nullopt;
    }
    return answered.Remember(request, link::EncodeFrame(*answer));
}

bool ScriptedLine::Send(std::span<const std::uint8_t> frameBytes) {
    const std::optional<link::Frame> request = link::ParseFrame(frameBytes);
    if (!request) {
        return true;
    }
    if (const std::optional<std::vector<std::uint8_t>> bytes = answers_.For(*request)) {
        if (std::optional<link::Frame> answer = link::ParseFrame(*bytes)) {
            waiting_.push_back(std::move(*answer));
        }
    }
    return true;
}

link::Received ScriptedLine::Receive(link::Clock::time_point deadline) {
    if (waiting_.empty()) {
        std::this_thread::sleep_until(deadline);
        return {};
    }
    link::Received received{link::ReceiveOutcome::kFrame, std::move(waiting_.front())};
    waiting_.pop_front();
    return received;
}

HeldSendRead::HeldSendRead(HookSetter setHook, emulator::EmulatorServer& server, std::uint64_t from,
                           std::chrono::milliseconds hold)
    : setHook_(setHook) {
    setHook_([&server, from, hold, held = held_](std::uint64_t offset) {
        if (offset < from || held->load()) {
            return;
        }
        const std::vector<emulator::JournalEntry> journal = server.Journal();
        const bool sending =
            std::any_of(journal.begin(), journal.end(), [](const emulator::JournalEntry& entry) {
                return entry.command == static_cast<std::uint16_t>(link::Command::kDataChunk);
            });
        if (sending) {
            held->store(true);
            std::this_thread::sleep_for(hold);
        }
    });
}

HeldSendRead::~HeldSendRead() {
    setHook_({});
}

bool ClockedLine::Send(std::span<const std::uint8_t> frameBytes) {
    const std::optional<link::Frame> request = link::ParseFrame(frameBytes);
    if (!request) {
        return true;
    }
    if (const std::optional<std::vector<std::uint8_t>> bytes = answers_.For(*request)) {
        if (std::optional<link::Frame> answer = link::ParseFrame(*bytes)) {
            arriving_.Add(now_ + lineDelay_, std::move(*answer));
        }
    }
    return true;
}

link::Received ClockedLine::Receive(link::Clock::time_point deadline) {
    return arriving_.Take(now_, deadline);
}

link::Received ArrivingAnswers::Take(link::Clock::time_point& now, link::Clock::time_point deadline) {
    const link::Clock::time_point until = std::max(now, deadline);  // what arrived already is there at once
    if (arriving_.empty() || arriving_.front().at > until) {
        now = until;
        return {};
    }
    now = std::max(now, arriving_.front().at);
    link::Received received{link::ReceiveOutcome::kFrame, std::move(arriving_.front().frame)};
    arriving_.pop_front();
    return received;
}

}  // namespace motionlink::testing

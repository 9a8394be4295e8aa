// The emulator's packet side: reads frames from datagrams or from a serial byte stream, keeps one
// session per client (with its last answer, so that a repeated request is answered again without
// being carried out twice), hands requests to the controller and applies the fault options to what
// comes in and goes out.
#pragma once

#include "EmulatedController.h"
#include "Frame.h"
#include "LastAnswer.h"
#include "RequestJournal.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace motionlink::emulator {

struct FaultOptions {
    double dropShare = 0;     // share of packets lost, in each direction
    double corruptShare = 0;  // share of packets with one byte changed, in each direction
    double delayShare = 0;    // share of answers held back by `delay`
    std::chrono::milliseconds delay{0};
    // Which packets the shares above pick follows from the seed and, for each session that greets, from
    // how many sessions greeted before it: not from how many packets those sessions exchanged, which
    // varies with timing (requests sent again, questions asked while the controller checks).
    std::uint32_t seed = 1;
    // Each session's request number `refuseAt` (counted from 1 after its greeting) is refused without
    // being carried out, as a controller that rejects one value in the middle of a transfer; 0: none. A
    // refused data chunk ends its transfer (as a drop does), so that the chunks after it are not taken
    // into it: the refusal counts even when it falls on a chunk sent again that was held already.
    std::uint32_t refuseAt = 0;
    // Each session answers its first `silentAfter` requests after its greeting and then falls silent, as
    // a controller that hangs in the middle of a transfer; 0: never.
    std::uint32_t silentAfter = 0;
    // The link dies, once, right after the controller carried out the request this names: neither its
    // answer nor anything later of that session gets through (requests sent again are not carried out),
    // as a cable pulled at that moment; sessions greeted afterwards are served, unless the whole
    // controller falls silent with it.
    struct LinkCut {
        enum class After {
            kChunk,          // the data chunk of that number in its transfer
            kJobEnd,         // the data chunk that completes a streamed job: the controller took the job
            kDownloadEnd,    // the end of a download, which the controller took to check and store
            kDocumentStart,  // a start of a stored document, which the controller carried out
        };
        After after = After::kChunk;
        std::uint32_t chunk = 0;
        bool wholeController = false;
        // When not 0, the stored document of that number starts at the machine's panel as the link dies,
        // as an operator there might start one: the machine then runs a job that no link brought.
        std::uint32_t panelStartsDocument = 0;
        // When set, the controller is switched off and on at that moment instead
        // (EmulatedController::SwitchOffAndOn): it knows no session afterwards, and refuses every request
        // of one until it greets again, as a controller does that was restarted meanwhile.
        bool restartsController = false;
    };
    std::optional<LinkCut> cutAfter{};
    // When set, each session's first `times` requests of `command` are answered kMalformed without being
    // carried out, as a controller answers a request that reached it garbled (kEveryTime: all of them).
    struct Garbled {
        static constexpr std::uint32_t kEveryTime = 0xFFFF'FFFF;
        std::uint16_t command = 0;
        std::uint32_t times = 1;
    };
    std::optional<Garbled> garbled{};
};

// One answer to send, after `delay`.
struct Outgoing {
    std::vector<std::uint8_t> bytes;
    std::chrono::milliseconds delay{0};
};

class PacketServer {
  public:
    PacketServer(EmulatedController& controller, FaultOptions faults);

    // A datagram from a client; the answers go back to its sender.
    std::vector<Outgoing> HandleDatagram(std::span<const std::uint8_t> datagram, Clock::time_point now);
    // Bytes read from the serial line at `now`.
    std::vector<Outgoing> HandleStreamBytes(std::span<const std::uint8_t> bytes, Clock::time_point now);
    // When a frame begun on the serial line is given up as cut, should the line stay quiet until then;
    // nothing while no frame is begun.
    std::optional<Clock::time_point> StreamGiveUpAt() const { return streamDecoder_.GiveUpAt(); }
    // The serial line had nothing more to read at `now`, and had not since the last bytes handled: a
    // frame begun whose bytes stopped coming for the stall bound is given up (link::kFrameStall), so that
    // the next frame is read as one.
    void StreamQuiet(Clock::time_point now) { streamDecoder_.LineQuiet(now); }

    std::size_t SessionCount() const { return sessions_.size(); }
    const RequestJournal& Journal() const { return journal_; }

  private:
    struct Session {
        SessionState state;
        link::LastAnswer answered;
        // The client sends no request but chunks while chunks are in flight, so a chunk numbered before
        // the latest other request is a late copy from a transfer that has ended.
        std::uint16_t lastCallSequence = 0;
        std::uint64_t lastUsed = 0;
        std::uint32_t requestsAfterGreeting = 0;
        bool cut = false;                 // its link died (FaultOptions::cutAfter)
        std::uint32_t garbledAnswers = 0;  // how often FaultOptions::garbled has struck
    };

    void HandleFrame(const link::Frame& request, Clock::time_point now, std::vector<Outgoing>& out);
    // A greeting of a session other than the last one that greeted starts the fault draws afresh, before
    // any draw for the greeting itself (FaultOptions::seed).
    void DrawAfreshFor(const link::Frame& frame);
    Session* SessionFor(const link::Frame& request);
    void EvictOldestSession();
    void Send(std::vector<std::uint8_t> bytes, std::vector<Outgoing>& out);
    bool Happens(double share);
    // Carries the request out, or refuses it or answers it kMalformed when it is one the faults name.
    link::Answer Carry(Session& session, const link::Frame& request, Clock::time_point now);
    // Whether the session has answered all the requests the faults allow it.
    bool FallenSilent(const Session& session, const link::Frame& request) const;
    // Whether the request is one that FaultOptions::garbled answers kMalformed; counts it when it is.
    bool AnswersGarbled(Session& session, const link::Frame& request) const;
    // Whether the request carried out is the one after which the link dies (`tookAnEnd`: it ended a
    // transfer, which the controller now checks); it dies then.
    bool CutsTheLink(Session& session, const link::Frame& request, bool tookAnEnd, Clock::time_point now);

    EmulatedController& controller_;
    FaultOptions faults_;
    std::mt19937 random_;
    std::uint32_t sessionsGreeted_ = 0;
    std::uint32_t lastGreetedSession_ = 0;
    std::map<std::uint32_t, Session> sessions_;
    std::uint64_t useCounter_ = 0;
    link::FrameStreamDecoder streamDecoder_;
    RequestJournal journal_;
    bool linkCut_ = false;           // the cut the faults name has happened
    bool controllerSilent_ = false;  // and the whole controller fell silent with it
};

}  // namespace motionlink::emulator

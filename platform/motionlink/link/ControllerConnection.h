// One open link to a controller: the greeting that checks the software versions, requests, numbered
// data chunks and the goodbye.
//
// Where a connection goes:
//   kind 1 (network): UDP to the dotted address, on port kDefaultUdpPort, or on the port that
//     $CUTRIX_MOTIONLINK_PORT names.
//   kind 0 (serial or USB): COM port n is the serial device that SerialPorts.h numbers n (COM1..COM256
//     ttyS0..ttyS255, then ttyUSB*, then ttyACM*). COM port 0 means automatic: the machine used last
//     (MachineUsedLast.h), wherever its device stands now. The automatic port never moves to another
//     machine by itself: when no controller answers there, the devices present are looked at only to
//     name the one that answers (kLinkOtherMachineAnswers); a controller is taken without a word only
//     at the first start, when it is the one controller that could be meant.
//     A COM number the operator picked by hand reaches the machine that was on it when it was picked
//     (MachineUsedLast.h, ThePickedMachine): while the number leads to another machine, a controller that
//     answers there is only named (kLinkOtherMachineAnswers), as the automatic port names one.
// A serial line stays open from one open of the connection to the next (SerialLine.h); a port that
// another program holds is not opened, and is told as such (kLinkPortHeldByAnotherProgram).
#pragma once

#include "KnownFirmware.h"
#include "LinkClient.h"
#include "LinkStatus.h"
#include "MachineUsedLast.h"
#include "SerialLine.h"
#include "SerialPorts.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

namespace motionlink::link {

// How the end of a transfer into the controller went, as far as the link can tell. Only the controller's
// own word counts as a verdict: a refusal from a controller that no longer knows the session (it was
// switched off and on), or a request it does not know, says nothing of what it made of the transfer.
enum class TransferEnd {
    kTaken,       // confirmed: the job runs, the document is stored (or nothing was under way)
    kRefused,     // the controller refused a chunk, the end, or what it took after checking it
    kBroken,      // the link failed before the transfer's end went: no part of it can have been taken
    kChecking,    // the controller took the end and is checking it: ask again
    kUnanswered,  // the end went, but no verdict on it came: neither its answer nor the check's
};

struct EndOfTransfer {
    TransferEnd end = TransferEnd::kTaken;
    std::uint16_t status = kLinkOk;  // 0, 1 without an answer, or the controller's refusal
};

// The wait between two questions to a controller that is checking what it took: short beside any check
// worth waiting for, long beside a request's round trip.
inline constexpr std::chrono::milliseconds kCheckPollInterval{100};

struct ConnectionTarget {
    std::uint16_t kind = 0;  // 0 serial or USB, any other value network
    std::uint16_t port = 0;  // COM number for kind 0; 0 = automatic
    std::string address;     // dotted IPv4 address for the network
    bool anyMachine = false;  // a device search's try: whatever machine stands at the port is greeted
};

// The UDP port of controllers, after the rule above.
std::uint16_t ControllerUdpPort();
// Points $CUTRIX_MOTIONLINK_PORT or $CUTRIX_SERIAL_DIR (`name`) at `value`, or removes it for nullptr. The
// two are read at every open, on whatever thread opens (the state line looks from a thread of its own),
// and a setenv beside a getenv on another thread can crash: a name added moves the table getenv walks.
// Whoever moves the link elsewhere in a running process (a test's controller, a benchmark's) does it here,
// under the lock that the link's reads take.
void SetLinkEnvironment(const char* name, const char* value);
// The variable's value, read under that lock; nothing when it is not set.
std::optional<std::string> LinkEnvironment(const char* name);

class ControllerConnection {
  public:
    ControllerConnection() = default;
    ~ControllerConnection() { End(); }
    ControllerConnection(const ControllerConnection&) = delete;
    ControllerConnection& operator=(const ControllerConnection&) = delete;

    // 0 open; 2 the controller's software does not match; 1 no controller answered; kLinkLineInUse when
    // another connection of the program had a session under way on the serial line for all of
    // `lineWait` (SerialLine.h); kLinkPortHeldByAnotherProgram when another program holds the serial port
    // or has marked it exclusive (for the automatic port: when no controller answered, and another
    // program holds the machine used last or one of the other ports); kLinkOtherMachineAnswers (the
    // automatic port) when a controller answers elsewhere than at the machine used last (OtherMachine).
    // `stop` cuts the greeting short, as a controller that did not answer. Closes an earlier connection
    // first; leaves nothing open on failure.
    std::uint16_t Open(const ConnectionTarget& target, std::uint32_t cardVersion, LinkTiming timing = {},
                       std::chrono::milliseconds lineWait = kLineWait, std::stop_token stop = {});
    // As Open, over a carrier of the caller's own (a controller that a test keeps in memory).
    std::uint16_t OpenOn(std::unique_ptr<Transport> carrier, std::uint32_t cardVersion,
                         LinkTiming timing = {});
    // Ends a transfer under way, says goodbye, briefly, and drops the carrier. The transfer's status;
    // harmless when nothing is open.
    std::uint16_t Close();
    // Closes, and lets go of the serial port held between commands, as the connection's end does.
    void End();
    bool IsOpen() const { return client_ != nullptr; }
    // The session this connection greeted the controller with; 0 when nothing is open.
    std::uint32_t Session() const { return client_ != nullptr ? client_->Session() : 0; }
    const std::string& BoardVersion() const { return boardVersion_; }
    // The LinkFeatures the controller's greeting announced; nothing from a controller of earlier firmware
    // (or when nothing is open).
    const std::optional<std::uint32_t>& AnnouncedFeatures() const { return firmware_.Announced(); }
    // The COM number of the serial port that the last open found in use, by another program or by
    // another session of this one; 0 when it found none so.
    std::uint16_t BusyPort() const { return busyPort_; }
    // Why the last open left its serial port alone or could not open it: for the port BusyPort names
    // when another program holds it, else for the port the open tried (an open of a COM number).
    PortRefusal Refusal() const { return refusal_; }
    // The COM number where the last open of the automatic port found a controller that it did not take
    // (kLinkOtherMachineAnswers): the first in COM order; 0 when it found none so.
    std::uint16_t OtherMachine() const { return otherMachine_; }
    // The machine the last open of a serial port kept to: the machine used last for the automatic port,
    // the picked machine for a picked COM number; Known::kNone for any other open.
    const MachineMeant& Meant() const { return meant_; }
    // The COM number of the serial line the connection holds; 0 when it holds none.
    std::uint16_t SerialPortHeld() const {
        return ComPortOfDevice(serialLine_.Device().filename().string()).value_or(0);
    }

    // The answer, or nothing when nothing is open or the controller did not answer. A transfer still
    // under way ends first (FinishTransfer); when that fails, its failure is this call's answer (nothing
    // for a lost controller, else the controller's refusal) and the request is not sent.
    // A request added since the first link (LinkFeature) that the controller does not know is answered
    // with the status kLinkNotKnown: at once, unsent, when its greeting announced features without it;
    // else when the controller answered it kMalformed twice in a row, which is remembered for the
    // connection (KnownFirmware). A controller that answered it (or one that came with it) otherwise is
    // never taken for one that does not know it.
    // `stop` cuts the wait for the answer short, as for a controller that did not answer.
    std::optional<Answer> Call(Command command, std::span<const std::uint8_t> payload,
                               std::stop_token stop = {});

    // Puts the data into the window as `chunkCommand` requests (a chunk number, then at most kChunkBytes
    // of data), numbered on from `nextChunk`, which follows. Returns once the data is in the window: 0
    // when every chunk of it went, else the failure found before one could go, after which nothing more
    // is sent: 1 when the controller fell silent (or no longer knows the session), or the controller's
    // refusal. A failure found after the last chunk went is told by the transfer's end.
    std::uint16_t SendChunks(Command chunkCommand, std::span<const std::uint8_t> data,
                             std::uint32_t& nextChunk);
    // Job and download data, numbered on from the last data chunk of this connection.
    std::uint16_t SendDataChunks(std::span<const std::uint8_t> data);
    // Starts storing a document under the name (GBK, as the request packs it): later data chunks fill it,
    // and the controller stores it once the transfer ends with all of them confirmed.
    std::uint16_t BeginDownload(std::span<const std::uint8_t> namePayload);
    // Waits until the controller has confirmed every chunk sent, and for a download has stored the
    // document, asking for the verdict on what the controller checks until it is given, for at most the
    // timing's checkBound: beyond it the status is 1, as for a controller that fell silent. The
    // transfer's status; nothing is under way afterwards.
    std::uint16_t FinishTransfer();
    // One step of ending the transfer under way: waits for the chunks in flight and sends a download's
    // end (kChecking once the controller has taken the end), or asks once for the verdict on what the
    // controller checks (kChecking while it still checks). kChecking leaves the check under way, for the
    // next step to ask; any other end leaves nothing under way. `stop` cuts short the question under
    // way, which then counts as unanswered.
    // A controller of earlier firmware checks a job before it confirms its last chunk, and a document
    // before it confirms its end: for a controller that has shown it is of such a firmware (announced
    // no verdict request, or answered both the verdict and the last-job request kMalformed twice), that
    // confirmation is the end's verdict. One that has shown it checks after it confirms gives no verdict
    // by it: a verdict that does not come leaves the end unanswered, for the machine to be asked. Of a
    // controller that has shown neither, a verdict request it does not answer makes the last-job request
    // (which came with it) be asked, to learn which it is; when that cannot tell either, the end is
    // unanswered, never taken on a guess.
    // A refusal is a verdict only when it is marked as one (kVerdictMark) or the controller still knows
    // the session (asked once more); else the end counts as unanswered when it may have been taken, and
    // as broken when it never went.
    EndOfTransfer EndTransfer(std::stop_token stop = {});
    // Forgets the transfer under way without a word to the controller: for a client that will ask the
    // machine what became of a transfer whose end went unanswered, not wait for it.
    void AbandonTransfer();
    // Ends the transfer under way unfinished, so that no part of it is kept: chunks still in flight are
    // no longer waited for, a download is never stored (even when the controller does not hear of the
    // drop, since its end is then never sent), and the controller is told to forget what it took of it.
    // The drop's status: 0 once the controller has dropped it; without that (kLinkNotKnown from a
    // controller that cannot drop a transfer), the connection closes, so that nothing more joins what
    // the controller may still hold, and the session's end drops it.
    std::uint16_t DropTransfer();

    // One page of a stored document, as the page request answers it. The pages after it are requested
    // ahead, within the window, and later calls for them are answered from what the controller sent.
    // An answer that carries no page (a refusal, "busy") is reported only for a page that was asked for
    // when it was requested: one that came for a page read ahead makes that page be asked again.
    // Any other request drops what was read ahead.
    std::optional<Answer> FetchPage(std::uint32_t document, std::uint32_t page);

  private:
    std::uint16_t Greet(std::unique_ptr<Transport> transport, std::uint32_t cardVersion, LinkTiming timing,
                        std::stop_token stop);
    std::uint16_t OpenSerial(const ConnectionTarget& target, std::uint32_t cardVersion, LinkTiming timing,
                             std::chrono::milliseconds lineWait, std::stop_token stop);
    // A picked COM number that leads to another machine than the one picked on it: greets there only to
    // tell whether a controller answers (AutomaticPort.cpp).
    std::uint16_t NameMachineNotPicked(std::uint16_t comPort, std::uint32_t cardVersion, LinkTiming timing,
                                       std::chrono::milliseconds lineWait, std::stop_token stop);
    // The automatic port (AutomaticPort.cpp).
    std::uint16_t OpenAutomaticPort(std::uint32_t cardVersion, LinkTiming timing,
                                    std::chrono::milliseconds lineWait, std::stop_token stop);
    struct OtherPorts;
    // Greets on the devices present but `skipped`, briefly, and closes again, until as many controllers
    // as `enough` have answered.
    OtherPorts LookAtOtherPorts(std::uint16_t skipped, std::size_t enough, std::uint32_t cardVersion,
                                LinkTiming timing, std::chrono::milliseconds lineWait, std::stop_token stop);
    std::uint16_t GreetOnLine(const std::filesystem::path& device, std::uint32_t cardVersion,
                              LinkTiming timing, std::chrono::milliseconds lineWait, std::stop_token stop);
    // The open's status, after noting the port when the status says it was found in use.
    std::uint16_t NoteBusyPort(std::uint16_t comPort, std::uint16_t status);

    struct Download {
        std::uint32_t crc = 0;  // of the document's bytes so far
    };

    struct ReadAhead {
        std::uint32_t document = 0;
        std::uint32_t nextPage = 0;  // the first page not yet requested
        bool lastPageSeen = false;   // no page beyond the document's last is asked for
    };

    // The request on the open client, unless the controller is known not to know it (Call).
    std::optional<Answer> Ask(Command command, std::span<const std::uint8_t> payload,
                              std::optional<std::chrono::milliseconds> deadline = std::nullopt,
                              std::stop_token stop = {});
    EndOfTransfer AskVerdict(std::stop_token stop);
    // The end of a transfer whose verdict the controller does not give: its confirmation, when it has shown
    // that it checks before it confirms; else unanswered.
    EndOfTransfer EndWithoutVerdict(std::stop_token stop);
    // The end of a transfer that the controller refused with `status`: a refusal when the controller still
    // knows the session; else no verdict, which leaves the end unanswered when it `mayHaveGone`.
    EndOfTransfer RefusalOf(std::uint16_t status, bool mayHaveGone);
    std::optional<Answer> FetchPageAfresh(std::uint32_t document, std::uint32_t page);
    void RequestPagesAhead(std::uint32_t page);
    // The page asked for, as answered; reading ahead stops with an answer that carries no page.
    std::optional<Answer> KeepReadingAhead(std::optional<Answer> answer);
    void DropReadAhead();

    HeldSerialLine serialLine_;
    std::unique_ptr<LinkClient> client_;
    std::optional<ReadAhead> readAhead_;
    std::string boardVersion_;
    LinkTiming timing_;
    KnownFirmware firmware_;  // what the controller greeted on this connection has shown of itself
    std::uint32_t nextDataChunk_ = 0;
    std::uint16_t busyPort_ = 0;
    PortRefusal refusal_ = PortRefusal::kNone;
    std::uint16_t otherMachine_ = 0;
    MachineMeant meant_;
    std::optional<Download> download_;
    bool dataSent_ = false;      // data chunks went since the last end: a job's end may be among them
    bool checkPending_ = false;  // the controller took an end and checks it
};

// Turns an answer into a call status: 0 for kOk, 1 for no answer or an unreadable request, else the
// controller's own status.
std::uint16_t StatusOf(const std::optional<Answer>& answer);

}  // namespace motionlink::link

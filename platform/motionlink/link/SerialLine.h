// A serial line held open from one session of a connection to the next. Closing a serial device drops
// its DTR line, which resets many controllers' USB-serial bridges: a connection that opened and closed
// the port for every command and every look at the machine would reset the controller each time. So the
// line stays open while the connection keeps using the same device, each session greeting and taking
// leave over it, and is closed when the connection moves to another device or to the network, when the
// connection goes (at the latest when the program ends), or when the device has gone (unplugged), so
// that the next session opens it afresh once it is back.
//
// While the program holds the line, it holds it exclusively, as serial programs do: another program
// that opens the port is told it is busy (the system lets a privileged one open it all the same), and
// one that asks for a lock on it is refused. The program in turn leaves alone a port that another
// program holds so, opened exclusively or locked, even where its privilege would let it open it: its
// sessions there would interleave with that program's bytes. The
// line's settings belong to the device, not to a descriptor, so every session sets them again where a
// program that had the port open too has changed them. The program's connections to one device share
// one descriptor, and take it one session at a time: a line carries one byte stream, and a second
// session that set it, dropped its waiting input or read from it beside the first would throw away or
// take the first one's answers. So a connection that opens while another one's session is under way on
// the line (a search for controllers or a firmware update while a job streams) waits for that session to
// end, for as long as its caller will wait, and is else told that the line is busy, having touched
// nothing on it.
#pragma once

#include "SerialPorts.h"
#include "Transport.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>

namespace motionlink::link {

// An open serial device, held exclusively, shared by the lines that hold it and the carriers of the
// sessions using it.
class SerialDescriptor;

// The rate the program sets the line to: 115200 baud, with a start and a stop bit around each byte. The
// pace at which the line and the controller behind it take bytes may be slower (LinePace).
inline constexpr std::size_t kSerialBytesPerSecond = 115200 / 10;

// How long the bytes of a frame may stop coming on a serial line before the frame counts as cut, for
// the frame readers at both ends of it. A sender hands each frame to its line whole, so the frame's
// bytes follow one another at the line's pace, and the longest frame crosses the line in about 210 ms;
// twice that leaves room for a USB bridge that passes bytes on in packets, and for a busy machine that
// hands a frame to a full line in pieces (kLineHoldBytes). A frame whose bytes stop for longer was given
// up by its sender (a write that timed out while the other end took nothing), and its rest never comes.
inline constexpr std::chrono::milliseconds kFrameStall{kLineHoldBytes * 1000 / kSerialBytesPerSecond};

// How long a connection that opens waits for another one's session on the same line to end before it is
// told the line is busy: long beside a look at the machine or a greeting during a search, short beside a
// job or a firmware update that streams for minutes, for which an operator would not wait.
inline constexpr std::chrono::milliseconds kLineWait{3000};

struct SerialSession {
    std::unique_ptr<Transport> carrier;  // nothing when the session could not begin
    bool lineBusy = false;               // another session of the program's held the line all the wait
    PortRefusal refusal = PortRefusal::kNone;  // why the port was not opened, when it was not
};

class HeldSerialLine {
  public:
    HeldSerialLine();
    ~HeldSerialLine();
    HeldSerialLine(const HeldSerialLine&) = delete;
    HeldSerialLine& operator=(const HeldSerialLine&) = delete;

    // A carrier over the device for a new session, with the line set raw 8N1 at 115200 baud and what
    // came before the session dropped: over the line held, when it is that device's and has not hung
    // up; else over the device opened now (or shared with another connection of the program that holds
    // it), held from then on in place of any other. The session has the line to itself until its
    // carrier goes. Nothing when the device cannot be opened or set, and then nothing is held, with the
    // refusal that kept it closed where there is one to tell (another program holds the port, it is
    // marked exclusive, the program may not open it); nothing, and the line busy, when another session
    // on it has not ended within `wait`.
    SerialSession Session(const std::filesystem::path& device, std::chrono::milliseconds wait);
    // The device whose line is held; empty when none is.
    const std::filesystem::path& Device() const { return device_; }
    // Closes the line held, if any, and gives up its hold, once the carrier of a session still under way
    // and every other connection of the program that shares it have let it go too.
    void Release();

  private:
    std::shared_ptr<SerialDescriptor> line_;
    std::filesystem::path device_;
};

}  // namespace motionlink::link

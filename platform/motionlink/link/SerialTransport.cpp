// The link over a serial device: the frames travel as a byte stream that the frame reader cuts apart
// again, resynchronising after noise. The device stays open between sessions (SerialLine.h).
#include "SerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <vector>

namespace motionlink::link {

class SerialDescriptor {
  public:
    // The device opened, locked and held exclusively; nothing when it cannot be opened, and then
    // `heldElsewhere` tells whether another program holds it.
    static std::shared_ptr<SerialDescriptor> Open(const std::filesystem::path& device, bool& heldElsewhere) {
        const int descriptor = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        heldElsewhere = descriptor < 0 && errno == EBUSY;
        if (descriptor < 0) {
            return nullptr;
        }
        if (!LockedForThisProgram(descriptor)) {
            heldElsewhere = true;
            ::close(descriptor);  // without a word to the line: the other program's hold stays as it is
            return nullptr;
        }
        // Another program that opens the port now is told it is busy, as serial programs expect of a
        // port in use, instead of setting the line as it likes under a session. A line that cannot be
        // held so still serves: the settings are put right at every session anyway.
        ::ioctl(descriptor, TIOCEXCL);
        return std::make_shared<SerialDescriptor>(descriptor);
    }

    explicit SerialDescriptor(int descriptor) : descriptor_(descriptor) {}
    // The hold is given up before the close: where another descriptor keeps the device open (a
    // pseudo-terminal's other side), the close alone would leave the port refusing every later open.
    ~SerialDescriptor() {
        ::ioctl(descriptor_, TIOCNXCL);
        ::close(descriptor_);
    }
    SerialDescriptor(const SerialDescriptor&) = delete;
    SerialDescriptor& operator=(const SerialDescriptor&) = delete;

    int Descriptor() const { return descriptor_; }

    // Whether the line still works and is the one the device file names: a device that was unplugged
    // (and perhaps plugged in again as a new device under the same name) has hung up the line.
    bool StillUp(const std::filesystem::path& device) const {
        pollfd state{descriptor_, 0, 0};
        if (::poll(&state, 1, 0) < 0 || (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return false;
        }
        struct stat opened {};
        struct stat named {};
        return ::fstat(descriptor_, &opened) == 0 && ::stat(device.c_str(), &named) == 0 &&
               opened.st_rdev == named.st_rdev;
    }

    // Sets the line as the link needs it, raw 8N1 at 115200 baud without flow control, where it is set
    // otherwise: the settings belong to the device, not to this descriptor, and a program that had the
    // port open too (a terminal) may have left it in cooked mode, which mangles and holds back frames.
    // A line already set is left untouched, so that a look every second does not reprogram the port.
    // False when the line cannot be set.
    bool SetForTheLink() const {
        termios current{};
        if (::tcgetattr(descriptor_, &current) != 0) {
            return false;
        }
        termios wanted = current;
        ::cfmakeraw(&wanted);
        wanted.c_iflag &= ~static_cast<tcflag_t>(IXOFF | IXANY);
        wanted.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
        wanted.c_cflag |= CLOCAL | CREAD;
        wanted.c_cc[VMIN] = 0;
        wanted.c_cc[VTIME] = 0;
        ::cfsetispeed(&wanted, B115200);
        ::cfsetospeed(&wanted, B115200);
        return SameSettings(current, wanted) || ::tcsetattr(descriptor_, TCSANOW, &wanted) == 0;
    }

    // Answers a session left unread, and whatever came while the line was set otherwise, belong to no
    // later session.
    void DropWaitingInput() const { ::tcflush(descriptor_, TCIFLUSH); }

    // Takes the line for a session once no other session is under way on it, waiting at most `wait`;
    // false when another one still is.
    bool BeginSession(std::chrono::milliseconds wait) {
        std::unique_lock hold(sessionLock_);
        if (!sessionEnded_.wait_for(hold, wait, [this] { return !inSession_; })) {
            return false;
        }
        inSession_ = true;
        return true;
    }

    void EndSession() {
        {
            const std::lock_guard hold(sessionLock_);
            inSession_ = false;
        }
        sessionEnded_.notify_one();
    }

  private:
    // Whether the port that `descriptor` opened is this program's to use: no other program opened it
    // exclusively (a privileged open gets through such a hold, and finds its mark) or holds a lock on it.
    // The lock is then this program's, until its descriptor closes; a port that takes no lock still serves.
    static bool LockedForThisProgram(int descriptor) {
        int exclusive = 0;
        if (::ioctl(descriptor, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
            return false;
        }
        return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    }

    static bool SameSettings(const termios& a, const termios& b) {
        return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
               a.c_lflag == b.c_lflag &&
               std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
               ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
    }

    int descriptor_;
    std::mutex sessionLock_;
    std::condition_variable sessionEnded_;
    bool inSession_ = false;
};

namespace {

// How long one frame may take to leave through a slow line before the line counts as broken.
constexpr std::chrono::milliseconds kWriteTimeout{1000};
// 115200 baud with a start and a stop bit around each byte.
constexpr double kLineBytesPerSecond = 115200.0 / 10.0;

// The carrier of one session, made once the session has begun on the line (BeginSession): the session
// ends when the carrier goes, on whatever path the connection lets it go.
class SerialTransport final : public Transport {
  public:
    explicit SerialTransport(std::shared_ptr<SerialDescriptor> line)
        : line_(std::move(line)), device_(line_->Descriptor()) {}
    ~SerialTransport() override { line_->EndSession(); }
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    bool Send(std::span<const std::uint8_t> frameBytes) override {
        const Clock::time_point deadline = Clock::now() + kWriteTimeout;
        while (!frameBytes.empty()) {
            const ssize_t written = ::write(device_, frameBytes.data(), frameBytes.size());
            if (written > 0) {
                frameBytes = frameBytes.subspan(static_cast<std::size_t>(written));
                continue;
            }
            if (written < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            }
            pollfd ready{device_, POLLOUT, 0};
            if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0 && Clock::now() >= deadline) {
                return false;
            }
        }
        return true;
    }

    Received Receive(Clock::time_point deadline) override {
        for (;;) {
            if (auto frame = decoder_.Next()) {
                return {ReceiveOutcome::kFrame, std::move(*frame)};
            }
            pollfd ready{device_, POLLIN, 0};
            const int polled = ::poll(&ready, 1, MillisecondsUntil(deadline));
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled == 0) {
                return {ReceiveOutcome::kTimeout, {}};
            }
            std::array<std::uint8_t, 4096> bytes;
            const ssize_t got = polled < 0 ? -1 : ::read(device_, bytes.data(), bytes.size());
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            if (got <= 0) {
                return {ReceiveOutcome::kFailed, {}};  // the other end hung up
            }
            decoder_.Feed(std::span(bytes).first(static_cast<std::size_t>(got)));
        }
    }

    // Enough chunks in flight that a lost one is found by the three confirmed after it, not by waiting
    // for its timeout, which on a lossy line would stall the window at every loss; at the slowest
    // rate this is a second and a half of line, which the waits allow for (LineTime), and the answers
    // are small enough that the device's input buffer holds a window of them unread.
    std::size_t WindowChunks() const override { return 16; }

    Clock::duration LineTime(std::size_t bytes) const override {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(bytes) / kLineBytesPerSecond));
    }

  private:
    std::shared_ptr<SerialDescriptor> line_;
    int device_;
    FrameStreamDecoder decoder_;
};

// The serial lines the program holds, one descriptor a device however many of its connections use it:
// a line held exclusively refuses every further open, so a second connection to the same port (a search
// for controllers, a firmware update) shares the descriptor that the first one holds.
class ProgramSerialLines {
  public:
    // The line of the device that a connection holds already, else the device opened now; nothing
    // when it cannot be opened, and then whether another program holds it.
    std::shared_ptr<SerialDescriptor> Take(const std::filesystem::path& device, bool& heldElsewhere) {
        const std::lock_guard guard(lock_);
        std::erase_if(lines_, [](const std::weak_ptr<SerialDescriptor>& line) { return line.expired(); });
        for (const std::weak_ptr<SerialDescriptor>& held : lines_) {
            if (std::shared_ptr<SerialDescriptor> line = held.lock();
                line != nullptr && line->StillUp(device)) {
                return line;
            }
        }
        std::shared_ptr<SerialDescriptor> line = SerialDescriptor::Open(device, heldElsewhere);
        if (line != nullptr) {
            lines_.push_back(line);
        }
        return line;
    }

  private:
    std::mutex lock_;
    std::vector<std::weak_ptr<SerialDescriptor>> lines_;
};

ProgramSerialLines& HeldLines() {
    static ProgramSerialLines lines;
    return lines;
}

}  // namespace

HeldSerialLine::HeldSerialLine() = default;
HeldSerialLine::~HeldSerialLine() = default;

SerialSession HeldSerialLine::Session(const std::filesystem::path& device, std::chrono::milliseconds wait) {
    if (line_ == nullptr || device != device_ || !line_->StillUp(device)) {
        Release();
        bool heldElsewhere = false;
        line_ = HeldLines().Take(device, heldElsewhere);
        if (line_ == nullptr) {
            return {nullptr, false, heldElsewhere};
        }
        device_ = device;
    }
    // Nothing is set, dropped or read on the line before the session has it to itself.
    if (!line_->BeginSession(wait)) {
        return {nullptr, true};
    }
    auto carrier = std::make_unique<SerialTransport>(line_);
    if (!line_->SetForTheLink()) {
        carrier.reset();
        Release();
        return {};
    }
    line_->DropWaitingInput();
    return {std::move(carrier), false};
}

void HeldSerialLine::Release() {
    line_.reset();
    device_.clear();
}

}  // namespace motionlink::link

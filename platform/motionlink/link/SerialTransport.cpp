// The link over a serial device: the frames travel as a byte stream that the frame reader cuts apart
// again, resynchronising after noise and after a frame cut short. The device stays open between sessions
// (SerialLine.h).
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
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace motionlink::link {

// The filler bytes the program owes a device's line, for as long as the program runs: a frame cut short
// stays begun in the controller's frame reader whether or not the program keeps the port open meanwhile.
using FillerOwed = std::atomic<std::size_t>;

class SerialDescriptor {
  public:
    // The device opened, locked and held exclusively; nothing when it cannot be opened, and then
    // `refusal` tells why where there is something to tell. `fillerFor` gives the filler owed to the line
    // of the device opened, known by its device number.
    template <typename FillerFor>
    static std::shared_ptr<SerialDescriptor> Open(const std::filesystem::path& device, PortRefusal& refusal,
                                                  FillerFor&& fillerFor) {
        const int descriptor = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            refusal = RefusalOfOpenError(device, errno);
            return nullptr;
        }
        refusal = RefusalOfHolds(device, descriptor);
        if (refusal != PortRefusal::kNone) {
            ::close(descriptor);  // without a word to the line: the other program's hold stays as it is
            return nullptr;
        }
        // Another program that opens the port now is told it is busy, as serial programs expect of a
        // port in use, instead of setting the line as it likes under a session. A line that cannot be
        // held so still serves: the settings are put right at every session anyway.
        ::ioctl(descriptor, TIOCEXCL);
        struct stat opened {};
        ::fstat(descriptor, &opened);
        return std::make_shared<SerialDescriptor>(descriptor, fillerFor(opened.st_rdev));
    }

    SerialDescriptor(int descriptor, std::shared_ptr<FillerOwed> fillerOwed)
        : descriptor_(descriptor), fillerOwed_(std::move(fillerOwed)) {}
    // The hold is given up before the close: where another descriptor keeps the device open (a
    // pseudo-terminal's other side), the close alone would leave the port refusing every later open.
    ~SerialDescriptor() {
        ::ioctl(descriptor_, TIOCNXCL);
        ::close(descriptor_);
    }
    SerialDescriptor(const SerialDescriptor&) = delete;
    SerialDescriptor& operator=(const SerialDescriptor&) = delete;

    int Descriptor() const { return descriptor_; }
    // How many filler bytes must go on the line before the next frame (SerialTransport::Send).
    FillerOwed& Filler() const { return *fillerOwed_; }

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
    // Why an open of the device failed with `error`: an ordinary program's open of a port marked for
    // exclusive use is refused as busy.
    static PortRefusal RefusalOfOpenError(const std::filesystem::path& device, int error) {
        switch (error) {
            case EBUSY:
                return RefusalOfExclusiveMark(device);
            case EACCES:
            case EPERM:
                return PortRefusal::kNoPermission;
            default:
                return PortRefusal::kNone;
        }
    }

    // Why the port that `descriptor` opened is not this program's to use: another program opened it
    // exclusively (a privileged open gets through such a mark, and finds it) or holds a lock on it;
    // kNone when it is free. The lock is then this program's, until its descriptor closes; a port that
    // takes no lock still serves.
    static PortRefusal RefusalOfHolds(const std::filesystem::path& device, int descriptor) {
        int exclusive = 0;
        if (::ioctl(descriptor, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
            return RefusalOfExclusiveMark(device);
        }
        const bool lockedElsewhere = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        return lockedElsewhere ? PortRefusal::kHeld : PortRefusal::kNone;
    }

    static bool SameSettings(const termios& a, const termios& b) {
        return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
               a.c_lflag == b.c_lflag &&
               std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
               ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
    }

    int descriptor_;
    std::shared_ptr<FillerOwed> fillerOwed_;
    std::mutex sessionLock_;
    std::condition_variable sessionEnded_;
    bool inSession_ = false;
};

namespace {

// How long a line may take none of a frame's bytes before it counts as broken. A slow line takes them
// slowly, and a full device takes more as the line carries what it holds: only a line that took nothing
// for this long has stopped.
constexpr std::chrono::milliseconds kWriteTimeout{1000};
// How often a write that waits for room looks again: a device whose line drains slowly tells no room
// until most of what it holds has gone, and a pseudo-terminal tells none at all.
constexpr std::chrono::milliseconds kWriteRetry{10};

// A frame cut short (its write timed out while the other end took nothing, a controller busy or a USB
// bridge full) stays begun in the controller's frame reader, which would take the next frame's bytes for
// its rest and answer nothing. So before the next frame the line gets as many zero bytes as the longest
// frame has: whatever frame the reader has begun, the cut one or a false one it found inside the cut
// one's payload, is completed by them and fails its checksum, and the reader, looking for the next
// magic, skips the zeros up to the next frame. The reader also gives up a frame whose bytes stopped
// (kFrameStall), but where the reader was the slow end, it finds the next frame's bytes right behind
// the cut one's, with no pause between them.
constexpr std::size_t kFillerBytes = kMaxFrameBytes;
// Zero bytes, which the reader skips as it looks for a frame's magic.
constexpr std::array<std::uint8_t, kFillerBytes> kFiller{};
static_assert(kMagic0 != 0, "the frame reader must skip the filler");

// As much of the bytes as the line takes until it takes none for kWriteTimeout; how many went.
std::size_t WriteWhileTaken(int device, std::span<const std::uint8_t> bytes) {
    std::size_t went = 0;
    Clock::time_point giveUp = Clock::now() + kWriteTimeout;
    while (went < bytes.size()) {
        const ssize_t written = ::write(device, bytes.data() + went, bytes.size() - went);
        if (written > 0) {
            went += static_cast<std::size_t>(written);
            giveUp = Clock::now() + kWriteTimeout;
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        if (Clock::now() >= giveUp) {
            break;
        }
        pollfd ready{device, POLLOUT, 0};
        ::poll(&ready, 1, std::min(MillisecondsUntil(giveUp), static_cast<int>(kWriteRetry.count())));
    }
    return went;
}

// The carrier of one session, made once the session has begun on the line (BeginSession): the session
// ends when the carrier goes, on whatever path the connection lets it go.
class SerialTransport final : public Transport {
  public:
    explicit SerialTransport(std::shared_ptr<SerialDescriptor> line)
        : line_(std::move(line)), device_(line_->Descriptor()), decoder_(kFrameStall) {}
    ~SerialTransport() override { line_->EndSession(); }
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    // A frame cut short here or by an earlier session is filled out first (kFillerBytes), and the frame
    // only goes once that filler went whole.
    bool Send(std::span<const std::uint8_t> frameBytes) override {
        FillerOwed& owed = line_->Filler();
        const std::size_t filler = owed.load();
        const std::size_t filled = WriteWhileTaken(device_, std::span(kFiller).first(filler));
        owed -= filled;
        if (filled < filler) {
            return false;
        }
        const std::size_t went = WriteWhileTaken(device_, frameBytes);
        if (went > 0 && went < frameBytes.size()) {
            owed = kFillerBytes;
        }
        return went == frameBytes.size();
    }

    // A frame whose bytes stopped coming (kFrameStall) is given up while the session waits, so that an
    // answer cut short does not swallow the next one.
    Received Receive(Clock::time_point deadline) override {
        for (;;) {
            if (auto frame = decoder_.Next()) {
                return {ReceiveOutcome::kFrame, std::move(*frame)};
            }
            const Clock::time_point wakeAt = std::min(deadline, decoder_.GiveUpAt().value_or(deadline));
            pollfd ready{device_, POLLIN, 0};
            const int polled = ::poll(&ready, 1, MillisecondsUntil(wakeAt));
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled == 0) {
                const Clock::time_point now = Clock::now();
                decoder_.LineQuiet(now);
                if (now >= deadline) {
                    return {ReceiveOutcome::kTimeout, {}};
                }
                continue;
            }
            std::array<std::uint8_t, 4096> bytes;
            const ssize_t got = polled < 0 ? -1 : ::read(device_, bytes.data(), bytes.size());
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            if (got <= 0) {
                return {ReceiveOutcome::kFailed, {}};  // the other end hung up
            }
            decoder_.Feed(std::span(bytes).first(static_cast<std::size_t>(got)), Clock::now());
        }
    }

    // At most enough chunks in flight that a lost one is found by the three confirmed after it, not by
    // waiting for its timeout, which on a lossy line would stall the window at every loss; a slower line
    // has fewer in flight, as many as it carries in about a second (LinkClient::WindowSize). The answers
    // are small enough that the device's input buffer holds a window of them unread.
    std::size_t WindowChunks() const override { return 16; }
    bool KeepsOrder() const override { return true; }

    Clock::duration LineTime(std::size_t bytes) const override {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(bytes) / kSerialBytesPerSecond));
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
    // when it cannot be opened, and then why, where there is something to tell.
    std::shared_ptr<SerialDescriptor> Take(const std::filesystem::path& device, PortRefusal& refusal) {
        const std::lock_guard guard(lock_);
        std::erase_if(lines_, [](const std::weak_ptr<SerialDescriptor>& line) { return line.expired(); });
        for (const std::weak_ptr<SerialDescriptor>& held : lines_) {
            if (std::shared_ptr<SerialDescriptor> line = held.lock();
                line != nullptr && line->StillUp(device)) {
                return line;
            }
        }
        std::shared_ptr<SerialDescriptor> line =
            SerialDescriptor::Open(device, refusal, [this](dev_t number) {
                std::shared_ptr<FillerOwed>& owed = fillerOwed_[number];
                if (owed == nullptr) {
                    owed = std::make_shared<FillerOwed>(0);
                }
                return owed;
            });
        if (line != nullptr) {
            lines_.push_back(line);
        }
        return line;
    }

  private:
    std::mutex lock_;
    std::vector<std::weak_ptr<SerialDescriptor>> lines_;
    // By device number, one entry for each device the program opened: a device reached under another
    // name (a stable by-id link) is the same line.
    std::map<dev_t, std::shared_ptr<FillerOwed>> fillerOwed_;
};

// Never destroyed, as the shared link (SharedLink.cpp): a connection may still open a port on another
// thread after the program's end began.
ProgramSerialLines& HeldLines() {
    static auto* const lines = new ProgramSerialLines;
    return *lines;
}

}  // namespace

HeldSerialLine::HeldSerialLine() = default;
HeldSerialLine::~HeldSerialLine() = default;

SerialSession HeldSerialLine::Session(const std::filesystem::path& device, std::chrono::milliseconds wait) {
    if (line_ == nullptr || device != device_ || !line_->StillUp(device)) {
        Release();
        PortRefusal refusal = PortRefusal::kNone;
        line_ = HeldLines().Take(device, refusal);
        if (line_ == nullptr) {
            return {nullptr, false, refusal};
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

// Reading a job file in pieces for the check and the send.
#include "JobFileScan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "ByteTransform.h"
#include "JobDigest.h"
#include "WholeJob.h"

namespace jobscan {
namespace {

constexpr std::uint8_t kFirstOpcode = 0x80;

bool IsOpcode(std::uint8_t storedByte) {
    return motionlink::OpcodeByteFromStored(storedByte) >= kFirstOpcode;
}

int OpenRegularFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

std::mutex& ReadHookLock() {
    static std::mutex lock;
    return lock;
}

std::function<void(std::uint64_t)>& ReadHook() {
    static std::function<void(std::uint64_t)> hook;
    return hook;
}

void BeforeRead(std::uint64_t offset) {
    std::function<void(std::uint64_t)> hook;
    {
        const std::lock_guard guard(ReadHookLock());
        hook = ReadHook();
    }
    if (hook) {
        hook(offset);
    }
}

}  // namespace

void SetJobFileReadHook(std::function<void(std::uint64_t offset)> hook) {
    const std::lock_guard guard(ReadHookLock());
    ReadHook() = std::move(hook);
}

JobFileReader::JobFileReader(const std::filesystem::path& path) : descriptor_(OpenRegularFile(path)) {
    if (Opened()) {
        buffer_ = std::make_unique<std::uint8_t[]>(kJobFilePieceBytes);
    }
}

JobFileReader::~JobFileReader() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void JobFileReader::Rewind() {
    held_ = 0;
    handed_ = 0;
    readTo_ = 0;
    atEnd_ = false;
    if (Opened()) {
        ::lseek(descriptor_, 0, SEEK_SET);
    }
}

std::optional<std::span<const std::uint8_t>> JobFileReader::Next() {
    if (!Opened()) {
        return std::nullopt;
    }
    // What the last piece left behind moves to the front; the buffer is filled after it.
    std::memmove(buffer_.get(), buffer_.get() + handed_, held_ - handed_);
    held_ -= handed_;
    handed_ = 0;
    while (!atEnd_ && held_ < kJobFilePieceBytes) {
        BeforeRead(readTo_);
        const ssize_t read = ::read(descriptor_, buffer_.get() + held_, kJobFilePieceBytes - held_);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return std::nullopt;
        }
        atEnd_ = read == 0;
        held_ += static_cast<std::size_t>(read);
        readTo_ += static_cast<std::uint64_t>(read);
    }
    handed_ = held_;
    if (!atEnd_) {
        // Cut before the last opcode byte, unless that leaves nothing to hand over.
        for (std::size_t at = held_; at-- > 1;) {
            if (IsOpcode(buffer_[at])) {
                handed_ = at;
                break;
            }
        }
    }
    return std::span<const std::uint8_t>(buffer_.get(), handed_);
}

std::optional<JobFileScan> ScanJobFile(JobFileReader& reader) {
    reader.Rewind();
    JobFileScan scan;
    WholeJobStream whole;
    JobReachWalk reach;
    JobDigest digest;
    bool stillWhole = true;
    for (;;) {
        const std::optional<std::span<const std::uint8_t>> piece = reader.Next();
        if (!piece) {
            return std::nullopt;
        }
        if (piece->empty()) {
            break;
        }
        // A file that stops being one job is read no further: a large file of anything else costs
        // one piece.
        stillWhole = whole.Take(*piece);
        if (!stillWhole) {
            break;
        }
        reach.Take(*piece);
        digest.Add(*piece);
        scan.bytes += piece->size();
        scan.pieces.push_back({scan.bytes, digest.Value()});
    }
    scan.whole = stillWhole && whole.Whole();
    scan.placement = reach.Placement();
    scan.digest = digest.Value();
    return scan;
}

bool SendScannedJob(JobFileReader& reader, const JobFileScan& scan, std::size_t chunkBytes,
                    const std::function<bool(std::span<const std::uint8_t>)>& send) {
    if (!scan.whole || chunkBytes == 0) {
        return false;
    }
    reader.Rewind();
    JobDigest digest;
    std::uint64_t read = 0;
    for (const JobFilePieceMark& mark : scan.pieces) {
        const std::optional<std::span<const std::uint8_t>> piece = reader.Next();
        if (!piece || piece->empty()) {
            return false;  // unreadable now, or shorter than it was
        }
        digest.Add(*piece);
        read += piece->size();
        if (read != mark.end || digest.Value() != mark.digest) {
            return false;
        }
        for (std::size_t at = 0; at < piece->size(); at += chunkBytes) {
            if (!send(piece->subspan(at, std::min(chunkBytes, piece->size() - at)))) {
                return false;
            }
        }
    }
    return true;
}

CheckedJobFile::CheckedJobFile(std::filesystem::path path) : path_(std::move(path)) {}

bool CheckedJobFile::Check() {
    if (reader_ == nullptr) {
        reader_ = std::make_unique<JobFileReader>(path_);
        scan_ = ScanJobFile(*reader_);
    }
    return Whole();
}

bool CheckedJobFile::Send(std::size_t chunkBytes,
                          const std::function<bool(std::span<const std::uint8_t>)>& send) {
    return scan_ && SendScannedJob(*reader_, *scan_, chunkBytes, send);
}

}  // namespace jobscan

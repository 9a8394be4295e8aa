// Job file sink: streams the job into a temporary beside the file and renames it at the job's end.
#include "JobFileSink.h"

#include <unistd.h>

#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace motionlink {

JobFileSink::JobFileSink(std::filesystem::path path) : path_(std::move(path)) {}

JobFileSink::~JobFileSink() {
    Discard();
}

void JobFileSink::Discard() {
    if (descriptor_ >= 0) {
        ::unlink(temporary_.c_str());
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

JobStatus JobFileSink::Write(std::span<const std::uint8_t> storedBytes) {
    if (!failed_ && descriptor_ < 0) {
        descriptor_ = platform::CreateTemporarySibling(path_, temporary_);
        buffer_ = std::make_unique<std::uint8_t[]>(kBufferBytes);
        failed_ = descriptor_ < 0;
    }
    while (!failed_ && !storedBytes.empty()) {
        if (held_ == kBufferBytes && !Flush()) {
            break;
        }
        const std::size_t taken = std::min(storedBytes.size(), kBufferBytes - held_);
        std::memcpy(buffer_.get() + held_, storedBytes.data(), taken);
        held_ += taken;
        storedBytes = storedBytes.subspan(taken);
    }
    return failed_ ? kJobWriteFailed : kJobOk;
}

bool JobFileSink::Flush() {
    std::size_t written = 0;
    while (written < held_) {
        const ssize_t result = ::write(descriptor_, buffer_.get() + written, held_ - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            failed_ = true;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    held_ = 0;
    return true;
}

JobStatus JobFileSink::Finish() {
    Write({});  // a job of no bytes is a file of no bytes
    // Renamed while still open: the writer's hold on the temporary lasts until it bears the file's name.
    const bool done =
        !failed_ && Flush() && ::fsync(descriptor_) == 0 && ::rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!done) {
        failed_ = true;
        Discard();
        return kJobWriteFailed;
    }
    ::close(descriptor_);
    descriptor_ = -1;
    buffer_.reset();
    platform::SyncFolder(path_.parent_path());
    return kJobOk;
}

}  // namespace motionlink

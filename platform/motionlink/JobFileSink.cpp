// Job file sink: streams the job into a temporary beside the file and renames it at the job's end.
#include "JobFileSink.h"

#include <unistd.h>

#include "TemporarySibling.h"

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
    temporary_.reset();  // removes the temporary unless it was renamed
}

JobStatus JobFileSink::Write(std::span<const std::uint8_t> storedBytes) {
    if (!failed_ && temporary_ == nullptr) {
        temporary_ = std::make_unique<platform::TemporarySibling>(path_);
        buffer_ = std::make_unique<std::uint8_t[]>(kBufferBytes);
        failed_ = !temporary_->Valid();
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
        const ssize_t result = ::write(temporary_->Descriptor(), buffer_.get() + written, held_ - written);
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
    const bool done = !failed_ && Flush() && ::fsync(temporary_->Descriptor()) == 0 && temporary_->Publish();
    if (!done) {
        failed_ = true;
        Discard();
        return kJobWriteFailed;
    }
    temporary_->SyncFolder();
    Discard();
    buffer_.reset();
    return kJobOk;
}

}  // namespace motionlink

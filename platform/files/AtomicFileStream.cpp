#include "AtomicFileStream.h"

#include <unistd.h>

#include "AtomicFile.h"

namespace platform {

namespace {

// Large enough that a stream of small records reaches the disk in few system calls.
constexpr std::size_t kStreamBuffer = 1 << 16;

}  // namespace

AtomicFileStream::AtomicFileStream(const std::filesystem::path& target, Durability durability)
    : durability_(durability), sibling_(target) {
    if (!sibling_.Valid()) {
        return;
    }
    // The stream writes through a descriptor of its own; the sibling's stays open, holding the writer's
    // lock, until the temporary is renamed or removed.
    const int descriptor = ::dup(sibling_.Descriptor());
    file_ = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return;
    }
    buffer_ = std::make_unique<char[]>(kStreamBuffer);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kStreamBuffer);
}

AtomicFileStream::~AtomicFileStream() {
    Discard();
}

void AtomicFileStream::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool AtomicFileStream::Commit() {
    if (file_ == nullptr) {
        return false;
    }
    const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const bool written = flushed && (durability_ != Durability::kSynced || ::fsync(::fileno(file_)) == 0);
    // Everything was flushed (a document's synced too), so closing has nothing left to report.
    std::fclose(file_);
    file_ = nullptr;
    if (!written || !sibling_.Publish()) {
        return false;
    }
    if (durability_ == Durability::kSynced) {
        sibling_.SyncFolder();
    }
    return true;
}

}  // namespace platform

// A file written as a stream and published whole: the bytes go through a FILE* into a hidden temporary
// sibling of the target, and Commit flushes it to disk and renames it over the target. Without a
// successful commit the temporary file is removed and any old target stays as it was. Unlike
// WriteFileAtomically, the content never has to be held in memory.
#pragma once

#include "AtomicFile.h"
#include "TemporarySibling.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AtomicFileStream {
  public:
    using Durability = platform::Durability;

    explicit AtomicFileStream(const std::filesystem::path& target,
                              Durability durability = Durability::kSynced);
    ~AtomicFileStream();
    AtomicFileStream(const AtomicFileStream&) = delete;
    AtomicFileStream& operator=(const AtomicFileStream&) = delete;

    // Where to write; null when the temporary file could not be made.
    std::FILE* File() const { return file_; }
    // Publishes what was written. False, with the target untouched, when the stream could not be
    // made, any write failed, or flushing, syncing or renaming failed.
    bool Commit();

  private:
    void Discard();

    Durability durability_;
    TemporarySibling sibling_;
    // The stream's buffer, given to it explicitly: asked for a size without a buffer, the C library
    // keeps its default of one disk block.
    std::unique_ptr<char[]> buffer_;
    std::FILE* file_ = nullptr;
};

}  // namespace platform

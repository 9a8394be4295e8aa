// The one reading of a job file that goes to a controller: in pieces, through a buffer of fixed size,
// so that a job of any length is checked (one whole job, and how far it reaches) and then sent in
// bounded memory, and the bytes sent are the bytes checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "JobReach.h"

namespace jobscan {

// The reader's buffer: what a check or a send holds of a job file at any time, whatever its length.
inline constexpr std::size_t kJobFilePieceBytes = std::size_t{1} << 20;

// A job file read piece by piece from one open descriptor, so that a file replaced on disk meanwhile
// is not read in part. Each piece but the last ends just before an opcode byte: the pieces of a whole
// job hold whole commands.
class JobFileReader {
  public:
    // Opens the file; a folder, a named pipe or a device is no job file and is not opened.
    explicit JobFileReader(const std::filesystem::path& path);
    ~JobFileReader();
    JobFileReader(const JobFileReader&) = delete;
    JobFileReader& operator=(const JobFileReader&) = delete;

    bool Opened() const { return descriptor_ >= 0; }
    // The next piece, valid until the next call; empty at the end of the file, nothing when a read
    // fails.
    std::optional<std::span<const std::uint8_t>> Next();
    // Back to the first byte.
    void Rewind();
    // The most bytes the reader ever holds.
    static constexpr std::size_t BufferBytes() { return kJobFilePieceBytes; }

  private:
    int descriptor_ = -1;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t held_ = 0;    // bytes in the buffer
    std::size_t handed_ = 0;  // of them, handed over as the last piece
    bool atEnd_ = false;
};

// What one reading of a job file found.
struct JobFileScan {
    bool whole = false;  // exactly one whole job (WholeJob.h)
    JobPlacement placement;
    std::uint64_t bytes = 0;
    std::uint64_t digest = 0;  // of every byte, to tell the same bytes when they are read again
};

// Reads the file from its first byte to its end, or to the first byte that makes it no whole job:
// nothing when it cannot be read.
std::optional<JobFileScan> ScanJobFile(JobFileReader& reader);

// Reads the file again from its first byte and hands its bytes to `send` in chunks of at most
// `chunkBytes`, in order. False when `send` refuses a chunk, or when the bytes differ from the scan's
// (the file changed since): the piece that holds the job's end then never goes, so a controller never
// takes a job that was not checked.
bool SendScannedJob(JobFileReader& reader, const JobFileScan& scan, std::size_t chunkBytes,
                    const std::function<bool(std::span<const std::uint8_t>)>& send);

}  // namespace jobscan

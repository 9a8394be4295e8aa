// The one reading of a job file that goes to a controller: in pieces, through a buffer of fixed size,
// so that a job of any length is checked (one whole job, and how far it reaches) and then sent in
// bounded memory, and the bytes sent are the bytes checked, piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "JobReach.h"

namespace jobscan {

// The reader's buffer: what a check or a send holds of a job file at any time, whatever its length.
inline constexpr std::size_t kJobFilePieceBytes = std::size_t{1} << 20;

// Called on the reading thread before each read of a job file, with the offset it reads from: a test
// holds the reads there as a file on a slow share or stick does. Empty (the default): nothing is called.
void SetJobFileReadHook(std::function<void(std::uint64_t offset)> hook);

// A job file read piece by piece from one open descriptor, so that a file replaced on disk meanwhile
// is not read in part. Each piece but the last ends just before an opcode byte: the pieces of a whole
// job hold whole commands. The same bytes always fall into the same pieces.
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
    std::uint64_t readTo_ = 0;  // the file's bytes read since the first one
    bool atEnd_ = false;
};

// Where one piece of a checked file ends, and the digest of every byte from the file's first to there:
// a send compares each piece it reads with these before it hands the piece over.
struct JobFilePieceMark {
    std::uint64_t end = 0;
    std::uint64_t digest = 0;
};

// What one reading of a job file found.
struct JobFileScan {
    bool whole = false;  // exactly one whole job (WholeJob.h)
    JobPlacement placement;
    std::uint64_t bytes = 0;
    std::uint64_t digest = 0;  // JobDigest of every byte read, to know the same bytes held elsewhere
    // One mark per piece read, in order: about a thousand for a job of a gigabyte.
    std::vector<JobFilePieceMark> pieces;
};

// Reads the file from its first byte to its end, or to the first byte that makes it no whole job:
// nothing when it cannot be read.
std::optional<JobFileScan> ScanJobFile(JobFileReader& reader);

// Reads the file again from its first byte and hands the bytes of a whole job to `send` in chunks of at
// most `chunkBytes`, in order. Each piece goes only once it has been read whole and found to be the
// piece the scan read (the same end, the same bytes up to there): a file that changed since, in any
// way, is refused at the first piece that differs or is missing, before any of that piece goes, so
// the piece that holds the job's end never goes unless every byte before it was the checked one. False
// for a scan that found no whole job, a difference, a failed read, or a chunk that `send` refuses.
bool SendScannedJob(JobFileReader& reader, const JobFileScan& scan, std::size_t chunkBytes,
                    const std::function<bool(std::span<const std::uint8_t>)>& send);

// A job file checked once and held open until it is sent: the send reads the same file through the
// same descriptor, so a file renamed over its name, or removed, meanwhile changes nothing, and a file
// rewritten in place is refused piece by piece (SendScannedJob). Check and Send may run on different
// threads one after the other.
class CheckedJobFile {
  public:
    explicit CheckedJobFile(std::filesystem::path path);
    CheckedJobFile(const CheckedJobFile&) = delete;
    CheckedJobFile& operator=(const CheckedJobFile&) = delete;

    // Opens the file and reads it once; a later call reads nothing again. Whether it is one whole job.
    bool Check();
    bool Whole() const { return scan_ && scan_->whole; }
    const std::filesystem::path& Path() const { return path_; }
    // What the check found; bytes 0 and no placement before it, or for a file it could not read.
    std::uint64_t Bytes() const { return scan_ ? scan_->bytes : 0; }
    JobPlacement Placement() const { return scan_ ? scan_->placement : JobPlacement{}; }
    std::uint64_t Digest() const { return scan_ ? scan_->digest : 0; }

    // The checked bytes, as SendScannedJob hands them over; false without a whole job checked.
    bool Send(std::size_t chunkBytes, const std::function<bool(std::span<const std::uint8_t>)>& send);

  private:
    std::filesystem::path path_;
    std::unique_ptr<JobFileReader> reader_;
    std::optional<JobFileScan> scan_;
};

}  // namespace jobscan

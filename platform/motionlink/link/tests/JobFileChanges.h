// What becomes of a job file between its check and its send, made the ways a person or another program
// could make it, for the tests that hold every road to the machine to the bytes its check read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace motionlink::testing {

// What becomes of a checked job file before, or while, it is sent. Every replacement is a whole job, so
// that only a comparison with the checked bytes tells it from the checked job.
enum class JobFileChange {
    kNone,
    kShorterInPlace,     // rewritten through the same file with the far job (FarJobBytes)
    kLongerInPlace,      // ... with a whole job twice the checked length
    kSameLengthInPlace,  // ... with another whole job of the checked length
    kFirstPiece,         // one operand in the middle of the first piece a step off: still a whole job
    kSeventhPiece,       // the same in the middle of the seventh of fourteen pieces
    kRenamedOver,        // another whole job of the checked length renamed over its name
    kPipe,               // its name taken by a named pipe
    kRemoved,            // its name gone
};

// 97 bytes of a whole job that takes X 5000 mm beyond where it starts: a job that must never run, and
// shorter than any job a change is made to.
std::vector<std::uint8_t> FarJobBytes();

// Makes the change to `file`, whose check read it in pieces ending at `pieceEnds`, in order (the last
// end is the checked length). A change in place is checked to leave other bytes than the checked ones.
void ChangeJobFile(JobFileChange change, const std::filesystem::path& file,
                   std::span<const std::uint64_t> pieceEnds);

// The ends of the pieces a check read, from its marks of them (anything with an `end`: the job file
// reader's piece marks), so that this support needs no job file reader of its own.
template <typename PieceMarks>
std::vector<std::uint64_t> PieceEnds(const PieceMarks& marks) {
    std::vector<std::uint64_t> ends;
    for (const auto& mark : marks) {
        ends.push_back(mark.end);
    }
    return ends;
}

}  // namespace motionlink::testing

// The strict reading of a job: whether some bytes are exactly one whole job, as the encoder writes it.
// The decoder is lenient on purpose (the preview shows what it can of a damaged file); a machine must
// never be handed bytes that are less or more than one job, so every road to the controller asks this.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace jobscan {

// True when the stored bytes (a job file's, before the byte transform) are a sequence of whole
// commands that ends with the end command at the very last byte: every command starts with an opcode
// that the format knows (the reader's and the ones it skips), a prefix opcode carries a known selector,
// each command has exactly its operand bytes, all of them 0x00..0x7F, and the first group of every
// absolute number holds no more than its four bits. The job must also open as every job the writer
// makes opens (the reference point, absolute processing or not, the start of processing) and set a
// speed and a power before its first cut. Empty bytes are no job; neither is an end command alone.
bool IsWholeJob(std::span<const std::uint8_t> storedBytes);

// The same check over a job taken in pieces, for a job too long to hold: the pieces joined must be one
// whole job, and each piece must end where a command ends (as the pieces of a whole job cut before an
// opcode byte do), since a command cut by a piece's end is not whole.
class WholeJobStream {
  public:
    WholeJobStream();
    ~WholeJobStream();
    WholeJobStream(const WholeJobStream&) = delete;
    WholeJobStream& operator=(const WholeJobStream&) = delete;

    // False once the pieces so far cannot be the start of one whole job; it stays false.
    bool Take(std::span<const std::uint8_t> storedPiece);
    // Whether the pieces taken are one whole job.
    bool Whole() const;

  private:
    class Walk;
    std::unique_ptr<Walk> walk_;
};

}  // namespace jobscan

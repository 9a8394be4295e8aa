// The settings a job's own commands give the controller for the whole run: where its origin lies, the
// rotary switch, the frame, the repeat of its cell and the feeding. The job reader's walk skips these
// commands (they are not in its table); this reads them where they stand.
//
// A job carries each of them once, in its header, as the writer makes it; should one come again, the
// later one counts, as a controller's setting does when it is set twice.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

namespace jobscan {

// The places one axis of the frame spans, mm in job coordinates; empty without a frame.
struct FrameSpan {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    bool Empty() const { return !(low <= high); }
    void Add(double mm);
};

// How the controller repeats a job's cell: `columns` x `rows` cells `pitch` apart, laid from the first
// upward on an axis whose direction is up and downward on one whose direction is down. The pitch counts
// by its size; the direction alone gives the side.
struct JobCellRepeat {
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    double pitchXMm = 0.0;
    double pitchYMm = 0.0;
    bool growsUpX = true;
    bool growsUpY = true;
};

struct JobHeader {
    std::uint32_t absoluteCoordinate = 0;  // 1 once the job asks for absolute processing
    std::uint16_t positionChoice = 0;      // the reference-point choice: 0 head, 1 anchor, 2 machine zero
    bool rotary = false;                   // rotary engraving: the Y axis turns the work piece
    FrameSpan frameX;                      // the frame's corners, every one the job declares
    FrameSpan frameY;
    JobCellRepeat repeat;
    // Feeding: the whole job runs `feedRuns` times, and before each run after the first the material is
    // fed by `feedDistanceMm` (its size; the feeder runs one way). One run without feeding.
    std::int64_t feedRuns = 1;
    double feedDistanceMm = 0.0;
};

// Reads the header commands of a job given in pieces (stored bytes, before the byte transform). An
// opcode byte is found without decoding what comes before it, since no operand byte has bit 7 set; a
// command cut by a piece's end is read with the groups it has, the rest counting as zero, as the pieces
// of a whole job never cut one. The job ends at its end command, as the reader's walk and the controller
// do: nothing after it, in its piece or a later one, is read.
class JobHeaderScan {
  public:
    void Scan(std::span<const std::uint8_t> storedPiece);
    const JobHeader& Header() const { return header_; }

  private:
    JobHeader header_;
    bool ended_ = false;
};

// The header of a whole job held in memory.
JobHeader HeaderOfJob(std::span<const std::uint8_t> storedBytes);

}  // namespace jobscan

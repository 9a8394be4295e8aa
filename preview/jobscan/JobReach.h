// Whether a job, placed where the job header places it, keeps the head on the machine. The job's box in
// job coordinates is laid from its reference point (the head, the controller's anchor point or the
// machine's zero) and must lie within the travel before anything is sent: a job the program writes and
// starts, one it stores in the controller, and a job file sent or stored from disk all meet this one rule.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "JobFrame.h"
#include "MachineTravel.h"

// A box in job coordinates, mm: x1 <= x2 and y1 <= y2.
struct JobReachBox {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// Where the controller puts the job's origin (0, 0).
enum class JobReference {
    kHead,         // where the head stands when the job starts ("Current position")
    kAnchor,       // the anchor point set on the controller, which the program cannot read
    kMachineZero,  // the machine's zero; absolute coordinates start there too
};

// The reference the job header asks for: the machine's zero with absolute coordinates, else the
// reference-point choice (0 the head, 2 the machine's zero; 1 and any value the program does not know
// are the controller's to place, as an anchor).
JobReference ReferenceOfJob(std::uint32_t absoluteCoordinate, std::uint16_t positionChoice);

// The frame's box in job coordinates, sign x (value - origin), ordered low to high on each axis.
JobReachBox JobBoxInJobCoordinates(const JobFrame& frame);

// The places one axis is carried to, mm; empty until the first.
struct AxisSpan {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    bool Empty() const { return !(low <= high); }
    void Add(double mm);
};

// The axes of a job's axis moves (the low three bits of their axis byte), as Zint_wAxisMove numbers them.
enum JobAxis : std::uint32_t { kJobAxisX = 1, kJobAxisY = 2, kJobAxisZ = 3, kJobAxisU = 4 };
inline constexpr std::size_t kJobAxes = 4;  // X, Y, Z, U

// Where a job's own bytes place it and how far it reaches. Every command that moves an axis counts:
// moves, cuts and ramps, the frame, the repeats and the feeding runs, and axis moves of X, Y, Z and U,
// laser on or off.
//
// An axis move in a job goes, as a direct move does, by its distance from where the axis stands (modes
// 2 and 3) or to it as a machine position (modes 0 and 1, the writer's pen positions). An axis stands
// where the last command that moved it left it: for X and Y a move or cut of the body or an axis move,
// counted in the cell's coordinates (the cell's origin before any); for Z and U an axis move, else where
// the job started. X and Y carry the body with them: after an axis move of X or Y, the body's later
// moves and cuts are counted from where it left the head, as the controller runs them. Each cell of a
// repeat, and each run after a feed, lays X and Y from the job's origin again; Z and U go on from where
// the cell before left them.
struct JobPlacement {
    JobReference reference = JobReference::kHead;
    // The job asks for absolute coordinates: it runs where its drawing lay from the machine's zero.
    bool absoluteCoordinate = false;
    // In job coordinates: the frame the header declares united with every place the body moves or cuts
    // to and every place a relative axis move carries X or Y to, while the axis counts from the job's
    // origin (before any absolute axis move of it), grown by the controller's repeats of that cell.
    JobReachBox jobBox;
    bool holdY = true;  // false with rotary engraving
    // Machine positions each axis is carried to (index axis - 1): an absolute axis move's target and
    // every place the axis reaches after it, the body's for X and Y. They are the same wherever the job
    // starts.
    std::array<AxisSpan, kJobAxes> machinePlaces;
    // Z and U places counted from where the axis stands as the job starts, grown by the drift of every
    // repeat of the cell and every feeding run.
    AxisSpan zFromStart;
    AxisSpan uFromStart;
    // An axis move of an axis or in a mode no machine here knows: no travel holds it.
    bool unknownAxisMove = false;
};

// The placement the stored bytes of a whole job (WholeJob.h) declare. The reference point, absolute
// processing, the rotary switch, the frame and the repeat are commands of the job itself, so a job file
// from disk says where it runs and how far as fully as the drawing does.
JobPlacement PlacementOfJob(std::span<const std::uint8_t> storedBytes);

// How the controller repeats a job's cell: columns and rows of it, `pitch` apart, laid from the first
// upward on an axis whose direction is up and downward on one whose direction is down.
struct CellRepeat {
    double columns = 1;
    double rows = 1;
    double pitchXMm = 0.0;
    double pitchYMm = 0.0;
    bool growsUpX = true;
    bool growsUpY = true;
};

// The cell's box grown by every repeat.
JobReachBox RepeatedJobBox(JobReachBox cell, const CellRepeat& repeat);

// Whether the head stays within the travel while it cuts the box laid from the reference: from the head
// at `head`, or from the machine's zero. An anchor the program cannot read must at least be a place on
// the machine from which the whole box fits; so must a head that is not known (no `head`: the job is
// stored and runs later, from wherever the head then stands). `holdY` false leaves Y alone: with rotary
// engraving the Y axis turns the work piece and has no ends.
bool JobStaysOnMachine(const JobReachBox& jobBox, JobReference reference,
                       const std::optional<motionlink::HeadPlace>& head,
                       const motionlink::MachineTravel& travel, bool holdY);

// The same for everything the placement moves: the job box as above, every machine place within its
// axis's travel (0 to its range), and the Z and U places counted from the start within the travel
// from where that axis stands: from the head's Z when `head` is known and from `uStartMm` for U, else
// from some place on the axis (the job is stored, or U, whose place the program does not read).
// `uRangeMm` is the U axis's travel on a machine that has one; a job that moves U on any other is off
// the machine.
bool JobStaysOnMachine(const JobPlacement& placement, const std::optional<motionlink::HeadPlace>& head,
                       const motionlink::MachineTravel& travel, std::optional<double> uRangeMm,
                       std::optional<double> uStartMm = std::nullopt);

// Whether some start point on the machine keeps the whole job on it: false for a job that reaches
// farther than the travel itself, or names a machine position beyond it, which no head place or start
// point helps.
bool JobFitsSomewhere(const JobPlacement& placement, const motionlink::MachineTravel& travel,
                      std::optional<double> uRangeMm);

// Whether the placement moves the U axis, whose travel the caller must then learn.
bool MovesU(const JobPlacement& placement);
// The U axis's travel on the open connection; nothing when the controller tells none.
std::optional<double> ReadUTravel();

// The placement of a job read in pieces (JobDecoder.h's DecodeJobPiece), for a job too long to hold:
// each piece starts with a command, as the pieces of a whole job cut before an opcode byte do.
class JobReachWalk {
  public:
    JobReachWalk();
    ~JobReachWalk();
    JobReachWalk(const JobReachWalk&) = delete;
    JobReachWalk& operator=(const JobReachWalk&) = delete;

    // Walks the piece; gives the bytes taken (all of them, but for a command cut by its end).
    std::size_t Take(std::span<const std::uint8_t> storedPiece);
    // The placement of the pieces taken so far.
    JobPlacement Placement() const;

  private:
    class Walk;
    std::unique_ptr<Walk> walk_;
};

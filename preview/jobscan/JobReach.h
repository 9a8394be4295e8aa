// Whether a job, placed where the job header places it, keeps the head on the machine. The job's box in
// job coordinates is laid from its reference point (the head, the controller's anchor point or the
// machine's zero) and must lie within the travel before anything is sent: a job the program writes and
// starts, one it stores in the controller, and a job file sent or stored from disk all meet this one rule.
#pragma once

#include <cstdint>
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

// Where a job's own bytes place it and how far it reaches.
struct JobPlacement {
    JobReference reference = JobReference::kHead;
    // In job coordinates: the frame the header declares united with every place the body moves or cuts
    // to, grown by the controller's repeats of that cell.
    JobReachBox jobBox;
    bool holdY = true;  // false with rotary engraving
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

// Whether a job, placed where the job header places it, keeps the head on the machine. The job's box in
// job coordinates is laid from its reference point (the head, the controller's anchor point or the
// machine's zero) and must lie within the travel before anything is sent.
#pragma once

#include <cstdint>

#include "CadRect.h"
#include "JobFrame.h"
#include "MachineTravel.h"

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
CCadRect JobBoxInJobCoordinates(const JobFrame& frame);

// Whether the head stays within the travel while it cuts the box laid from the reference: from the head
// at `head`, or from the machine's zero. An anchor the program cannot read must at least be a place on
// the machine from which the whole box fits. `holdY` false leaves Y alone: with rotary engraving the Y
// axis turns the work piece and has no ends.
bool JobStaysOnMachine(const CCadRect& jobBox, JobReference reference, const motionlink::HeadPlace& head,
                       const motionlink::MachineTravel& travel, bool holdY);

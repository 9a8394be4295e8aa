// The machine's travel as the program knows it, and the messages for a move or a job that would leave it
// or the work area. Every command that moves the head (jog, frame run, job start) takes the travel from
// here, and every road of a job (start, download, job file saved or sent) words its refusal here.
#pragma once

#include "JobReach.h"
#include "MachineTravel.h"

#include <array>
#include <optional>
#include <string>

struct CVendorPara;

// The vendor parameters' axis breadths: the travel when no controller has told its own.
motionlink::MachineTravel VendorTravel(const CVendorPara& vendor);
// The controller's axis ranges on the open connection (an axis it cannot tell keeps the vendor
// parameters' breadth); remembered as the machine's travel until the program reads it again. The
// program reads it at start-up and whenever a connection is chosen, so that a typed value is held to
// the machine's own reach before any move asks the controller again.
motionlink::MachineTravel ReadMachineTravel(const CVendorPara& vendor);
motionlink::MachineTravel ReadMachineTravel();
// The travel of axis ranges the caller read itself (nothing for an axis it could not), taken and
// remembered as ReadMachineTravel takes and remembers its own reading.
motionlink::MachineTravel TakeMachineTravel(
    const std::array<std::optional<double>, motionlink::MachineTravel::kAxes>& rangesMm);
// The travel last read from a controller, or the vendor parameters' breadths before any was read.
motionlink::MachineTravel KnownMachineTravel();
// The travel as the controller tells it now, on a connection opened for the reading and closed again
// (then remembered as above); the last known one when the controller cannot be reached. For the checks
// before a job goes to the machine, which hold it to the travel the controller has at that moment,
// whatever changed it since the program last asked.
motionlink::MachineTravel CurrentMachineTravel();
// The program has not talked to this controller yet (a new connection was chosen), or what it knew no
// longer holds (vendor settings written only in part).
void ForgetMachineTravel();

// "The head would go beyond ...", with the travel's numbers: for a move refused before it was sent.
std::string OffMachineText(const motionlink::MachineTravel& travel);
// How a job is laid on the machine, which decides what brings one that leaves the travel back onto it.
enum class JobLaidFrom {
    kHead,          // from where the head stands: move the head, or choose another start point
    kDrawingPlace,  // absolute coordinates: where the drawing lies from the machine's zero; move the drawing
    kStartPoint,  // from the machine's zero or the anchor point, by the drawing's start point: choose another
};
// How the job's own settings lay it. The drawing's job and a job file from disk place themselves by the
// same settings, so every refusal of a job that would leave the machine gives its advice from here.
JobLaidFrom JobLaidFromPlacement(const JobPlacement& placement);

// What a refusal of a job tells the operator did not happen: before anything is sent, saved or moved, a
// job is held to the work area and the travel, so that a refused one leaves nothing half done.
enum class JobWithheld {
    kNotSent,   // to the machine, to run at once or to be stored as a document
    kNotSaved,  // into a job file
    kNotMoved,  // the frame run round the job: the head stays where it is
};

// For a drawing off the page with absolute coordinates, which lay the job where the drawing lies: one
// whose box (`widthMm` x `heightMm`) fits within the travel is told "Data is out of the work area!", what
// was withheld, and to move the drawing; no place mends one larger than the travel, which is told as
// JobLargerThanMachineText is, with the travel's numbers.
std::string OutOfWorkAreaText(double widthMm, double heightMm, const motionlink::MachineTravel& travel,
                              JobWithheld withheld);
// "The job, placed at its start point, would take the head beyond the machine's travel", what was
// withheld, what helps for the way it is laid, and the travel's numbers.
std::string JobOffMachineText(const motionlink::MachineTravel& travel, JobLaidFrom laidFrom,
                              JobWithheld withheld);
// "This job reaches farther than the machine's travel from any start point ... make it smaller", what was
// withheld, and the travel's numbers: for a job that no head place or start point would keep on the
// machine.
std::string JobLargerThanMachineText(const motionlink::MachineTravel& travel, JobWithheld withheld);

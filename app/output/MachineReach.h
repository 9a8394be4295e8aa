// The machine's travel as the program knows it, and the one message for a move that would leave it.
// Every command that moves the head (jog, frame run, job start) takes the travel from here.
#pragma once

#include "MachineTravel.h"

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
// "The job, placed at its start point, would take the head beyond ...", what helps for the way it is
// laid, and the travel's numbers: for a job refused before anything of it was sent.
std::string JobOffMachineText(const motionlink::MachineTravel& travel, JobLaidFrom laidFrom);
// "From where it starts, this job would take the head beyond ...", with the travel's numbers: for a job
// file or a stored document refused before any of it was sent, whose start point the file fixes.
std::string JobNotSentOffMachineText(const motionlink::MachineTravel& travel);
// "This job reaches farther than the machine's travel from any start point ... make it smaller", with
// the travel's numbers: for a job file that no head place or start point would keep on the machine.
std::string JobLargerThanMachineText(const motionlink::MachineTravel& travel);

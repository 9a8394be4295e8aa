// The machine used last (MachineUsedLast.h), kept in the program folder ("PortUsedLast") from one run to
// the next, so that after a restart the automatic port still keeps to that machine. The file is lines of
// text, each ending in a line end:
//   "257"                                  the machine at COM257, its device without a stable name
//   "257", "id=usb-Maker_Board_0001-if00"  the same, known by its device's stable name as well
//   "0"                                    no machine used yet
//   "unknown"                              the record was lost: some machine may have been used
// A file of an earlier version holds the first form or "0", and reads as it did.
#pragma once

#include "MachineUsedLast.h"

#include <filesystem>
#include <optional>

// The machine the file keeps; nothing when it is missing, cannot be read, or is not exactly one of the
// forms above (cut short, or anything else).
std::optional<motionlink::link::MachineUsedLast> ReadPortUsedLastFile(const std::filesystem::path& file);
// Writes the machine into the file, whole or not at all. False when it could not be written.
bool WritePortUsedLastFile(const std::filesystem::path& file,
                           const motionlink::link::MachineUsedLast& machine);

// Gives the link the machine kept in the program folder `folder`, and writes every later change of it
// into the file. A missing file is a first start; one that cannot be read, or is damaged, leaves the
// machine used last unknown, so that the automatic port takes no machine without the operator's word.
// A damaged file's bytes are kept aside and the file says "unknown" from then on; one that cannot be
// read is left as it is, unwritten this run.
void KeepPortUsedLastAcrossRuns(const std::filesystem::path& folder);
// The same for the program folder.
void KeepPortUsedLastAcrossRuns();

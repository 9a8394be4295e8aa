// The machine used last (MachineUsedLast.h) and the machine on the port picked by hand, kept in the
// program folder from one run to the next, so that after a restart the automatic port still keeps to
// that machine, and a picked port still reaches the machine picked on it.
//
// The port file ("PortUsedLast") is one line of text, as every earlier version wrote and reads it:
//   "257"       the machine at COM257
//   "0"         no machine used yet
//   "unknown"   the record was lost: some machine may have been used
// A file of the version before may hold a second line, "id=" and the device's by-id name, and reads as it
// did. What tells the machines apart stands beside it, in "MachineIdentity", which earlier versions do not
// read: lines of "key=value", each ending in a line end:
//   "used=257"           the port file's machine, to which the next two lines belong
//   "used-id=NAME"       its adapter's own by-id name, where it has one
//   "used-path=PLACE"    its socket, where it has one
//   "picked=258", "picked-id=NAME", "picked-path=PLACE"   the same for the machine on the picked port
//   "end"                the last line, always
// An earlier version that uses another machine rewrites the port file alone: the identity, which then
// names another port than the port file, is no longer taken.
#pragma once

#include "MachineUsedLast.h"

#include <filesystem>
#include <optional>
#include <string>

// The machine the port file keeps; nothing when it is missing, cannot be read, or is not exactly one of
// the forms above (cut short, or anything else).
std::optional<motionlink::link::MachineUsedLast> ReadPortUsedLastFile(const std::filesystem::path& file);
// Writes the machine's port into the file, whole or not at all. False when it could not be written.
bool WritePortUsedLastFile(const std::filesystem::path& file,
                           const motionlink::link::MachineUsedLast& machine);

// The two machines as the identity file tells them.
struct MachineIdentities {
    motionlink::link::MachineUsedLast usedLast;  // Known::kNone when the file tells of none
    motionlink::link::MachineUsedLast picked;    // the same
    bool operator==(const MachineIdentities&) const = default;
};
// Nothing when the file is missing, cannot be read, or is not exactly of the form above.
std::optional<MachineIdentities> ReadMachineIdentityFile(const std::filesystem::path& file);
bool WriteMachineIdentityFile(const std::filesystem::path& file, const MachineIdentities& machines);

// Gives the link the machines kept in the program folder `folder`, and writes every later change of them
// into the files. A missing port file is a first start; one that cannot be read, or is damaged, leaves
// the machine used last unknown, so that the automatic port takes no machine without the operator's
// word; so does a damaged identity file beside a port file that names a port. A damaged file's bytes are
// kept aside and it is written anew ("unknown", or the identities known); one that cannot be read is
// left as it is, unwritten this run.
void KeepPortUsedLastAcrossRuns(const std::filesystem::path& folder);
// The same for the program folder.
void KeepPortUsedLastAcrossRuns();

// The serial port on which the program last reached a controller, kept in the program folder
// ("PortUsedLast") from one run to the next, so that after a restart the automatic port still keeps to
// that controller (ControllerConnection.h). The file is one line: the COM number, 0 for none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// The port the file keeps (0 for none); nothing when it is missing, cannot be read, or is not exactly
// such a line (cut short, or anything else).
std::optional<std::uint16_t> ReadPortUsedLastFile(const std::filesystem::path& file);
// Writes the port into the file, whole or not at all. False when it could not be written.
bool WritePortUsedLastFile(const std::filesystem::path& file, std::uint16_t comPort);

// Gives the link the port kept in the program folder `folder`, and writes every later change of the
// link's port used last into the file. A missing or damaged file gives no port; a damaged one's bytes are
// kept aside before it is written anew, and one that cannot be read is left as it is, unwritten this run.
void KeepPortUsedLastAcrossRuns(const std::filesystem::path& folder);
// The same for the program folder.
void KeepPortUsedLastAcrossRuns();

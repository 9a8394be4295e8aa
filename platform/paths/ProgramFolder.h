// The writable program folder that holds settings, language files, the parameter library, temp/ and
// Vendor/, and the per-user hand-over folder where outside exporters leave drawings.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// $CUTRIX_HOME when set, else ~/.local/share/cutrix. Created on first use, with its temp/ and Vendor/
// folders, and seeded with every shipped resource file that it lacks; files already there are never
// replaced. Its record of the program's own files is kept from then on (OwnFilesKeeper.h). Empty when
// the folder cannot be created.
std::filesystem::path ProgramFolder();

// ProgramFolder() / name.
std::filesystem::path ProgramFile(std::string_view name);

// The folders whose files seed a program folder: an installed program's one seed folder, or a folder
// named by $CUTRIX_RESOURCES alone, or in the build tree the source's resources and the ones the build
// generates (the shipped fonts), which an installation puts into its one seed folder.
std::vector<std::filesystem::path> SeedFolders();

// The folder that ships the seed resources: an installed program's share/cutrix/seed, else
// $CUTRIX_RESOURCES when set, else the source tree's copy (which the build tree's generated resources,
// the shipped fonts, join when a program folder is seeded).
std::filesystem::path ResourceFolder();

// $CUTRIX_HANDOVER when set, else ZintTemp/ under the user's runtime folder; created on use.
std::filesystem::path HandOverFolder();

}  // namespace platform

// What an installation of Cutrix wrote, and its removal: the files the install manifest lists inside the
// install prefix, the names the program writes in the per-user program folder, and the desktop and menu
// entries. Nothing else is touched: the program folder may be one the user keeps files of their own in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where an installation lies and where it left its traces. An empty folder is a place that could not be
// found; it is skipped, never taken for the current or the root folder.
struct InstallPlaces {
    std::filesystem::path prefix;         // holds bin/, lib/cutrix/, share/cutrix/
    std::filesystem::path programFolder;  // the per-user settings and data
    std::filesystem::path desktopFolder;
    std::filesystem::path applicationsFolder;  // the user's menu entries
};

// Why nothing may be removed.
enum class Refusal {
    kNone,
    // No install manifest beside the running program.
    kNoInstallation,
    // The program folder holds names the program writes, but the program never marked it as its own
    // with its installation identifier: it may be the user's home or any folder $CUTRIX_HOME happens
    // to name. (A folder without any such name has nothing to remove: after a removal, or never used.)
    kForeignProgramFolder,
};

struct RemovalReport {
    // When not kNone, nothing was touched.
    Refusal refusal = Refusal::kNone;
    // The folder the refusal names.
    std::filesystem::path refusedFolder;
    // What was to go and could not be removed.
    std::vector<std::filesystem::path> stayed;
    // Manifest lines that name nothing of this installation (outside the prefix, through "..", or
    // reached through a linked folder): left alone.
    std::vector<std::string> skippedLines;
};

inline constexpr std::string_view kManifestName = "share/cutrix/install-manifest.txt";
inline constexpr std::string_view kUninstallerName = "bin/CutrixRemove";

// The install prefix: the folder above the one that holds the running program; empty when the
// program's own path cannot be read.
std::filesystem::path GetProgramFolder();
// The places of this user: the prefix from GetProgramFolder, the program folder ($CUTRIX_HOME, else
// ~/.local/share/cutrix, found without creating it), and the desktop and menu folders the desktop's
// settings name; a lookup that found nothing, or only "/", is no place.
InstallPlaces FindInstallPlaces(const std::string& desktopFolder, const std::string& applicationsFolder);

// Removes the file, or the link, when there is one; records it in stayed when it cannot be removed.
void DeleteIfExists(const std::filesystem::path& file, std::vector<std::filesystem::path>& stayed);

// Whether the removal may go ahead at these places: a manifest at the prefix, and a program folder that
// holds the installation identifier, or none of the program's names at all.
RemovalReport CheckInstallPlaces(const InstallPlaces& places);

// What the removal would take, as it is now: the installed files, the program's own entries of the
// program folder (a folder entry stands for everything in it) and the desktop and menu entries.
std::vector<std::filesystem::path> WhatWouldGo(const InstallPlaces& places);

// Removes what the installation wrote, unless CheckInstallPlaces refuses. In the program folder only
// what the program writes goes, the installation identifier last, and the folder itself once nothing
// is left in it, unless it is the user's home. The uninstaller and the manifest stay, so that a second
// run finds the installation again and succeeds with nothing left to do. Whatever WhatWouldGo still
// finds afterwards is reported as stayed.
RemovalReport RemoveInstalledFiles(const InstallPlaces& places);

// The question asked before anything goes: where the installation and the program's data lie and the
// names of the program folder's entries that go.
std::string ConfirmationMessage(const InstallPlaces& places, const std::vector<std::filesystem::path>& going);

// What the uninstaller tells: "Uninstall success", or why it refused, or what stayed, one a line.
std::string RemovalMessage(const RemovalReport& report);
// 0 when everything went, 1 when refused or something stayed.
int RemovalExitCode(const RemovalReport& report);

// What an installation of Cutrix wrote, and its removal: the files the install manifest lists inside the
// install prefix, the files of the per-user program folder and its folders whose bytes prove them the
// program's (ProgramFolderSurvey.h), and the desktop and menu entries. Nothing else is touched: the
// program folder may be one the user keeps files of their own in, and what of theirs might be taken for
// the program's is named as kept. Every removal goes through the folder that holds the entry, reached
// without following a link.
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
};

// Whether the copies the program kept aside of its files that it could not read go with the rest: they
// may be the only copy of the user's settings or sets, so they stay unless the user agrees.
enum class KeptAsideCopies { kKeep, kRemove };

// What a removal takes and what it leaves that a reader might take for the program's.
struct RemovalPlan {
    // The installed files, the program's entries of the program folder (files, then the folders that
    // hold nothing else) and the desktop and menu entries.
    std::vector<std::filesystem::path> going;
    // The user's files among the program's (ProgramFolderSurvey::kept); in a program folder the program
    // never marked as its own (it holds no installation identifier: the user's home, or any folder
    // $CUTRIX_HOME happens to name), everything of it.
    std::vector<std::filesystem::path> kept;
    // The copies kept aside in a folder the program marked, and their note; in `going` as well when the
    // user agreed to their removal.
    std::vector<std::filesystem::path> keptAside;
    KeptAsideCopies keptAsideCopies = KeptAsideCopies::kKeep;
    bool programFolderMarked = false;
};

struct RemovalReport {
    // When not kNone, nothing was touched.
    Refusal refusal = Refusal::kNone;
    // The folder the refusal names.
    std::filesystem::path refusedFolder;
    // What was to go and could not be removed.
    std::vector<std::filesystem::path> stayed;
    // What was left on purpose, as the plan named it.
    std::vector<std::filesystem::path> kept;
    // The copies kept aside that stay, as the user did not agree to their removal.
    std::vector<std::filesystem::path> keptAside;
    // Manifest lines that name nothing of this installation (outside the prefix, through "..", or
    // reached through a linked folder): left alone.
    std::vector<std::string> skippedLines;
};

inline constexpr std::string_view kManifestName = "share/cutrix/install-manifest.txt";
inline constexpr std::string_view kUninstallerName = "bin/CutrixRemove";
inline constexpr std::string_view kSeedFolderName = "share/cutrix/seed";

// The install prefix: the folder above the one that holds the running program; empty when the
// program's own path cannot be read.
std::filesystem::path GetProgramFolder();
// The places of this user: the prefix from GetProgramFolder, the program folder ($CUTRIX_HOME, else
// ~/.local/share/cutrix, found without creating it), and the desktop and menu folders the desktop's
// settings name; a lookup that found nothing, or only "/", is no place.
InstallPlaces FindInstallPlaces(const std::string& desktopFolder, const std::string& applicationsFolder);

// Removes the file, or the link, when there is one; records it in stayed when it cannot be removed.
void DeleteIfExists(const std::filesystem::path& file, std::vector<std::filesystem::path>& stayed);

// Whether the removal may go ahead at these places: a manifest at the prefix.
RemovalReport CheckInstallPlaces(const InstallPlaces& places);

// What the removal would take and keep, as it is now; nothing while CheckInstallPlaces refuses.
RemovalPlan PlanRemoval(const InstallPlaces& places, KeptAsideCopies copies = KeptAsideCopies::kKeep);
std::vector<std::filesystem::path> WhatWouldGo(const InstallPlaces& places,
                                               KeptAsideCopies copies = KeptAsideCopies::kKeep);

// Removes what the installation wrote, unless CheckInstallPlaces refuses. From a program folder the
// program marked as its own only what the program writes goes, the installation identifier last, then
// the program's folders that hold nothing else, and the folder itself once nothing is left in it, unless
// it is the user's home; from an unmarked one nothing. The uninstaller and the manifest stay, so that a
// second run finds the installation again and succeeds with nothing left to do. Whatever WhatWouldGo
// still finds afterwards is reported as stayed.
RemovalReport RemoveInstalledFiles(const InstallPlaces& places,
                                   KeptAsideCopies copies = KeptAsideCopies::kKeep);

// The question asked before anything goes: where the installation and the program's data lie, the
// names of the program folder's entries that go, what of the user's stays, and the copies kept aside,
// each with what it holds, which stay unless the user agrees to their removal.
std::string ConfirmationMessage(const InstallPlaces& places, const RemovalPlan& plan);

// What the uninstaller tells: "Uninstall success", or why it refused, or what stayed, one a line; then
// what of the user's was kept, and the copies kept aside that stay, each with what it holds.
std::string RemovalMessage(const RemovalReport& report);
// 0 when everything went, 1 when refused or something stayed.
int RemovalExitCode(const RemovalReport& report);

// What an installation of Cutrix wrote, and its removal: the files the install manifest lists inside the
// install prefix, the program's data in the per-user program folder, and the desktop and menu entries.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where an installation lies and where it left its traces. An empty folder is a place that could not be
// found; it is skipped, never taken for the current or the root folder.
struct InstallPlaces {
    std::filesystem::path prefix;              // holds bin/, lib/cutrix/, share/cutrix/
    std::filesystem::path programFolder;       // the per-user settings and data
    std::filesystem::path desktopFolder;
    std::filesystem::path applicationsFolder;  // the user's menu entries
};

struct RemovalReport {
    // Nothing was touched: no installation could be found at the prefix.
    bool refused = false;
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

// Removes what the installation wrote. Refused, touching nothing, without a prefix or without the
// prefix's install manifest. The uninstaller and the manifest stay, so that a second run finds the
// installation again and succeeds with nothing left to do.
RemovalReport RemoveInstalledFiles(const InstallPlaces& places);

// What the uninstaller tells: "Uninstall success", or that it refused, or what stayed, one a line.
std::string RemovalMessage(const RemovalReport& report);
// 0 when everything went, 1 when refused or something stayed.
int RemovalExitCode(const RemovalReport& report);

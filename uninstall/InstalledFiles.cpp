#include "InstalledFiles.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "FolderTree.h"

namespace fs = std::filesystem;

namespace {

// The program's data in the per-user program folder: settings, records, language files and pictures.
constexpr std::array<std::string_view, 25> kDataFiles = {
    "softcheck",       "VerCFG",          "LGPConfig",       "config",          "Param.lib",
    "pfile",           "lpara",           "upara",           "vpara",           "tips",
    "Splash.bmp",      "logo.ico",        "LCX.ico",         "Lang_chs.ini",    "Lang_cht.ini",
    "Lang_eng.ini",    "Lang_other.ini",  "Preview_chs.ini", "Preview_cht.ini", "Preview_eng.ini",
    "Preview_other.ini", "LGP_chs.ini",   "LGP_cht.ini",     "LGP_eng.ini",     "LGP_other.ini",
};
constexpr std::array<std::string_view, 3> kDataTrees = {"Vendor", "Fonts", "temp"};

constexpr std::string_view kMenuFolderName = "Cutrix";
constexpr std::array<std::string_view, 2> kMenuEntries = {"CutrixV5.desktop", "CutrixV5Uninstall.desktop"};
constexpr std::string_view kDesktopEntry = "CutrixV5.desktop";

using platform::folder_tree::Exists;
using platform::folder_tree::IsRealFolder;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? fs::path(value) : fs::path();
}

// A failed lookup gives nothing rather than "/" or the current folder.
fs::path FoundFolder(const std::string& folder) {
    const fs::path path(folder);
    return path.is_absolute() && !path.relative_path().empty() ? path : fs::path();
}

// The line's file when it lies inside the prefix, named without "..", and reached through real folders
// only: a linked folder on the way could lead the removal anywhere.
std::optional<fs::path> InstalledFile(const fs::path& prefix, const std::string& line) {
    const fs::path file(line);
    if (!file.is_absolute() || std::ranges::any_of(file, [](const fs::path& part) { return part == ".."; })) {
        return std::nullopt;
    }
    const fs::path inside = file.lexically_relative(prefix);
    if (inside.empty() || *inside.begin() == "." || *inside.begin() == "..") {
        return std::nullopt;
    }
    fs::path folder = prefix;
    for (auto part = inside.begin(); std::next(part) != inside.end(); ++part) {
        folder /= *part;
        if (Exists(folder) && !IsRealFolder(folder)) {
            return std::nullopt;
        }
    }
    return prefix / inside;
}

// Removes the folders between the removed files and the prefix that nothing holds any more, the
// deepest first.
void RemoveEmptiedFolders(const fs::path& prefix, const std::vector<fs::path>& removedFiles) {
    std::vector<fs::path> folders;
    for (const fs::path& file : removedFiles) {
        for (fs::path folder = file.parent_path(); folder != prefix && folder.has_relative_path();
             folder = folder.parent_path()) {
            folders.push_back(folder);
        }
    }
    std::ranges::sort(folders, [](const fs::path& a, const fs::path& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    for (const fs::path& folder : folders) {
        std::error_code ignored;
        if (IsRealFolder(folder) && fs::is_empty(folder, ignored)) {
            fs::remove(folder, ignored);
        }
    }
}

void RemoveManifestFiles(const fs::path& prefix, std::ifstream& manifest, RemovalReport& report) {
    const fs::path keptFiles[] = {prefix / kUninstallerName, prefix / kManifestName};
    std::vector<fs::path> removedFiles;
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty()) {
            continue;
        }
        const std::optional<fs::path> file = InstalledFile(prefix, line);
        if (!file) {
            report.skippedLines.push_back(line);
            continue;
        }
        if (std::ranges::find(keptFiles, *file) != std::end(keptFiles)) {
            continue;
        }
        DeleteIfExists(*file, report.stayed);
        removedFiles.push_back(*file);
    }
    RemoveEmptiedFolders(prefix, removedFiles);
}

void Append(std::vector<fs::path>& to, std::vector<fs::path> from) {
    to.insert(to.end(), from.begin(), from.end());
}

void RemoveProgramData(const fs::path& folder, RemovalReport& report) {
    if (folder.empty() || !IsRealFolder(folder)) {
        return;
    }
    for (const std::string_view name : kDataFiles) {
        DeleteIfExists(folder / name, report.stayed);
    }
    for (const std::string_view name : kDataTrees) {
        Append(report.stayed, platform::RemoveFolderTree(folder / name));
    }
}

bool HoldsDesktopEntry(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".desktop") {
            return true;
        }
    }
    return false;
}

void RemoveEntries(const InstallPlaces& places, RemovalReport& report) {
    if (!places.desktopFolder.empty()) {
        DeleteIfExists(places.desktopFolder / kDesktopEntry, report.stayed);
    }
    if (places.applicationsFolder.empty()) {
        return;
    }
    const fs::path menu = places.applicationsFolder / kMenuFolderName;
    for (const std::string_view name : kMenuEntries) {
        DeleteIfExists(menu / name, report.stayed);
    }
    // Another program's entry keeps the folder; without one it goes with whatever else it holds.
    if (!HoldsDesktopEntry(menu)) {
        Append(report.stayed, platform::RemoveFolderTree(menu));
    }
}

}  // namespace

fs::path GetProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute() || program.parent_path() == program.root_path()) {
        return {};
    }
    return program.parent_path().parent_path();
}

InstallPlaces FindInstallPlaces(const std::string& desktopFolder, const std::string& applicationsFolder) {
    InstallPlaces places;
    places.prefix = GetProgramFolder();
    places.programFolder = FromEnvironment("CUTRIX_HOME");
    if (places.programFolder.empty()) {
        const fs::path home = FromEnvironment("HOME");
        places.programFolder = home.empty() ? fs::path() : home / ".local" / "share" / "cutrix";
    }
    places.desktopFolder = FoundFolder(desktopFolder);
    places.applicationsFolder = FoundFolder(applicationsFolder);
    return places;
}

void DeleteIfExists(const fs::path& file, std::vector<fs::path>& stayed) {
    if (Exists(file)) {
        platform::folder_tree::RemoveEntry(file, stayed);
    }
}

RemovalReport RemoveInstalledFiles(const InstallPlaces& places) {
    RemovalReport report;
    std::ifstream manifest;
    if (!places.prefix.empty()) {
        manifest.open(places.prefix / kManifestName);
    }
    if (!manifest.is_open()) {
        report.refused = true;
        return report;
    }
    RemoveManifestFiles(places.prefix, manifest, report);
    RemoveProgramData(places.programFolder, report);
    RemoveEntries(places, report);
    return report;
}

std::string RemovalMessage(const RemovalReport& report) {
    if (report.refused) {
        return "No installation of Cutrix was found beside this program: nothing was removed.";
    }
    if (report.stayed.empty()) {
        return "Uninstall success";
    }
    std::string message = "Uninstall incomplete. These could not be removed:";
    for (const fs::path& path : report.stayed) {
        message += '\n' + path.string();
    }
    return message;
}

int RemovalExitCode(const RemovalReport& report) {
    return report.refused || !report.stayed.empty() ? 1 : 0;
}

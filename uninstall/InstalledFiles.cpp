#include "InstalledFiles.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "FolderTree.h"
#include "ProgramFolderNames.h"

namespace fs = std::filesystem;

namespace {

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

bool IsKeptFile(const fs::path& prefix, const fs::path& file) {
    return file == prefix / kUninstallerName || file == prefix / kManifestName;
}

// The path is the folder or lies in it, by name.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path inside = path.lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

// The manifest's files that exist and go, in the manifest's order; lines that name nothing of this
// installation in skippedLines.
std::vector<fs::path> ManifestFiles(const fs::path& prefix, std::vector<std::string>* skippedLines) {
    std::vector<fs::path> files;
    std::ifstream manifest(prefix / kManifestName);
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty()) {
            continue;
        }
        const std::optional<fs::path> file = InstalledFile(prefix, line);
        if (!file) {
            if (skippedLines != nullptr) {
                skippedLines->push_back(line);
            }
            continue;
        }
        if (!IsKeptFile(prefix, *file) && Exists(*file)) {
            files.push_back(*file);
        }
    }
    return files;
}

void Append(std::vector<fs::path>& to, std::vector<fs::path> from) {
    to.insert(to.end(), from.begin(), from.end());
}

bool IsProgramFolderEntry(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (std::ranges::find(program_folder::kWrittenFolders, name) != program_folder::kWrittenFolders.end()) {
        return true;
    }
    // The program never makes a folder under one of its file names: such a folder is the user's.
    return program_folder::IsWrittenFileName(name) && !IsRealFolder(entry.path());
}

// The program's own entries of the folder, sorted, the installation identifier last.
std::vector<fs::path> ProgramFolderEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    if (folder.empty()) {
        return entries;
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (IsProgramFolderEntry(*entry)) {
            entries.push_back(entry->path());
        }
    }
    const auto identifierLast = [](const fs::path& a, const fs::path& b) {
        const bool aIsId = a.filename() == program_folder::kInstallationIdFile;
        const bool bIsId = b.filename() == program_folder::kInstallationIdFile;
        return aIsId != bIsId ? bIsId : a < b;
    };
    std::ranges::sort(entries, identifierLast);
    return entries;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool IsMarkedAsProgramFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(folder / program_folder::kInstallationIdFile, error));
}

bool IsSameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

void RemoveProgramData(const fs::path& folder, RemovalReport& report) {
    if (!IsFolder(folder)) {
        return;
    }
    for (const fs::path& entry : ProgramFolderEntries(folder)) {
        const bool isMark = entry.filename() == program_folder::kInstallationIdFile;
        const auto inFolder = [&folder](const fs::path& stayed) { return IsWithin(stayed, folder); };
        if (isMark && std::ranges::any_of(report.stayed, inFolder)) {
            // The mark stays with what stayed, so that a second run may finish the removal.
            report.stayed.push_back(entry);
            continue;
        }
        if (IsRealFolder(entry)) {
            Append(report.stayed, platform::RemoveFolderTree(entry));
        } else {
            DeleteIfExists(entry, report.stayed);
        }
    }
    // The folder the program made goes once it is empty; the user's home never does, even when the
    // program was told to keep its data there.
    const fs::path home = FromEnvironment("HOME");
    std::error_code error;
    if (!IsSameFolder(folder, home) && folder.has_relative_path() && fs::is_empty(folder, error)) {
        fs::remove(folder, error);
    }
}

std::vector<fs::path> EntriesOfThisProgram(const InstallPlaces& places) {
    std::vector<fs::path> entries;
    if (!places.desktopFolder.empty()) {
        entries.push_back(places.desktopFolder / kDesktopEntry);
    }
    if (!places.applicationsFolder.empty()) {
        for (const std::string_view name : kMenuEntries) {
            entries.push_back(places.applicationsFolder / kMenuFolderName / name);
        }
    }
    std::erase_if(entries, [](const fs::path& entry) { return !Exists(entry); });
    return entries;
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

RemovalReport CheckInstallPlaces(const InstallPlaces& places) {
    RemovalReport report;
    std::error_code error;
    if (places.prefix.empty() || !fs::is_regular_file(places.prefix / kManifestName, error)) {
        report.refusal = Refusal::kNoInstallation;
        report.refusedFolder = places.prefix;
    } else if (IsFolder(places.programFolder) && !IsMarkedAsProgramFolder(places.programFolder) &&
               !ProgramFolderEntries(places.programFolder).empty()) {
        report.refusal = Refusal::kForeignProgramFolder;
        report.refusedFolder = places.programFolder;
    }
    return report;
}

std::vector<fs::path> WhatWouldGo(const InstallPlaces& places) {
    if (CheckInstallPlaces(places).refusal != Refusal::kNone) {
        return {};
    }
    std::vector<fs::path> going = ManifestFiles(places.prefix, nullptr);
    if (IsFolder(places.programFolder)) {
        Append(going, ProgramFolderEntries(places.programFolder));
    }
    Append(going, EntriesOfThisProgram(places));
    return going;
}

RemovalReport RemoveInstalledFiles(const InstallPlaces& places) {
    RemovalReport report = CheckInstallPlaces(places);
    if (report.refusal != Refusal::kNone) {
        return report;
    }
    const std::vector<fs::path> installed = ManifestFiles(places.prefix, &report.skippedLines);
    for (const fs::path& file : installed) {
        DeleteIfExists(file, report.stayed);
    }
    RemoveEmptiedFolders(places.prefix, installed);
    RemoveProgramData(places.programFolder, report);
    RemoveEntries(places, report);
    // Success is what is gone, not what was attempted: whatever is still found stays on the list.
    for (const fs::path& left : WhatWouldGo(places)) {
        const bool named = std::ranges::any_of(
            report.stayed, [&left](const fs::path& stayed) { return IsWithin(stayed, left); });
        if (!named) {
            report.stayed.push_back(left);
        }
    }
    return report;
}

std::string ConfirmationMessage(const InstallPlaces& places, const std::vector<fs::path>& going) {
    std::size_t installedFiles = 0;
    std::string dataNames;
    std::size_t entries = 0;
    for (const fs::path& path : going) {
        if (!places.programFolder.empty() && IsWithin(path, places.programFolder)) {
            dataNames +=
                (dataNames.empty() ? "" : ", ") + path.filename().string() + (IsRealFolder(path) ? "/" : "");
        } else if (IsWithin(path, places.prefix)) {
            ++installedFiles;
        } else {
            ++entries;
        }
    }
    std::string message = "Remove Cutrix? This removes:";
    message += "\n- the installation in " + places.prefix.string() + " (" + std::to_string(installedFiles) +
               " files; CutrixRemove and its install manifest stay)";
    if (!dataNames.empty()) {
        message += "\n- from the program folder " + places.programFolder.string() + ": " + dataNames;
    }
    if (entries > 0) {
        message += "\n- the desktop and menu entries of Cutrix (" + std::to_string(entries) + ")";
    }
    message += "\nNothing else in these folders is touched.";
    return message;
}

std::string RemovalMessage(const RemovalReport& report) {
    switch (report.refusal) {
        case Refusal::kNoInstallation:
            return "No installation of Cutrix was found beside this program: nothing was removed.";
        case Refusal::kForeignProgramFolder:
            return "The folder " + report.refusedFolder.string() +
                   " is not a program folder of Cutrix (it holds no softcheck): nothing was removed. Leave "
                   "CUTRIX_HOME unset, or set it to the folder Cutrix keeps its settings in.";
        case Refusal::kNone:
            break;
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
    return report.refusal != Refusal::kNone || !report.stayed.empty() ? 1 : 0;
}

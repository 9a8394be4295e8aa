#include "InstalledFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "FolderTree.h"
#include "FolderWalk.h"
#include "ProgramFolderNames.h"
#include "ProgramFolderSurvey.h"
#include "UninstallTexts.h"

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
    namespace walk = platform::folder_walk;
    for (const fs::path& folder : folders) {
        // Removed through the folder that holds it, reached without following a link: a folder still
        // holding anything stays.
        const fs::path inside = folder.lexically_relative(prefix);
        const walk::Descriptor parent = walk::OpenFolderBelow(prefix, inside.parent_path());
        const std::string name = inside.filename().string();
        if (parent.Valid() && walk::KindOf(parent.Get(), name) == walk::EntryKind::kFolder) {
            ::unlinkat(parent.Get(), name.c_str(), AT_REMOVEDIR);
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

// Removes the entry at `path` below `root`, reached without following a link on the way and removed
// through the descriptor of the folder that holds it: a file; an emptied folder (anything found in it
// now stays, and so does the folder); a link only where `linksGo` (the install's own links in the
// prefix). A folder on the way below the root is made writable for its owner first, as clearing the
// read-only attribute does elsewhere. What stays is noted.
void RemoveBelow(const fs::path& root, const fs::path& path, bool linksGo, std::vector<fs::path>& stayed) {
    namespace walk = platform::folder_walk;
    const fs::path inside = path.lexically_relative(root);
    const walk::Descriptor folder = walk::OpenFolderBelow(root, inside.parent_path());
    if (!folder.Valid()) {
        if (walk::KindBelow(root, inside) != walk::EntryKind::kMissing) {
            stayed.push_back(path);
        }
        return;
    }
    const std::string name = inside.filename().string();
    const walk::EntryKind kind = walk::KindOf(folder.Get(), name);
    if (kind == walk::EntryKind::kMissing) {
        return;
    }
    struct stat info {};
    if (inside.has_parent_path() && ::fstat(folder.Get(), &info) == 0) {
        ::fchmod(folder.Get(), (info.st_mode & 07777) | S_IRWXU);
    }
    const bool mayGo = kind == walk::EntryKind::kFile || kind == walk::EntryKind::kFolder ||
                       (linksGo && kind != walk::EntryKind::kMissing);
    if (!mayGo ||
        (::unlinkat(folder.Get(), name.c_str(), kind == walk::EntryKind::kFolder ? AT_REMOVEDIR : 0) != 0 &&
         walk::KindOf(folder.Get(), name) != walk::EntryKind::kMissing)) {
        stayed.push_back(path);
    }
}

void RemoveProgramData(const fs::path& folder, const std::vector<fs::path>& going, RemovalReport& report) {
    for (const fs::path& entry : going) {
        const bool isMark = entry == folder / program_folder::kInstallationIdFile ||
                            entry == folder / program_folder::kOwnFilesRecord;
        const auto inFolder = [&folder](const fs::path& stayed) { return IsWithin(stayed, folder); };
        if (isMark && std::ranges::any_of(report.stayed, inFolder)) {
            // The mark and the record stay with what stayed, so that a second run may finish the removal.
            report.stayed.push_back(entry);
            continue;
        }
        RemoveBelow(folder, entry, false, report.stayed);
    }
    // The folder the program made goes once it is empty; the user's home never does, even when the
    // program was told to keep its data there.
    const fs::path home = FromEnvironment("HOME");
    std::error_code error;
    if (IsFolder(folder) && !IsSameFolder(folder, home) && folder.has_relative_path() &&
        fs::is_empty(folder, error)) {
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
    }
    return report;
}

RemovalPlan PlanRemoval(const InstallPlaces& places, KeptAsideCopies copies) {
    RemovalPlan plan;
    plan.keptAsideCopies = copies;
    if (CheckInstallPlaces(places).refusal != Refusal::kNone) {
        return plan;
    }
    plan.going = ManifestFiles(places.prefix, nullptr);
    ProgramFolderSurvey survey = SurveyProgramFolder(places.programFolder, SeededFiles(places.prefix),
                                                     places.prefix / kSeedFolderName);
    plan.programFolderMarked =
        IsFolder(places.programFolder) && IsMarkedAsProgramFolder(places.programFolder);
    if (!plan.programFolderMarked) {
        survey = KeepEverything(std::move(survey), places.programFolder);
    }
    plan.keptAside = std::move(survey.keptAside);
    if (copies == KeptAsideCopies::kRemove) {
        // Before the record and the mark, which go last.
        const auto firstOfTheLast = std::ranges::find_if(survey.going, [&places](const fs::path& path) {
            return path == places.programFolder / program_folder::kOwnFilesRecord ||
                   path == places.programFolder / program_folder::kInstallationIdFile;
        });
        std::vector<fs::path> copies = plan.keptAside;
        Append(copies, std::move(survey.goWithCopies));
        survey.going.insert(firstOfTheLast, copies.begin(), copies.end());
    }
    Append(plan.going, std::move(survey.going));
    plan.kept = std::move(survey.kept);
    Append(plan.going, EntriesOfThisProgram(places));
    return plan;
}

std::vector<fs::path> WhatWouldGo(const InstallPlaces& places, KeptAsideCopies copies) {
    return PlanRemoval(places, copies).going;
}

RemovalReport RemoveInstalledFiles(const InstallPlaces& places, KeptAsideCopies copies) {
    RemovalReport report = CheckInstallPlaces(places);
    if (report.refusal != Refusal::kNone) {
        return report;
    }
    // The program folder is surveyed before the installed seed goes: the manifest names its files.
    const RemovalPlan plan = PlanRemoval(places, copies);
    report.kept = plan.kept;
    if (copies == KeptAsideCopies::kKeep) {
        report.keptAside = plan.keptAside;
    }
    const std::vector<fs::path> installed = ManifestFiles(places.prefix, &report.skippedLines);
    for (const fs::path& file : installed) {
        RemoveBelow(places.prefix, file, true, report.stayed);
    }
    RemoveEmptiedFolders(places.prefix, installed);
    std::vector<fs::path> programData;
    std::ranges::copy_if(plan.going, std::back_inserter(programData), [&places](const fs::path& path) {
        return !places.programFolder.empty() && IsWithin(path, places.programFolder);
    });
    if (plan.programFolderMarked) {
        RemoveProgramData(places.programFolder, programData, report);
    }
    RemoveEntries(places, report);
    // Success is what is gone, not what was attempted: whatever is still found stays on the list.
    for (const fs::path& left : WhatWouldGo(places, copies)) {
        const bool named = std::ranges::any_of(
            report.stayed, [&left](const fs::path& stayed) { return IsWithin(stayed, left); });
        if (!named) {
            report.stayed.push_back(left);
        }
    }
    return report;
}

namespace {

std::string FileCount(std::size_t count) {
    return UninstallText(count == 1 ? "OneFile" : "Files", {std::to_string(count)});
}

// The program folder's entries that go, by the entry of the folder that holds them: a file by its name,
// one of the program's folders as "temp/ (21 files)" when it goes whole, else "21 files in fonts/".
std::string ProgramDataNames(const fs::path& folder, const std::vector<fs::path>& going) {
    struct Entry {
        std::string name;
        bool isFolder = false;
        bool goesWhole = false;
        std::size_t files = 0;
    };
    std::vector<Entry> entries;
    for (const fs::path& path : going) {
        const fs::path inside = path.lexically_relative(folder);
        const std::string name = inside.begin()->string();
        auto entry = std::ranges::find(entries, name, &Entry::name);
        if (entry == entries.end()) {
            entry = entries.insert(entries.end(), Entry{name});
        }
        const bool isTop = std::next(inside.begin()) == inside.end();
        const bool isFolder = IsRealFolder(path);
        entry->isFolder = entry->isFolder || !isTop || isFolder;
        entry->goesWhole = entry->goesWhole || (isTop && isFolder);
        entry->files += isFolder ? 0 : 1;
    }
    std::string names;
    for (const Entry& entry : entries) {
        names += names.empty() ? "" : ", ";
        if (!entry.isFolder) {
            names += entry.name;
        } else if (entry.goesWhole) {
            names += UninstallText("WholeFolder", {entry.name, FileCount(entry.files)});
        } else {
            names += UninstallText("FilesInFolder", {FileCount(entry.files), entry.name});
        }
    }
    return names;
}

std::string KeptLines(const std::vector<fs::path>& kept) {
    if (kept.empty()) {
        return {};
    }
    std::string lines = "\n" + UninstallText("Kept");
    for (const fs::path& path : kept) {
        std::error_code error;
        lines += "\n" + (fs::is_symlink(fs::symlink_status(path, error))
                             ? UninstallText("KeptLink", {path.string()})
                             : path.string() + (IsRealFolder(path) ? "/" : ""));
    }
    return lines;
}

// What the file a copy was kept aside from held, in the words of the uninstaller's texts.
std::string WhatTheFileHeld(std::string_view file) {
    namespace names = program_folder;
    const auto among = [file](const auto& list) { return std::ranges::find(list, file) != list.end(); };
    const std::string_view key = file == names::kConfigFile || file == names::kVersionFile ? "HoldsSettings"
                                 : file == names::kVendorParaFile || file == names::kUserParaFile
                                     ? "HoldsMachine"
                                 : file == names::kLayerParaFile    ? "HoldsLayers"
                                 : file == names::kParamLibraryFile ? "HoldsLibrary"
                                 : among(names::kLanguageFiles) || among(names::kPreviewLanguageFiles) ||
                                         among(names::kDesignerLanguageFiles)
                                     ? "HoldsTexts"
                                     : "HoldsOther";
    return UninstallText(key);
}

// A copy kept aside with what it holds: "vpara.damaged-2 (a copy of vpara, the machine parameters ...)".
std::string KeptAsideLine(const fs::path& copy) {
    const std::string name = copy.filename().string();
    for (const std::string_view suffix :
         {program_folder::kDamagedSuffix, program_folder::kBeforeSaveSuffix}) {
        if (const std::string_view file = program_folder::KeptAsideTarget(name, suffix); !file.empty()) {
            return UninstallText("AsideCopy", {copy.string(), file, WhatTheFileHeld(file)});
        }
    }
    if (const std::string_view found =
            program_folder::KeptAsideTarget(name, program_folder::kUnrecognisedSuffix);
        !found.empty()) {
        return UninstallText(program_folder::IsUndoSlotName(found) ? "AsideSlot" : "AsideFound",
                             {copy.string(), found});
    }
    return UninstallText("AsideNote", {copy.string()});
}

std::string KeptAsideLines(std::string_view heading, const std::vector<fs::path>& copies) {
    if (copies.empty()) {
        return {};
    }
    std::string lines = "\n" + UninstallText(heading);
    for (const fs::path& copy : copies) {
        lines += "\n" + KeptAsideLine(copy);
    }
    return lines;
}

}  // namespace

std::string ConfirmationMessage(const InstallPlaces& places, const RemovalPlan& plan) {
    std::size_t installedFiles = 0;
    std::vector<fs::path> programData;
    std::size_t entries = 0;
    for (const fs::path& path : plan.going) {
        if (!places.programFolder.empty() && IsWithin(path, places.programFolder)) {
            programData.push_back(path);
        } else if (IsWithin(path, places.prefix)) {
            ++installedFiles;
        } else {
            ++entries;
        }
    }
    std::string message = UninstallText("Question");
    message += "\n" + UninstallText("Installation", {places.prefix.string(), FileCount(installedFiles)});
    if (!programData.empty()) {
        message += "\n" + UninstallText("FromFolder", {places.programFolder.string(),
                                                       ProgramDataNames(places.programFolder, programData)});
    } else if (!plan.programFolderMarked && !plan.kept.empty()) {
        message += "\n" + UninstallText("NothingFromFolder", {places.programFolder.string()});
    }
    if (entries > 0) {
        message += "\n" + UninstallText("Entries", {std::to_string(entries)});
    }
    message += KeptLines(plan.kept);
    message += KeptAsideLines(plan.keptAsideCopies == KeptAsideCopies::kKeep ? "AsideQuestion" : "AsideGoing",
                              plan.keptAside);
    message += "\n" + UninstallText("NothingElse");
    return message;
}

std::string RemovalMessage(const RemovalReport& report) {
    switch (report.refusal) {
        case Refusal::kNoInstallation:
            return UninstallText("NoInstallation");
        case Refusal::kNone:
            break;
    }
    std::string message;
    if (report.stayed.empty()) {
        message = UninstallText("Success");
    } else {
        message = UninstallText("Incomplete");
        for (const fs::path& path : report.stayed) {
            message += '\n' + path.string();
        }
    }
    return message + KeptLines(report.kept) + KeptAsideLines("AsideStay", report.keptAside);
}

int RemovalExitCode(const RemovalReport& report) {
    return report.refusal != Refusal::kNone || !report.stayed.empty() ? 1 : 0;
}

#include "ProgramFolderSurvey.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "FolderTree.h"
#include "InstalledFiles.h"
#include "OwnFilesRecord.h"
#include "ProgramFolderNames.h"

namespace fs = std::filesystem;

namespace {

using platform::folder_tree::IsRealFolder;

bool IsProgramFolderName(const std::string& name) {
    return std::ranges::find(program_folder::kWrittenFolders, name) != program_folder::kWrittenFolders.end();
}

// A name the user could take for one the program writes or reads: its patterns with another name in
// them, and what the program reads from its folder without writing it.
bool LooksLikeTheProgramsName(const std::string& name) {
    return !program_folder::WriterTemporaryTarget(name).empty() ||
           name.ends_with(program_folder::kSavingSuffix) ||
           name.find(program_folder::kDamagedSuffix) != std::string::npos ||
           name == program_folder::kSplashPicture || name == program_folder::kWindowIcon ||
           name == program_folder::kAddOnFolder;
}

// Whether a seeded file lies in the folder, at any depth: such a folder is one the seed brought.
bool HoldsSeededFiles(const fs::path& inside, const std::set<fs::path>& seeded) {
    return std::ranges::any_of(seeded, [&inside](const fs::path& file) {
        const fs::path relative = file.lexically_relative(inside);
        return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
    });
}

class Surveyor {
  public:
    Surveyor(const fs::path& folder, const std::set<fs::path>& seeded, const fs::path& seedFolder)
        : folder_(folder),
          seeded_(seeded),
          seedFolder_(seedFolder),
          record_(program_folder::OwnFiles::Read(
              folder, [&seeded](std::string_view inside) { return seeded.contains(fs::path(inside)); })) {}

    ProgramFolderSurvey Survey() {
        for (const fs::path& entry : SortedEntries(folder_)) {
            SurveyTopEntry(entry);
        }
        NameWhatTheRecordClaimsWithoutRight();
        std::ranges::sort(folders_, [](const fs::path& a, const fs::path& b) {
            return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
        });
        // The files, then the folders they emptied, then the record and the identifier last: while they
        // are there, a second run knows the folder and its files for the program's and finishes what the
        // first could not.
        const fs::path record = folder_ / program_folder::kOwnFilesRecord;
        const fs::path mark = folder_ / program_folder::kInstallationIdFile;
        const bool recorded = std::erase(survey_.going, record) > 0;
        const bool marked = std::erase(survey_.going, mark) > 0;
        survey_.going.insert(survey_.going.end(), folders_.begin(), folders_.end());
        if (recorded) {
            survey_.going.push_back(record);
        }
        if (marked) {
            survey_.going.push_back(mark);
        }
        return std::move(survey_);
    }

  private:
    static std::vector<fs::path> SortedEntries(const fs::path& folder) {
        std::vector<fs::path> entries;
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            entries.push_back(entry->path());
        }
        std::ranges::sort(entries);
        return entries;
    }

    void SurveyTopEntry(const fs::path& entry) {
        const std::string name = entry.filename().string();
        const bool isFolder = IsRealFolder(entry);
        if (IsProgramFolderName(name)) {
            if (isFolder) {
                SurveyFolder(entry, fs::path(name));
            } else {
                survey_.kept.push_back(entry);  // a link or a file of the user's in the folder's place
            }
        } else if (!isFolder && IsKeptAsideName(name)) {
            // A copy the program kept aside is one its record names with the bytes it holds; a file of
            // the user's of such a name is theirs.
            (record_.IsOwn(folder_, fs::path(name)) ? survey_.keptAside : survey_.kept).push_back(entry);
        } else if (!isFolder && IsProgramsFile(fs::path(name))) {
            survey_.going.push_back(entry);
        } else if (program_folder::IsWrittenFileName(name) || LooksLikeTheProgramsName(name) ||
                   seeded_.contains(fs::path(name))) {
            survey_.kept.push_back(entry);
        }
    }

    // A folder the program made or the seed brought; `inside` is its path inside the program folder.
    // True when everything in it goes.
    bool SurveyFolder(const fs::path& folder, const fs::path& inside) {
        bool allGo = true;
        bool holdsCopies = false;
        for (const fs::path& entry : SortedEntries(folder)) {
            const fs::path path = inside / entry.filename();
            if (IsRealFolder(entry)) {
                allGo = HoldsSeededFiles(path, seeded_) ? SurveyFolder(entry, path) && allGo : Keep(entry);
            } else if (program_folder::IsKeptAsideCopyName(inside.generic_string(),
                                                           entry.filename().string())) {
                // A copy the program kept aside is one its record names with the bytes it holds.
                if (record_.IsOwn(folder_, path)) {
                    survey_.keptAside.push_back(entry);
                    holdsCopies = true;
                } else {
                    allGo = Keep(entry);
                }
            } else if (IsProgramsFile(path)) {
                survey_.going.push_back(entry);
            } else {
                allGo = Keep(entry);
            }
        }
        if (allGo && holdsCopies) {
            survey_.goWithCopies.push_back(folder);
        } else {
            (allGo ? folders_ : survey_.emptied).push_back(folder);
        }
        return allGo && !holdsCopies;
    }

    // By the bytes alone: a file the record names with the bytes it holds now, one that holds the bytes
    // of the seed's copy, and the record and the installation identifier themselves. A name decides
    // nothing, whether the folder has a record or not: a file of the user's under one of the program's
    // names, or one the user wrote over the program's, is theirs.
    bool IsProgramsFile(const fs::path& inside) const {
        using platform::folder_walk::EntryKind;
        if (platform::folder_walk::KindBelow(folder_, inside) != EntryKind::kFile) {
            return false;  // a link is never the program's, nor anything but a file
        }
        if (inside == program_folder::kOwnFilesRecord || record_.IsOwn(folder_, inside)) {
            return true;
        }
        if (inside == program_folder::kInstallationIdFile) {
            return HoldsAnInstallationIdentifier(folder_, inside);
        }
        // What a save killed before its rename left: the writer named it before it made it.
        if (record_.NamesWritersTemporary(inside)) {
            return true;
        }
        if (seeded_.contains(inside)) {
            const std::optional<program_folder::Fingerprint> print =
                program_folder::FingerprintBelow(folder_, inside);
            return print && print == program_folder::FingerprintOf(seedFolder_ / inside);
        }
        return false;
    }

    // The files a record names that the program never writes (a drawing of the user's, a list in temp/):
    // such a line is damage, proves nothing and is named, with the file it names, as kept.
    void NameWhatTheRecordClaimsWithoutRight() {
        std::set<fs::path> named(survey_.kept.begin(), survey_.kept.end());
        named.insert(survey_.keptAside.begin(), survey_.keptAside.end());
        const auto isNamed = [this, &named](fs::path path) {
            for (; path != folder_ && path.has_relative_path(); path = path.parent_path()) {
                if (named.contains(path)) {
                    return true;
                }
            }
            return false;
        };
        for (const std::string& inside : record_.ForeignPaths()) {
            const fs::path path = folder_ / inside;
            if (platform::folder_walk::KindBelow(folder_, inside) !=
                    platform::folder_walk::EntryKind::kMissing &&
                !isNamed(path)) {
                survey_.kept.push_back(path);
                named.insert(path);
            }
        }
    }

    bool Keep(const fs::path& entry) {
        survey_.kept.push_back(entry);
        return false;
    }

    const fs::path& folder_;
    const std::set<fs::path>& seeded_;
    const fs::path& seedFolder_;
    const program_folder::OwnFiles record_;
    ProgramFolderSurvey survey_;
    std::vector<fs::path> folders_;
};

}  // namespace

bool HoldsAnInstallationIdentifier(const fs::path& folder, const fs::path& inside) {
    const platform::folder_walk::Descriptor file = platform::folder_walk::OpenFileBelow(folder, inside);
    constexpr std::size_t kLength = 40;  // two blocks of twenty
    char bytes[kLength + 1];
    if (!file.Valid() || ::pread(file.Get(), bytes, sizeof bytes, 0) != static_cast<ssize_t>(kLength)) {
        return false;
    }
    return std::all_of(bytes, bytes + kLength,
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '1' && c <= '9'); });
}

bool IsKeptAsideName(std::string_view name) {
    return name == program_folder::kDamagedNoticeFile || program_folder::IsKeptAsideCopyName({}, name);
}

std::set<fs::path> SeededFiles(const fs::path& prefix) {
    std::set<fs::path> seeded;
    if (prefix.empty()) {
        return seeded;
    }
    const fs::path seed = prefix / kSeedFolderName;
    std::ifstream manifest(prefix / kManifestName);
    for (std::string line; std::getline(manifest, line);) {
        const fs::path inside = fs::path(line).lexically_normal().lexically_relative(seed);
        if (!inside.empty() && *inside.begin() != ".." && *inside.begin() != "." && inside.has_filename()) {
            seeded.insert(inside);
        }
    }
    return seeded;
}

ProgramFolderSurvey SurveyProgramFolder(const fs::path& folder, const std::set<fs::path>& seeded,
                                        const fs::path& seedFolder) {
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) {
        return {};
    }
    return Surveyor(folder, seeded, seedFolder).Survey();
}

ProgramFolderSurvey KeepEverything(ProgramFolderSurvey survey, const fs::path& folder) {
    ProgramFolderSurvey kept;
    kept.kept = std::move(survey.kept);
    survey.going.insert(survey.going.end(), survey.keptAside.begin(), survey.keptAside.end());
    // Named by the entry of the folder that holds it: "temp/" rather than each undo slot in it.
    for (const fs::path& path : survey.going) {
        const fs::path inside = path.lexically_relative(folder);
        const fs::path entry = folder / *inside.begin();
        if (std::ranges::find(kept.kept, entry) == kept.kept.end()) {
            kept.kept.push_back(entry);
        }
    }
    std::ranges::sort(kept.kept);
    return kept;
}

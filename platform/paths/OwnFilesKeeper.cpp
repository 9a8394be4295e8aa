// The program folder's record of the program's own files, kept; see the header.
#include "OwnFilesKeeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "ProgramFolderNames.h"
#include "WriterLeftovers.h"

namespace platform {
namespace {

namespace names = program_folder;

struct KeptRecord {
    std::filesystem::path folder;
    names::OwnFiles record;
};

// The records this process keeps, one a program folder; tests switch between folders.
struct Records {
    std::mutex mutex;
    std::vector<KeptRecord> kept;
};

Records& AllRecords() {
    static Records records;
    return records;
}

std::filesystem::path Normal(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error).lexically_normal();
}

// The path inside the folder, or empty when it lies elsewhere.
std::filesystem::path Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::filesystem::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") {
        return {};
    }
    return inside;
}

void Append(const std::filesystem::path& folder, const std::string& text) {
    const int descriptor = ::open((folder / names::kOwnFilesRecord).c_str(),
                                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0) {
        return;
    }
    // One write a line: a reader never finds two entries run together, and one cut short is no entry.
    [[maybe_unused]] const ssize_t written = ::write(descriptor, text.data(), text.size());
    ::close(descriptor);
}

bool IsMarked(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(folder / names::kInstallationIdFile, error));
}

// Every regular file below the folder, by its path inside it; links and hidden seed files are not.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) && !entry->is_symlink(error) &&
            !entry->path().filename().string().starts_with('.')) {
            files.push_back(entry->path().lexically_relative(folder));
        }
    }
    return files;
}

// The entries a new record starts with: what is provably the program's already.
names::OwnFiles Adopted(const std::filesystem::path& folder,
                        const std::vector<std::filesystem::path>& seedFolders) {
    names::OwnFiles adopted;
    for (const std::filesystem::path& seed : seedFolders) {
        for (const std::filesystem::path& inside : FilesBelow(seed)) {
            const std::optional<names::Fingerprint> seeded = names::FingerprintOf(seed / inside);
            if (seeded && names::FingerprintOf(folder / inside) == seeded) {
                adopted.Note(inside.generic_string(), seeded);
            }
        }
    }
    if (!IsMarked(folder)) {
        return adopted;
    }
    // An earlier version's folder: its files of the program's names are the program's, as they were.
    for (const std::filesystem::path& inside : FilesBelow(folder)) {
        const std::string parent = inside.parent_path().generic_string();
        const bool ownName =
            (parent.empty() || parent == names::kTempFolder || parent == names::kVendorFolder) &&
            names::IsWrittenFileName(parent, inside.filename().string());
        if (ownName && !adopted.Lists(inside)) {
            adopted.Note(inside.generic_string(), std::nullopt);
        }
    }
    return adopted;
}

std::string RecordText(const names::OwnFiles& record) {
    std::string text;
    for (const auto& [inside, seeded] : record.Entries()) {
        text += names::OwnFileLine(inside, seeded);
    }
    return text;
}

void NoteWrittenTarget(const std::filesystem::path& target) {
    NoteOwnFile(target);
}

}  // namespace

void KeepOwnFilesOf(const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& seedFolders) {
    static std::once_flag observing;
    std::call_once(observing, [] { ObserveWriterTargets(NoteWrittenTarget); });
    const std::filesystem::path normal = Normal(folder);
    names::OwnFiles record = names::OwnFiles::Read(normal);
    if (!record.Exists()) {
        record = Adopted(normal, seedFolders);
        Append(normal, RecordText(record));
    }
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::erase_if(records.kept, [&normal](const KeptRecord& kept) { return kept.folder == normal; });
    records.kept.push_back(KeptRecord{normal, std::move(record)});
}

void NoteOwnFile(const std::filesystem::path& file, const std::optional<names::Fingerprint>& seeded) {
    const std::filesystem::path normal = Normal(file);
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    for (KeptRecord& kept : records.kept) {
        const std::filesystem::path inside = Inside(kept.folder, normal);
        if (inside.empty() || inside == names::kOwnFilesRecord) {
            continue;
        }
        const std::string path = inside.generic_string();
        if (path.find('\n') == std::string::npos && !kept.record.Holds(path, seeded)) {
            kept.record.Note(path, seeded);
            Append(kept.folder, names::OwnFileLine(path, seeded));
        }
        return;
    }
}

bool MayWriteOver(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return true;
    }
    const std::filesystem::path normal = Normal(file);
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    for (const KeptRecord& kept : records.kept) {
        const std::filesystem::path inside = Inside(kept.folder, normal);
        if (!inside.empty()) {
            return kept.record.IsOwn(kept.folder, inside);
        }
    }
    return true;
}

}  // namespace platform

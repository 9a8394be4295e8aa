// The program folder's record of the program's own files, kept; see the header.
#include "OwnFilesKeeper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "ProgramFolderNames.h"
#include "SafeFiles.h"
#include "TemporarySibling.h"
#include "WriterLeftovers.h"

namespace platform {
namespace {

namespace names = program_folder;
using folder_walk::Descriptor;
using folder_walk::EntryKind;

// Below this size the record is only ever added to; above it, once it holds four times what its entries
// need, it is written anew with one line an entry. An undo step adds a line a slot.
constexpr std::size_t kLeastCompactedBytes = 64u << 10;

struct KeptRecord {
    std::filesystem::path folder;
    names::OwnFiles record;
    std::size_t compactAbove = kLeastCompactedBytes;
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

// The kept record whose folder holds the file (the innermost, when a program folder lies in another),
// with the file's path inside it; the record named itself is none of its own entries.
KeptRecord* KeptRecordOf(Records& records, const std::filesystem::path& normal,
                         std::filesystem::path& inside) {
    KeptRecord* found = nullptr;
    inside.clear();
    for (KeptRecord& kept : records.kept) {
        std::filesystem::path within = Inside(kept.folder, normal);
        if (!within.empty() &&
            (found == nullptr || kept.folder.native().size() > found->folder.native().size())) {
            found = &kept;
            inside = std::move(within);
        }
    }
    return inside == names::kOwnFilesRecord ? nullptr : found;
}

// The fingerprints of the files one question looks at, by their inode: the twenty-one undo slots of one
// drawing are one file, read once instead of twenty-one times.
class FingerprintsOfOneLook {
  public:
    std::optional<names::Fingerprint> Of(const KeptRecord& kept, const std::filesystem::path& inside) {
        const Descriptor file = folder_walk::OpenFileBelow(kept.folder, inside);
        struct stat info {};
        if (!file.Valid() || ::fstat(file.Get(), &info) != 0) {
            return std::nullopt;
        }
        const auto key = std::pair(info.st_dev, info.st_ino);
        if (const auto known = prints_.find(key); known != prints_.end()) {
            return known->second;
        }
        return prints_[key] = names::FingerprintOfDescriptor(file.Get());
    }

  private:
    std::map<std::pair<dev_t, ino_t>, std::optional<names::Fingerprint>> prints_;
};

bool IsOwnNow(const KeptRecord& kept, const std::filesystem::path& inside, FingerprintsOfOneLook& look) {
    const names::OwnFileEntry* entry = kept.record.Find(inside.generic_string());
    return entry != nullptr && entry->print && look.Of(kept, inside) == entry->print;
}

// Writes the record whole, with one line an entry, through a temporary of its own renamed over it. Not
// through the writers: they would tell the record of their own writes while it is being written.
bool WriteWholeRecord(int folder, const names::OwnFiles& record) {
    const std::string text = record.Text();
    const std::string name = "." + std::string(names::kOwnFilesRecord) +
                             std::string(names::kWriterTemporaryMark) +
                             RandomLettersOrDigits(names::kWriterRandomLength);
    const Descriptor temporary(
        ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!temporary.Valid()) {
        return false;
    }
    ::fchmod(temporary.Get(), 0644);
    const bool held = HoldAsWritersTemporaryIn(temporary.Get(), folder, name);
    const bool written =
        held && ::write(temporary.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // A link where the record goes is the user's: left alone, and the record is kept nowhere.
    const EntryKind standing = folder_walk::KindOf(folder, std::string(names::kOwnFilesRecord));
    if (!written || (standing != EntryKind::kFile && standing != EntryKind::kMissing) ||
        ::fsync(temporary.Get()) != 0 ||
        ::renameat(folder, name.c_str(), folder, std::string(names::kOwnFilesRecord).c_str()) != 0) {
        ::unlinkat(folder, name.c_str(), 0);
        return false;
    }
    ::fsync(folder);
    return true;
}

// The record as it stands on the disk, with what other processes added, without the entries of files
// that are gone, written anew.
void Compact(KeptRecord& kept, int folder) {
    names::OwnFiles record = names::OwnFiles::Read(kept.folder);
    std::vector<std::string> gone;
    for (const auto& [inside, entry] : record.Entries()) {
        if (folder_walk::KindBelow(kept.folder, inside) == EntryKind::kMissing) {
            gone.push_back(inside);
        }
    }
    for (const std::string& inside : gone) {
        record.Forget(inside);
    }
    if (WriteWholeRecord(folder, record)) {
        kept.compactAbove = std::max(kLeastCompactedBytes, 4 * record.Text().size());
        kept.record = std::move(record);
    }
}

// Adds a line to the record, the record locked against other processes' writes while it is: a line is
// one write, so no reader finds two entries run together, and a line cut short is no entry.
void Append(KeptRecord& kept, const std::string& line) {
    const Descriptor folder = folder_walk::OpenFolderBelow(kept.folder, {});
    if (!folder.Valid()) {
        return;
    }
    const std::string recordName(names::kOwnFilesRecord);
    // A record written anew by another process meanwhile is a new file: the line goes into that one.
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Descriptor record(::openat(folder.Get(), recordName.c_str(),
                                         O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!record.Valid()) {
            return;  // a link or something else of the user's in its place: no record is kept
        }
        while (::flock(record.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!folder_walk::NamesTheSameFile(folder.Get(), recordName, record.Get())) {
            continue;
        }
        [[maybe_unused]] const ssize_t written = ::write(record.Get(), line.data(), line.size());
        struct stat info {};
        if (::fstat(record.Get(), &info) == 0 && static_cast<std::size_t>(info.st_size) > kept.compactAbove) {
            Compact(kept, folder.Get());
        }
        return;
    }
}

void Note(KeptRecord& kept, const std::filesystem::path& inside, const names::OwnFileEntry& entry) {
    const std::string path = inside.generic_string();
    const std::string line = names::OwnFileLine(path, entry);
    if (line.size() > names::kMostRecordLineBytes || path.find_first_of("\t\n") != std::string::npos) {
        return;  // a name no line can hold
    }
    const names::OwnFileEntry* held = kept.record.Find(path);
    if (held != nullptr && *held == entry) {
        return;
    }
    kept.record.Note(path, entry);
    Append(kept, line);
}

// Notes the file with the fingerprint of its bytes as they are now (read from the descriptor when one is
// given, else from the file reached without following a link) and the encoding.
void NoteBytes(const std::filesystem::path& file, int descriptor, std::string_view encoding) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path inside;
    KeptRecord* kept = KeptRecordOf(records, Normal(file), inside);
    if (kept == nullptr) {
        return;
    }
    FingerprintsOfOneLook look;
    const std::optional<names::Fingerprint> print =
        descriptor >= 0 ? names::FingerprintOfDescriptor(descriptor) : look.Of(*kept, inside);
    if (!print) {
        return;
    }
    Note(*kept, inside,
         names::OwnFileEntry{print, names::IsEncodingName(encoding) ? std::string(encoding) : ""});
}

void NoteWritten(const std::filesystem::path& file, int descriptor) {
    NoteBytes(file, descriptor, {});
}

// `to` holds what `from` held: the entry of `from`, when the record has one, is `to`'s now.
void NoteSameBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path fromInside;
    std::filesystem::path toInside;
    KeptRecord* source = KeptRecordOf(records, Normal(from), fromInside);
    KeptRecord* target = KeptRecordOf(records, Normal(to), toInside);
    if (source == nullptr || source != target) {
        return;
    }
    if (const names::OwnFileEntry* entry = source->record.Find(fromInside.generic_string());
        entry != nullptr && entry->print) {
        Note(*target, toInside, names::OwnFileEntry(*entry));
    }
}

constexpr WrittenFilesObserver kRecordObserver{NoteWritten, NoteSameBytes};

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

// The entries a new record starts with: the files that hold the seed's bytes, which a first start cut
// short before it was marked may have copied in. Nothing is taken for the program's by its name.
names::OwnFiles Adopted(const std::filesystem::path& folder,
                        const std::vector<std::filesystem::path>& seedFolders) {
    names::OwnFiles adopted;
    for (const std::filesystem::path& seed : seedFolders) {
        for (const std::filesystem::path& inside : FilesBelow(seed)) {
            const std::optional<names::Fingerprint> seeded = names::FingerprintOf(seed / inside);
            if (seeded && names::FingerprintBelow(folder, inside) == seeded) {
                adopted.Note(inside.generic_string(), names::OwnFileEntry{seeded, {}});
            }
        }
    }
    return adopted;
}

}  // namespace

void KeepOwnFilesOf(const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& seedFolders) {
    ObserveWrittenFiles(&kRecordObserver);
    const std::filesystem::path normal = Normal(folder);
    names::OwnFiles record = names::OwnFiles::Read(normal);
    if (!record.Exists() || record.Damaged() || record.HashedBy() != names::Digest::kWords) {
        if (!record.Exists()) {
            record = Adopted(normal, seedFolders);
        } else if (record.HashedBy() != names::Digest::kWords) {
            names::OwnFiles rehashed;
            rehashed.TakeRehashed(record, normal);
            record = std::move(rehashed);
        }
        const Descriptor opened = folder_walk::OpenFolderBelow(normal, {});
        if (opened.Valid()) {
            WriteWholeRecord(opened.Get(), record);
        }
    }
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::erase_if(records.kept, [&normal](const KeptRecord& kept) { return kept.folder == normal; });
    const std::size_t compactAbove = std::max(kLeastCompactedBytes, 4 * record.Text().size());
    records.kept.push_back(KeptRecord{normal, std::move(record), compactAbove});
}

void NoteOwnFile(const std::filesystem::path& file) {
    NoteBytes(file, -1, {});
}

void NoteWrittenText(const std::filesystem::path& file, std::string_view encoding) {
    NoteBytes(file, -1, encoding);
}

std::optional<std::string> WrittenTextEncoding(const std::filesystem::path& file) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path inside;
    const KeptRecord* kept = KeptRecordOf(records, Normal(file), inside);
    if (kept == nullptr) {
        return std::nullopt;
    }
    const names::OwnFileEntry* entry = kept->record.Find(inside.generic_string());
    FingerprintsOfOneLook look;
    if (entry == nullptr || entry->encoding.empty() || !IsOwnNow(*kept, inside, look)) {
        return std::nullopt;
    }
    return entry->encoding;
}

std::optional<std::filesystem::path> FirstNotToWriteOver(const std::vector<std::filesystem::path>& files) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    FingerprintsOfOneLook look;
    for (const std::filesystem::path& file : files) {
        std::filesystem::path inside;
        const KeptRecord* kept = KeptRecordOf(records, Normal(file), inside);
        if (kept == nullptr) {
            if (inside == names::kOwnFilesRecord) {
                return file;  // the keeper writes the record, and no one else
            }
            continue;  // in no folder whose record is kept
        }
        switch (folder_walk::KindBelow(kept->folder, inside)) {
            case EntryKind::kMissing:
                continue;
            case EntryKind::kFile:
                if (IsOwnNow(*kept, inside, look) || kept->record.ClaimsWithoutBytes(inside)) {
                    continue;
                }
                return file;
            default:
                return file;
        }
    }
    return std::nullopt;
}

bool MayWriteOver(const std::filesystem::path& file) {
    return !FirstNotToWriteOver({file});
}

}  // namespace platform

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
    names::SeededPath seeded;
    std::size_t compactAbove = kLeastCompactedBytes;

    // Whether the record may name the path: a file the program writes there, or one its seed copies in.
    bool MayName(const std::filesystem::path& inside) const {
        const std::string path = inside.generic_string();
        return names::IsWrittenPath(path) || seeded(path);
    }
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

// Whether the print is that of the bytes the newest line of the path names, or of those of the line
// before, which a crash between a writer's line and its rename leaves.
bool IsRecordedPrint(const KeptRecord& kept, const std::string& path,
                     const std::optional<names::Fingerprint>& print) {
    const names::OwnFileEntry* entry = kept.record.Find(path);
    return entry != nullptr && entry->print && print &&
           (print == entry->print || print == kept.record.PreviousPrint(path));
}

bool IsOwnNow(const KeptRecord& kept, const std::filesystem::path& inside, FingerprintsOfOneLook& look) {
    const std::string path = inside.generic_string();
    const names::OwnFileEntry* entry = kept.record.Find(path);
    // Only a file the record names with bytes is read.
    return entry != nullptr && entry->print && IsRecordedPrint(kept, path, look.Of(kept, inside));
}

// Adds a line to the open record, locked against other processes' writes while it is: a line is one
// write, so no reader finds two entries run together, and a line cut short is no entry. A record whose
// last line was cut short gets the end of that line first, so that the damage stays one line.
bool AppendTo(int record, const std::string& line) {
    struct stat info {};
    char last = '\n';
    if (::fstat(record, &info) != 0 ||
        (info.st_size > 0 && ::pread(record, &last, 1, info.st_size - 1) != 1)) {
        return false;
    }
    const std::string text = last == '\n' ? line : '\n' + line;
    return ::write(record, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// The record of the open folder, open for adding lines and locked; invalid when something of the user's
// (a link) stands in its place.
Descriptor OpenRecordLocked(int folder) {
    const std::string recordName(names::kOwnFilesRecord);
    // A record written anew by another process meanwhile is a new file: the line goes into that one.
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Descriptor record(
            ::openat(folder, recordName.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!record.Valid()) {
            return record;
        }
        while (::flock(record.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        if (folder_walk::NamesTheSameFile(folder, recordName, record.Get())) {
            return record;
        }
    }
    return Descriptor();
}

// Writes the record whole, with one line an entry, through a temporary of its own renamed over it. Not
// through the writers: they would tell the record of their own writes while it is being written. The
// temporary is named in the record as it stands (`lockedRecord` when the caller holds it) before it is
// made, as every writer's is.
bool WriteWholeRecord(int folder, const names::OwnFiles& record, int lockedRecord = -1) {
    const std::string text = record.Text();
    const std::string name = "." + std::string(names::kOwnFilesRecord) +
                             std::string(names::kWriterTemporaryMark) +
                             RandomLettersOrDigits(names::kWriterRandomLength);
    if (lockedRecord >= 0) {
        AppendTo(lockedRecord, name + '\n');
    } else if (const Descriptor standing = OpenRecordLocked(folder); standing.Valid()) {
        AppendTo(standing.Get(), name + '\n');
    }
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
// that are gone, written anew; `lockedRecord` is the record as it stands, open and locked.
void Compact(KeptRecord& kept, int folder, int lockedRecord) {
    names::OwnFiles record = names::OwnFiles::Read(kept.folder, kept.seeded);
    std::vector<std::string> gone;
    for (const auto& [inside, entry] : record.Entries()) {
        if (folder_walk::KindBelow(kept.folder, inside) == EntryKind::kMissing) {
            gone.push_back(inside);
        }
    }
    for (const std::string& inside : gone) {
        record.Forget(inside);
    }
    if (WriteWholeRecord(folder, record, lockedRecord)) {
        kept.compactAbove = std::max(kLeastCompactedBytes, 4 * record.Text().size());
        kept.record = std::move(record);
    }
}

// Adds a line to the record, and writes the record anew once it has grown large.
void Append(KeptRecord& kept, const std::string& line) {
    const Descriptor folder = folder_walk::OpenFolderBelow(kept.folder, {});
    if (!folder.Valid()) {
        return;
    }
    const Descriptor record = OpenRecordLocked(folder.Get());
    if (!record.Valid() || !AppendTo(record.Get(), line)) {
        return;  // a link or something else of the user's in its place: no record is kept
    }
    struct stat info {};
    if (::fstat(record.Get(), &info) == 0 && static_cast<std::size_t>(info.st_size) > kept.compactAbove) {
        Compact(kept, folder.Get(), record.Get());
    }
}

void Note(KeptRecord& kept, const std::filesystem::path& inside, const names::OwnFileEntry& entry) {
    const std::string path = inside.generic_string();
    const std::string line = names::OwnFileLine(path, entry);
    if (line.size() > names::kMostRecordLineBytes || path.find_first_of("\t\n") != std::string::npos ||
        !kept.MayName(inside)) {
        return;  // a name no line can hold, or one the program does not write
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

// A writer's temporary is named by its path alone, before it is made.
void NoteTemporary(const std::filesystem::path& temporary) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path inside;
    if (KeptRecord* kept = KeptRecordOf(records, Normal(temporary), inside); kept != nullptr) {
        Note(*kept, inside, names::OwnFileEntry{});
    }
}

// Nothing for a leftover the record could never have named (a temporary of a document the user saved
// in a folder below the program folder): the writer's list of folders decides of those, as anywhere else.
std::optional<bool> NamedTemporary(const std::filesystem::path& leftover) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path inside;
    const KeptRecord* kept = KeptRecordOf(records, Normal(leftover), inside);
    if (kept == nullptr || !kept->MayName(inside)) {
        return std::nullopt;
    }
    return kept->record.NamesWritersTemporary(inside);
}

constexpr LeftoverWitness kRecordWitness{NoteTemporary, NamedTemporary};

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

// The files that hold the seed's bytes, which a first start cut short before it was marked may have
// copied in, or a record lost before its start: a record written anew takes them. Nothing is taken for
// the program's by its name.
void Adopt(names::OwnFiles& record, const std::filesystem::path& folder,
           const std::vector<std::filesystem::path>& seedFolders) {
    for (const std::filesystem::path& seed : seedFolders) {
        for (const std::filesystem::path& inside : FilesBelow(seed)) {
            const std::optional<names::Fingerprint> seeded = names::FingerprintOf(seed / inside);
            if (seeded && !record.IsOwn(folder, inside) &&
                names::FingerprintBelow(folder, inside) == seeded) {
                record.Note(inside.generic_string(), names::OwnFileEntry{seeded, {}});
            }
        }
    }
}

// A record missing, damaged or hashed the older way, written anew: what it could read (hashed anew when
// it hashed otherwise) and the seed's copies.
names::OwnFiles Renewed(const names::OwnFiles& read, const std::filesystem::path& folder,
                        const std::vector<std::filesystem::path>& seedFolders) {
    names::OwnFiles renewed;
    if (read.HashedBy() == names::Digest::kWords) {
        renewed = read;
    } else {
        renewed.TakeRehashed(read, folder);
    }
    Adopt(renewed, folder, seedFolders);
    return renewed;
}

// The files not to write over, in the order given, at most `most` of them.
std::vector<std::filesystem::path> NotToWriteOver(const std::vector<std::filesystem::path>& files,
                                                  std::size_t most) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    FingerprintsOfOneLook look;
    std::vector<std::filesystem::path> refused;
    for (const std::filesystem::path& file : files) {
        if (refused.size() == most) {
            break;
        }
        std::filesystem::path inside;
        const KeptRecord* kept = KeptRecordOf(records, Normal(file), inside);
        if (kept == nullptr) {
            if (inside == names::kOwnFilesRecord) {
                refused.push_back(file);  // the keeper writes the record, and no one else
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
                refused.push_back(file);
                continue;
            default:
                refused.push_back(file);
        }
    }
    return refused;
}

}  // namespace

names::SeededPath SeededIn(const std::vector<std::filesystem::path>& seedFolders) {
    return [seedFolders](std::string_view inside) {
        return std::ranges::any_of(seedFolders, [inside](const std::filesystem::path& seed) {
            return folder_walk::KindBelow(seed, std::filesystem::path(inside)) == EntryKind::kFile;
        });
    };
}

void KeepOwnFilesOf(const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& seedFolders) {
    ObserveWrittenFiles(&kRecordObserver);
    WitnessLeftovers(&kRecordWitness);
    const std::filesystem::path normal = Normal(folder);
    const names::SeededPath seeded = SeededIn(seedFolders);
    names::OwnFiles record = names::OwnFiles::Read(normal, seeded);
    if (!record.Exists() || record.Damaged() || record.HashedBy() != names::Digest::kWords) {
        record = Renewed(record, normal, seedFolders);
        const Descriptor opened = folder_walk::OpenFolderBelow(normal, {});
        if (opened.Valid()) {
            WriteWholeRecord(opened.Get(), record);
        }
    }
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::erase_if(records.kept, [&normal](const KeptRecord& kept) { return kept.folder == normal; });
    const std::size_t compactAbove = std::max(kLeastCompactedBytes, 4 * record.Text().size());
    records.kept.push_back(KeptRecord{normal, std::move(record), seeded, compactAbove});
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
    // The encoding is that of the newest line's bytes alone.
    if (entry == nullptr || entry->encoding.empty() || !entry->print ||
        look.Of(*kept, inside) != entry->print) {
        return std::nullopt;
    }
    return entry->encoding;
}

std::optional<std::filesystem::path> FirstNotToWriteOver(const std::vector<std::filesystem::path>& files) {
    const std::vector<std::filesystem::path> refused = NotToWriteOver(files, 1);
    return refused.empty() ? std::nullopt : std::optional(refused.front());
}

std::vector<std::filesystem::path> AllNotToWriteOver(const std::vector<std::filesystem::path>& files) {
    return NotToWriteOver(files, files.size());
}

bool MayWriteOver(const std::filesystem::path& file) {
    return !FirstNotToWriteOver({file});
}

bool IsOwnFile(const std::filesystem::path& file) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path inside;
    const KeptRecord* kept = KeptRecordOf(records, Normal(file), inside);
    FingerprintsOfOneLook look;
    return kept != nullptr && IsOwnNow(*kept, inside, look);
}

bool RemoveOwnFile(const std::filesystem::path& file) {
    Records& records = AllRecords();
    const std::lock_guard lock(records.mutex);
    std::filesystem::path inside;
    const KeptRecord* kept = KeptRecordOf(records, Normal(file), inside);
    if (kept == nullptr || !inside.has_filename()) {
        return false;
    }
    const Descriptor folder = folder_walk::OpenFolderBelow(kept->folder, inside.parent_path());
    const std::string name = inside.filename().string();
    const Descriptor opened = folder_walk::OpenFileBelow(kept->folder, inside);
    // The bytes are judged through the descriptor of the very file that goes: a file of the user's put
    // in its place meanwhile is another file, and stays.
    return folder.Valid() && opened.Valid() &&
           IsRecordedPrint(*kept, inside.generic_string(), names::FingerprintOfDescriptor(opened.Get())) &&
           folder_walk::NamesTheSameFile(folder.Get(), name, opened.Get()) &&
           ::unlinkat(folder.Get(), name.c_str(), 0) == 0;
}

}  // namespace platform

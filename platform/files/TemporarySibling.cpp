// The temporary sibling of a whole-file write; see the header.
#include "TemporarySibling.h"

#include <stdio.h>
#include <sys/stat.h>

#include <random>

#include "ProgramFolderNames.h"
#include "SafeFiles.h"
#include "WriterLeftovers.h"

namespace platform {

std::string RandomLettersOrDigits(std::size_t count) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string text(count, ' ');
    for (char& letter : text) {
        letter = kAlphabet[pick(generator)];
    }
    return text;
}

namespace {

using folder_walk::EntryKind;

// What may stand at the target's name for a file to take it: nothing or a file; outside a confined
// folder also a link to a file, which the rename replaces as a name.
bool MayTakeTheName(int folder, const std::string& name, bool confined) {
    const EntryKind kind = folder_walk::KindOf(folder, name);
    if (kind == EntryKind::kMissing || kind == EntryKind::kFile) {
        return true;
    }
    struct stat followed {};
    return !confined && kind == EntryKind::kLink &&
           (::fstatat(folder, name.c_str(), &followed, 0) != 0 || S_ISREG(followed.st_mode));
}

}  // namespace

TemporarySibling::TemporarySibling(const std::filesystem::path& target) : target_(target) {
    std::optional<EntryPlace> place = OpenEntryPlace(target);
    if (!place || !MayTakeTheName(place->folder.Get(), place->name, place->confined)) {
        return;
    }
    folder_ = std::move(place->folder);
    targetName_ = std::move(place->name);
    confined_ = place->confined;
    // Before the temporary exists, so that a save killed at any point leaves it where the next start looks.
    NoteWriterTarget(target);
    const std::string stem = "." + targetName_ + std::string(program_folder::kWriterTemporaryMark);
    // A name taken already is tried again; another process's start-up cleaner may take a temporary in
    // the moment before it is locked, and the writer then makes another.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts && !file_.Valid(); ++attempt) {
        name_ = stem + RandomLettersOrDigits(program_folder::kWriterRandomLength);
        NoteWritersTemporary(TemporaryPath());
        folder_walk::Descriptor made(
            ::openat(folder_.Get(), name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!made.Valid()) {
            if (errno == EEXIST) {
                continue;
            }
            return;
        }
        ::fchmod(made.Get(), 0644);  // whatever the mask: the files the program writes are readable by others
        if (HoldAsWritersTemporaryIn(made.Get(), folder_.Get(), name_)) {
            file_ = std::move(made);
        }
    }
}

TemporarySibling::~TemporarySibling() {
    Discard();
}

std::filesystem::path TemporarySibling::TemporaryPath() const {
    return target_.parent_path() / name_;
}

void TemporarySibling::Discard() {
    if (file_.Valid() && !published_) {
        ::unlinkat(folder_.Get(), name_.c_str(), 0);
    }
    file_ = folder_walk::Descriptor();
}

bool TemporarySibling::Publish(bool replace) {
    if (!file_.Valid() || published_) {
        return false;
    }
    // Renamed while still open: the writer's lock on it lasts until it no longer bears its temporary name.
    const bool free = !confined_ || MayTakeTheName(folder_.Get(), targetName_, true);
    if (free) {
        TellWritten(target_, file_.Get());  // before the rename: a crash between them leaves the old bytes
    }
    published_ = free && (replace ? Rename() : RenameUnlessTaken());
    if (!published_) {
        Discard();
        return false;
    }
    return true;
}

bool TemporarySibling::Rename() const {
    return ::renameat(folder_.Get(), name_.c_str(), folder_.Get(), targetName_.c_str()) == 0;
}

bool TemporarySibling::RenameUnlessTaken() const {
    if (::renameat2(folder_.Get(), name_.c_str(), folder_.Get(), targetName_.c_str(), RENAME_NOREPLACE) ==
        0) {
        return true;
    }
    if (errno != EINVAL) {
        return false;
    }
    // A file system without the flag: a second name never replaces a file either.
    return ::linkat(folder_.Get(), name_.c_str(), folder_.Get(), targetName_.c_str(), 0) == 0 &&
           ::unlinkat(folder_.Get(), name_.c_str(), 0) == 0;
}

void TemporarySibling::SyncFolder() const {
    if (folder_.Valid()) {
        ::fsync(folder_.Get());
    }
}

int TemporarySibling::Abandon() {
    published_ = true;  // nothing left for the destructor to remove
    return file_.Release();
}

}  // namespace platform

// The parameter library's file: written through "Param.lib.saving", a save a kill interrupted finished
// (and a file of the user's under that name kept), a damaged library kept aside, the bytes of lines the
// store does not keep kept before a save leaves them out, and the shop's shared library behind a link,
// checked and written under its lock; see the header.
#include "ParamLibrary.h"

#include "AtomicFile.h"
#include "DamagedFiles.h"
#include "KeepAside.h"
#include "LoaderHolder.h"
#include "OwnFilesKeeper.h"
#include "ParamLibraryLock.h"
#include "ParamLibraryText.h"
#include "ParamSetKeys.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"
#include "TextStore.h"

namespace {

using namespace param_library_text;

std::filesystem::path SavingFile(const std::filesystem::path& file) {
    std::filesystem::path saving = file;
    saving += program_folder::kSavingSuffix;
    return saving;
}

// The one file the program writes through a link. Below the program folder a link is the user's, and
// nothing is written through it or put in its place (SafeFiles.h). A Param.lib that is a link is the
// shop's shared library, linked there by the user so that every machine reads and saves the same sets:
// the save the user asks for in the library dialog writes the file the link leads to, through a temporary
// beside that file in its own folder, and the link stays. Nothing else goes through it: a damaged shared
// library is copied aside, never renamed or removed.
std::optional<std::filesystem::path> SharedLibraryOf(const std::filesystem::path& file) {
    return platform::WhereALinkLeads(file);
}

// Puts the whole library, written as `saving` and holding `bytes`, in the file's place: renamed over the
// file, or written over the shared library the file links to.
bool Publish(const std::filesystem::path& saving, const std::filesystem::path& file, std::string_view bytes) {
    if (const std::optional<std::filesystem::path> shared = SharedLibraryOf(file)) {
        return platform::WriteFileAtomically(*shared, bytes) && platform::RemoveFile(saving);
    }
    if (!platform::RenameFile(saving, file)) {
        return false;
    }
    platform::SyncFolder(file.parent_path());
    return true;
}

// A save into the shared library that a kill stopped between writing its copy and writing the shared
// library: other machines may have saved there since, and finishing it now would write their sets over.
// The shared library stays as it is; the copy is kept aside beside the link, as a damaged shared library
// is, and named at the start. A copy the shared library holds already went through before the kill.
void KeepInterruptedSharedSave(const std::filesystem::path& file, const std::filesystem::path& shared,
                               const std::filesystem::path& saving, std::string_view bytes) {
    const platform::LimitedRead held = platform::ReadWholeFileWithin(shared, CTextStore::kMaxFileBytes);
    if (held.status == platform::ReadStatus::kRead && AsChars(held.bytes) == bytes) {
        platform::RemoveFile(saving);
        return;
    }
    const std::optional<std::filesystem::path> aside = platform::KeepCopyAside(file, bytes, kDamagedSuffix);
    if (!aside) {
        return;  // the copy stays as it is, for a later start to keep
    }
    platform::RemoveFile(saving);
    NoteSharedLibrarySaveKeptAside(file, *aside);
}

}  // namespace

std::optional<std::filesystem::path> ParamLibrary::SharedLibrary() const {
    return SharedLibraryOf(file_);
}

std::optional<std::string> ParamLibrary::ReadWholeText(const std::filesystem::path& file) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file, CTextStore::kMaxFileBytes);
    if (read.status != platform::ReadStatus::kRead) {
        return std::nullopt;
    }
    std::optional<Text> text = ReadText(AsChars(read.bytes), std::nullopt);
    if (!text) {
        return std::nullopt;
    }
    const param_set_keys::LibraryReading reading = param_set_keys::ReadLibrary(text->utf8, false);
    if (reading.shape != param_set_keys::LibraryShape::Whole || reading.cutSet) {
        return std::nullopt;
    }
    return std::string(AsChars(read.bytes));
}

void ParamLibrary::FinishInterruptedSave(const std::filesystem::path& file) {
    const std::filesystem::path saving = SavingFile(file);
    // The name alone makes no file the program's: only the copy it wrote, still holding those bytes.
    if (!platform::IsOwnFile(saving)) {
        return;
    }
    // The save wrote its whole library under this name before it would have put it in the file's place.
    // Anything less is not a library at all, and the file stays the last one.
    const std::optional<std::string> bytes = ReadWholeText(saving);
    if (!bytes) {
        platform::RemoveFile(saving);
        return;
    }
    if (const std::optional<std::filesystem::path> shared = SharedLibraryOf(file)) {
        KeepInterruptedSharedSave(file, *shared, saving, *bytes);
        return;
    }
    // The program folder's own library changes only through this program: the copy is the newest one.
    if (Publish(saving, file, *bytes)) {
        platform::NoteOwnFile(file);
        return;
    }
    platform::RemoveFile(saving);
}

void ParamLibrary::KeepUsersSavingFile() {
    const std::filesystem::path saving = SavingFile(file_);
    std::error_code error;
    if (std::filesystem::symlink_status(saving, error).type() != std::filesystem::file_type::regular ||
        platform::IsOwnFile(saving)) {
        return;
    }
    const std::optional<std::filesystem::path> aside =
        platform::KeepAside(saving, program_folder::kUnrecognisedSuffix);
    if (!aside || !platform::RemoveFile(saving)) {
        writable_ = false;  // a save would write its copy over the user's file
        return;
    }
    usersSavingKept_ = *aside;
}

// The file is refused whole and its bytes kept under a name of their own before anything can be
// written over it; the library starts empty. A shared library's bytes are copied aside beside the link,
// which stays, and so does the shared library: the other machines' sets are in it, and a save from an
// empty library would write it anew with none of them.
ParamLibrary::Opened ParamLibrary::SetAside(Opened reason, std::string_view bytes) {
    store_.ClearItemStore();
    const bool shared = SharedLibrary().has_value();
    const std::optional<std::filesystem::path> aside =
        shared ? platform::KeepCopyAside(file_, bytes, kDamagedSuffix)
               : platform::KeepAside(file_, kDamagedSuffix);
    if (!aside) {
        writable_ = false;
        return Opened::Unreadable;
    }
    keptAside_ = *aside;
    if (shared) {
        writable_ = false;
    } else {
        platform::RemoveFile(file_);
    }
    return reason;
}

// A library cut short opens with every set before the cut, and the next save writes it without the cut
// set: its bytes are kept first, where the library is kept (beside the shared library, where the shop and
// every machine look), once however often it is opened. Where they cannot be kept, nothing may be written
// over them.
ParamLibrary::Opened ParamLibrary::KeepCutLibrary(std::string cutSet, std::string_view bytes) {
    const std::optional<std::filesystem::path> aside =
        platform::KeepCopyAside(SharedLibrary().value_or(file_), bytes, kDamagedSuffix);
    if (!aside) {
        store_.ClearItemStore();
        emptiedValues_.clear();
        writable_ = false;
        return Opened::Unreadable;
    }
    keptAside_ = *aside;
    cutSet_ = std::move(cutSet);
    return Opened::CutShort;
}

// Behind a link, the check that the shared library holds what this library last read or wrote and the
// write are one step against every other machine: both happen under the shared library's lock, so no
// save told done is written over by another machine's list, and no save removes a set it never read.
ParamLibrary::Written ParamLibrary::WriteFile() {
    keptBeforeWrite_.clear();
    sharedLockHolder_ = {};
    const std::filesystem::path saving = SavingFile(file_);
    const std::optional<std::string> bytes = SavedBytes(saving);
    if (!bytes) {
        platform::RemoveFile(saving);
        return Written::Failed;
    }
    if (bytes->size() > CTextStore::kMaxFileBytes) {
        platform::RemoveFile(saving);
        Open();  // back to what the file holds
        return Written::TooLarge;
    }
    const std::optional<std::filesystem::path> shared = SharedLibrary();
    std::optional<SharedLibraryLock> lock;
    if (shared) {
        if (const std::optional<Written> notTaken = TakeSharedLock(lock, *shared)) {
            // The copy goes before the library is read again: left there, the opening would take it for
            // a save a kill stopped, and keep and name it.
            platform::RemoveFile(saving);
            if (*notTaken != Written::Failed) {
                Open();  // the shared library as it is now
            }
            return *notTaken;
        }
        ClearTemporariesOfStoppedSaves(*shared);
    }
    // A save from this list would write the other machines' newer sets out of the shared library.
    if (SharedChangedSinceSeen()) {
        platform::RemoveFile(saving);
        lock.reset();
        Open();
        return Written::SharedChanged;
    }
    // Lines the store does not keep are dropped by this write: the bytes as they stood are kept first,
    // where the library is kept: beside the shared library, where the shop and every machine look.
    std::optional<std::filesystem::path> kept;
    if (bytesToKeep_) {
        kept =
            platform::KeepCopyAside(shared.value_or(file_), *bytesToKeep_, program_folder::kBeforeSaveSuffix);
        if (!kept) {
            platform::RemoveFile(saving);
            return Written::Failed;
        }
    }
    if (!Publish(saving, file_, *bytes)) {
        platform::RemoveFile(saving);
        return Written::Failed;
    }
    if (kept) {
        keptBeforeWrite_ = *kept;
        bytesToKeep_.reset();
    }
    if (shared) {
        sharedSeen_ = *bytes;
    }
    // The writers tell the record of the program folder the bytes; the encoding they are in is the library's.
    record_.noteWritten(file_, encoding_);
    return Written::Done;
}

// A save that was not written into the shared library is no part of the library: the list shows the
// shared library as it is, never a set as saved that is not there. (A folder that cannot be written
// keeps the change for a save once it can: Failed.)
std::optional<ParamLibrary::Written> ParamLibrary::TakeSharedLock(std::optional<SharedLibraryLock>& lock,
                                                                  const std::filesystem::path& shared) {
    lock.emplace(shared);
    bool stopped = false;
    if (!lock->Held() && lock->HeldElsewhere()) {
        if (sharedLockWaiter_) {
            stopped = sharedLockWaiter_(*lock);
        } else {
            lock->WaitFor(sharedLockWait_);
        }
    }
    // Once the operator stopped the wait, the box has said that nothing is saved: a lock that came free
    // as the wait was stopped is given back unused.
    if (!stopped && lock->Held()) {
        return std::nullopt;
    }
    if (!stopped && !lock->HeldElsewhere()) {
        return Written::Failed;
    }
    sharedLockHolder_ = lock->Holder();
    lock.reset();
    return stopped ? Written::WaitStopped : Written::SharedBusy;
}

// A save killed while it wrote the shared library left its temporary beside it. Every save of the shared
// library writes under its lock, which this save holds: no save that still runs writes one now.
void ParamLibrary::ClearTemporariesOfStoppedSaves(const std::filesystem::path& shared) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(shared.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (program_folder::IsWriterTemporaryOf(entry->path().filename().string(),
                                                shared.filename().string())) {
            platform::RemoveFile(entry->path());
        }
    }
}

bool ParamLibrary::SharedChangedSinceSeen() const {
    if (!SharedLibrary()) {
        return false;
    }
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return false;  // gone: the save brings back every set the list holds
    }
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file_, CTextStore::kMaxFileBytes);
    return read.status != platform::ReadStatus::kRead || !sharedSeen_ || AsChars(read.bytes) != *sharedSeen_;
}

// The store writes the whole library as UTF-8 into `saving`, which is then made to hold the file's bytes
// in the library's encoding (FileBytes).
std::optional<std::string> ParamLibrary::SavedBytes(const std::filesystem::path& saving) const {
    if (store_.SaveItemFile(saving) != 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> written = platform::ReadWholeFile(saving);
    if (!written) {
        return std::nullopt;
    }
    const std::string_view text = AsChars(*written);
    std::optional<std::string> bytes = FileBytes(encoding_, text);
    if (!bytes || (*bytes != text && !platform::WriteFileAtomically(saving, *bytes))) {
        return std::nullopt;
    }
    return bytes;
}

// CUndoStore and UndoHistory: the snapshot files and the view's place among them.
#include "UndoStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <system_error>
#include <utility>

#include "Archive.h"
#include "AtomicFile.h"
#include "AtomicFileStream.h"
#include "CutrixDoc.h"
#include "KeepAside.h"
#include "LanguageTexts.h"
#include "MappedFile.h"
#include "OwnFilesKeeper.h"
#include "OwnFilesRecord.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"

namespace {

// A slot that holds no snapshot.
bool WriteEmptyFile(const std::filesystem::path& file) {
    return platform::WriteFileAtomically(file, std::string_view(), platform::Durability::kWhileRunning);
}

// A missing source is not an error: the slots behind a fresh history may not exist yet.
bool RenameIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
        return true;
    }
    return platform::RenameFile(from, to);
}

// The snapshot goes into a temporary sibling of slot 0 first; only once it is written whole do the slots
// shift and it become slot 0, so a failed write leaves every older snapshot where it was. Snapshots live
// for one run only, so the file is not made to wait for the disk.
template <typename BeforePublishing>
bool WriteSnapshot(const CCutrixDoc& doc, BeforePublishing&& beforePublishing) {
    platform::AtomicFileStream stream(CUndoStore::SlotPath(0),
                                      platform::AtomicFileStream::Durability::kWhileRunning);
    platform::Archive ar = platform::Archive::ForStoringInto(stream.File());
    doc.SerializeData(ar);
    if (!ar.Flush() || std::fflush(stream.File()) != 0) {
        return false;  // a full disk shows here, before any slot has moved
    }
    const bool shifted = beforePublishing();
    return stream.Commit() && shifted;
}

}  // namespace

std::filesystem::path CUndoStore::Folder() {
    return platform::ProgramFolder() / program_folder::kTempFolder;
}

std::filesystem::path CUndoStore::SlotPath(int index) {
    return Folder() / (std::to_string(index) + ".tmp");
}

namespace {

std::vector<std::filesystem::path> AllSlots() {
    std::vector<std::filesystem::path> slots;
    for (int index = 0; index <= CUndoStore::kLastSlot; ++index) {
        slots.push_back(CUndoStore::SlotPath(index));
    }
    return slots;
}

}  // namespace

std::optional<std::filesystem::path> CUndoStore::SlotOfTheUsers() {
    if (platform::IsBehindALink(Folder())) {
        return Folder();  // a link of the user's in the place of the folder: nothing goes through it
    }
    return platform::FirstNotToWriteOver(AllSlots());
}

namespace {

using FileKey = std::pair<dev_t, ino_t>;

std::optional<FileKey> KeyOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileKey(info.st_dev, info.st_ino);
}

// Sets aside, or clears, the files in the slots' places that the record does not know; `known` holds the
// files of the slots it knows.
class SlotClearer {
  public:
    SlotClearer(std::set<FileKey> known, CUndoStore::SlotsClaim& claim)
        : known_(std::move(known)), claim_(claim) {}

    // False when the slot's place could not be cleared.
    bool Clear(const std::filesystem::path& slot) {
        struct stat info {};
        if (::lstat(slot.c_str(), &info) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISREG(info.st_mode)) {
            return false;  // a folder or a device: nothing the store may move
        }
        // Nothing of the user's is lost with an empty file, another name of a file the program wrote, or
        // the bytes of a copy kept a moment ago.
        const FileKey key(info.st_dev, info.st_ino);
        const std::optional<program_folder::Fingerprint> print = program_folder::FingerprintOf(slot);
        if (!print) {
            return false;  // unreadable: nothing tells what it holds
        }
        const bool keptAlready = std::ranges::find(keptPrints_, *print) != keptPrints_.end();
        if (info.st_size > 0 && !known_.contains(key) && !keptAlready) {
            const std::optional<std::filesystem::path> aside =
                platform::KeepAside(slot, program_folder::kUnrecognisedSuffix);
            if (!aside) {
                return false;
            }
            known_.insert(key);
            keptPrints_.push_back(*print);
            claim_.setAside.push_back(*aside);
        }
        return platform::RemoveFile(slot);
    }

  private:
    std::set<FileKey> known_;
    std::vector<program_folder::Fingerprint> keptPrints_;
    CUndoStore::SlotsClaim& claim_;
};

}  // namespace

CUndoStore::SlotsClaim CUndoStore::ClaimSlots() {
    SlotsClaim claim;
    if (platform::IsBehindALink(Folder())) {
        claim.link = Folder();
        return claim;
    }
    const std::vector<std::filesystem::path> slots = AllSlots();
    const std::vector<std::filesystem::path> unknown = platform::AllNotToWriteOver(slots);
    const auto link = std::ranges::find_if(unknown, platform::IsBehindALink);
    if (link != unknown.end()) {
        claim.link = *link;
        return claim;
    }
    std::set<FileKey> known;
    for (const std::filesystem::path& slot : slots) {
        if (const std::optional<FileKey> key = KeyOf(slot);
            key && std::ranges::find(unknown, slot) == unknown.end()) {
            known.insert(*key);
        }
    }
    SlotClearer clearer(std::move(known), claim);
    for (const std::filesystem::path& slot : unknown) {
        if (!clearer.Clear(slot)) {
            claim.stuck = slot;
            break;
        }
    }
    return claim;
}

bool CUndoStore::Init() {
    if (!platform::MakeFolders(Folder()) || SlotOfTheUsers()) {
        return false;
    }
    bool ok = true;
    for (int index = 0; index <= kLastSlot; ++index) {
        ok = WriteEmptyFile(SlotPath(index)) && ok;
    }
    return ok;
}

// The starting drawing is written once; the other slots are further names of the same file. Every later
// write replaces a slot's name with a new file, so the shared content is never written over.
bool CUndoStore::ClearAll(const CCutrixDoc& doc) {
    if (!WriteSnapshot(doc, [] { return true; })) {
        return false;
    }
    bool ok = true;
    for (int index = 1; index <= kLastSlot; ++index) {
        ok = platform::RemoveFile(SlotPath(index)) && platform::LinkFile(SlotPath(0), SlotPath(index)) && ok;
    }
    return ok;
}

bool CUndoStore::Push(const CCutrixDoc& doc) {
    return WriteSnapshot(doc, [] {
        bool ok = platform::RemoveFile(SlotPath(kLastSlot));
        for (int index = kLastSlot; index >= 1; --index) {
            ok = RenameIfPresent(SlotPath(index - 1), SlotPath(index)) && ok;
        }
        return ok;
    });
}

bool CUndoStore::Load(CCutrixDoc& doc, int index) {
    index = std::clamp(index, 0, kLastSlot);
    // Slots are only ever replaced by renaming, so a mapping of one is safe to read.
    const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(SlotPath(index));
    return mapped && doc.SerializeData(mapped->Bytes());
}

bool CUndoStore::DropRedo(int position, int& count) {
    if (position <= 0 || position > kLastSlot) {
        return true;
    }
    bool ok = true;
    for (int index = 0; index < position; ++index) {
        ok = platform::RemoveFile(SlotPath(index)) && ok;
    }
    for (int index = 0; index <= kLastSlot - position; ++index) {
        ok = RenameIfPresent(SlotPath(position + index), SlotPath(index)) && ok;
    }
    for (int index = kLastSlot + 1 - position; index <= kLastSlot; ++index) {
        ok = WriteEmptyFile(SlotPath(index)) && ok;
    }
    count = std::min(count + 1 - position, kLastSlot);
    return ok;
}

void UndoHistory::Start(const CCutrixDoc& doc) {
    count_ = 0;
    position_ = 0;
    undone_ = false;
    CUndoStore::SlotsClaim claim = CUndoStore::ClaimSlots();
    usersSlot_ = claim.link ? claim.link : claim.stuck;
    setAside_ = std::move(claim.setAside);
    working_ = !usersSlot_ && CUndoStore::Init() && CUndoStore::ClearAll(doc);
}

void UndoHistory::OnDrawingModified(CCutrixDoc& doc) {
    doc.SetModifiedFlag();
    setAside_.clear();
    if (!working_) {
        return;
    }
    if (undone_) {
        working_ = CUndoStore::DropRedo(position_, count_);
        undone_ = false;
    } else if (count_ < CUndoStore::kLastSlot) {
        ++count_;
    }
    position_ = 0;
    working_ = CUndoStore::Push(doc) && working_;
}

bool UndoHistory::Undo(CCutrixDoc& doc) {
    return CanUndo() && position_ < CUndoStore::kLastSlot && Step(doc, position_ + 1);
}

bool UndoHistory::Redo(CCutrixDoc& doc) {
    return CanRedo() && Step(doc, position_ - 1);
}

bool UndoHistory::Step(CCutrixDoc& doc, int newPosition) {
    if (!CUndoStore::Load(doc, newPosition)) {
        working_ = false;
        return false;
    }
    position_ = newPosition;
    undone_ = true;
    return true;
}

namespace {

// The text of the key with %1, %2 ... replaced by the values in turn.
std::string PromptWith(const std::string& key, std::initializer_list<std::string_view> values) {
    std::string text = GetLangText("Prompt", key);
    char mark[] = "%1";
    for (const std::string_view value : values) {
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, 2, value);
        }
        ++mark[1];
    }
    return text;
}

}  // namespace

std::string UndoHistory::StatusText() const {
    if (working_) {
        // The copies by their names, in the folder of slots: the status bar has room for little more.
        std::string copies;
        for (const std::filesystem::path& copy : setAside_) {
            copies += (copies.empty() ? "" : ", ") + copy.filename().string();
        }
        return copies.empty() ? std::string()
                              : PromptWith("UndoSlotsSetAside", {copies, CUndoStore::Folder().string()});
    }
    if (usersSlot_) {
        std::error_code error;
        const bool linked = std::filesystem::is_symlink(std::filesystem::symlink_status(*usersSlot_, error));
        return PromptWith(linked ? "UndoSlotLinked" : "UndoSlotTaken", {usersSlot_->string()});
    }
    return GetLangText("Prompt", "UndoOff");
}

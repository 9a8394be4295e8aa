// CUndoStore and UndoHistory: the snapshot files and the view's place among them.
#include "UndoStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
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
#include "RunFiles.h"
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
    return ThisRun().Slot(index);
}

std::filesystem::path CUndoStore::LayersPath() {
    return ThisRun().Layers();
}

std::filesystem::path CUndoStore::PlacePath() {
    return ThisRun().Place();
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

// Above any number a start gives its copies: a larger one is no copy's.
constexpr int kMostSetAsideNumber = 1'000'000'000;

// The number in the name of a copy set aside of a slot: 1 for "3.tmp.unrecognised", N for
// "3.tmp.unrecognised-N"; nothing for any other name.
std::optional<int> SetAsideNumberOf(std::string_view name) {
    const std::string_view slot = program_folder::KeptAsideTarget(name, program_folder::kUnrecognisedSuffix);
    if (!program_folder::IsAnyUndoSlotName(slot)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(slot.size() + program_folder::kUnrecognisedSuffix.size());
    if (rest.empty()) {
        return 1;
    }
    int number = 0;  // the digits KeptAsideTarget let through
    if (std::from_chars(rest.data() + 1, rest.data() + rest.size(), number).ec != std::errc() ||
        number > kMostSetAsideNumber) {
        return std::nullopt;
    }
    return number;
}

struct SetAsideCopy {
    std::filesystem::path file;
    int number = 0;
};

// Every file in the folder of slots named like a copy set aside, the user's too.
std::vector<SetAsideCopy> CopiesSetAside() {
    std::vector<SetAsideCopy> copies;
    const platform::folder_walk::Descriptor folder = platform::OpenFolder(CUndoStore::Folder());
    if (!folder.Valid()) {
        return copies;
    }
    for (const std::string& name : platform::folder_walk::NamesIn(folder.Get())) {
        if (const std::optional<int> number = SetAsideNumberOf(name)) {
            copies.push_back(SetAsideCopy{CUndoStore::Folder() / name, *number});
        }
    }
    return copies;
}

// The number this start gives its copies: above that of every name of a copy there, so that all of this
// start's copies bear it and the starts stay told apart, whichever copies are removed later.
int NextSetAsideNumber(const std::vector<SetAsideCopy>& copies) {
    int highest = 0;
    for (const SetAsideCopy& copy : copies) {
        highest = std::max(highest, copy.number);
    }
    return highest + 1;
}

// Removes the program's copies among `copies` (those there before this start kept its own, numbered
// `newest`) of the starts older than the kKeptSetAsideStarts newest. Only a copy the record names with the
// bytes it holds is the program's, counts as a start's, and goes: a file of the user's named like one,
// or a copy the user wrote over, is none.
std::vector<std::filesystem::path> RemoveCopiesOfOlderStarts(std::vector<SetAsideCopy> copies, int newest) {
    std::erase_if(copies, [](const SetAsideCopy& copy) { return !platform::IsOwnFile(copy.file); });
    std::set<int, std::greater<>> starts = {newest};
    for (const SetAsideCopy& copy : copies) {
        starts.insert(copy.number);
    }
    std::vector<std::filesystem::path> removed;
    if (starts.size() <= static_cast<std::size_t>(CUndoStore::kKeptSetAsideStarts)) {
        return removed;
    }
    const int oldestKept = *std::next(starts.begin(), CUndoStore::kKeptSetAsideStarts - 1);
    for (const SetAsideCopy& copy : copies) {
        if (copy.number < oldestKept && platform::RemoveOwnFile(copy.file)) {
            removed.push_back(copy.file);
        }
    }
    std::ranges::sort(removed);
    return removed;
}

// Sets aside, or clears, the files in the slots' places that the record does not know; `known` holds the
// files of the slots it knows. The copies bear `number`.
class SlotClearer {
  public:
    SlotClearer(std::set<FileKey> known, CUndoStore::SlotsClaim& claim, int number)
        : known_(std::move(known)), claim_(claim), number_(number) {}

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
                platform::KeepAside(slot, program_folder::kUnrecognisedSuffix, number_);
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
    int number_;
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
    if (unknown.empty()) {
        return claim;
    }
    std::set<FileKey> known;
    for (const std::filesystem::path& slot : slots) {
        if (const std::optional<FileKey> key = KeyOf(slot);
            key && std::ranges::find(unknown, slot) == unknown.end()) {
            known.insert(*key);
        }
    }
    std::vector<SetAsideCopy> before = CopiesSetAside();
    const int number = NextSetAsideNumber(before);
    SlotClearer clearer(std::move(known), claim, number);
    for (const std::filesystem::path& slot : unknown) {
        if (!clearer.Clear(slot)) {
            claim.stuck = slot;
            break;
        }
    }
    if (!claim.setAside.empty()) {
        claim.removed = RemoveCopiesOfOlderStarts(std::move(before), number);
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
    return LoadSnapshot(doc, SlotPath(std::clamp(index, 0, kLastSlot)));
}

bool CUndoStore::LoadSnapshot(CCutrixDoc& doc, const std::filesystem::path& slot) {
    // Slots are only ever replaced by renaming, so a mapping of one is safe to read.
    const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(slot);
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

bool CUndoStore::KeepPlace(int position) {
    // A file the record does not know (a damaged record's, or the user's) keeps its bytes under a name
    // of its own; the place is the run's alone.
    if (!platform::MayWriteOver(PlacePath()) &&
        (!platform::KeepAside(PlacePath(), program_folder::kDamagedSuffix) ||
         !platform::RemoveFile(PlacePath()))) {
        return false;
    }
    return platform::WriteFileAtomically(PlacePath(), std::to_string(position) + '\n',
                                         platform::Durability::kWhileRunning);
}

std::optional<int> CUndoStore::ReadPlace(const std::filesystem::path& place) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(place, kMostPlaceBytes);
    const std::string text(read.bytes.begin(), read.bytes.end());
    int position = -1;
    if (read.status != platform::ReadStatus::kRead || text.size() < 2 || text.back() != '\n') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size() - 1, position);
    if (error != std::errc() || end != text.data() + text.size() - 1 || position < 0 ||
        position > kLastSlot) {
        return std::nullopt;
    }
    return position;
}

bool CUndoStore::KeepLayers(std::span<const std::uint8_t> document) {
    return platform::MayWriteOver(LayersPath()) &&
           platform::WriteFileAtomically(LayersPath(), document, platform::Durability::kWhileRunning);
}

void UndoHistory::Start(const CCutrixDoc& doc) {
    count_ = 0;
    position_ = 0;
    undone_ = false;
    CUndoStore::SlotsClaim claim = CUndoStore::ClaimSlots();
    usersSlot_ = claim.link ? claim.link : claim.stuck;
    setAside_ = std::move(claim.setAside);
    removedCopies_ = claim.removed.size();
    working_ = !usersSlot_ && CUndoStore::Init() && CUndoStore::ClearAll(doc) && CUndoStore::KeepPlace(0);
    keptLayers_.clear();
    // Those of an earlier run never go with this run's snapshots: without its own, a start after an
    // unseen end takes its own layers.
    if (working_ && !KeepLayers(doc)) {
        platform::RemoveOwnFile(CUndoStore::LayersPath());
    }
}

void UndoHistory::OnDrawingModified(CCutrixDoc& doc) {
    doc.SetModifiedFlag();
    setAside_.clear();
    removedCopies_ = 0;
    if (!working_) {
        return;
    }
    if (undone_) {
        // Slot 0 now holds the drawing that was shown: the place follows it at once.
        working_ = CUndoStore::DropRedo(position_, count_) && CUndoStore::KeepPlace(0);
        undone_ = false;
    } else if (count_ < CUndoStore::kLastSlot) {
        ++count_;
    }
    position_ = 0;
    working_ = CUndoStore::Push(doc) && working_;
    KeepLayers(doc);
}

bool UndoHistory::KeepLayers(const CCutrixDoc& doc) {
    std::vector<std::uint8_t> layers = doc.StoreSettingsAndLayers();
    if (layers == keptLayers_) {
        return true;
    }
    // A failed write is tried again at the next change; until then the file holds those of a change
    // before, still nearer the drawing than the layers the next start would bring.
    keptLayers_.clear();
    if (!CUndoStore::KeepLayers(layers)) {
        return false;
    }
    keptLayers_ = std::move(layers);
    return true;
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
    // The drawing on the screen is the one an unseen end keeps: without its place, a start after a crash
    // would bring back the steps the operator had undone.
    if (!CUndoStore::KeepPlace(position_)) {
        working_ = false;
    }
    return true;
}

namespace {

std::string PromptWith(const std::string& key, std::initializer_list<std::string_view> values) {
    return FillMarks(GetLangText("Prompt", key), values);
}

}  // namespace

std::string UndoHistory::StatusText() const {
    if (working_) {
        // The copies by their names, in the folder of slots: the status bar has room for little more.
        std::string copies;
        for (const std::filesystem::path& copy : setAside_) {
            copies += (copies.empty() ? "" : ", ") + copy.filename().string();
        }
        if (copies.empty()) {
            return {};
        }
        const std::string folder = CUndoStore::Folder().string();
        return removedCopies_ == 0 ? PromptWith("UndoSlotsSetAside", {copies, folder})
                                   : PromptWith("UndoSlotsSetAsideOlderRemoved",
                                                {copies, folder, std::to_string(removedCopies_),
                                                 std::to_string(CUndoStore::kKeptSetAsideStarts)});
    }
    if (usersSlot_) {
        std::error_code error;
        const bool linked = std::filesystem::is_symlink(std::filesystem::symlink_status(*usersSlot_, error));
        return PromptWith(linked ? "UndoSlotLinked" : "UndoSlotTaken", {usersSlot_->string()});
    }
    return GetLangText("Prompt", "UndoOff");
}

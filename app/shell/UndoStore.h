// Undo and redo over whole snapshots of the drawing's elements, kept as the run's files "0.tmp" (newest)
// to "20.tmp" in the program folder's temp/ folder (RunFiles.h). CUndoStore moves and reads the files;
// UndoHistory is the view's place in them and decides what Undo and Redo may do.
//
// Each snapshot is written once, into a temporary file that becomes slot 0 only when it is whole; a slot
// is never written in place. Snapshots only live for one run, so they do not wait for the disk. Every
// write is checked, and a snapshot is read whole before it replaces anything.
//
// Beside the slots, "layers.lcx" holds what the document holds and a snapshot does not (the drawing
// settings, the layer tables and the layers) as they stood at the newest snapshot: Undo leaves them as
// they are, but a drawing taken back after the program ended unseen needs them to cut as it would have.
// "place" holds the slot the drawing on the screen came from, so that the drawing taken back is the one
// the operator had, not a step they undid.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ProgramFolderNames.h"

class CCutrixDoc;

class CUndoStore {
  public:
    static constexpr int kLastSlot = program_folder::kLastUndoSlot;
    // The starts whose copies set aside stay (SlotsClaim::setAside): a start keeps the snapshots of one
    // drawing, its newest state and the steps before it, which may be the only copy of that drawing; the
    // three newest such starts bound the folder, where a start after each damaged record would fill it.
    static constexpr int kKeptSetAsideStarts = 3;

    static std::filesystem::path Folder();
    static std::filesystem::path SlotPath(int index);
    static std::filesystem::path LayersPath();
    static std::filesystem::path PlacePath();

    // A slot's file that the program did not write (a file of the user's that bears the name of one):
    // the store never writes over it.
    static std::optional<std::filesystem::path> SlotOfTheUsers();

    // What the start found in the slots' places.
    struct SlotsClaim {
        // A link at the folder of slots or at a slot: it is the user's, nothing goes through it, and the
        // history cannot start.
        std::optional<std::filesystem::path> link;
        // What could not be set aside (a folder in a slot's place, a folder of slots that takes no new
        // name): it stays as it is, and the history cannot start.
        std::optional<std::filesystem::path> stuck;
        // The copies kept of what the record did not know as the program's ("temp/3.tmp.unrecognised").
        // The copies of one start share a number in their names, above that of every copy there before
        // ("3.tmp.unrecognised-4"; the first start's have none), which tells the starts apart.
        std::vector<std::filesystem::path> setAside;
        // The copies of earlier starts removed once this one kept its own: those the record names with
        // the bytes they hold, beyond the kKeptSetAsideStarts newest starts. A file of the user's named
        // like a copy, or a copy the user wrote over, is never removed, nor counted as a start's.
        std::vector<std::filesystem::path> removed;
    };
    // The slots are the program's scratch: a file in a slot's place that the record does not know as one
    // the program wrote (the user's, or the program's own after its record was lost or damaged) gets a
    // name of its own beside it that says so, and the slot's place is cleared; where nothing in it can be
    // the user's (it is empty, or holds the bytes of a slot the program wrote or of a copy just kept) it
    // is only cleared. A start that keeps copies removes those of older starts (SlotsClaim::removed).
    // Links are looked for first, and while one stands nothing is set aside.
    static SlotsClaim ClaimSlots();

    // Each returns false when a file could not be made, written, renamed or read.
    // Creates the folder when missing, and every slot empty, noted as the program's; nothing while a
    // slot holds a file the program did not write.
    static bool Init();
    // The current drawing into every slot: written once, the other slots naming the same file.
    static bool ClearAll(const CCutrixDoc& doc);
    // Every slot one older (the oldest dropped), then the current drawing into slot 0. When the snapshot
    // cannot be written, the slots stay as they were.
    static bool Push(const CCutrixDoc& doc);
    // The snapshot of the slot (index held to 0..20) replaces the drawing's elements; a missing, short
    // or damaged one changes nothing.
    static bool Load(CCutrixDoc& doc, int index);
    // The same from a slot's file of any run.
    static bool LoadSnapshot(CCutrixDoc& doc, const std::filesystem::path& slot);
    // Drops the snapshots newer than the position: slot `position` becomes slot 0 and the freed slots at
    // the old end are empty; count becomes count + 1 - position, at most 20. Position 0 or above 20
    // changes nothing.
    static bool DropRedo(int position, int& count);
    // The document without its elements (CCutrixDoc::StoreSettingsAndLayers) into LayersPath(), unless
    // a file of the user's bears its name.
    static bool KeepLayers(std::span<const std::uint8_t> document);
    // The slot the drawing on the screen came from into PlacePath(), written atomically, unless a file of
    // the user's bears its name.
    static bool KeepPlace(int position);
    // The slot a place file names: its number 0..20 and a line end; nothing for anything else.
    static std::optional<int> ReadPlace(const std::filesystem::path& place);
    static constexpr std::uintmax_t kMostPlaceBytes = 16;
};

class UndoHistory {
  public:
    // A new or opened document: every slot holds the drawing of this moment. What stood in the slots'
    // places unknown to the record is kept aside first (CUndoStore::ClaimSlots), so that only a link, or
    // a place nothing can be moved from, keeps the history from starting.
    void Start(const CCutrixDoc& doc);
    // The drawing manager reported a change: the document is modified and the new state becomes slot 0,
    // dropping what had been undone.
    void OnDrawingModified(CCutrixDoc& doc);
    bool CanUndo() const { return working_ && position_ < count_; }
    bool CanRedo() const { return working_ && position_ >= 1; }
    // Each returns true when the drawing changed.
    bool Undo(CCutrixDoc& doc);
    bool Redo(CCutrixDoc& doc);

    int Count() const { return count_; }
    int Position() const { return position_; }
    // False once a snapshot could not be written or read: the slots no longer follow the drawing, so
    // Undo and Redo stay off until the next document starts the history again.
    bool IsWorking() const { return working_; }
    // The status bar's text: why Undo and Redo are off and what brings them back; while they work, what
    // the start kept aside and how many older copies it removed, until the first change; else empty.
    std::string StatusText() const;
    // The link, or what could not be set aside, that kept the history from starting, when one did.
    const std::optional<std::filesystem::path>& UsersSlot() const { return usersSlot_; }
    // The copies the start kept of what lay in the slots' places, until the first change.
    const std::vector<std::filesystem::path>& SetAside() const { return setAside_; }
    // How many copies of earlier starts the start removed, until the first change.
    std::size_t RemovedCopies() const { return removedCopies_; }

  private:
    bool Step(CCutrixDoc& doc, int newPosition);
    // Written only when they differ from those last kept: most changes leave the layers as they were,
    // and then cost their bytes in memory alone. False when the write failed.
    bool KeepLayers(const CCutrixDoc& doc);

    int count_ = 0;
    int position_ = 0;
    bool undone_ = false;
    bool working_ = true;
    std::optional<std::filesystem::path> usersSlot_;
    std::vector<std::filesystem::path> setAside_;
    std::size_t removedCopies_ = 0;
    std::vector<std::uint8_t> keptLayers_;
};

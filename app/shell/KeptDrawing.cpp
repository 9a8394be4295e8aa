// The kept drawing's files: the note of changes not saved, the drawing written whole, and the start that
// finds either.
#include "KeptDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CadMgr.h"
#include "CutrixDoc.h"
#include "MappedFile.h"
#include "OwnFilesKeeper.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"
#include "UndoStore.h"

namespace {

// A path and its line end; anything larger is no note of the program's.
constexpr std::uintmax_t kMostNoteBytes = 64 * 1024;

// The document the note names: empty for a drawing never saved, or for a note whose line cannot be read
// (the changes are there all the same). Nothing when there is no note of the program's.
std::optional<std::filesystem::path> ReadNote() {
    const std::filesystem::path note = KeptDrawing::NoteFile();
    if (!platform::IsOwnFile(note)) {
        return std::nullopt;
    }
    const platform::LimitedRead read = platform::ReadWholeFileWithin(note, kMostNoteBytes);
    const std::string text(read.bytes.begin(), read.bytes.end());
    if (read.status != platform::ReadStatus::kRead || text.empty() || text.back() != '\n' ||
        text.find('\n') != text.size() - 1) {
        return std::filesystem::path();
    }
    return std::filesystem::path(text.substr(0, text.size() - 1));
}

// Written once as the drawing turns modified, and made to wait for the disk: a power cut is one of the
// ends it is there for.
void NoteUnsaved(const std::filesystem::path& document) {
    const std::string line = document.string();
    // A name across lines could not be read back: the changes are noted without it.
    const bool storable = line.find_first_of("\r\n") == std::string::npos;
    if (platform::MayWriteOver(KeptDrawing::NoteFile())) {
        platform::WriteFileAtomically(KeptDrawing::NoteFile(), (storable ? line : std::string()) + '\n');
    }
}

bool WriteWhole(const CCutrixDoc& doc) {
    const std::filesystem::path file = KeptDrawing::File();
    return platform::MayWriteOver(file) && doc.WriteDocumentTo(file);
}

// The layers and drawing settings kept beside the snapshots; a missing, foreign or damaged file leaves
// those of this start, the nearest there are.
void TakeKeptLayers(CCutrixDoc& doc) {
    const std::filesystem::path layers = CUndoStore::LayersPath();
    if (!platform::IsOwnFile(layers)) {
        return;
    }
    if (const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(layers)) {
        doc.LoadDocument(mapped->Bytes());
    }
}

// The newest snapshot of a run that ended unseen, written whole with the layers and drawing settings of
// its last change. Both come into the document's drawing for the write, and the settings, layers and
// page of this start return after it.
bool KeepNewestSnapshot(CCutrixDoc& doc) {
    const std::filesystem::path newest = CUndoStore::SlotPath(0);
    if (!platform::IsOwnFile(newest)) {
        return false;
    }
    const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(newest);
    CCadMgr& manager = doc.Manager();
    const std::vector<std::uint8_t> thisStart = doc.StoreDocument();
    const double pageWidth = manager.pageWidth;
    const double pageHeight = manager.pageHeight;
    TakeKeptLayers(doc);
    const bool kept = mapped && doc.SerializeData(mapped->Bytes()) && WriteWhole(doc);
    // Stored a moment ago from this very state, it reads whole.
    doc.LoadDocument(thisStart);
    manager.pageWidth = pageWidth;
    manager.pageHeight = pageHeight;
    return kept;
}

}  // namespace

std::filesystem::path KeptDrawing::File() {
    return platform::ProgramFile(program_folder::kKeptDrawingFile);
}

std::filesystem::path KeptDrawing::NoteFile() {
    return platform::ProgramFile(program_folder::kUnsavedDrawingNote);
}

void KeptDrawing::FollowUnsavedChanges(CCutrixDoc& doc) {
    doc.WhenModifiedChanges([&doc](bool modified) {
        if (modified) {
            NoteUnsaved(doc.GetPathName());
        } else {
            ForgetUnsaved();
        }
    });
}

void KeptDrawing::ForgetUnsaved() {
    platform::RemoveOwnFile(NoteFile());
}

bool KeptDrawing::Keep(const CCutrixDoc& doc) {
    return doc.IsModified() && WriteWhole(doc);
}

std::optional<KeptDrawing::Offer> KeptDrawing::FindAtStart(CCutrixDoc& doc) {
    const std::optional<std::filesystem::path> noted = ReadNote();
    if (platform::IsOwnFile(File())) {
        return Offer{noted.value_or(std::filesystem::path())};
    }
    if (!noted) {
        return std::nullopt;
    }
    if (!KeepNewestSnapshot(doc)) {
        ForgetUnsaved();
        return std::nullopt;
    }
    return Offer{*noted};
}

bool KeptDrawing::Open(CCutrixDoc& doc, UndoHistory& history, const Offer& offer,
                       platform::MessageSink& messages) {
    if (doc.OpenDocument(File(), messages) != CCutrixDoc::LoadResult::kOpened) {
        return false;
    }
    doc.SetPathName(offer.document);
    doc.SetModifiedFlag();
    history.Start(doc);
    platform::RemoveOwnFile(File());
    return true;
}

void KeptDrawing::LetGo() {
    platform::RemoveOwnFile(File());
    ForgetUnsaved();
}

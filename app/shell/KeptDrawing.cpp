// The kept drawing's files: the note of changes not saved, the drawing written whole, and the start that
// finds what ended runs kept.
#include "KeptDrawing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CadMgr.h"
#include "CutrixDoc.h"
#include "DamagedFiles.h"
#include "MappedFile.h"
#include "OwnFilesKeeper.h"
#include "SafeFiles.h"
#include "UndoStore.h"

namespace {

// A path and its line end; anything larger is no note of the program's.
constexpr std::uintmax_t kMostNoteBytes = 64 * 1024;

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return !file.empty() && std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

std::time_t WrittenAt(const std::filesystem::path& file) {
    struct stat info {};
    return !file.empty() && ::lstat(file.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// The note as the program wrote it: one line naming the document (empty for a drawing never saved).
// Nothing when it is not the program's, or not such a line.
std::optional<std::filesystem::path> ReadNote(const std::filesystem::path& note) {
    if (!platform::IsOwnFile(note)) {
        return std::nullopt;
    }
    const platform::LimitedRead read = platform::ReadWholeFileWithin(note, kMostNoteBytes);
    const std::string text(read.bytes.begin(), read.bytes.end());
    if (read.status != platform::ReadStatus::kRead || text.empty() || text.back() != '\n' ||
        text.find('\n') != text.size() - 1) {
        return std::nullopt;
    }
    return std::filesystem::path(text.substr(0, text.size() - 1));
}

// A name across lines could not be read back: the changes are noted without it.
std::string NoteText(const std::filesystem::path& document) {
    const std::string line = document.string();
    return (line.find_first_of("\r\n") == std::string::npos ? line : std::string()) + '\n';
}

// Written once as the drawing turns modified, and made to wait for the disk: a power cut is one of the
// ends it is there for.
void NoteUnsaved(const std::filesystem::path& document) {
    if (platform::MayWriteOver(KeptDrawing::NoteFile())) {
        platform::WriteFileAtomically(KeptDrawing::NoteFile(), NoteText(document));
    }
}

bool WriteWhole(const CCutrixDoc& doc, const std::filesystem::path& file) {
    return platform::MayWriteOver(file) && doc.WriteDocumentTo(file);
}

// A file of an ended run that could not be read: its bytes kept aside under a name of their own and
// noted, to be told at the start, and its name cleared. False when they could not be kept: the file
// then stays as it is.
bool SetAsideDamaged(const std::filesystem::path& file) {
    return KeepAsideBeforeRewrite(file) && platform::RemoveFile(file);
}

// Whether the document file reads whole.
bool ReadsWhole(const std::filesystem::path& file) {
    const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(file);
    CCadMgr scratch;
    return mapped && CCutrixDoc(scratch).LoadDocument(mapped->Bytes()) == CCutrixDoc::LoadResult::kOpened;
}

bool SnapshotReads(const std::filesystem::path& slot) {
    CCadMgr scratch;
    CCutrixDoc doc(scratch);
    return CUndoStore::LoadSnapshot(doc, slot);
}

// The snapshot that holds the drawing the ended run showed: that of its place in the history; when the
// place or its slot cannot be read, the newest that can.
std::optional<std::filesystem::path> SnapshotOf(const RunFiles& run) {
    std::optional<int> place = run.IsBefore() ? 0 : CUndoStore::ReadPlace(run.Place());
    if (!place && Exists(run.Place())) {
        SetAsideDamaged(run.Place());
    }
    if (place && SnapshotReads(run.Slot(*place))) {
        return run.Slot(*place);
    }
    for (int index = 0; index <= CUndoStore::kLastSlot; ++index) {
        if (SnapshotReads(run.Slot(index))) {
            return run.Slot(index);
        }
    }
    return std::nullopt;
}

// Every file of the run the program wrote goes; its lock last.
void RemoveRunFiles(const RunFiles& run) {
    for (const std::filesystem::path& file : run.All()) {
        platform::RemoveOwnFile(file);
    }
}

// What an ended run kept, offered; nothing when it kept nothing, or nothing that reads (then told).
std::optional<KeptDrawing::Offer> OfferOf(const RunFiles& run, std::shared_ptr<RunLock> lock) {
    const bool noted = Exists(run.Note());
    const bool keptWhole = Exists(run.Kept());
    if (!noted && !keptWhole) {
        RemoveRunFiles(run);  // ended with nothing unsaved, or killed before its first change
        return std::nullopt;
    }
    KeptDrawing::Offer offer;
    offer.run = run;
    offer.lock = std::move(lock);
    if (noted) {
        if (const std::optional<std::filesystem::path> document = ReadNote(run.Note())) {
            offer.document = *document;
        } else {
            // The changes are there all the same, of a document nobody can name any more.
            SetAsideDamaged(run.Note());
        }
    }
    const auto offerWhole = [&offer, &run] {
        offer.drawing = run.Kept();
        offer.whole = true;
        offer.when = WrittenAt(run.Kept());
        return offer;
    };
    const bool readsWhole = keptWhole && ReadsWhole(run.Kept());
    if (readsWhole && platform::IsOwnFile(run.Kept())) {
        return offerWhole();
    }
    // Not as the program wrote it: the snapshots hold the drawing as surely.
    const std::optional<std::filesystem::path> snapshot = SnapshotOf(run);
    if (readsWhole && !snapshot) {
        // Whole, though the record does not know it (a damaged record): told, and written again through
        // the writer, so that it is known as the program's and goes once opened or let go.
        const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(run.Kept());
        if (bytes && KeepAsideBeforeRewrite(run.Kept())) {
            platform::WriteFileAtomically(run.Kept(), *bytes, platform::Durability::kWhileRunning);
        }
        return offerWhole();
    }
    if (keptWhole) {
        SetAsideDamaged(run.Kept());
    }
    if (snapshot) {
        if (!Exists(run.Note())) {
            // Kept for the next start should this offer go unanswered.
            platform::WriteFileAtomically(run.Note(), NoteText(offer.document));
        }
        offer.drawing = *snapshot;
        offer.when = std::max(WrittenAt(*snapshot), WrittenAt(run.Place()));
        return offer;
    }
    // Nothing holds the drawing any more: the note and the newest snapshot are kept aside and told.
    for (const std::filesystem::path& file : {run.Note(), run.Slot(0)}) {
        if (Exists(file)) {
            SetAsideDamaged(file);
        }
    }
    RemoveRunFiles(run);
    return std::nullopt;
}

// The layers and drawing settings kept beside the snapshots; a missing or damaged file leaves those of
// this start, the nearest there are.
void TakeKeptLayers(CCutrixDoc& doc, const RunFiles& run) {
    if (const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(run.Layers())) {
        doc.LoadDocument(mapped->Bytes());
    }
}

// The snapshot with the layers and drawing settings of the run's last change, written whole into the
// ended run's file of a drawing kept whole, so that it opens as any document does. Built on a copy of
// this start's document, whose settings stand where the run's cannot be read.
bool WriteSnapshotWhole(const CCutrixDoc& doc, const KeptDrawing::Offer& offer) {
    CCadMgr scratch;
    CCutrixDoc whole(scratch);
    whole.LoadDocument(doc.StoreDocument());
    TakeKeptLayers(whole, offer.run);
    return CUndoStore::LoadSnapshot(whole, offer.drawing) && WriteWhole(whole, offer.run.Kept());
}

}  // namespace

std::filesystem::path KeptDrawing::File() {
    return ThisRun().Kept();
}

std::filesystem::path KeptDrawing::NoteFile() {
    return ThisRun().Note();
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
    return doc.IsModified() && WriteWhole(doc, File());
}

std::vector<KeptDrawing::Offer> KeptDrawing::FindAtStart() {
    HoldThisRun();
    std::vector<Offer> offers;
    for (const RunFiles& run : OtherRuns()) {
        // Taken, the lock says the run has ended; held, that it lives, or that another start offers it.
        std::shared_ptr<RunLock> lock = RunLock::Take(run, true);
        if (!lock) {
            continue;
        }
        if (std::optional<Offer> offer = OfferOf(run, std::move(lock))) {
            offers.push_back(std::move(*offer));
        }
    }
    return offers;
}

bool KeptDrawing::Open(CCutrixDoc& doc, UndoHistory& history, const Offer& offer,
                       platform::MessageSink& messages) {
    if (!offer.whole && !WriteSnapshotWhole(doc, offer)) {
        return false;
    }
    if (doc.OpenDocument(offer.run.Kept(), messages) != CCutrixDoc::LoadResult::kOpened) {
        return false;
    }
    doc.SetPathName(offer.document);
    doc.SetModifiedFlag();
    history.Start(doc);
    RemoveRunFiles(offer.run);
    return true;
}

void KeptDrawing::LetGo(const Offer& offer) {
    RemoveRunFiles(offer.run);
}

// The drawing kept for the next start when the program ends with changes nobody could be asked to save:
// ended by a signal (a logout, a shutdown), it writes the drawing whole among its run's files; ended
// where it could not see it (killed, crashed, the power gone), its undo snapshots hold the drawing, the
// place in them the one on the screen, and the file beside them its layers and settings. A later start
// offers it back, to open or let go. Nothing of the user's files is written over: all of it stays in the
// program folder until the user saves.
//
// Each run keeps its own (RunFiles.h): a start offers only what runs that have ended kept, never touches
// a run that still lives, and leaves the snapshots of a run whose drawing is offered as they are until
// the drawing is opened or let go. A note or a kept drawing that cannot be read is told, its bytes kept
// aside as a damaged file's, and the drawing offered from what still holds it.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "MessageSink.h"
#include "RunFiles.h"

class CCutrixDoc;
class UndoHistory;

class KeptDrawing {
  public:
    // The drawing kept whole, a document file of the program's own, of this run.
    static std::filesystem::path File();
    // While this run's drawing has changes not saved, this note names the document they belong to (empty
    // for a drawing never saved): a start that finds it knows that the run ended unseen.
    static std::filesystem::path NoteFile();

    // From now on the note follows the document: written as it turns modified, gone as it turns
    // unmodified (saved, opened, started anew).
    static void FollowUnsavedChanges(CCutrixDoc& doc);
    // The user answered the close's question: whatever became of the changes, they were seen to.
    static void ForgetUnsaved();

    // At an end nobody can be asked about: a modified drawing written whole into File(). False when
    // nothing was written: nothing changed, a worker holds the drawing, the place holds a file of the
    // user's, or the write failed; the note and the undo snapshots then still tell the next start.
    static bool Keep(const CCutrixDoc& doc);

    // What a start has to offer: the drawing an ended run kept, and the document it was a drawing of.
    struct Offer {
        RunFiles run = RunFiles::Before();
        std::filesystem::path document;
        // The file that holds the drawing: the drawing kept whole, or the snapshot of the place in the
        // history where the run stood.
        std::filesystem::path drawing;
        bool whole = false;
        // When it was kept: the last write of that file or of the place.
        std::time_t when = 0;
        // The ended run's lock, held while the offer is due, so that no other start offers it too.
        std::shared_ptr<RunLock> lock;
    };
    // Marks this run as living, then looks at every run that has ended: what one kept is offered, from
    // the drawing it kept whole when that reads, else from the snapshot of its place; one that kept
    // nothing has its files removed. A note, a drawing kept whole or a place that cannot be read has its
    // bytes kept aside and noted as a damaged file's (told at the start), and a note of the changes
    // takes its place. Each drawing is read once to be sure of it.
    static std::vector<Offer> FindAtStart();
    // Opens the kept drawing into the document as the drawing of the document it was, modified, starts
    // the history with it, and only then lets the ended run's files go: from here on the drawing is kept
    // as any drawing of this run is. False, keeping them for the next start, when it could not be opened
    // (the message of the open has said why).
    static bool Open(CCutrixDoc& doc, UndoHistory& history, const Offer& offer,
                     platform::MessageSink& messages);
    // The user let it go: every file of the ended run goes.
    static void LetGo(const Offer& offer);
};

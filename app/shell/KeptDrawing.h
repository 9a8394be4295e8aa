// The drawing kept for the next start when the program ends with changes nobody could be asked to save:
// ended by a signal (a logout, a shutdown), it writes the drawing whole into its program folder; ended
// where it could not see it (killed, crashed, the power gone), its newest undo snapshot holds the
// drawing as it was at the last change, and the file beside the snapshots its layers and settings. The
// next start offers it back, to open or let go. Nothing of the user's files is written over: all of it
// stays in the program folder until the user saves.
#pragma once

#include <filesystem>
#include <optional>

#include "MessageSink.h"

class CCutrixDoc;
class UndoHistory;

class KeptDrawing {
  public:
    // The drawing kept whole, a document file of the program's own.
    static std::filesystem::path File();
    // While a run's drawing has changes not saved, this note names the document they belong to (empty
    // for a drawing never saved): a start that finds it knows that the run before ended unseen.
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

    // What a start has to offer: the drawing kept whole, and the document it was a drawing of.
    struct Offer {
        std::filesystem::path document;
    };
    // Looked for before the undo history starts, which clears the snapshots. After an unseen end the
    // newest snapshot is written whole into File() first, with the layers and drawing settings kept
    // beside the snapshots (those of this start when none were kept), through the document's drawing,
    // which must be empty and is left so, with this start's layers and settings.
    static std::optional<Offer> FindAtStart(CCutrixDoc& doc);
    // Opens the kept drawing into the document as the drawing of the document it was, modified, starts
    // the history with it, and only then lets File() go: from here on the drawing is kept as any
    // drawing is. False, keeping File() for the next start, when it could not be opened (the message
    // of the open has said why).
    static bool Open(CCutrixDoc& doc, UndoHistory& history, const Offer& offer,
                     platform::MessageSink& messages);
    // The user let it go.
    static void LetGo();
};

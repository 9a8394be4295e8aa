// CCutrixDoc: the program's one document. The drawing itself lives in the drawing manager; the document
// frames it with a path, a title and a modified flag, writes and reads the document file (".lcx") and the
// undo form of the drawing, and asks whether to save a modified drawing before it is given up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Archive.h"
#include "MessageSink.h"

class CCadMgr;
class HandOverFrame;

// Where the user wants a document saved; the window side asks through a save-file dialog.
class SavePathChooser {
  public:
    virtual ~SavePathChooser() = default;
    // Nothing when the user cancels.
    virtual std::optional<std::filesystem::path> ChooseSavePath() = 0;
};

class CCutrixDoc {
  public:
    static constexpr std::uint32_t kMagic = 0xFF0600AB;

    // How an open or a load ended. Anything but kOpened leaves the drawing, its settings, the path and
    // the title as they were.
    enum class LoadResult {
        kOpened,
        kCannotRead,       // the file is missing or cannot be read
        kWrongVersion,     // a version string of this program's family, but not the one it reads
        kNotADocument,     // no version string of this program's family, or the file ends before it
        kSettingsRefused,  // the drawing settings are out of range or cut short
        kDrawingRefused,   // the layers or elements are damaged or cut short
        kDrawingLent,      // a worker holds the drawing: nothing is read until it gives it back
    };

    explicit CCutrixDoc(CCadMgr& manager);

    // The document file: magic, version string, drawing settings, layers and elements.
    std::vector<std::uint8_t> StoreDocument() const;
    void StoreDocument(platform::Archive& ar) const;
    // Takes the whole file or nothing: every part is read once, into objects of its own, and only a
    // file that reads whole replaces the drawing and its settings.
    LoadResult LoadDocument(std::span<const std::uint8_t> bytes);
    // The document file without the elements: what the document holds beside what an undo snapshot
    // holds (the drawing settings, the layer tables and the layers). Loaded, it brings them and an empty
    // drawing.
    std::vector<std::uint8_t> StoreSettingsAndLayers() const;

    // Open: a refused file shows the version message (a file that cannot be read at all, a message of
    // its own) and changes nothing else; an opened one becomes the document's path and title, starts
    // unmodified and brings the page it was drawn on. The origin corner stays the machine's (its
    // mirrors in the general settings): a drawing made for the origin at another corner moves as a
    // whole so that it reads the same X and Y from the machine's origin (MoveOriginKeepingPlace, the
    // rule System Setting's mirrors follow too). The user is told, in one message, of a page that
    // differs from the page before and of an origin corner that differs from the machine's
    // (OriginChangeText). While a worker holds the drawing nothing is read: the user is told and the
    // drawing stays the worker's.
    LoadResult OpenDocument(const std::filesystem::path& file, platform::MessageSink& messages);
    // Save and Save As: written through a temporary file, so a failed write leaves any old file whole.
    // On success the file becomes the document's path and title and the document is unmodified.
    bool SaveDocument(const std::filesystem::path& file);
    // Writes the document without making the file its own (the save question's save). A drawing that
    // holds a non-finite coordinate is never written: it could not be opened again; nor is one that a
    // worker holds, which it may be changing.
    bool WriteDocumentTo(const std::filesystem::path& file) const;
    // Why a write failed, as the user is told: the drawing held by a worker, its non-finite coordinate,
    // else the failed write.
    std::string WriteFailureText() const;

    // The undo form: the elements with the page and the origin corner they lie on, stored into the
    // archive or loaded from the bytes. Loading replaces the elements and the page only when the whole
    // form reads; layer parameters and the other drawing settings stay as they are, and so does the
    // origin corner, the machine's: elements placed for another corner keep their place from it.
    void SerializeData(platform::Archive& ar) const;
    bool SerializeData(std::span<const std::uint8_t> bytes);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);
    // Told each time the document turns modified or unmodified (a change, a save, an open, a new
    // document), with what it now is; null for nobody.
    void WhenModifiedChanges(std::function<void(bool modified)> listener) {
        modifiedChanged_ = std::move(listener);
    }
    const std::filesystem::path& GetPathName() const { return path_; }
    // The document's file becomes this one, its title the file's name; an empty path makes it unnamed.
    void SetPathName(const std::filesystem::path& file);
    // The file name of the path; empty for a new document.
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // A new, unnamed and unmodified document (the drawing is the caller's to clear).
    void ResetToNew();
    // A new document while the program runs: the drawing is emptied and takes what the hand-over folder
    // holds. During start-up, before the main window exists (no frame), the document only starts unnamed.
    void OnNewDocument(const std::filesystem::path& handOverFolder, HandOverFrame* frame,
                       platform::MessageSink& messages);

    CCadMgr& Manager() const { return manager_; }

  private:
    CCadMgr& manager_;
    std::filesystem::path path_;
    std::string title_;
    bool modified_ = false;
    std::function<void(bool)> modifiedChanged_;
};

// "Early version,is not compatible with the software!" (Chinese for LanguageIndex 0).
std::string VersionMessageText();
// "File be modified,save or not?" (Chinese for LanguageIndex 0).
std::string SaveQuestionText();
// Shown when the document file could not be read at all.
std::string OpenFailedText();
// "The file is damaged or not a Cutrix document.": for every refusal but a real older version.
std::string DamagedDocumentText();
// Shown when the document could not be written.
std::string SaveFailedText();
// Shown when the drawing is asked for while a worker holds it.
std::string DrawingLentText();
// Shown when an opened document was drawn on a page other than the one shown before: it opens on its
// own page, every element at the place from the machine origin where it was drawn.
std::string OtherPageText(double widthBefore, double heightBefore, double documentWidth,
                          double documentHeight);

// A corner of the page as the messages name it: "Top left" for 0, then clockwise; 3 for anything above.
std::string OriginCornerText(std::uint16_t corner);
// The message of a drawing placed for the origin at one corner and now measured from the machine's
// origin at another: it moved as a whole to read the same X and Y from the origin; both corners named.
std::string OtherOriginText(std::uint16_t placedFor, std::uint16_t machineCorner);
// What the user is told once the drawing, placed for the origin at `placedFor`, has taken the machine's
// corner (a document drawn for another corner opened, the mirrors turned in System Setting): the
// message of both corners; nothing when the corner stayed or the drawing is empty, so nothing moved.
std::string OriginChangeText(const CCadMgr& manager, std::uint16_t placedFor);

// The save question before a modified drawing is given up (closing the frame, a hand-over replacing the
// drawing). True when the drawing may go: it was not modified, the user said No, or said Yes and the
// document was written to the chosen file. Cancel, cancelling the file dialog and a failed write keep
// it. The document's path and modified flag do not change.
bool CanCloseFrame(CCutrixDoc& doc, platform::MessageSink& messages, SavePathChooser& chooser);

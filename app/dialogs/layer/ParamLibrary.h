// The parameter library "Param.lib" in the program folder: named sets of layer parameters kept as text
// (UTF-8, with the byte order mark when it holds more than ASCII, or the Chinese code page a library came
// in, marked only where its names alone would read as other text; CR LF; numbers in C notation whatever
// the locale), saved from the layer being edited and
// loaded into a layer of the same kind. The file is read once into the item store when the library
// opens, and every save or delete writes the whole store back. A Param.lib that is a link is the shop's
// shared library: read and saved where the link leads, the link staying (ParamLibraryFile.cpp), under a
// lock beside it against the other machines' saves (ParamLibraryLock.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ParamLibraryLock.h"
#include "ParamSetKeys.h"

class CCadLayer;
class CLoaderHolder;

// Param.lib in the program folder.
std::filesystem::path GetParamLibPath();

class ParamLibrary {
  public:
    enum class Opened {
        Empty,     // no file yet: the first save creates it
        Loaded,    // the file's sets are listed
        CutShort,  // the file stops inside its last set (CutSet): every set before it is listed, the cut
                   // set is left out, and the file's bytes are kept beside it (KeptAside); the next save
                   // writes the library without the cut set
        Damaged,   // what the store would not read whole (LibraryShape::Damaged): kept aside (KeptAside), the
                   // library empty; behind a link the shared library stays as it is and is not written
        NotOneEncoding,  // text of two encodings, or bytes that are text in neither: kept aside likewise
        NotALibrary,     // text that holds no parameter set (no set at all, or sections of another
                         // program's keys): kept aside likewise
        Unreadable       // the file could not be read; it is kept, so nothing may be written over it
    };
    // What the file was read in, and is written back in: UTF-8, or the Chinese code page of libraries
    // written by earlier programs.
    enum class Encoding { Utf8, Gbk };
    // The words the program folder's record keeps for the encodings ("UTF-8", "GBK"), and back.
    static std::string_view EncodingWord(Encoding encoding);
    static std::optional<Encoding> EncodingOfWord(std::string_view word);

    // What the program folder's record knows of the library: after each write, the file's fingerprint
    // with the encoding it was written in; at an opening, that encoding while the file still holds
    // exactly those bytes. A library the program wrote is so read in the encoding it wrote whatever its
    // names look like, with no mark in the file that a text tool would take for no text.
    struct WrittenEncodingRecord {
        std::function<void(const std::filesystem::path& file, Encoding encoding)> noteWritten;
        std::function<std::optional<Encoding>(const std::filesystem::path& file)> lastWritten;
    };
    // The record of the program folder.
    static WrittenEncodingRecord ProgramFolderRecord();

    // A library's text in UTF-8, and the encoding it is in.
    struct Text {
        std::string utf8;
        Encoding encoding;
    };
    // The file's bytes as text, in one encoding only, and only when all of them are text in it:
    // - the encoding the program last wrote them in, when the record knows it;
    // - UTF-8 after a UTF-8 byte order mark;
    // - GBK with one byte 0xFF after the last line (the mark earlier versions wrote, which is no text in
    //   GBK; an editor may have added a line end after it);
    // - otherwise by content (Utf8Reading.h): UTF-8 when the file is valid UTF-8 and not GBK, or reads as
    //   UTF-8 text; GBK when it is GBK and does not. A file that is text in neither, or whose lines are
    //   UTF-8 text beside lines that are GBK (no UTF-8, or UTF-8 that reads as no text), is mixed: nothing.
    // Line ends come back as CR LF, whether the file had LF, CR LF or CR alone, each line by its own end
    // wherever it stands.
    static std::optional<Text> ReadText(std::string_view bytes, std::optional<Encoding> lastWritten);
    enum class Written {
        Done,
        RefusedName,    // a name the file cannot carry back
        TooLarge,       // the file would grow past what the next opening reads
        Locked,         // unreadable at opening, or a shared library set aside: kept as it is
        SharedChanged,  // another machine saved into the shared library since it was read: nothing was
                        // written, and the library holds the shared library as it is now
        SharedBusy,     // another machine held the shared library's lock for longer than the save waits
                        // (SharedLockHolder names it): nothing was written, and the library holds the
                        // shared library as it is now
        WaitStopped,    // the operator stopped the wait for another machine's lock: nothing was written,
                        // and the library holds the shared library as it is now
        Failed          // the file (or the shared library) could not be written; the store keeps the change
    };
    enum class Kind { Vector = 0, Bitmap = 1 };

    ParamLibrary(CLoaderHolder& store, std::filesystem::path file,
                 WrittenEncodingRecord record = ProgramFolderRecord());

    // Empties the store and reads the file into it, in the one encoding ReadText finds. A save that was
    // interrupted between its two renames is finished first (FinishInterruptedSave), and a file of the
    // user's under the name of that save's copy is first given a name of its own (UsersSavingKept).
    Opened Open();
    Encoding FileEncoding() const { return encoding_; }
    bool Writable() const { return writable_; }
    // Where a damaged or cut library's bytes were kept by the last Open; empty when none was.
    const std::filesystem::path& KeptAside() const { return keptAside_; }
    // The set the last Open found cut short and left out (CutShort); empty when there was none.
    const std::string& CutSet() const { return cutSet_; }
    // Where the last Open kept a "Param.lib.saving" that the program folder's record did not know as the
    // copy of an interrupted save of the program's: the user's, kept as it was; empty when there was none.
    const std::filesystem::path& UsersSavingKept() const { return usersSavingKept_; }
    // Where the last save or delete kept the file's bytes as they stood before it, when the file held
    // lines the store does not keep (comments, blanks, text after a header's "]") that the write dropped
    // or rewrote; empty when that write kept none. It happens once: the file then holds the store's form.
    const std::filesystem::path& KeptBeforeWrite() const { return keptBeforeWrite_; }

    // A save writes the whole library as "Param.lib.saving" and then renames it over the file (or writes
    // it over the shared library the file links to). Left behind by a kill between the two, it is the
    // newest library when it is whole and takes the file's place; otherwise it is removed and the file
    // stays as the last whole library. Only the copy the record of the program folder knows as the
    // program's is so taken: a file of that name the program did not write is left as it is.
    static void FinishInterruptedSave(const std::filesystem::path& file);
    // The shared library the file is a link to, as the link leads; nothing when the file is no link.
    std::optional<std::filesystem::path> SharedLibrary() const;
    // How long a save waits for another machine's save into the shared library to end, on its own thread,
    // when no waiter is set.
    static constexpr std::chrono::milliseconds kSharedLockWait{10000};
    void SetSharedLockWait(std::chrono::milliseconds wait) { sharedLockWait_ = wait; }
    // How a save waits for the shared library's lock that another save holds: it waits on `lock` (its
    // WaitFor) and tells whether the operator stopped the wait. A window sets one that waits behind a box,
    // so that no save holds it.
    using SharedLockWaiter = std::function<bool(SharedLibraryLock& lock)>;
    void SetSharedLockWaiter(SharedLockWaiter waiter) { sharedLockWaiter_ = std::move(waiter); }
    // Whose save held the shared library's lock when the last save gave up waiting (SharedBusy,
    // WaitStopped).
    const LockHolder& SharedLockHolder() const { return sharedLockHolder_; }
    std::vector<std::string> Names() const;
    // The listed name that equals `name` ignoring letter case, if any: a save under such a name replaces
    // that set under its own spelling.
    std::optional<std::string> ListedSpelling(const std::string& name) const;

    // Stores the edit copy of the layer as a set and writes the file, in the encoding it was read in: a
    // name that encoding cannot carry is refused, a note keeps the characters it can carry.
    Written Save(const std::string& name, const std::string& note, const CCadLayer& layer);
    Written Delete(const std::string& name);

    // The kind a set was saved from: "Bmp" in any letter case is a bitmap set, anything else a vector set.
    Kind KindOf(const std::string& name) const;
    // What loading a set did. The layer is unchanged unless the set was loaded.
    struct Loading {
        enum class Outcome {
            Loaded,
            OtherKind,  // the set was saved from the other kind of layer
            KeyRefused  // a value the program cannot read, or a speed or power the set lacks (refused)
        };
        Outcome outcome = Outcome::Loaded;
        param_set_keys::RefusedKey refused;
        explicit operator bool() const { return outcome == Outcome::Loaded; }
    };
    // Reads the set into the edit copy of a layer of its kind, keys and values read as a person reads
    // them (ParamSetKeys.h). Every value passes the entry rule of its field, so that a damaged file
    // cannot bring a speed of 0 or a power of 250 % into a job, and a set with a value that cannot be
    // read is refused whole, never loaded with 0, Cut or No in its place.
    Loading Load(const std::string& name, CCadLayer& layer) const;

    // The text of a key of a set, "" when missing.
    std::string Value(const std::string& name, const std::string& key) const;
    // The text of a key of a set as the file gave it, an empty value too; nothing when the set lacks it.
    std::optional<std::string> HeldValue(const std::string& name, const std::string& key) const;

    // Names carried back whole by the file: not empty, no square brackets, no line break, valid UTF-8
    // (the library's encoding), and a header line short enough for the reader.
    static bool AcceptableName(const std::string& name);
    // A note as the file can carry it: no line breaks and no square brackets, only its ASCII when it is
    // not valid UTF-8, shortened (at a whole character) to what one line of the file holds.
    static std::string CleanNote(const std::string& note);

  private:
    Opened SetAside(Opened reason, std::string_view bytes);
    // Keeps the bytes of a library cut short beside it, before a save writes it without its cut set.
    Opened KeepCutLibrary(std::string cutSet, std::string_view bytes);
    // Gives a "Param.lib.saving" of the user's a name of its own beside it, so that no save writes over it.
    void KeepUsersSavingFile();
    Written WriteFile();
    // Takes the shared library's lock, waiting through the waiter when another save holds it; what the
    // save comes to when it is not taken.
    std::optional<Written> TakeSharedLock(std::optional<SharedLibraryLock>& lock,
                                          const std::filesystem::path& shared);
    static void ClearTemporariesOfStoppedSaves(const std::filesystem::path& shared);
    // Whether the shared library the file links to holds other bytes than this library last read or wrote.
    bool SharedChangedSinceSeen() const;
    std::optional<std::string> SavedBytes(const std::filesystem::path& saving) const;
    // The file's bytes when they are a whole library; nothing otherwise.
    static std::optional<std::string> ReadWholeText(const std::filesystem::path& file);

    CLoaderHolder& store_;
    std::filesystem::path file_;
    WrittenEncodingRecord record_;
    bool writable_ = true;
    std::filesystem::path keptAside_;
    std::string cutSet_;
    std::filesystem::path usersSavingKept_;
    std::filesystem::path keptBeforeWrite_;
    // The file's bytes as read, while they hold lines the store does not keep: kept before the first
    // write that would drop them.
    std::optional<std::string> bytesToKeep_;
    // The shared library's bytes as this library last read or wrote them; nothing when it was missing.
    std::optional<std::string> sharedSeen_;
    // The keys whose value the file left empty, by set, as read: the store holds such a value as it
    // holds a missing key, and a save of the set writes every key it reads with a value.
    std::set<std::pair<std::string, std::string>> emptiedValues_;
    std::chrono::milliseconds sharedLockWait_ = kSharedLockWait;
    SharedLockWaiter sharedLockWaiter_;
    LockHolder sharedLockHolder_;
    Encoding encoding_ = Encoding::Utf8;
};

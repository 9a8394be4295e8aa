// The controller document page's operations: the list of the documents stored in the controller, and
// delete, delete all, start, work time, store a job file and copy a document back. Headless: its window
// shows `rows` and `selectedRow` after each operation and answers the questions through DlgFileMgrUi.
//
// Every operation opens the controller for itself and closes it before its last message; those that
// change or start something first make sure the machine is idle. A row stands for the document whose
// number is the row index plus 1; the list shows the store as it was at the last Read.
//
// The page never waits on the controller itself: every request goes from a box's worker (the step box
// of ControllerStepDlg.h and the boxes of the transfers), each box saying what it waits for and having a
// stop button. A stop ends the operation before its next request and before anything on the machine
// changes, and the operator is told so; pressed after the request that changes the machine has gone, it
// is refused, and the operator is told what went.
#pragma once

#include "DlgFileMgrUi.h"

#include <cstdint>
#include <string>
#include <vector>

class CControllerStepDlg;

class CDlgFileMgr {
  public:
    // The name offered when a job file's own name cannot name a document.
    static constexpr const char* kDefaultDocName = "DEFAULT";

    struct DocumentRow {
        std::string number;  // "%d"
        std::string name;    // as the controller gives it
        std::string time;    // FormatDocTime of the stored work time
        bool operator==(const DocumentRow&) const = default;
    };

    explicit CDlgFileMgr(DlgFileMgrUi& ui) : ui_(ui) {}

    // Read: fills the list from the controller and selects its first row. A name that cannot be read
    // keeps the rows read before it (the old rows when it is the first); a time that cannot be read
    // shows as 0.
    void ReadList();
    // Delete: the selected document; its row goes, the others keep their texts until the next Read.
    void DeleteDoc();
    // Delete All: every stored document, without a question.
    void DeleteAll();
    // Process: starts the selected document on the machine, once its reach keeps the head within the
    // travel from where the head stands. The reach of a document whose bytes are those of a job the
    // program checked is known at once; any other is read back from the controller first, behind a
    // box that shows its progress and can be stopped. A document whose reach cannot be read back
    // starts only when the operator goes on after being told so. A stop in any of its boxes before the
    // start request goes ends it with the words that the document was not started.
    void ProcessDoc();
    // Cal time: the controller computes the selected document's work time, shown in its row at once.
    void CalcDocTime();
    // Download: stores a chosen job file under its name in capitals, or under a name asked for when its
    // own cannot name a document. A name the store already holds, in any case, is refused before
    // anything is sent; the page never replaces a stored document. Reads the list again afterwards.
    // A download whose end goes unanswered is told as the controller, asked afterwards, tells it (the
    // download box says so), and that is all that is told: the list is read again, silently, only when
    // the controller said that it holds the document.
    void DownloadFile();
    // Upload: copies the selected document into a chosen job file.
    void UploadFile();

    // Milliseconds as "H:MM:SS:mmm" (FormatWorkTime): 3723004 -> "1:02:03:004"; a negative count as 0.
    static std::string FormatDocTime(std::int32_t milliseconds);

    std::vector<DocumentRow> rows;
    int selectedRow = -1;  // -1: none

  private:
    // What an operation is, for what a stop in one of its boxes before anything changed is told: a read
    // changes nothing and says nothing, an upload says "Upload stop!", a start that the document was not
    // started, any other change that nothing on the machine was changed.
    enum class Road { kRead, kChange, kStart, kUpload };
    void TellStopped(Road road);
    // Runs a box of a change; false after telling the stop when the operator stopped it before its
    // change went.
    bool RunChange(CControllerStepDlg& box);
    // Tells, after a change whose success says nothing of itself, that the operator's stop came after
    // the machine had been told.
    void TellRefusedStop(const CControllerStepDlg& box);

    // Fills the list from the controller as Read does, without its connection check; what stopped the
    // reading is told only when `tellFailure`. A stopped reading leaves the list as it was.
    void FillList(bool tellFailure);
    // The selected row when it is a row of the list, else -1.
    int SelectedRow() const;
    // The connection check behind its box; false after its message, after a stop, or once the operator
    // declined another machine than the one used last (OtherMachine.h).
    bool ControllerAnswers(Road road);
    // Reads the machine status; false after saying why the operation cannot go on.
    bool MachineIsIdle(Road road);
    // The selected row once the controller answers and the machine is idle; -1 after the message that
    // says why not, or with nothing selected.
    int SelectedOnIdleMachine(Road road);
    // Has the controller compute the row's document's work time and reads it on the same connection.
    // False after the message that says it failed, or that it was stopped before it was asked.
    bool MeasureDocument(int row, std::int32_t& workTimeMs);
    // Starts the row's document behind its box (DocumentStartTask), which the operator may stop before
    // the start request goes, and while the machine is asked. A start whose answer was lost may still
    // have started it: the machine is then asked whether the last job it took is that document
    // (AskWhatTheMachineTook), running or run already, which says nothing more, unless the operator
    // pressed stop after the start request had gone: that stop is refused, and what the machine does is
    // told. False after the message that says it did not start, was stopped before the request went, or
    // that the machine runs another job or could not tell; a start that the machine stopped before its
    // end is told so.
    bool StartDocument(int row);
    // Whether the row's document, started now, keeps the head on the machine; false after the message
    // that says it would not, or that the operator stopped the box and the document was not started.
    bool DocumentFitsWhereTheHeadStands(int row);
    // The name the chosen file is stored under, asked for when the file's own is refused; empty when
    // the user cancelled.
    std::string DocumentNameFor(const std::string& path);
    // Looks through the stored names for `name` and whether the store has room for one more, behind
    // its box; false after the message that stops the download.
    bool StoreTakes(const std::string& name);
    void ShowPageMessage(const std::string& text);

    DlgFileMgrUi& ui_;
};

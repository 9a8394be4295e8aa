// The designer's small modal dialogs that run one long operation on a worker thread: each shows the
// worker's wait text with cycling dots (and, but for the wait dialog, a progress bar), polls the
// worker every 100 ms and ends itself, with OK when the worker succeeded, once it has stopped.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <QDialog>

#include "JobFileScan.h"
#include "LgpControllerJobs.h"
#include "LgpJobWriter.h"
#include "LgpWorker.h"

class QLabel;
class QTimer;
class CTextProgressCtrl;

namespace dotplate::ui {

class CLgpWorkerDlg : public QDialog {
    Q_OBJECT

  public:
    // The worker starts when the dialog is shown. The program's end (ProgramEnd.h) stops a box with a
    // Cancel as its Cancel does, and once it has begun no box starts: it ends at once, as stopped
    // (kLgpStopped) before its worker ran.
    int exec() override;
    int Result() const { return worker_.Result(); }

  protected:
    // The boxes whose worker waits on the controller's check of a job it sent have a Cancel button
    // (`withCancel`), which asks the worker to stop, as Escape and the close box do.
    CLgpWorkerDlg(QWidget* parent, bool withProgress, bool withCancel = false);
    virtual LgpWorker::Body Work() = 0;
    // What the box says from its first paint until its worker says more: a box that knows what it waits
    // for never shows its dots alone.
    void SayFromTheStart(std::string waitText) { firstWaitText_ = std::move(waitText); }
    // Asks the worker to stop; the dialog ends once it has.
    void RequestStop() { worker_.RequestStop(); }
    void reject() override;

  private:
    void Tick();
    // The worker's wait text with the dots, or the box's own until the worker has said one.
    void ShowWaitText();

    QLabel* text_ = nullptr;
    CTextProgressCtrl* bar_ = nullptr;
    QTimer* timer_ = nullptr;
    int dotCounter_ = 0;
    std::string firstWaitText_;
    bool withCancel_ = false;
    LgpWorker worker_;
};

// Reads the machine's state; after OK the caller reads it. Its Cancel button stops the reading
// (kLgpStopped): nothing is sent to the machine.
class CLgpWaitDlg : public CLgpWorkerDlg {
    Q_OBJECT

  public:
    explicit CLgpWaitDlg(QWidget* parent = nullptr) : CLgpWorkerDlg(parent, false, true) {}
    // Byte 0 non-zero: processing or paused; byte 1 non-zero: paused.
    const std::array<std::uint8_t, 5>& MachineState() const { return state_; }

  protected:
    LgpWorker::Body Work() override;

  private:
    std::array<std::uint8_t, 5> state_{};
};

// Writes the plate's dot job to a job file, or with no file, straight into the controller (then with a
// Cancel button).
class CLgpProcessingDlg : public CLgpWorkerDlg {
    Q_OBJECT

  public:
    CLgpProcessingDlg(QWidget* parent, std::filesystem::path jobFile);
    // Writes into a temporary job file of its own (LgpTemporaryJob), made on the worker: making it
    // waits on the disk, which the window never does. The file lives as long as the box.
    struct IntoTemporaryFile {
        explicit IntoTemporaryFile() = default;
    };
    CLgpProcessingDlg(QWidget* parent, IntoTemporaryFile);
    // The file written, once the box has ended; empty when no temporary file could be made.
    std::filesystem::path JobFile() const;

  protected:
    LgpWorker::Body Work() override;

  private:
    std::filesystem::path jobFile_;
    bool intoTemporaryFile_ = false;
    std::optional<LgpTemporaryJob> temporary_;
    LgpDotJob job_;
};

// Stores a job file in the controller's documents under a name; its Cancel button stops the storing.
class CLgpDownloadDlg : public CLgpWorkerDlg {
    Q_OBJECT

  public:
    explicit CLgpDownloadDlg(QWidget* parent = nullptr) : CLgpWorkerDlg(parent, true, true) {}
    // False, after "Target file is not exist!" for a missing file or a message naming a file that is not
    // one whole job (checked behind a box of its own), when there is nothing to send. The file checked
    // stays open for the worker, which stores what the check read.
    bool SetTarget(const std::filesystem::path& jobFile, const std::string& documentName);

  protected:
    LgpWorker::Body Work() override;

  private:
    std::optional<jobscan::CheckedJobFile> job_;
    std::string documentName_;
};

// Sends a job file to the controller to run; its Cancel button stops the sending.
class CLgpDownFileDlg : public CLgpWorkerDlg {
    Q_OBJECT

  public:
    CLgpDownFileDlg(QWidget* parent, std::filesystem::path jobFile);
    // A file that is not a job file is refused with "Invalid file!", one that is not a whole job with a
    // message naming it, before its worker starts (the check runs behind a box of its own); the worker
    // sends what that check read.
    int exec() override;

  protected:
    LgpWorker::Body Work() override;

  private:
    jobscan::CheckedJobFile job_;
};

// One step of a command on the controller (a pause, a stop, a frame run, the document names read)
// behind a box that says what it waits for, with a Cancel button that asks the step to stop: the window
// never waits on the controller itself. The step's result is the worker's.
class CLgpStepDlg : public CLgpWorkerDlg {
    Q_OBJECT

  public:
    CLgpStepDlg(QWidget* parent, const QString& waitText, LgpWorker::Body step);

  protected:
    LgpWorker::Body Work() override;

  private:
    std::string waitText_;
    LgpWorker::Body step_;
};

// Reads and checks the job file behind a step box, so that the window never waits on a long file: true
// for one whole job; false after the message that names a file that is not one, or after the operator's
// stop, which sends nothing. The file checked stays open for the send that follows.
bool CheckJobFileBehindBox(QWidget* parent, jobscan::CheckedJobFile& job);

// Searches the chosen kind of connection for controllers; OK when one answered. Its Cancel ends the
// search before its next try (kLgpStopped when none had answered by then).
class CLgpSearchDlg : public CLgpWorkerDlg {
    Q_OBJECT

  public:
    explicit CLgpSearchDlg(QWidget* parent = nullptr);

  protected:
    LgpWorker::Body Work() override;
};

}  // namespace dotplate::ui

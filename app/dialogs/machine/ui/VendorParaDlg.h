// CVendorParaDlg: the vendor parameter tab: the axis, laser and other pages chosen from a tree, over the
// global vendor record, which it reads from and writes to the controller and exchanges with vendor
// settings files. Edits that were neither written nor saved are dropped when the dialog goes: its
// snapshot of the last values read, written, opened or saved replaces the record then.
#pragma once

#include "DialogPage.h"
#include "MachineParaRecords.h"
#include "ParaTransferJob.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

class CAxisParaDlg;
class CLaserParaDlg;
class COtherParaDlg;
class QFrame;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CVendorParaDlg : public dialogkit::DialogPage {
  public:
    static constexpr int kOpenButton = 1101;
    static constexpr int kSaveButton = 1102;
    static constexpr int kReadButton = 1103;
    static constexpr int kWriteButton = 1104;
    static constexpr int kProgressBar = 1105;
    static constexpr int kPageTree = 1106;
    static constexpr int kProgressSteps = 10000;

    enum Page { kAxisPage = 0, kLaserPage = 1, kOtherPage = 2 };

    // Where a vendor settings file is opened from or saved to; nothing when the user cancels.
    using FileQuestion = std::function<std::optional<std::filesystem::path>(QWidget* parent, bool forSaving)>;
    static std::optional<std::filesystem::path> AskVendorFile(QWidget* parent, bool forSaving);

    explicit CVendorParaDlg(QWidget* parent, FileQuestion askFile = AskVendorFile);
    // Puts the snapshot back into the global record.
    ~CVendorParaDlg() override;

    // The snapshot from the record, each page from the record, the current page shown.
    void Refresh();
    void ShowPage(int index);
    int CurrentPage() const { return page_; }
    // While a transfer's box is up, until its outcome is shown: the dialog must not close meanwhile, and
    // its buttons refuse.
    bool IsBusy() const { return transferring_; }

    void OnOpen();
    void OnSave();
    void OnRead();
    void OnWrite();

    CAxisParaDlg& AxisPage() const { return *axisPage_; }
    CLaserParaDlg& LaserPage() const { return *laserPage_; }
    COtherParaDlg& OtherPage() const { return *otherPage_; }

  private:
    // Runs the transfer behind its box with the dialog's buttons and pages resting meanwhile.
    template <typename Transfer>
    auto Transferring(Transfer transfer);
    // The bar at its end or back at nothing, the buttons, and the message of a transfer that did not go
    // through (or of a write's stop that came too late).
    void ShowTransferEnd(TransferOutcome outcome, TransferKind kind, bool stopCameTooLate = false);
    void ShowProgress(int position);
    void EnableButtons();

    CVendorPara snapshot_;
    int page_ = kAxisPage;
    bool writeAllowed_ = false;  // a read has succeeded
    FileQuestion askFile_;
    QTreeWidget* tree_;
    std::array<QTreeWidgetItem*, 3> items_{};
    QPushButton* open_;
    QPushButton* save_;
    QPushButton* read_;
    QPushButton* write_;
    QProgressBar* progress_;
    QFrame* frame_;
    CAxisParaDlg* axisPage_;
    CLaserParaDlg* laserPage_;
    COtherParaDlg* otherPage_;
    bool transferring_ = false;
};

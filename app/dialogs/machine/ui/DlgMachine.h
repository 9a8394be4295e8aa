// CDlgMachine: the docking panel's "User" page: the user machine parameters as a grouped property list
// over a working copy of CUserPara, read from and written to the controller behind a box that shows the
// progress (ParaTransferJob.h), and exchanged with user settings files. The cut mode presets fill the
// cutting rows.
#pragma once

#include "DockPage.h"
#include "MachineParaRecords.h"
#include "ParaTransferJob.h"
#include "UserMachineRows.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class CPropertyList;
struct CPropertyItem;
class CTextProgressCtrl;
class QPushButton;

class CDlgMachine : public CDockPage {
  public:
    static constexpr std::uint32_t kTemplate = 127;
    static constexpr int kPropertyList = 1750;
    static constexpr int kProgressBar = 1751;
    static constexpr int kOpenButton = 1752;
    static constexpr int kSaveButton = 1753;
    static constexpr int kReadButton = 1754;
    static constexpr int kWriteButton = 1755;

    // Asks for a settings file to open (false) or save (true); nothing when cancelled.
    using FileQuestion = std::function<std::optional<std::filesystem::path>(QWidget* parent, bool save)>;

    explicit CDlgMachine(QWidget* parent);
    ~CDlgMachine() override;

    static std::string FormatReal(double value) { return FormatUserReal(value); }
    static std::string FormatInt(std::int32_t value) { return FormatUserInt(value); }

    void UpdateLanguage() override { LoadLangText(); }
    // Busy while a transfer's box is up, until the page has taken its outcome.
    bool IsBusy() const override { return transferring_; }
    void LoadLangText();
    void SetFileQuestion(FileQuestion question) { askFile_ = std::move(question); }
    // Runs the preset dialog; a test may answer it instead: the chosen index, or nothing for Cancel.
    void SetPresetQuestion(std::function<std::optional<int>(QWidget*)> question) { askPreset_ = std::move(question); }

    const CUserPara& Working() const { return working_; }
    CPropertyList& List() const { return *list_; }
    CPropertyItem& RowItem(int number) const { return *rows_[static_cast<std::size_t>(number)]; }

    void OnOpen();
    void OnSaveAs();
    void OnRead();
    void OnWrite();
    void OnPropertyChanged(CPropertyItem* row, const std::string& text);
    void OnPropertyButton(CPropertyItem* row);

  protected:
    bool event(QEvent* event) override;

  private:
    void CreateRows();
    void FillValues();
    void FillList();
    void RefreshRows();
    // Runs the transfer behind its box with the page's buttons resting meanwhile.
    template <typename Transfer>
    auto Transferring(Transfer transfer);
    // The bar at its end or back at nothing, the buttons, and the message of a transfer that did not go
    // through (or of a write's stop that came too late).
    void ShowTransferEnd(TransferOutcome outcome, TransferKind kind, bool stopCameTooLate = false);
    void EnableButtons();
    int RowNumber(const CPropertyItem* row) const;

    CUserPara working_;
    CPropertyList* list_;
    CTextProgressCtrl* progress_;
    QPushButton* open_;
    QPushButton* save_;
    QPushButton* read_;
    QPushButton* write_;
    std::array<std::unique_ptr<CPropertyItem>, kUserRowCount> rows_;
    bool readDone_ = false;
    bool transferring_ = false;
    FileQuestion askFile_;
    std::function<std::optional<int>(QWidget*)> askPreset_;
};

// The "Doc" page of the docking panel (template 187): the controller's stored documents in a list, and
// the buttons that read, delete, start, time, store and copy back documents through the headless page.
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "DialogMessages.h"
#include "DlgFileMgr.h"
#include "DlgFileMgrUi.h"
#include "DockPage.h"

class QPushButton;
class QTableWidget;

namespace output::ui {

class CDlgFileMgr : public CDockPage, public DlgFileMgrUi {
  public:
    static constexpr std::uint32_t kTemplateId = 187;
    static constexpr int kDocumentList = 1136;
    static constexpr int kDeleteButton = 1137;
    static constexpr int kDeleteAllButton = 1138;
    static constexpr int kReadButton = 1139;
    static constexpr int kDownloadButton = 1140;
    static constexpr int kProcessButton = 1141;
    static constexpr int kCalTimeButton = 1143;
    static constexpr int kUploadButton = 1144;
    static constexpr int kColumnCount = 3;

    explicit CDlgFileMgr(QWidget* parent);

    // Button texts and list columns in the current language.
    void UpdateLanguage() override;
    // True while an operation talks to the controller, its boxes included.
    bool IsBusy() const override { return busy_; }

    platform::MessageSink& PageMessages() override { return pageMessages_; }
    void ShowApplicationMessage(const std::string& text) override;
    std::optional<std::string> ChooseFileToDownload() override;
    std::optional<std::string> ChooseFileToUpload() override;
    std::optional<std::string> AskDocumentName(const std::string& proposed) override;

    QTableWidget& DocumentList() const { return *list_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPushButton* AddButton(int id, void (::CDlgFileMgr::*operation)());
    // Runs one operation on the selected row and shows the list as it left it.
    void Run(void (::CDlgFileMgr::*operation)());
    void ShowRows();
    // The columns share the list's width less 3 pixels: 0.2, 0.3 and 0.5 of it.
    void SetColumnWidths();

    ::CDlgFileMgr form_{*this};
    dialogkit::DialogMessageSink pageMessages_{this};
    QTableWidget* list_ = nullptr;
    bool busy_ = false;
};

}  // namespace output::ui

// Hands the panel the output family's pages.
void RegisterOutputPages(DockPageRegistry& pages);

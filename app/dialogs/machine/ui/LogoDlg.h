// CLogoDlg: the vendor tools' page that puts a start-up picture on the controller's operating panel: the
// panel type, the picture imported through the file library and converted for that panel, its preview,
// and the download.
#pragma once

#include "DialogPage.h"
#include "LogoUpload.h"

#include <memory>

class QComboBox;
class QPushButton;
class QWidget;

class CLogoDlg : public dialogkit::DialogPage {
  public:
    static constexpr int kPanelTypeCombo = 1500;
    static constexpr int kPanelTypeLabel = 1501;
    static constexpr int kPreviewArea = 1502;
    static constexpr int kImportButton = 1503;
    static constexpr int kDownloadButton = 1504;

    // `passwordPrompt` asks for the vendor password before a download.
    CLogoDlg(QWidget* parent, VendorPasswordPrompt passwordPrompt);
    ~CLogoDlg() override;

    void LoadLangText();
    void OnImport();
    void OnUpdateLogo();
    // The loaded picture, converted for the selected panel type; null while none is loaded.
    const CCadBitmap* Picture() const { return picture_.get(); }

  private:
    void OnPanelTypeChanged();

    QComboBox* panelType_;
    QWidget* preview_;
    QPushButton* import_;
    QPushButton* download_;
    std::unique_ptr<CCadBitmap> picture_;
    VendorPasswordPrompt passwordPrompt_;
};

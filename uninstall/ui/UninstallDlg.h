// CUninstallDlg: the uninstaller's only window. It asks nothing: once shown it removes the installation,
// tells what came of it and ends. Its context menu holds the About box.
#pragma once

#include <QDialog>

#include <functional>

#include "InstalledFiles.h"

class CUninstallDlg : public QDialog {
    Q_OBJECT

  public:
    // How the outcome reaches the user; a message box unless a caller (a test) says otherwise.
    using Tell = std::function<void(QWidget* parent, const QString& message)>;

    CUninstallDlg(InstallPlaces places, Tell tell, QWidget* parent = nullptr);

    // The exit code of the removal, once it ran: 0 when everything went.
    int ExitCode() const { return exitCode_; }
    QAction& AboutAction() const { return *about_; }

    static void ShowAboutBox(QWidget* parent);
    static void TellInMessageBox(QWidget* parent, const QString& message);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void RemoveAndEnd();

    InstallPlaces places_;
    Tell tell_;
    QAction* about_;
    bool started_ = false;
    int exitCode_ = 1;
};

// CUninstallDlg: the uninstaller's only window. Once shown it names what would go and what of the user's
// stays, and asks; only a yes removes. Without an installation beside it, it says so before anything is
// asked. It tells what came of it and ends. Its context menu holds the About box.
#pragma once

#include <QDialog>

#include <functional>

#include "InstalledFiles.h"

class CUninstallDlg : public QDialog {
    Q_OBJECT

  public:
    // The answers to the question: no, yes, or yes with the removal of the copies the program kept aside
    // (offered only when there are such copies).
    enum class Answer { kCancel, kRemove, kRemoveWithCopies };
    // The question before anything goes, with every path that would go as its details, and whether
    // copies kept aside may be removed too. A message box unless a caller (a test) says otherwise.
    using Ask = std::function<Answer(QWidget* parent, const QString& question, const QString& details,
                                     bool offerCopies)>;
    // How the outcome reaches the user; a message box unless a caller (a test) says otherwise.
    using Tell = std::function<void(QWidget* parent, const QString& message)>;

    CUninstallDlg(InstallPlaces places, Ask ask, Tell tell, QWidget* parent = nullptr);

    // The exit code once it ended: 0 when everything went; 1 when it refused, the user said no, or
    // something stayed.
    int ExitCode() const { return exitCode_; }
    QAction& AboutAction() const { return *about_; }

    static void ShowAboutBox(QWidget* parent);
    static Answer AskInMessageBox(QWidget* parent, const QString& question, const QString& details,
                                  bool offerCopies);
    static Answer AnsweredInAdvance(QWidget* parent, const QString& question, const QString& details,
                                    bool offerCopies);
    static void TellInMessageBox(QWidget* parent, const QString& message);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AskRemoveAndEnd();

    InstallPlaces places_;
    Ask ask_;
    Tell tell_;
    QAction* about_;
    bool started_ = false;
    int exitCode_ = 1;
};

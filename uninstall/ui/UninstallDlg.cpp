#include "UninstallDlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "UninstallTexts.h"

namespace {

constexpr int kDialogTemplate = 102;

}  // namespace

CUninstallDlg::CUninstallDlg(InstallPlaces places, Ask ask, Tell tell, QWidget* parent)
    : QDialog(parent),
      places_(std::move(places)),
      ask_(std::move(ask)),
      tell_(std::move(tell)),
      about_(new QAction(this)) {
    setObjectName(QString::number(kDialogTemplate));
    setWindowTitle(QStringLiteral("CutrixRemove"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CutrixRemove"), this));
    about_->setText(QString::fromStdString(UninstallText("AboutEntry")));
    connect(about_, &QAction::triggered, this, [this] { ShowAboutBox(this); });
    addAction(about_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CUninstallDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        // Once the window is on the screen, so that the message box has it as its owner.
        QTimer::singleShot(0, this, &CUninstallDlg::AskRemoveAndEnd);
    }
}

void CUninstallDlg::AskRemoveAndEnd() {
    const RemovalReport check = CheckInstallPlaces(places_);
    if (check.refusal != Refusal::kNone) {
        tell_(this, QString::fromStdString(RemovalMessage(check)));
        reject();
        return;
    }
    const RemovalPlan plan = PlanRemoval(places_);
    QStringList paths;
    for (const std::filesystem::path& path : plan.going) {
        paths << QString::fromStdString(path.string());
    }
    const Answer answer = ask_(this, QString::fromStdString(ConfirmationMessage(places_, plan)),
                               paths.join('\n'), !plan.keptAside.empty());
    if (answer == Answer::kCancel) {
        reject();
        return;
    }
    const RemovalReport report = RemoveInstalledFiles(
        places_, answer == Answer::kRemoveWithCopies ? KeptAsideCopies::kRemove : KeptAsideCopies::kKeep);
    exitCode_ = RemovalExitCode(report);
    tell_(this, QString::fromStdString(RemovalMessage(report)));
    accept();
}

void CUninstallDlg::ShowAboutBox(QWidget* parent) {
    QDialog about(parent);
    about.setWindowTitle(QString::fromStdString(UninstallText("AboutTitle")));
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel(QString::fromStdString(UninstallText("AboutVersion")), &about));
    auto* buttons = new QDialogButtonBox(&about);
    buttons->addButton(QString::fromStdString(UninstallText("AboutOk")), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

CUninstallDlg::Answer CUninstallDlg::AskInMessageBox(QWidget* parent, const QString& question,
                                                     const QString& details, bool offerCopies) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(UninstallText("BoxTitle")), question,
                    QMessageBox::NoButton, parent);
    box.setDetailedText(details);
    QPushButton* remove =
        box.addButton(QString::fromStdString(UninstallText("RemoveButton")), QMessageBox::AcceptRole);
    QPushButton* removeWithCopies =
        offerCopies ? box.addButton(QString::fromStdString(UninstallText("RemoveWithCopiesButton")),
                                    QMessageBox::AcceptRole)
                    : nullptr;
    // Enter or Escape alone never removes anything.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == remove) {
        return Answer::kRemove;
    }
    return removeWithCopies != nullptr && box.clickedButton() == removeWithCopies ? Answer::kRemoveWithCopies
                                                                                  : Answer::kCancel;
}

CUninstallDlg::Answer CUninstallDlg::AnsweredInAdvance(QWidget*, const QString&, const QString&, bool) {
    return Answer::kRemove;
}

void CUninstallDlg::TellInMessageBox(QWidget* parent, const QString& message) {
    QMessageBox::information(parent, QStringLiteral("CutrixRemove"), message);
}

#include "UninstallApp.h"

#include <QApplication>

#include <cstdio>
#include <span>

#include "InstalledFiles.h"
#include "StandardFolders.h"
#include "UninstallArguments.h"
#include "UninstallDlg.h"
#include "UninstallTexts.h"

namespace {

InstallPlaces PlacesOfThisUser() {
    return FindInstallPlaces(StandardFolder(QStandardPaths::DesktopLocation),
                             StandardFolder(QStandardPaths::ApplicationsLocation));
}

int RemoveWithoutWindow(bool confirmed, KeptAsideCopies copies) {
    const InstallPlaces places = PlacesOfThisUser();
    if (!confirmed) {
        const RemovalReport check = CheckInstallPlaces(places);
        if (check.refusal != Refusal::kNone) {
            std::printf("%s\n", RemovalMessage(check).c_str());
            return RemovalExitCode(check);
        }
        std::printf("%s\n%s\n", ConfirmationMessage(places, PlanRemoval(places, copies)).c_str(),
                    UninstallText("NotRemoved").c_str());
        return 1;
    }
    const RemovalReport report = RemoveInstalledFiles(places, copies);
    std::printf("%s\n", RemovalMessage(report).c_str());
    return RemovalExitCode(report);
}

}  // namespace

int CUninstallApp::Run(int argc, char** argv) {
    ChooseUninstallLanguage(SystemLanguageForUninstall());
    const UninstallArguments arguments = ParseUninstallArguments(std::span(argv, argc).subspan(1));
    switch (arguments.action) {
        case UninstallArguments::Action::kHelp:
            std::printf("%s", UninstallUsage().c_str());
            return 0;
        case UninstallArguments::Action::kBadArgument:
            std::fprintf(stderr, "%s", BadArgumentMessage(arguments).c_str());
            return kBadArgumentStatus;
        case UninstallArguments::Action::kRemove:
            break;
    }
    const KeptAsideCopies copies =
        arguments.withKeptAside ? KeptAsideCopies::kRemove : KeptAsideCopies::kKeep;
    if (!arguments.window) {
        return RemoveWithoutWindow(arguments.confirmed, copies);
    }
    QApplication application(argc, argv);
    const CUninstallDlg::Ask ask =
        arguments.confirmed ? CUninstallDlg::Ask([copies](QWidget*, const QString&, const QString&, bool) {
            return copies == KeptAsideCopies::kRemove ? CUninstallDlg::Answer::kRemoveWithCopies
                                                      : CUninstallDlg::Answer::kRemove;
        })
                            : CUninstallDlg::Ask(&CUninstallDlg::AskInMessageBox);
    CUninstallDlg dialog(PlacesOfThisUser(), ask, &CUninstallDlg::TellInMessageBox);
    dialog.exec();
    return dialog.ExitCode();
}

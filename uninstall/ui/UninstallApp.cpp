#include "UninstallApp.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

#include "InstalledFiles.h"
#include "StandardFolders.h"
#include "UninstallDlg.h"

namespace {

InstallPlaces PlacesOfThisUser() {
    return FindInstallPlaces(StandardFolder(QStandardPaths::DesktopLocation),
                             StandardFolder(QStandardPaths::ApplicationsLocation));
}

bool AsksForNoWindow(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        if (std::string_view(argv[index]) == "--no-window") {
            return true;
        }
    }
    return false;
}

}  // namespace

int CUninstallApp::Run(int argc, char** argv) {
    if (AsksForNoWindow(argc, argv)) {
        const RemovalReport report = RemoveInstalledFiles(PlacesOfThisUser());
        std::printf("%s\n", RemovalMessage(report).c_str());
        return RemovalExitCode(report);
    }
    QApplication application(argc, argv);
    CUninstallDlg dialog(PlacesOfThisUser(), &CUninstallDlg::TellInMessageBox);
    dialog.exec();
    return dialog.ExitCode();
}

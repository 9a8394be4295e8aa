// CUninstallApp: the uninstaller program. With a window it runs CUninstallDlg; with --no-window it
// removes the installation and prints the outcome. Either way it ends with 1 when it refused or when
// something stayed.
#pragma once

class CUninstallApp {
  public:
    int Run(int argc, char** argv);
};

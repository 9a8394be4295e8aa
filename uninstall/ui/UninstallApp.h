// CUninstallApp: the uninstaller program. With a window it runs CUninstallDlg, which asks before it
// removes; with --no-window it prints what would go and removes it only with --yes. --help and any word
// it does not know print the usage and remove nothing.
#pragma once

class CUninstallApp {
  public:
    int Run(int argc, char** argv);
};

#include "MachineCommands.h"

#include "CommandTable.h"
#include "MainDlg.h"
#include "SettingsGlobals.h"
#include "ShellContext.h"
#include "StationkeepExports.h"
#include "VenToolDlg.h"

namespace {

// File > Vendor settings: the vendor tools, once the vendor access code was given.
void VendorSettings(ShellContext& shell, const CommandEntry&) {
    if (Zint_CheckParaPass(LanguageIndex) != 0) {
        return;
    }
    CVenToolDlg dialog(shell.DialogParent());
    dialog.exec();
}

// Settings > System setting: the mirrors change the origin corner the rulers count from, so the main
// window repaints afterwards.
void OnSystemSetting(ShellContext& shell, const CommandEntry&) {
    CMainDlg dialog(shell.DialogParent(), shell.Manager());
    dialog.exec();
    shell.OnDataChanged();
}

constexpr CommandBinding kMachineCommands[] = {
    {40045, VendorSettings},
    {32803, OnSystemSetting},
};

}  // namespace

void RegisterMachineCommands(CommandRegistry& registry) {
    registry.Register(kMachineCommands);
}

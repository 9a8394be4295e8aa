#include "MachineCommands.h"

#include "CommandTable.h"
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

constexpr CommandBinding kMachineCommands[] = {
    {40045, VendorSettings},
};

}  // namespace

void RegisterMachineCommands(CommandRegistry& registry) {
    registry.Register(kMachineCommands);
}

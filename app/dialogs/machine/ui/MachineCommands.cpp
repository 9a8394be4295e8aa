#include "MachineCommands.h"

#include "CadMgr.h"
#include "CommandTable.h"
#include "CutrixDoc.h"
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

// Settings > System setting: the mirrors take the origin to another corner and the drawing with it, to
// read the same X and Y from the origin as before. However often they were turned, the change is one
// undo step and one message, naming the corner before and the corner now; the main window repaints.
// The mirrors are the machine's and stay as set when that step is undone: the snapshot from before it
// comes back measured from the machine's corner, reading the X and Y it read.
void OnSystemSetting(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    const std::uint16_t cornerBefore = manager.originCorner;
    CMainDlg dialog(shell.DialogParent(), manager);
    dialog.exec();
    const std::string told = OriginChangeText(manager, cornerBefore);
    if (told.empty()) {
        shell.OnDataChanged();
        return;
    }
    manager.NotifyModified();
    manager.Redraw();
    // The property bar reads the new X and Y behind the message.
    shell.OnDataChanged();
    shell.View().ShowMessageBox(told, "", platform::kOk | platform::kIconInformation);
}

constexpr CommandBinding kMachineCommands[] = {
    {40045, VendorSettings},
    {32803, OnSystemSetting},
};

}  // namespace

void RegisterMachineCommands(CommandRegistry& registry) {
    registry.Register(kMachineCommands);
}

#include "MachineCommands.h"

#include "CommandTable.h"
#include "MainDlg.h"
#include "ShellContext.h"

namespace {

// Settings > System setting: the mirrors change the origin corner the rulers count from, so the main
// window repaints afterwards.
void OnSystemSetting(ShellContext& shell, const CommandEntry&) {
    CMainDlg dialog(shell.DialogParent(), shell.Manager());
    dialog.exec();
    shell.OnDataChanged();
}

constexpr CommandBinding kMachineCommands[] = {
    {32803, OnSystemSetting},
};

}  // namespace

void RegisterMachineCommands(CommandRegistry& registry) {
    registry.Register(kMachineCommands);
}

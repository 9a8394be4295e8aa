// The families of commands and of docking panel pages, each registered into one table.
#include "ShellCommands.h"

#include "DlgFileMgrPage.h"
#include "EditCommands.h"
#include "EditToolCommands.h"
#include "FileCommands.h"
#include "LayerCommands.h"
#include "LayerPages.h"
#include "MachineCommands.h"
#include "MachinePages.h"
#include "ProcessCommands.h"
#include "TransPanel.h"
#include "ViewCommands.h"

CommandRegistry ShellCommandRegistry() {
    CommandRegistry registry;
    RegisterFileCommands(registry);
    RegisterEditCommands(registry);
    RegisterViewCommands(registry);
    RegisterProcessCommands(registry);
    RegisterLayerCommands(registry);
    RegisterEditToolCommands(registry);
    RegisterMachineCommands(registry);
    return registry;
}

DockPageRegistry ShellDockPages() {
    DockPageRegistry pages;
    RegisterOutputPages(pages);
    RegisterLayerPages(pages);
    RegisterMachinePages(pages);
    dialogs::edit::ui::RegisterEditPages(pages);
    return pages;
}

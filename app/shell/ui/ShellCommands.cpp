// The families of commands and of docking panel pages, each registered into one table.
#include "ShellCommands.h"

#include "EditCommands.h"
#include "EditToolCommands.h"
#include "FileCommands.h"
#include "LayerCommands.h"
#include "LayerPages.h"
#include "ProcessCommands.h"
#include "ViewCommands.h"

CommandRegistry ShellCommandRegistry() {
    CommandRegistry registry;
    RegisterFileCommands(registry);
    RegisterEditCommands(registry);
    RegisterViewCommands(registry);
    RegisterProcessCommands(registry);
    RegisterLayerCommands(registry);
    RegisterEditToolCommands(registry);
    return registry;
}

DockPageRegistry ShellDockPages() {
    DockPageRegistry pages;
    RegisterLayerPages(pages);
    return pages;
}

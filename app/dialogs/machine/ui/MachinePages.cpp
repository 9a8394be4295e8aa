#include "MachinePages.h"

#include "AxisTestPage.h"
#include "DlgMachine.h"

namespace {

CDockPage* MakeUserPage(QWidget* parent, ShellContext&) {
    return new CDlgMachine(parent);
}

CDockPage* MakeAxisTestPage(QWidget* parent, ShellContext&) {
    return new CAxisTestPage(parent);
}

constexpr DockPageBinding kMachinePages[] = {
    {CDlgMachine::kTemplate, MakeUserPage},
    {CAxisTestPage::kTemplate, MakeAxisTestPage},
};

}  // namespace

void RegisterMachinePages(DockPageRegistry& pages) {
    pages.Register(kMachinePages);
}

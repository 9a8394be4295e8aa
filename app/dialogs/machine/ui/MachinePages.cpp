#include "MachinePages.h"

#include "AxisTestPage.h"

namespace {

CDockPage* MakeAxisTestPage(QWidget* parent, ShellContext&) {
    return new CAxisTestPage(parent);
}

constexpr DockPageBinding kMachinePages[] = {
    {CAxisTestPage::kTemplate, MakeAxisTestPage},
};

}  // namespace

void RegisterMachinePages(DockPageRegistry& pages) {
    pages.Register(kMachinePages);
}

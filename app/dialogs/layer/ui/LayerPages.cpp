#include "LayerPages.h"

#include "ShellContext.h"
#include "WorkLayerPage.h"

namespace {

CDockPage* MakeWorkLayerPage(QWidget* parent, ShellContext& shell) {
    return new CWorkLayerPage(parent, shell.Manager());
}

constexpr DockPageBinding kLayerPages[] = {
    {CWorkLayerPage::kDialogTemplate, MakeWorkLayerPage},
};

}  // namespace

void RegisterLayerPages(DockPageRegistry& registry) {
    registry.Register(kLayerPages);
}

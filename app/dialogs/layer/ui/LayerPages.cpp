#include "LayerPages.h"

#include "DockPage.h"
#include "OutputOptPage.h"
#include "ShellContext.h"
#include "WorkLayerPage.h"

namespace {

CDockPage* MakeWorkLayerPage(QWidget* parent, ShellContext& shell) {
    return new CWorkLayerPage(parent, shell.Manager());
}

CDockPage* MakeOutputOptPage(QWidget* parent, ShellContext&) {
    return new COutputOptPage(parent);
}

constexpr DockPageBinding kLayerPages[] = {
    {CWorkLayerPage::kDialogTemplate, MakeWorkLayerPage},
    {COutputOptPage::kDialogTemplate, MakeOutputOptPage},
};

}  // namespace

void RegisterLayerPages(DockPageRegistry& registry) {
    registry.Register(kLayerPages);
}

#include "LayerPages.h"

#include "DockPage.h"
#include "OutputOptPage.h"

namespace {

CDockPage* MakeOutputOptPage(QWidget* parent, ShellContext&) {
    return new COutputOptPage(parent);
}

constexpr DockPageBinding kLayerPages[] = {
    {COutputOptPage::kDialogTemplate, MakeOutputOptPage},
};

}  // namespace

void RegisterLayerPages(DockPageRegistry& registry) {
    registry.Register(kLayerPages);
}

#include "DockPage.h"

#include <algorithm>

#include "CutrixAssert.h"

void DockPageRegistry::Register(std::span<const DockPageBinding> bindings) {
    for (const DockPageBinding& binding : bindings) {
        CUTRIX_ASSERT(binding.make != nullptr);
        CUTRIX_ASSERT(Find(binding.dialogTemplate) == nullptr);
        bindings_.push_back(binding);
    }
}

DockPageFactory DockPageRegistry::Find(std::uint32_t dialogTemplate) const {
    const auto found = std::ranges::find(bindings_, dialogTemplate, &DockPageBinding::dialogTemplate);
    return found == bindings_.end() ? nullptr : found->make;
}

// The layer family's pages of the docking panel, registered by the shell.
#pragma once

#include "DockPage.h"

void RegisterLayerPages(DockPageRegistry& registry);

// The layer family's pages of the docking panel, handed to the panel by their dialog templates.
#pragma once

class DockPageRegistry;

void RegisterLayerPages(DockPageRegistry& registry);

// The machine family's pages of the main window's docking panel.
#pragma once

class DockPageRegistry;

void RegisterMachinePages(DockPageRegistry& pages);

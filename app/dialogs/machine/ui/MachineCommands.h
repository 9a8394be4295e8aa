// The machine family of the main window's commands: vendor tools and the settings dialog.
#pragma once

class CommandRegistry;

void RegisterMachineCommands(CommandRegistry& registry);

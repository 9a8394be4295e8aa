// The machine settings family of the main window's commands.
#pragma once

class CommandRegistry;

void RegisterMachineCommands(CommandRegistry& registry);

// The editing tool commands: close, combine and de-duplicate curves, offset, rotate by an angle, the
// data check, the page setup and the hatch, each through its dialog.
#pragma once

class CommandRegistry;

void RegisterEditToolCommands(CommandRegistry& registry);

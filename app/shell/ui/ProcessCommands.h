// The process family of the main window's commands: the job preview, the cutting order set by hand or
// by the order options, the light-guide-plate designer and the process-control panel's bar.
#pragma once

class CommandRegistry;

void RegisterProcessCommands(CommandRegistry& registry);

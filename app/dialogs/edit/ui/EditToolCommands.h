// The editing tool commands: close, combine and de-duplicate curves, offset, rotate by an angle, the
// data check, the page setup, the hatch, the bitmap dialog and smoothing, each through its dialog.
#pragma once

class CommandRegistry;
class ShellContext;

void RegisterEditToolCommands(CommandRegistry& registry);

// The smoothing prompt over the selected curves, then the custom dialog or the chosen preset; also run
// after importing plotter and embroidery files. A change is one undo step.
void OfferSmoothing(ShellContext& shell);

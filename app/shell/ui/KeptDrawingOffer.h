// The start's offer of the drawing kept from the run before (KeptDrawing.h): the user is told that the
// program ended with changes not saved and that they were kept, and opens the drawing or lets it go.
#pragma once

#include "KeptDrawing.h"

class ShellContext;

// Asks over the main window. Yes opens the drawing as the drawing of its document, with its changes
// still to be saved; No lets it go. Not answered (the program's end began meanwhile), it stays kept
// for the next start.
void OfferKeptDrawing(ShellContext& shell, const KeptDrawing::Offer& offer);

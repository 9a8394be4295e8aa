// The start's offer of the drawings kept from runs that ended (KeptDrawing.h): the user is told that the
// program ended with changes not saved, when they were kept, and opens the drawing or lets it go.
#pragma once

#include <vector>

#include "KeptDrawing.h"

class ShellContext;

// Asks over the main window, one drawing after another. Yes opens the drawing as the drawing of its
// document, with its changes still to be saved, and the drawings not yet asked about stay kept for the
// next start; No lets it go. Not answered (the program's end began meanwhile), it stays kept for the
// next start.
void OfferKeptDrawings(ShellContext& shell, const std::vector<KeptDrawing::Offer>& offers);

// The question for one drawing: the document it was a drawing of and when it was kept, in local time.
std::string KeptDrawingQuestion(const KeptDrawing::Offer& offer);

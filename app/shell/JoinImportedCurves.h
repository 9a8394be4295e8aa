// Joining the open imported curves whose ends meet, before they join the drawing.
#pragma once

#include <vector>

#include "CadCurve.h"
#include "CadElement.h"
#include "DbList.h"

// Every open curve A in list order takes, again and again, the open curve of its colour (earlier or later
// in the list) whose end lies nearest to one of A's ends by the larger coordinate difference, within
// `tolerance` mm, and whose rectangle meets A's grown by it; equal gaps go to the earlier curve. After
// each join A is closed when it is a loop whose ends lie within `tolerance` (CloseIfLoop); a curve once
// closed stops growing. Partners leave the list and are deleted. Closed curves, empty curves and other
// elements are set aside (in the order the walk meets them) and appended behind the curves still open.
// The nearest partner is the piece that really follows where an outline was divided into pieces
// shorter than the tolerance; by the end no two open curves of a colour have ends within the tolerance.
//
// The partners are found through a grid of the curves' end points, which gives the very joins, in the
// same order, that the plain search over every curve would make.
//
// Returns the curves that took a partner and are still open, in list order: every other curve left in
// the list is as it came in, or closed.
std::vector<CCadCurve*> JoinImportedCurves(CDbList<CCadElement*>& staging, double tolerance);

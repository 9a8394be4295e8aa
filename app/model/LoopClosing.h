// Closing a curve automatically, after joining or as it is imported. Ends that meet within the tolerance
// say that the curve comes back to where it began only when the curve has gone somewhere first: a run of
// short pieces lies within the tolerance of its start whatever its shape, so its ends always "meet", and
// closing it would cut a chord across what is only part of an open outline.
#pragma once

#include "CadCurve.h"

// True when some segment end of the curve lies farther than `tolerance` (mm, straight distance) from the
// curve's first start point.
bool ReachesBeyond(const CCadCurve& curve, double tolerance);

// AutoClose(tolerance, 0) for a curve that reaches beyond the tolerance or whose ends coincide exactly;
// a curve lying wholly within the tolerance of its start stays open. The joints are brought up to date
// either way, as AutoClose does for an open curve.
void CloseIfLoop(CCadCurve& curve, double tolerance);

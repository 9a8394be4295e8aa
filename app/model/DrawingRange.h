// What a drawing's coordinates may be: always finite, and a transform of the selection refused, before
// it changes anything, when it would carry the selection beyond the drawing's largest extent. A point that
// is not a number ruins everything made from the drawing (the document cannot be opened again, a job
// moves the head nowhere), so saving and job output check the drawing too.
#pragma once

#include <functional>

#include "CadRect.h"

class CCadElement;

// The largest coordinate a transform may produce (mm): far past any work area, and small enough that a
// position in micrometre steps still fits a signed 32-bit number.
inline constexpr double kLargestCoordinateMm = 1.0e6;

// Every coordinate, box and spacing of the element (its parts included) is finite.
bool IsFiniteElement(const CCadElement& element);

// A transform is linear (a move, rotation, scale, skew or mirror), so the images of the box's corners
// bound the image of everything inside it. True when the transform, applied to the box's outline, keeps
// every corner finite and within the larger of kLargestCoordinateMm and the box's own farthest coordinate
// (a drawing imported beyond the limit can still be moved back).
bool TransformKeepsBoxInRange(const CCadRect& box, const std::function<void(CCadElement&)>& transform);

// Grid strokes as shape definitions, in the command forms that each reader draws: the index-layout
// reader (its pen moves from shape to shape, so a shape ends where the next begins), the single-byte
// decoder of the five double-byte fonts, and the big-font decoder of "FS.SHX" (a hundredth of the
// height per unit). Every move goes as signed byte displacements; longer ones are split.
#pragma once

#include <vector>

#include "GridStrokes.h"
#include "ShapeFontLayouts.h"

namespace letterforge::fontgen {

// Pen up to each stroke's start, pen down along it, then pen up to (advance, 0), where the next shape
// starts; ends with the terminating 0.
Definition IndexLayoutShape(const std::vector<GridStroke>& strokes, int advance);

// Each stroke as a displacement to its start (which begins the stroke) and one per further vertex,
// with a pen-up between strokes and at the end.
Definition SequentialShape(const std::vector<GridStroke>& strokes);

// Each stroke as a pen-up with the displacement to its start, then its further vertices in one
// displacement list; a last pen-up hands the final stroke over.
Definition FsBigFontShape(const std::vector<GridStroke>& strokes);

}  // namespace letterforge::fontgen

// How the shipped fonts are made from their sources: a Hershey set becomes single-byte shapes (six
// units to the height of a capital, the readers' fixed scale), the outlines of a CJK font become the
// double-byte shapes of the big font as "FS.SHX" reads it (a hundredth of the height per unit). The
// source strokes in grid units are exposed so that a drawn glyph can be compared with its source.
#pragma once

#include <vector>

#include "GbCharacters.h"
#include "GridStrokes.h"
#include "HersheyFont.h"
#include "OutlineFont.h"
#include "ShapeFontLayouts.h"

namespace letterforge::fontgen {

// Grid units per text height: of a single-byte shape, and of a double-byte shape of "FS.SHX".
inline constexpr double kSingleByteUnitsPerHeight = 6.0;
inline constexpr double kFsBigFontUnitsPerHeight = 100.0;
// The fit's tolerance, in grid units: half a unit, as near as a straight source can be followed; a
// corner between grid points may take up to the half diagonal (GridStrokes.h).
inline constexpr double kGridTolerance = 0.5;

// The character's strokes in single-byte grid units: the baseline of 'H' at y 0, its capital height
// six units, the glyph's left edge at x 0; nothing for a character the font lacks.
std::vector<SourceStroke> HersheySourceStrokes(const HersheyFont& font, char character);
// The glyph's advance in single-byte grid units, rounded to a whole unit.
int HersheyAdvance(const HersheyFont& font, char character);

// The character's contours in big-font grid units: the font's em square from 0 to 100 both ways, its
// lower edge the lowest point the ideographs of the font reach; nothing for a missing glyph.
std::optional<std::vector<SourceStroke>> OutlineSourceStrokes(const OutlineFont& font, char32_t character);

struct BuildReport {
    int glyphs = 0;
    int missingGlyphs = 0;
    int overTolerance = 0;  // vertices that no grid point could follow within the tolerance
    int loosened = 0;       // glyphs fitted with a wider tolerance to stay within a shape's length limit
};

// The printable characters from '!' to '~' as shapes of the index layout (every other font name).
Shapes IndexLayoutShapes(const HersheyFont& font, BuildReport& report);
// The same characters and the space as shapes for the single-byte decoder of the five double-byte fonts.
Shapes SequentialShapes(const HersheyFont& font, BuildReport& report);
// The characters' outlines as big-font shapes for "FS.SHX".
Shapes FsBigFontShapes(const OutlineFont& font, const std::vector<GbCharacter>& characters,
                       BuildReport& report);

}  // namespace letterforge::fontgen

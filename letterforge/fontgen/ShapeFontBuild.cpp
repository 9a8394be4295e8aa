// Making the shipped fonts' shapes.
#include "ShapeFontBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ShapeEncoding.h"

namespace letterforge::fontgen {
namespace {

constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';
// The big-font reader passes over definitions of this length and more.
constexpr std::size_t kBigDefinitionLimit = 768;
// Sag of the flattened outline, in big-font grid units: small beside the grid's half unit.
constexpr double kFlatteningTolerance = 0.05;
// Wider tolerances tried in turn for a glyph whose shape would not fit in one definition.
constexpr double kLooserTolerances[] = {0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
// A character whose vertical extent sets the ideographs' lower edge in the em square.
constexpr char32_t kReferenceIdeographs[] = {U'国', U'中', U'永', U'事', U'州'};

struct HersheyFrame {
    double baseline = 0.0;
    double scale = 1.0;  // grid units per Hershey unit
};

// The capital H fixes the baseline and the height of the set.
HersheyFrame FrameOf(const HersheyFont& font) {
    const auto letter = font.find('H');
    double top = std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();
    if (letter != font.end()) {
        for (const auto& stroke : letter->second.strokes) {
            for (const SDPoint& point : stroke) {
                top = std::min(top, point.y);
                bottom = std::max(bottom, point.y);
            }
        }
    }
    if (!(bottom > top)) {
        return {};
    }
    return {bottom, kSingleByteUnitsPerHeight / (bottom - top)};
}

// The ideographs' lower edge in font units: the em square sits on the lowest point of the reference
// characters, so that they fill it from bottom to top as the shape fonts expect.
double IdeographBottom(const OutlineFont& font) {
    double bottom = std::numeric_limits<double>::infinity();
    for (char32_t character : kReferenceIdeographs) {
        const auto contours = font.Contours(character, font.UnitsPerEm());
        for (const auto& contour : contours.value_or(std::vector<std::vector<SDPoint>>{})) {
            for (const SDPoint& point : contour) {
                bottom = std::min(bottom, point.y);
            }
        }
    }
    return std::isfinite(bottom) ? bottom : 0.0;
}

std::vector<SourceStroke> ToGrid(const std::vector<std::vector<SDPoint>>& contours, double bottom,
                                 double scale) {
    std::vector<SourceStroke> strokes;
    for (const auto& contour : contours) {
        SourceStroke stroke;
        for (const SDPoint& point : contour) {
            stroke.push_back({point.x * scale, (point.y - bottom) * scale});
        }
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

}  // namespace

std::vector<SourceStroke> HersheySourceStrokes(const HersheyFont& font, char character) {
    const auto glyph = font.find(character);
    if (glyph == font.end()) {
        return {};
    }
    const HersheyFrame frame = FrameOf(font);
    std::vector<SourceStroke> strokes;
    for (const auto& stroke : glyph->second.strokes) {
        SourceStroke source;
        for (const SDPoint& point : stroke) {
            source.push_back(
                {(point.x - glyph->second.left) * frame.scale, (frame.baseline - point.y) * frame.scale});
        }
        strokes.push_back(std::move(source));
    }
    return strokes;
}

int HersheyAdvance(const HersheyFont& font, char character) {
    const auto glyph = font.find(character);
    if (glyph == font.end()) {
        return 0;
    }
    return static_cast<int>(std::lround((glyph->second.right - glyph->second.left) * FrameOf(font).scale));
}

std::optional<std::vector<SourceStroke>> OutlineSourceStrokes(const OutlineFont& font, char32_t character) {
    const double scale = kFsBigFontUnitsPerHeight / font.UnitsPerEm();
    const auto contours = font.Contours(character, kFlatteningTolerance / scale);
    if (!contours) {
        return std::nullopt;
    }
    return ToGrid(*contours, IdeographBottom(font), scale);
}

Shapes IndexLayoutShapes(const HersheyFont& font, BuildReport& report) {
    Shapes shapes;
    for (char character = kFirstPrintable; character <= kLastPrintable; ++character) {
        const GridFit fit = FitToGrid(HersheySourceStrokes(font, character), kGridTolerance);
        report.overTolerance += fit.overTolerance;
        shapes[static_cast<std::uint8_t>(character)] =
            IndexLayoutShape(fit.strokes, HersheyAdvance(font, character));
        ++report.glyphs;
    }
    return shapes;
}

Shapes SequentialShapes(const HersheyFont& font, BuildReport& report) {
    Shapes shapes;
    for (char character = ' '; character <= kLastPrintable; ++character) {
        const GridFit fit = FitToGrid(HersheySourceStrokes(font, character), kGridTolerance);
        report.overTolerance += fit.overTolerance;
        shapes[static_cast<std::uint8_t>(character)] = SequentialShape(fit.strokes);
        ++report.glyphs;
    }
    return shapes;
}

Shapes FsBigFontShapes(const OutlineFont& font, const std::vector<GbCharacter>& characters,
                       BuildReport& report) {
    const double bottom = IdeographBottom(font);
    const double scale = kFsBigFontUnitsPerHeight / font.UnitsPerEm();
    Shapes shapes;
    for (const GbCharacter& character : characters) {
        const auto contours = font.Contours(character.unicode, kFlatteningTolerance / scale);
        if (!contours || contours->empty()) {
            ++report.missingGlyphs;
            continue;
        }
        const std::vector<SourceStroke> source = ToGrid(*contours, bottom, scale);
        GridFit fit = FitToGrid(source, kGridTolerance);
        Definition shape = FsBigFontShape(fit.strokes);
        report.loosened += shape.size() >= kBigDefinitionLimit ? 1 : 0;
        for (double tolerance : kLooserTolerances) {
            if (shape.size() < kBigDefinitionLimit) {
                break;
            }
            fit = FitToGrid(source, tolerance);
            shape = FsBigFontShape(fit.strokes);
        }
        if (shape.size() >= kBigDefinitionLimit) {
            ++report.missingGlyphs;
            continue;
        }
        report.overTolerance += fit.overTolerance;
        shapes[character.code] = std::move(shape);
        ++report.glyphs;
    }
    return shapes;
}

}  // namespace letterforge::fontgen

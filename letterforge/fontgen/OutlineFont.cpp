// Walking a FreeType outline into polylines; curves are cut into pieces whose sag stays within the
// tolerance (a quadratic's sag over a piece of 1/n is |p0 - 2p1 + p2| / (4 n^2), a cubic's at most
// 3/4 of its largest second difference over n^2).
#include "OutlineFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace letterforge::fontgen {

struct OutlineFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

using Contour = std::vector<SDPoint>;

struct Walk {
    std::vector<Contour> contours;
    double tolerance;
};

SDPoint ToPoint(const FT_Vector* vector) {
    return {static_cast<double>(vector->x), static_cast<double>(vector->y)};
}

int PieceCount(double secondDifference, double factor, double tolerance) {
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(factor * secondDifference / tolerance))));
}

int MoveTo(const FT_Vector* to, void* user) {
    static_cast<Walk*>(user)->contours.push_back({ToPoint(to)});
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    static_cast<Walk*>(user)->contours.back().push_back(ToPoint(to));
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    Walk& walk = *static_cast<Walk*>(user);
    Contour& contour = walk.contours.back();
    const SDPoint p0 = contour.back();
    const SDPoint p1 = ToPoint(control);
    const SDPoint p2 = ToPoint(to);
    const double sag = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
    const int pieces = PieceCount(sag, 0.25, walk.tolerance);
    for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        const double u = 1.0 - t;
        contour.push_back(
            {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    Walk& walk = *static_cast<Walk*>(user);
    Contour& contour = walk.contours.back();
    const SDPoint p0 = contour.back();
    const SDPoint p1 = ToPoint(control1);
    const SDPoint p2 = ToPoint(control2);
    const SDPoint p3 = ToPoint(to);
    const double sag = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int pieces = PieceCount(sag, 0.75, walk.tolerance);
    for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        const double u = 1.0 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        contour.push_back(
            {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return 0;
}

}  // namespace

OutlineFont::OutlineFont(std::unique_ptr<Handles> fontHandles) : handles(std::move(fontHandles)) {}
OutlineFont::~OutlineFont() = default;

std::unique_ptr<OutlineFont> OutlineFont::Open(const std::filesystem::path& file) {
    auto fontHandles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&fontHandles->library) != 0 ||
        FT_New_Face(fontHandles->library, file.c_str(), 0, &fontHandles->face) != 0 ||
        fontHandles->face->units_per_EM == 0) {
        return nullptr;
    }
    return std::unique_ptr<OutlineFont>(new OutlineFont(std::move(fontHandles)));
}

int OutlineFont::UnitsPerEm() const {
    return handles->face->units_per_EM;
}

std::optional<std::vector<std::vector<SDPoint>>> OutlineFont::Contours(char32_t character,
                                                                       double tolerance) const {
    const FT_UInt index = FT_Get_Char_Index(handles->face, character);
    if (index == 0 ||
        FT_Load_Glyph(handles->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        handles->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return std::nullopt;
    }
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    Walk walk{{}, tolerance};
    if (FT_Outline_Decompose(&handles->face->glyph->outline, &funcs, &walk) != 0) {
        return std::nullopt;
    }
    for (Contour& contour : walk.contours) {
        if (contour.size() > 1 &&
            (contour.front().x != contour.back().x || contour.front().y != contour.back().y)) {
            contour.push_back(contour.front());
        }
    }
    return walk.contours;
}

}  // namespace letterforge::fontgen

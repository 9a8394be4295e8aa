// The glyph outlines of an outline font through FreeType, flattened into closed polylines in the font's
// own units (y up, origin at the glyph's origin on the baseline).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "SDPoint.h"

namespace letterforge::fontgen {

class OutlineFont {
  public:
    // Nothing when FreeType cannot open the file's first face.
    static std::unique_ptr<OutlineFont> Open(const std::filesystem::path& file);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    int UnitsPerEm() const;
    // The glyph's contours, each closed (its last point repeats its first), its curves flattened so that
    // no point of a curve lies farther than tolerance (font units) from the polyline; nothing when the
    // font has no glyph for the character; an empty list for a glyph without contours.
    std::optional<std::vector<std::vector<SDPoint>>> Contours(char32_t character, double tolerance) const;

  private:
    struct Handles;
    explicit OutlineFont(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles;
};

}  // namespace letterforge::fontgen

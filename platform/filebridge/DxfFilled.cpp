#include "DxfFilled.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "DxfDrawing.h"
#include "PathGeometry.h"

namespace filebridge {

namespace {

// A 3DFACE lies in the drawing's plane when its corners' heights differ by no more than this part of its
// size: the drawing is then its true shape.
constexpr double kFlatWithin = 1e-6;

struct Corners {
    std::array<double, 4> x{}, y{}, z{};
    bool hasFourth = false;
    double normal[3] = {0.0, 0.0, 1.0};
};

// Corner n (0..3) is given by codes 10 + n, 20 + n and 30 + n.
Corners ReadCorners(const std::vector<DxfGroup>& groups) {
    Corners corners;
    for (DxfGroupCursor cursor(groups); !cursor.AtEnd(); cursor.Next()) {
        const int code = cursor.Code();
        if (code >= 10 && code <= 33 && code % 10 <= 3) {
            const auto corner = static_cast<std::size_t>(code % 10);
            std::array<double, 4>& axis = code < 20 ? corners.x : code < 30 ? corners.y : corners.z;
            axis[corner] = cursor.Real();
            corners.hasFourth = corners.hasFourth || corner == 3;
        } else if (code == 210 || code == 220 || code == 230) {
            corners.normal[(code - 210) / 10] = cursor.Real();
        }
    }
    // Three corners make a triangle: the fourth is the third.
    if (!corners.hasFourth) {
        corners.x[3] = corners.x[2], corners.y[3] = corners.y[2], corners.z[3] = corners.z[2];
    }
    return corners;
}

bool LiesFlat(const Corners& corners) {
    const auto [lowX, highX] = std::minmax_element(corners.x.begin(), corners.x.end());
    const auto [lowY, highY] = std::minmax_element(corners.y.begin(), corners.y.end());
    const auto [lowZ, highZ] = std::minmax_element(corners.z.begin(), corners.z.end());
    const double size = std::max({*highX - *lowX, *highY - *lowY, 1.0});
    return *highZ - *lowZ <= kFlatWithin * size;
}

}  // namespace

bool AppendFilledOutline(std::string_view kind, const std::vector<DxfGroup>& groups,
                         std::vector<CFileLine>& segments) {
    const Corners corners = ReadCorners(groups);
    const bool face = kind == "3DFACE";
    if (face && !LiesFlat(corners)) {
        return false;
    }
    static constexpr std::size_t kFaceOrder[] = {0, 1, 2, 3}, kSolidOrder[] = {0, 1, 3, 2};
    const std::size_t* order = face ? kFaceOrder : kSolidOrder;
    std::vector<SDPoint> outline;
    for (std::size_t index = 0; index < 4; ++index) {
        const SDPoint corner{corners.x[order[index]], corners.y[order[index]]};
        if (outline.empty() || corner.x != outline.back().x || corner.y != outline.back().y) {
            outline.push_back(corner);
        }
    }
    while (outline.size() > 1 && outline.back().x == outline.front().x &&
           outline.back().y == outline.front().y) {
        outline.pop_back();
    }
    for (std::size_t index = 0; index < outline.size(); ++index) {
        AppendLine(segments, outline[index], outline[(index + 1) % outline.size()]);
    }
    // A 3DFACE's corners are world coordinates; a SOLID's and a TRACE's lie in their own plane.
    if (!face) {
        TransformSegments(segments, ObjectToWorld(corners.normal));
    }
    return true;
}

}  // namespace filebridge

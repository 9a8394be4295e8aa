// The editing tools' real-window test, headless half: the document saved from the real window holds the
// four imported curves as they came, and the 2 mm outward offsets of exactly the curves the data check
// found faulty: the open contour and the two crossing squares (grown into one outline), but not the sound
// square beside them. Coordinates are taken relative to the open contour's lower left corner, as the
// import places the drawing where the page puts it.
//
// usage: EditRealWindowCheck DOCUMENT.lcx   (exit 0 when the document matches)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

constexpr double kPointToleranceMm = 1e-3;

struct Point {
    double x;
    double y;
};

// A curve as its corners, without repeating the first at the end of a closed one.
struct Outline {
    std::string name;
    bool closed;
    std::vector<Point> corners;
};

// The drawing written by edit_real_window_drawing.py and what the offset makes of it, in mm:
//
//      +--------------+ the grown pair
//      |   +--------+ |
//  +-----+ |        | |
//  |   +-+-+--+     | |          +----+
//  |   | | +--+-----+ |          |    | the square alone, untouched
//  |   | |    |   +---+          +----+
//  |   +-+----+   |
//  +--------------+
const std::vector<Outline> kExpected = {
    {"open contour", false, {{30, 20}, {0, 20}, {0, 0}, {30, 0}}},
    {"first crossing square", true, {{50, 0}, {70, 0}, {70, 20}, {50, 20}}},
    {"second crossing square", true, {{60, 10}, {80, 10}, {80, 30}, {60, 30}}},
    {"square alone", true, {{100, 0}, {120, 0}, {120, 20}, {100, 20}}},
    {"crossing squares grown", true, {{48, -2}, {72, -2}, {72, 8}, {82, 8}, {82, 32}, {58, 32}, {58, 22}, {48, 22}}},
    {"open contour grown", false, {{30, 22}, {-2, 22}, {-2, -2}, {30, -2}}},
};

Outline OutlineOf(const CCadCurve& curve, Point origin) {
    Outline outline{"", curve.closed != 0, {}};
    const auto add = [&](SDPoint point) { outline.corners.push_back({point.x - origin.x, point.y - origin.y}); };
    for (const CFileLine& segment : curve.pathList) {
        if (outline.corners.empty()) {
            add(segment.start);
        }
        add(segment.end);
    }
    if (outline.closed && outline.corners.size() > 1) {
        outline.corners.pop_back();
    }
    return outline;
}

bool SamePoint(Point a, Point b) {
    return std::abs(a.x - b.x) <= kPointToleranceMm && std::abs(a.y - b.y) <= kPointToleranceMm;
}

// The same corners, whichever corner the curve starts at and whichever way it runs: the import and the
// offset engine choose both freely.
bool SameCorners(const std::vector<Point>& expected, const std::vector<Point>& actual) {
    if (expected.size() != actual.size()) {
        return false;
    }
    return std::ranges::all_of(expected, [&](Point want) {
        return std::ranges::any_of(actual, [&](Point got) { return SamePoint(want, got); });
    });
}

bool Matches(const Outline& expected, const Outline& actual) {
    return expected.closed == actual.closed && SameCorners(expected.corners, actual.corners);
}

void Print(const Outline& outline) {
    std::printf("  %s curve:", outline.closed ? "closed" : "open");
    for (const Point& corner : outline.corners) {
        std::printf(" (%.4f, %.4f)", corner.x, corner.y);
    }
    std::printf("\n");
}

// The lower left corner of the imported open contour: the only open curve 30 mm wide.
std::optional<Point> OriginOf(const std::vector<const CCadCurve*>& curves) {
    for (const CCadCurve* curve : curves) {
        const double width = curve->rect.x2 - curve->rect.x1;
        if (curve->closed == 0 && std::abs(width - 30.0) <= kPointToleranceMm) {
            return Point{curve->rect.x1, curve->rect.y1};
        }
    }
    return std::nullopt;
}

bool Check(const CCadMgr& manager) {
    std::vector<const CCadCurve*> curves;
    for (const CCadElement* element : manager.elementList) {
        if (element->typeCode != kCurveElement) {
            std::printf("an element of type %u is not a curve\n", static_cast<unsigned>(element->typeCode));
            return false;
        }
        curves.push_back(static_cast<const CCadCurve*>(element));
    }
    const std::optional<Point> origin = OriginOf(curves);
    if (!origin) {
        std::printf("the open contour is missing\n");
        return false;
    }
    std::vector<Outline> saved;
    for (const CCadCurve* curve : curves) {
        saved.push_back(OutlineOf(*curve, *origin));
        Print(saved.back());
    }
    bool allFound = saved.size() == kExpected.size();
    if (!allFound) {
        std::printf("%zu curves saved, %zu expected\n", saved.size(), kExpected.size());
    }
    for (const Outline& expected : kExpected) {
        const auto found = std::ranges::count_if(saved, [&](const Outline& got) { return Matches(expected, got); });
        if (found != 1) {
            std::printf("the %s is there %td times\n", expected.name.c_str(), found);
            allFound = false;
        }
    }
    return allFound;
}

}  // namespace

int main(int argc, char** argv) {
    return CheckSavedDocument(argc, argv, "EditRealWindowCheck", Check);
}

// The turning tools' real-window test, headless half: documents saved from the real window after the
// checked drawing (everything selected) was turned by a drag with the rotate tool, after one Ctrl+Z, after
// a left-right mirror and its Ctrl+Z, after Ctrl+Y, and after a move typed into the property bar and taken
// back by Ctrl+Z in its field, and after a cut-short DXF was refused. Each is compared, curve by curve, with
// the checked drawing moved as the step should have moved it about the centre of the drawing's box:
//
//      rotated: +90 degrees        undone: unchanged        mirrored (and the move undone): x -> 2 cx - x
//
// usage: TurnRealWindowCheck CHECKED ROTATED ROTATE_UNDONE MIRROR_UNDONE MIRROR_REDONE FIELD_UNDONE
// CUT_REFUSED (exit 0 when all match)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

// The drag is given in whole pixels about a centre read from the screen: its angle is within a few
// hundredths of a radian of a right angle, which moves no point of the drawing by half a millimetre.
constexpr double kDraggedToleranceMm = 0.5;
constexpr double kExactToleranceMm = 1e-6;

using Move = std::function<SDPoint(SDPoint)>;

std::vector<std::vector<SDPoint>> CurvePoints(const CCadMgr& manager) {
    std::vector<std::vector<SDPoint>> curves;
    for (const CCadElement* element : manager.elementList) {
        if (element->typeCode != kCurveElement) {
            continue;
        }
        std::vector<SDPoint>& points = curves.emplace_back();
        for (const CFileLine& segment : static_cast<const CCadCurve*>(element)->pathList) {
            points.push_back(segment.start);
            points.push_back(segment.end);
        }
    }
    return curves;
}

SDPoint CentreOf(const CCadMgr& manager) {
    double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
    for (const CCadElement* element : manager.elementList) {
        x1 = std::min(x1, element->rect.x1);
        y1 = std::min(y1, element->rect.y1);
        x2 = std::max(x2, element->rect.x2);
        y2 = std::max(y2, element->rect.y2);
    }
    return {(x1 + x2) * 0.5, (y1 + y2) * 0.5};
}

bool Matches(const char* what, const CCadMgr& checked, const char* file, const Move& move, double tolerance) {
    const std::unique_ptr<CCadMgr> saved = LoadSavedDocument(file);
    if (saved == nullptr) {
        std::printf("%s: %s cannot be loaded\n", what, file);
        return false;
    }
    const auto expected = CurvePoints(checked);
    const auto got = CurvePoints(*saved);
    if (expected.size() != got.size()) {
        std::printf("%s: %zu curves, %zu expected\n", what, got.size(), expected.size());
        return false;
    }
    double worst = 0.0;
    for (std::size_t curve = 0; curve < expected.size(); ++curve) {
        if (expected[curve].size() != got[curve].size()) {
            std::printf("%s: curve %zu has %zu points, %zu expected\n", what, curve, got[curve].size(),
                        expected[curve].size());
            return false;
        }
        for (std::size_t i = 0; i < expected[curve].size(); ++i) {
            const SDPoint want = move(expected[curve][i]);
            worst = std::max(worst, std::hypot(want.x - got[curve][i].x, want.y - got[curve][i].y));
        }
    }
    std::printf("%s: farthest point %.6f mm from where it belongs\n", what, worst);
    return worst <= tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: TurnRealWindowCheck CHECKED ROTATED ROTATE_UNDONE MIRROR_UNDONE MIRROR_REDONE "
                     "FIELD_UNDONE\n");
        return 2;
    }
    const std::unique_ptr<CCadMgr> checked = LoadSavedDocument(argv[1]);
    if (checked == nullptr) {
        std::printf("%s cannot be loaded\n", argv[1]);
        return 1;
    }
    const SDPoint centre = CentreOf(*checked);
    const Move quarterTurn = [centre](SDPoint p) {
        return SDPoint{centre.x - (p.y - centre.y), centre.y + (p.x - centre.x)};
    };
    const Move unchanged = [](SDPoint p) { return p; };
    const Move leftRight = [centre](SDPoint p) { return SDPoint{2.0 * centre.x - p.x, p.y}; };
    bool allMatch = Matches("turned by the drag", *checked, argv[2], quarterTurn, kDraggedToleranceMm);
    allMatch = Matches("the turn undone", *checked, argv[3], unchanged, kExactToleranceMm) && allMatch;
    allMatch = Matches("the mirror undone", *checked, argv[4], unchanged, kExactToleranceMm) && allMatch;
    allMatch = Matches("the mirror redone", *checked, argv[5], leftRight, kExactToleranceMm) && allMatch;
    allMatch = Matches("the typed move undone", *checked, argv[6], leftRight, kExactToleranceMm) && allMatch;
    allMatch = Matches("the cut file refused", *checked, argv[7], leftRight, kExactToleranceMm) && allMatch;
    return allMatch ? 0 : 1;
}

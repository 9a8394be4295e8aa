// The transform panel's scale-and-mirror, size and skew pages without their windows: the checks made
// when a field is left, and what Apply does about the anchor point or the selection's centre.
#pragma once

#include "TransApply.h"

class CCadMgr;

namespace dialogs::edit {

// Which of a page's two fields the user left, so that in proportional mode it is the one that counts.
enum class TransField { kHorizontal, kVertical };

// Scales the selection by percentages about the anchor point, mirrored on either axis.
class TransScaleForm {
  public:
    static constexpr double kMinPercent = 0.01;  // below it a ratio is taken as 100 %
    static constexpr double kMaxPercent = 30000.0;

    double hPercent = 100.0;
    double vPercent = 100.0;
    bool hMirror = false;
    bool vMirror = false;
    bool disproportionate = false;
    int anchor = 5;

    // A ratio below 0.01 % becomes 100 %, one above 30000 % becomes 30000 %; unless disproportionate,
    // the field left gives its ratio to the other.
    void CheckPercentages(TransField left);
    TransOutcome Apply(CCadMgr& manager, bool toCopy) const;
};

// Scales the selection to a width and a height about the anchor point.
class TransSizeForm {
  public:
    double widthMm = 0.0;
    double heightMm = 0.0;
    bool disproportionate = false;
    int anchor = 5;

    // The selection's width and height, unrounded; false (fields kept) when nothing is selected.
    bool Refresh(const CCadMgr& manager);
    // A size of 0 or less is the current one; unless disproportionate, the field left sets the factor
    // of both (a flat side keeps its 0). Both are then cut toward zero to 0.001 mm.
    void CheckSize(const CCadMgr& manager, TransField left);
    // A side that is or would become flat is left as it is.
    TransOutcome Apply(CCadMgr& manager, bool toCopy) const;
};

// Slants the selection by two angles about the box centre or the anchor point.
class TransSkewForm {
  public:
    // Within this of 90 or 270 degrees the tangent sends points out of any drawing.
    static constexpr double kSteepToleranceDeg = 0.01;

    double hAngleDeg = 0.0;
    double vAngleDeg = 0.0;
    bool useAnchor = false;
    int anchor = 5;

    // The angle within the open range -360..360, as the page keeps it: 370 is 10, -360 is 0; one beyond
    // ten turns (which its field refuses) turns nothing (TypedAngle.h).
    static double ReducedAngle(double degrees);
    // True for a reduced angle within the tolerance of 90 or 270 degrees either way, or not finite.
    static bool IsTooSteep(double reducedDegrees);
    // Keeps the reduced angles; refuses (nothing changed) a slant that is too steep.
    TransOutcome Apply(CCadMgr& manager, bool toCopy);
};

}  // namespace dialogs::edit

// What the transform panel's five pages share: machine positions, the rounding of shown values, the
// anchor offsets and the one Apply that transforms the selection in place or on copies.
#pragma once

#include <functional>

#include "CadRect.h"
#include "SDPoint.h"

class CCadElement;
class CCadMgr;

namespace dialogs::edit {

// Positions on the machine's axes: a mirrored axis counts from the page's far edge. The conversion is
// its own inverse, so one function serves both ways.
struct MachineFrame {
    bool xMirror = false;
    bool yMirror = false;
    double pageWidthMm = 1200.0;
    double pageHeightMm = 800.0;

    // The general settings' mirror flags over the manager's page.
    static MachineFrame Current(const CCadMgr& manager);
    SDPoint Convert(SDPoint point) const;
};

// A shown position cut toward zero to 0.001 mm: 2.34567 shows 2.345, -2.34567 shows -2.345.
double CutToThousandths(double value);

// The anchor's offset from the box centre, in halves of the box (the rotate page's relative centre), or
// in whole box sizes (the move page's relative step toward that side).
SDPoint AnchorOffset(int anchor, double widthMm, double heightMm);

// How the pages end: nothing done (identity, empty selection), done, or refused with a message.
enum class TransOutcome { kUnchanged, kApplied, kRefused };

// One page's transform of the selection.
struct PageTransform {
    // Zero offset, zero angle, factors of exactly 1: Apply in place does nothing.
    bool identity = false;
    // Clones are made moved by this (the move page's offset) ...
    SDPoint cloneOffsetMm{0.0, 0.0};
    // ... and then transformed, unless the offset was the whole transform.
    bool transformsClones = true;
    std::function<void(CCadElement&)> transform;
};

// In place: every selected element transformed in selection order. On copies: every selected curve,
// bitmap, point, group and text cloned and transformed; the clones join the drawing and become the
// selection; arrays are neither copied nor kept selected; the sources stay as they were. Either way the
// change is reported once (one undo step) and the selection's move is posted, so that the property bar
// and the other pages follow. A transform that would carry the selection beyond the drawing's range
// changes nothing (kUnchanged); the drawing's manager tells the user.
TransOutcome ApplyTransform(CCadMgr& manager, const PageTransform& transform, bool toCopy);

}  // namespace dialogs::edit

// Closed curves of one job cut resized about their centre in place of their kerf offset, counted by
// why the offset gave no contour: the operator is told these before the job goes out.
#pragma once

struct KerfStandIns {
    int notWorkedOut = 0;  // the offset exists, but its rings could not be worked out
    int crossing = 0;      // the curve crosses itself, or a lead runs over its path
    int tooSmall = 0;      // nothing of the curve is left at the kerf width
    int Total() const { return notWorkedOut + crossing + tooSmall; }
};

#include "ReferencePoint.h"

SDPoint ReferencePoint(const CCadRect& rect, int reference) {
    if (reference < 1 || reference > 9) {
        reference = kCentreReference;
    }
    const int column = (reference - 1) % 3;
    const int row = (reference - 1) / 3;
    const double xs[] = {rect.x1, (rect.x1 + rect.x2) / 2.0, rect.x2};
    const double ys[] = {rect.y2, (rect.y1 + rect.y2) / 2.0, rect.y1};
    return {xs[column], ys[row]};
}

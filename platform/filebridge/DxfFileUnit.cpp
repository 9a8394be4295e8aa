#include "DxfFileUnit.h"

#include <cmath>
#include <iterator>

namespace filebridge {

double MillimetresPerFileUnit(int code) {
    static constexpr double kMillimetres[] = {0.0,
                                              25.4,
                                              304.8,
                                              1609344.0,
                                              1.0,
                                              10.0,
                                              1000.0,
                                              1e6,
                                              25.4e-6,
                                              0.0254,
                                              914.4,
                                              1e-7,
                                              1e-6,
                                              1e-3,
                                              100.0,
                                              1e4,
                                              1e5,
                                              1e12,
                                              1.495978707e14,
                                              9.4607304725808e18,
                                              3.0856775814913673e19};
    return code >= 0 && static_cast<std::size_t>(code) < std::size(kMillimetres) ? kMillimetres[code] : 0.0;
}

void NoteFileUnit(int code, const ImportOptions& options, DrawingCollector& out) {
    constexpr double kSameUnit = 1e-9;
    const double fileUnitMm = MillimetresPerFileUnit(code);
    const Extent extent = out.DrawnExtent();
    if (fileUnitMm == 0.0 || std::fabs(fileUnitMm / options.mmPerDxfUnit - 1.0) <= kSameUnit ||
        extent.empty) {
        return;
    }
    const double width = extent.x2 - extent.x1, height = extent.y2 - extent.y1;
    const double scale = fileUnitMm / options.mmPerDxfUnit;
    out.NoteFileUnit({.unitCode = code,
                      .widthMm = width * scale,
                      .heightMm = height * scale,
                      .importedWidthMm = width,
                      .importedHeightMm = height});
}

}  // namespace filebridge

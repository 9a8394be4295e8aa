// Reads DXF drawings: the parser reads the groups, and we build the geometry: lines, polylines with
// bulges, arcs, circles, ellipses, splines, points, the boundaries of hatches, the outlines of solids,
// traces and flat 3D faces, and, when asked, texts and attribute values; blocks expanded at every INSERT
// (nested, scaled, rotated, mirrored, as MINSERT arrays), entities placed by their extrusion, colours
// resolved from true colour, colour index, ByLayer and ByBlock. Paper space is not read. Every entity of
// model space that is not drawn (dimensions, leaders, pictures, references to other files, solid models,
// curves without length, entities on hidden layers, ...) is named among what the import left out.
#pragma once

#include <string_view>

#include "DrawingCollector.h"
#include "ImportOptions.h"

namespace filebridge {

bool ReadDxf(std::string_view bytes, const ImportOptions& options, DrawingCollector& out);

}  // namespace filebridge

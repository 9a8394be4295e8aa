// The boundary paths of a DXF HATCH as closed curves: polyline paths with their bulges, and edge paths
// of lines, circular arcs, elliptic arcs and splines, joined in the order the file gives them. The fill
// is not read: what a closed shape is filled with is for the layer's process to decide.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "DxfGroups.h"
#include "FileLine.h"
#include "PathGeometry.h"

namespace filebridge {

struct HatchBoundary {
    std::vector<CFileLine> segments;  // object coordinates, closed
    std::vector<std::string>
        sources;  // handles of the entities the path was made from, if the file keeps them
};

struct DxfHatch {
    bool associative = false;  // the paths follow their source entities
    Affine plane;              // object coordinates into world x and y
    std::vector<HatchBoundary> boundaries;
    std::size_t unreadable = 0;  // paths that could not be made into a curve
};

// Reads the hatch's groups. A polyline segment whose arc strays from its chord by no more than
// `straightWithin` drawing units is its chord; no path is made of more than `maxSegments` segments.
DxfHatch ReadHatch(const std::vector<DxfGroup>& groups, double straightWithin, std::size_t maxSegments);

}  // namespace filebridge

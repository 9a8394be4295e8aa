// Fitting strokes onto the whole-unit grid of a shape font. A shape moves its pen by whole units only, so
// every drawn vertex must be a grid point; the fit walks each source polyline and takes the longest run
// of it that one segment between grid points can follow within the tolerance, so that the drawn stroke
// stays within the tolerance of the source and uses few vertices.
#pragma once

#include <vector>

#include "SDPoint.h"

namespace letterforge::fontgen {

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

using SourceStroke = std::vector<SDPoint>;  // in grid units
using GridStroke = std::vector<GridPoint>;

// Half the diagonal of a unit square (a hair over): every point has a grid point this near, so a stroke
// can always be followed this closely; a straight one can be followed to half a unit, but a corner
// between grid points may need this much.
inline constexpr double kHalfDiagonal = 0.71;

struct GridFit {
    std::vector<GridStroke> strokes;
    // Vertices that no grid point could place within the tolerance; each was placed within the half
    // diagonal instead.
    int overTolerance = 0;
};

// The strokes on the grid, in the source's order; a stroke whose vertices all fall on one grid point
// is left out. tolerance is in grid units.
GridFit FitToGrid(const std::vector<SourceStroke>& strokes, double tolerance);

// The distance from the point to the polyline's segments from index first to index last.
double DistanceToPolyline(SDPoint point, const SourceStroke& polyline, std::size_t first, std::size_t last);

}  // namespace letterforge::fontgen

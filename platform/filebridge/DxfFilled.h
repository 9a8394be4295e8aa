// The filled DXF entities as the closed outlines a cutter follows: SOLID and TRACE, whose corners the file
// gives in the order 1-2-4-3, and 3DFACE, whose corners run 1-2-3-4 in world coordinates.
#pragma once

#include <string_view>
#include <vector>

#include "DxfGroups.h"
#include "FileLine.h"

namespace filebridge {

// Appends the outline of the SOLID, TRACE or 3DFACE `kind` read from its groups, in world x and y, its
// corners taken once where two coincide (a triangle repeats its third). False, with nothing appended,
// for a 3DFACE that does not lie parallel to the drawing's plane.
bool AppendFilledOutline(std::string_view kind, const std::vector<DxfGroup>& groups,
                         std::vector<CFileLine>& segments);

}  // namespace filebridge

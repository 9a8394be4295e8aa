// DXF attributes as texts: the value an ATTRIB gives a block reference, and the text of an ATTDEF that a
// block holds, each placed as a single-line text is.
#pragma once

#include <string>
#include <vector>

#include "DxfGroups.h"
#include "DxfText.h"
#include "DxfTextEncoding.h"

namespace filebridge {

struct DxfAttribute {
    DxfTextEntity entity;  // without its face: the style names it
    std::string style = "STANDARD";
    double normal[3] = {0.0, 0.0, 1.0};
    bool invisible = false;  // by its flag or its visibility: never shown, never cut
    bool constant = false;   // an ATTDEF whose text every reference shows as it stands
};

// Reads an ATTRIB's or ATTDEF's groups: its value (an ATTDEF's default) as it shows, read in the file's
// encoding with its codes read, style, height, width factor, rotation, justification and plane.
DxfAttribute ReadAttribute(const std::vector<DxfGroup>& groups, const DxfTextEncoding& encoding);

}  // namespace filebridge

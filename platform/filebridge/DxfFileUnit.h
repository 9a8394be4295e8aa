// The drawing unit a DXF file names in $INSUNITS, beside the one the import was read in.
#pragma once

#include "DrawingCollector.h"
#include "ImportOptions.h"

namespace filebridge {

// Millimetres per drawing unit by the file's $INSUNITS; 0 for a drawing without a unit or a code the
// format does not define.
double MillimetresPerFileUnit(int code);

// The import follows the unit setting whatever the file says; when the file names another unit, the
// user is told which, the size the drawing has as imported, and the size it would have in the file's unit.
void NoteFileUnit(int code, const ImportOptions& options, DrawingCollector& out);

}  // namespace filebridge

// Turning the exchange records of an import into drawing elements: they wait in the staging list, the
// import worker cleans them, and what is left joins the drawing as the new selection.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "CadMgr.h"
#include "DbList.h"
#include "FileDraw.h"
#include "ImportStaging.h"
#include "ImportWorker.h"
#include "MessageSink.h"
#include "SettingsRecords.h"

// What placing an import needs of the program around it.
struct ImportPlacement {
    CCadMgr& manager;
    CImportStaging& staging;
    FileParaSettings& settings;
    std::uint32_t bitmapColour;  // the colour key of imported pictures
    platform::MessageSink& messages;
    // Runs the import worker over the job and returns when it is done (the shell's progress dialog); when
    // empty the worker runs on a thread of its own and is waited for.
    std::function<void(ImportWorkerJob&)> runWorker = {};
};

// Every record becomes an element in the staging list (each record is unlinked and freed); with
// runWorker non-zero the worker cleans them; then they are added to the drawing and become the
// selection. 1 when something was placed; 0 after "No data!" when there were no records, or after the
// no-curve message when the worker dropped every curve (each had no length).
//
// A picture lies with its top-left corner at the record's (dx, dy), m11 and m22 millimetres per pixel;
// a scale that is not a positive number counts as the default one point per pixel. A picture whose block
// is refused, or whose corner is not finite, is dropped.
int PlaceImportedData(CDbList<CFileDraw*>& records, int runWorker, ImportPlacement& placement);

// "No data!" in the interface language.
const char* NoImportDataText();
// The language files' message for an import whose curves all came to nothing.
std::string NoCurveFoundText();
// "Load data failure!" of the language files: a file that the file library refused.
std::string LoadFailureText();
// The message of a refused import: the prompt, then on a line of its own the file library's reason when
// it gave one ("file kind not supported: ...").
std::string ImportRefusedText(std::string_view prompt, std::string_view reason);
// The warning after an import that placed the rest of the file: the prompt, then the entities the file
// library could not draw, one a line; empty when it drew everything.
std::string LeftOutText(std::string_view leftOut);
// What the file library tells of a file that names a drawing unit other than the one it was imported in:
// the file's code for the unit (1 inch, 2 foot, 4 mm, ...), the drawing's width and height in mm in that
// unit, and as imported.
struct FileUnitSizes {
    int unitCode = 0;
    double widthMm = 0.0, heightMm = 0.0;
    double importedWidthMm = 0.0, importedHeightMm = 0.0;
};
// The note after such an import: the file's unit, the unit the import used by the "DXF Unit:" setting of
// `settings` and where that is set, and the drawing's size as imported and in the file's unit; empty for
// code 0 or a code without a name.
std::string FileUnitText(const FileUnitSizes& sizes, const FileParaSettings& settings);
// What the file library tells of a picture it refused for its size or for the memory it takes, though
// its file may be sound: kind 1 beyond the import limit (the picture's width and height, and the most
// pixels the import takes of its kind), kind 2 beyond the memory the program can have (the width, height
// and the bytes importing it takes), kind 0 neither.
struct PictureRefusalSizes {
    short kind = 0;
    std::int64_t width = 0, height = 0;
    std::int64_t limitPixels = 0;
    std::uint64_t neededBytes = 0;
};
// The message of such a refusal, from the language files: a heading that names it, then the file's
// name and the picture's size with the limit and the largest size of the same proportions within it, or
// with the memory it needs; empty for kind 0. Never "No data!": the file holds a picture.
std::string PictureRefusalText(const PictureRefusalSizes& refusal, std::string_view fileName);
// The message when the import worker's thread cannot be started, in the interface language.
const char* ImportWorkerStartFailedText();

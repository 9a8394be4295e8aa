// The jobs an operator previews first, written through the controller library's job calls as the job
// writer lays them out: a rectangle, an array that the controller repeats, parts placed by absolute
// coordinates far from the origin, and a pen layer with its pen moves. Each carries the job box it must
// have, worked out by hand from its parts: the box the preview fits into its drawing area. Beside them,
// the check that a view shows such a box whole.
#pragma once

#include <QImage>

#include <filesystem>
#include <span>
#include <string>

#include "GdiTypes.h"
#include "PreviewJob.h"
#include "ViewMapping.h"

namespace simscope::testing {

struct FitJob {
    const char* name;
    void (*body)();  // the job's commands, between the start of the job and its end
    JobBox box;      // mm, holding the origin
};

std::span<const FitJob> FitJobs();

// Writes the job into `path`; false when the controller library refused a call.
bool WriteFitJob(const FitJob& job, const std::filesystem::path& path);

// Where a view puts a box: its corners mapped into the picture of the area (left <= right, top <=
// bottom), beside the picture's size.
struct BoxOnPicture {
    platform::Rect box;
    platform::Size picture;
};
BoxOnPicture MapBox(platform::Size area, ViewState view, const JobBox& box);

// The box lies inside the picture, a margin of 1% of the picture's side (less a pixel of rounding) clear
// of every edge.
bool InsideWithMargin(const BoxOnPicture& shown);
// The box spans at least 97% of the picture along one side: a fit, not a view zoomed out.
bool FillsOneSide(const BoxOnPicture& shown);
// "box LEFT,TOP..RIGHT,BOTTOM in a picture of WIDTHxHEIGHT".
std::string Describe(const BoxOnPicture& shown);

// Pixels of the job on the picture's outermost rows and columns: where the drawing reaches the clip frame
// and is cut. The start marker, white and green around the origin, is not the job; the fit jobs cut at
// a power whose colour is neither.
int JobPixelsOnTheEdge(const QImage& picture, QRgb background);

}  // namespace simscope::testing

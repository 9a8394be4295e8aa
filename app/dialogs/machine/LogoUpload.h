// The start-up picture of the controller's operating panel: the panel types and the picture each takes,
// the imported picture converted for a panel, the monochrome panel's bit layout, the preview's fit and
// the download to an idle controller once the vendor password has been given.
#pragma once

#include "CadBitmap.h"
#include "ControllerSteps.h"
#include "DbList.h"
#include "FileDraw.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// A panel type and the picture it demands. Index 0 is the monochrome LCD, whose picture travels packed
// in 1024 bytes; the colour panels take the picture itself.
struct LogoPanel {
    const char* itemText;  // the drop-down's text, the same in every language
    int widthPx;
    int heightPx;
    int bitsPerPixel;
};
inline constexpr std::array<LogoPanel, 4> kLogoPanels = {{
    {"128X64   (LCD)", 128, 64, 8},
    {"640X480 (TFT)", 640, 480, 24},
    {"320X240 (TFT)", 320, 240, 24},
    {"800X480 (TFT)", 800, 480, 24},
}};
inline constexpr int kMonoLogoPanel = 0;

// What the import of the file library gave: its result and the records it filled. The records are
// deleted here, whatever they were. Result 0 (cancelled) gives nothing silently; a result other than 2
// (imported), or anything but exactly one bitmap record with a picture, shows "No valid data!". The
// picture is stretched to the panel's size and depth.
std::unique_ptr<CCadBitmap> LogoFromImport(short importResult, CDbList<CFileDraw*>& records, int panelType,
                                           platform::MessageSink& messages);

// The monochrome panel's 1024 bytes of the 128 x 64 picture: byte (band b, column x) at b x 128 + x,
// bit k the pixel (x, 8b + k), set when dark.
std::array<std::uint8_t, CCadBitmap::kLogoBytes> MonoLogoBytes(const CCadBitmap& picture);

// Where the preview draws the picture: centred in the preview area, scaled by one zoom in both
// directions (logical units of 0.001 mm per preview pixel) so that the whole picture shows.
struct LogoPreviewPlacement {
    double zoom = 1.0;
    int leftPx = 0;
    int topPx = 0;
    int widthPx = 0;
    int heightPx = 0;
};
LogoPreviewPlacement FitLogoPreview(const CCadRect& pictureMm, int previewWidthPx, int previewHeightPx);

// Without a picture "Not load bitmap!"; else the connection test, the status box (any non-zero first
// status byte refuses), the vendor password, open, the download of the panel type's form, close, and
// the outcome in a box. True when the controller took the picture. Every wait on the controller stands
// behind a box with Stop: a stop before the picture went ends the download without a word; once it
// went, the stop comes too late and the download goes to its end.
bool DownloadLogo(const CCadBitmap* picture, int panelType, platform::MessageSink& messages,
                  const VendorPasswordPrompt& passwordPrompt);

// A text of section "Logo", and the page's literal texts in the current interface language.
std::string LogoText(const char* key);
std::string LogoFileTitle();
// The file chooser's filter: every picture kind the file library reads.
std::string LogoFileFilter();

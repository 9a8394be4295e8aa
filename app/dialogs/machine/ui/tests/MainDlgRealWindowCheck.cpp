// The settings dialog's real-window test, headless half: the settings the program saved at exit hold the
// mirrors as the dialog left them, and the drawing's origin corner that follows them.
//
// usage: MainDlgRealWindowCheck X_MIRROR Y_MIRROR ORIGIN_CORNER   (exit 0 when all three match)
#include <cstdio>
#include <cstdlib>

#include "CadMgr.h"
#include "SettingsFiles.h"
#include "SettingsRecords.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s X_MIRROR Y_MIRROR ORIGIN_CORNER\n", argv[0]);
        return 2;
    }
    const unsigned long xMirror = std::strtoul(argv[1], nullptr, 10);
    const unsigned long yMirror = std::strtoul(argv[2], nullptr, 10);
    const unsigned long corner = std::strtoul(argv[3], nullptr, 10);
    RegisterDrawingSettingsFile();  // without it "lpara", which holds the origin corner, is not read
    LoadAllSettings();
    std::printf("saved: X mirror %u, Y mirror %u, origin corner %u\n", gGeneralSettings.xMirror,
                gGeneralSettings.yMirror, static_cast<unsigned>(theCadMgr.originCorner));
    const bool matches = gGeneralSettings.xMirror == xMirror && gGeneralSettings.yMirror == yMirror &&
                         theCadMgr.originCorner == corner;
    return matches ? 0 : 1;
}

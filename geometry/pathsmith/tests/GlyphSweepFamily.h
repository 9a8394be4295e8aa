// Every glyph a shop sets in text, offset as a kerf or an outline would be: the printable Latin letters,
// digits and punctuation of every installed DejaVu face and of the CJK face the program uses, with a few
// hundred ideographs of the latter, each contour at an em of 10 mm, from 0.05 to 3 mm on both sides.
// Each offset is judged as a cut path must be: worked out, closed, and inside the band between Clipper's
// round and mitred offsets. Shared by the test, which takes a few hundred cases, and the benchmark,
// which sweeps them all.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ContourTestKit.h"
#include "GlyphOutlines.h"
#include "OffsetReference.h"

namespace pathsmith::testing {

inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The Debian packages that hold those faces: 22 DejaVu faces and the CJK one.
inline constexpr const char* kSweepFontPackages = "fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei";

// The em of every glyph: text 10 mm high, as a sign or a label is cut.
inline constexpr double kSweepEmMm = 10.0;
inline constexpr double kSweepDistancesMm[] = {0.05, 0.1, 0.2, 0.3, 0.5, 0.8, 1.0, 1.5, 2.0, 2.5, 3.0};
// Ideographs taken evenly across the unified block, first to last.
inline constexpr char32_t kFirstIdeograph = 0x4E00, kLastIdeograph = 0x9FA5;
inline constexpr int kIdeographCount = 300;

// Every installed DejaVu face in name order, then the CJK face.
inline std::vector<std::string> SweepFaces() {
    std::vector<std::string> faces;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kDejaVuFolder, error)) {
        if (entry.path().extension() == ".ttf") {
            faces.push_back(entry.path().string());
        }
    }
    std::sort(faces.begin(), faces.end());
    faces.push_back(kMicroHei);
    return faces;
}

inline bool IsCjkFace(const std::string& face) {
    return face == kMicroHei;
}

// The printable ASCII characters, and for the CJK face the ideographs too.
inline std::vector<char32_t> SweepCodes(const std::string& face) {
    std::vector<char32_t> codes;
    for (char32_t code = 0x21; code <= 0x7E; ++code) {
        codes.push_back(code);
    }
    if (IsCjkFace(face)) {
        for (int index = 0; index < kIdeographCount; ++index) {
            codes.push_back(kFirstIdeograph +
                            static_cast<char32_t>(static_cast<long>(kLastIdeograph - kFirstIdeograph) *
                                                  index / (kIdeographCount - 1)));
        }
    }
    return codes;
}

// The contours of one glyph at the sweep's em, its origin at 0.
inline std::vector<Points> SweepGlyph(const GlyphFace& face, char32_t code) {
    double penX = 0.0;
    return face.Contours(code, kSweepEmMm, penX, 0.005);
}

inline std::string GlyphName(const std::string& face, char32_t code) {
    const std::string file = std::filesystem::path(face).filename().string();
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    return file + " " + hex;
}

// What the offsets of a set of contours came to.
struct SweepTally {
    int offsets = 0;
    int notWorkedOut = 0;  // status kOffsetNotWorkedOut
    int open = 0;          // offsets with a ring whose last vertex is not its first
    int outsideBand = 0;   // offsets with more area outside the band than the round joins' chords allow
    int ringsUnlikeClipper =
        0;  // ring counts other than Clipper's round offset's, slivers left out; told only

    bool Good() const { return notWorkedOut == 0 && open == 0 && outsideBand == 0; }
    void Add(const SweepTally& other) {
        offsets += other.offsets;
        notWorkedOut += other.notWorkedOut;
        open += other.open;
        outsideBand += other.outsideBand;
        ringsUnlikeClipper += other.ringsUnlikeClipper;
    }
};

// The rings of Clipper's round offset that are more than a sliver, and their total length.
struct ClipperRings {
    int count = 0;
    double length = 0.0;
};

inline ClipperRings RoundOffsetRings(const Points& contour, double distance, int side) {
    // A ring thinner than this (area per length, mm) is no cut; the offset drops such rings too.
    constexpr double kRingAreaPerLength = 0.001;
    ClipperRings rings;
    for (const ClipperLib::Path& path : ClipperOffset(contour, distance, side == 1, true)) {
        Points ring;
        for (const ClipperLib::IntPoint& p : path) {
            ring.push_back({p.X / kClipperScale, p.Y / kClipperScale});
        }
        rings.count += std::fabs(SignedArea(ring)) >= kRingAreaPerLength * Perimeter(ring);
        rings.length += Perimeter(ring);
    }
    return rings;
}

// One contour offset once, judged.
inline SweepTally JudgeContourOffset(const Points& contour, double distance, int side) {
    // Round joins are chords inside the true arc by up to this much.
    constexpr double kChordError = 0.01;
    const OffsetRun run = RunOffset(contour, distance, side);
    const ClipperRings clipper = RoundOffsetRings(contour, distance, side);
    SweepTally tally;
    tally.offsets = 1;
    tally.notWorkedOut = run.status == kOffsetNotWorkedOut;
    for (const Points& ring : run.rings) {
        if (ring.size() < 4 || ring.front().x != ring.back().x || ring.front().y != ring.back().y) {
            tally.open = 1;
        }
    }
    const double allowed = kChordError * std::max(Perimeter(contour), clipper.length);
    tally.outsideBand = AreaOutsideBand(run.rings, contour, distance, side == 1) > allowed;
    tally.ringsUnlikeClipper = static_cast<int>(run.rings.size()) != clipper.count;
    return tally;
}

// Every contour of a glyph at one distance on one side.
inline SweepTally JudgeGlyphOffset(const std::vector<Points>& contours, double distance, int side) {
    SweepTally tally;
    for (const Points& contour : contours) {
        tally.Add(JudgeContourOffset(contour, distance, side));
    }
    return tally;
}

}  // namespace pathsmith::testing

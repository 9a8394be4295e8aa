// The build's font generator: writes the shipped single-line fonts into one folder.
//
//   letterforge-fontgen <hershey folder> <CJK outline font> <acknowledgement file> <output folder>
//
// From the Hershey sets: one single-byte font per set, named after it, and the single-byte part of
// "FS.SHX"; from the outline font: "BIG.SHX", the double-byte characters of GB2312 as "FS.SHX" draws
// them. The Hershey licence asks for its acknowledgement beside the converted data. Every file is
// written under a temporary name and renamed, so that an interrupted build leaves no half font.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GbCharacters.h"
#include "HersheyFont.h"
#include "OutlineFont.h"
#include "ShapeFontBuild.h"
#include "ShapeFontLayouts.h"

namespace {

using namespace letterforge::fontgen;

struct LatinSet {
    const char* source;    // the .jhf file
    const char* fontName;  // the shipped file
};

constexpr LatinSet kLatinSets[] = {
    {"rowmans.jhf", "HERSHEY_SIMPLEX.SHX"},  {"rowmand.jhf", "HERSHEY_DUPLEX.SHX"},
    {"timesr.jhf", "HERSHEY_COMPLEX.SHX"},   {"scripts.jhf", "HERSHEY_SCRIPT.SHX"},
    {"gothiceng.jhf", "HERSHEY_GOTHIC.SHX"},
};
constexpr const char* kFsLatinSource = "rowmans.jhf";
constexpr const char* kAcknowledgementName = "HERSHEY_FONTS_ACKNOWLEDGEMENT.txt";

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

bool Fail(const std::string& text) {
    std::fprintf(stderr, "letterforge-fontgen: %s\n", text.c_str());
    return false;
}

void Report(const char* name, const BuildReport& report) {
    std::printf("%s: %d glyphs, %d missing, %d widened to fit, %d vertices beyond the tolerance\n", name,
                report.glyphs, report.missingGlyphs, report.loosened, report.overTolerance);
}

bool WriteLatinFonts(const std::filesystem::path& hershey, const std::filesystem::path& out) {
    for (const LatinSet& set : kLatinSets) {
        const std::optional<HersheyFont> font = ReadHersheyFont(hershey / set.source);
        if (!font) {
            return Fail(std::string("cannot read ") + (hershey / set.source).string());
        }
        BuildReport report;
        if (!WriteFile(out / set.fontName, IndexLayoutFont(IndexLayoutShapes(*font, report)))) {
            return Fail(std::string("cannot write ") + set.fontName);
        }
        Report(set.fontName, report);
    }
    return true;
}

bool WriteDoubleByteFonts(const std::filesystem::path& hershey, const std::filesystem::path& outline,
                          const std::filesystem::path& out) {
    const std::optional<HersheyFont> latin = ReadHersheyFont(hershey / kFsLatinSource);
    const std::unique_ptr<OutlineFont> ideographs = OutlineFont::Open(outline);
    if (!latin || !ideographs) {
        return Fail("cannot read " + (hershey / kFsLatinSource).string() + " or " + outline.string());
    }
    BuildReport latinReport;
    if (!WriteFile(out / "FS.SHX", SequentialLayoutFont(SequentialShapes(*latin, latinReport)))) {
        return Fail("cannot write FS.SHX");
    }
    Report("FS.SHX", latinReport);
    BuildReport bigReport;
    if (!WriteFile(out / "BIG.SHX", BigFont(FsBigFontShapes(*ideographs, Gb2312Characters(), bigReport)))) {
        return Fail("cannot write BIG.SHX");
    }
    Report("BIG.SHX", bigReport);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <hershey folder> <CJK outline font> <acknowledgement> <output folder>\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path hershey = argv[1];
    const std::filesystem::path outline = argv[2];
    const std::filesystem::path acknowledgement = argv[3];
    const std::filesystem::path out = argv[4];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    std::filesystem::copy_file(acknowledgement, out / kAcknowledgementName,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        Fail("cannot copy " + acknowledgement.string());
        return 1;
    }
    return WriteLatinFonts(hershey, out) && WriteDoubleByteFonts(hershey, outline, out) ? 0 : 1;
}

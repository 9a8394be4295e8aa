// The message of what a DXF import left out names every kind it left out, with its count, within the
// lines the message has room for; texts are named in their own letters, and what never shows is not named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "DxfTestWriter.h"
#include "ImportTestSupport.h"
#include "MissingTool.h"
#include "TestFontConfig.h"

namespace filebridge::testing {
namespace {

const std::string kTextsOff = ": texts are not imported while \"Import Dxf text info\" is off";

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

ImportOutcome ImportWithTexts(const std::string& path, bool textsOn) {
    ImportOptions options = TestOptions();
    options.drawDxfText = textsOn;
    return ImportPath(path, options);
}

// Thirty texts, a picture, a dimension and a line without length, beside a line that is drawn.
std::string KindsAndThirtyTexts(const std::string& layerOfText) {
    return "for i in range(30):\n"
           "    msp.add_text('T%d' % i, dxfattribs={'height': 2, 'insert': (0, 3 * i), 'layer': " +
           layerOfText +
           "})\n"
           "d = doc.add_image_def('photo.png', (100, 100))\n"
           "msp.add_image(d, (0, 0), (10, 10))\n"
           "msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()\n"
           "msp.add_line((3, 3), (3, 3))\n"
           "msp.add_line((0, 0), (10, 0))\n";
}

const std::vector<std::string> kKindLines = {
    "1 DIMENSION entity: dimensions are not imported",
    "1 IMAGE entity (photo.png): pictures placed in a drawing are not imported; import the picture file on "
    "its "
    "own",
    "1 LINE entity without length (radius 0 or all points on one spot): a cutter would only pierce the "
    "material there",
};

// Texts came first, a line each, and the message ends after twenty lines: with thirty texts the picture,
// the dimension and the line without length were pushed past its end, and the user never heard of them.
// Each kind has its line with its count before any text, and the texts of a layer share one.
TEST_F(DxfReaderTest, EveryKindLeftOutIsNamedWithItsCountBeforeAnyText) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    std::vector<Reference> references;
    const std::vector<std::string> paths = MakeEach(
        "thirty", {KindsAndThirtyTexts("'NOTES'"), KindsAndThirtyTexts("'L%02d' % i")}, references, "R2018");

    // On one layer: one line for the thirty, with the first three as examples.
    std::vector<std::string> oneLayer = kKindLines;
    oneLayer.push_back("30 TEXT entities on layer NOTES" + kTextsOff +
                       "; among them TEXT \"T0\", TEXT \"T1\", TEXT \"T2\", ...");
    EXPECT_EQ(ImportWithTexts(paths[0], false).leftOutNames, oneLayer);

    // On thirty layers: the kinds, then as many layers' lines as the message has room for, and a last
    // line that counts the rest: 20 lines, 3 of kinds, 16 of one text each, and one for the other 14.
    const ImportOutcome outcome = ImportWithTexts(paths[1], false);
    const std::vector<std::string> lines = LinesOf(LastLeftOut());
    EXPECT_EQ(outcome.unnamedLeftOutCount, 0u);
    ASSERT_EQ(lines.size(), DrawingCollector::kMaxNamedLeftOut);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), kKindLines);
    for (std::size_t index = 0; index < 16; ++index) {
        char layer[8];
        std::snprintf(layer, sizeof layer, "%02zu", index);
        EXPECT_EQ(lines[3 + index], "TEXT \"T" + std::to_string(index) + "\" on layer L" + layer + kTextsOff);
    }
    EXPECT_EQ(lines.back(), "... and 14 more: 14 TEXT");
}

// A paragraph text's Unicode codes were named as "+041b+0438+0441+0442." for "Лист.", a text was cut
// inside a character, leaving a byte that is no UTF-8, and a text of two lines broke the message's line.
TEST_F(DxfReaderTest, TextsLeftOutAreNamedInTheirOwnLettersOnOneLine) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    std::vector<Reference> references;
    const std::vector<std::string> paths = MakeEach(
        "letters",
        {"msp.add_mtext('\\\\U+041b\\\\U+0438\\\\U+0441\\\\U+0442. \\\\M+5D6D0', dxfattribs={'layer': 'A'})\n"
         "msp.add_text('A' + '\\u0416' * 49, dxfattribs={'layer': 'B'})\n"
         "msp.add_mtext('one\\\\Ptwo', dxfattribs={'layer': 'C'})\n"},
        references, "R2018");
    // Forty characters at most, the cut mark one of them; each Ж takes two bytes, so a cut after forty
    // bytes would split one.
    std::string cyrillic = "A";
    for (int letter = 0; letter < 38; ++letter) {
        cyrillic += "Ж";
    }
    const std::vector<std::string> expected = {
        "MTEXT \"Лист. 中\" on layer A" + kTextsOff,
        "TEXT \"" + cyrillic + "…\" on layer B" + kTextsOff,
        "MTEXT \"one two\" on layer C" + kTextsOff,
    };
    EXPECT_EQ(ImportWithTexts(paths[0], false).leftOutNames, expected);
}

// The same letters, given by their codes or as they are, make the same outlines.
TEST_F(DxfReaderTest, TextsGivenByCharacterCodesDrawTheirLetters) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    std::vector<Reference> references;
    const std::vector<std::string> paths =
        MakeEach("coded",
                 {"msp.add_mtext('\\\\U+041b\\\\U+0438\\\\U+0441\\\\U+0442', dxfattribs={'char_height': 5})\n"
                  "msp.add_text('\\\\U+00D8', dxfattribs={'height': 5, 'insert': (0, -20)})",
                  "msp.add_mtext('\\u041b\\u0438\\u0441\\u0442', dxfattribs={'char_height': 5})\n"
                  "msp.add_text('\\u00d8', dxfattribs={'height': 5, 'insert': (0, -20)})"},
                 references, "R2018");
    const std::vector<Polyline> coded = CurvesOf(ImportWithTexts(paths[0], true));
    const std::vector<Polyline> plain = CurvesOf(ImportWithTexts(paths[1], true));
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(coded.size(), plain.size());
    const Box codedBox = BoxOf(coded), plainBox = BoxOf(plain);
    EXPECT_NEAR(codedBox.x1, plainBox.x1, 1e-9);
    EXPECT_NEAR(codedBox.y1, plainBox.y1, 1e-9);
    EXPECT_NEAR(codedBox.x2, plainBox.x2, 1e-9);
    EXPECT_NEAR(codedBox.y2, plainBox.y2, 1e-9);
}

// Written by hand, as the library writing the other drawings leaves out an entity's visibility group:
// block B holds a circle and the definitions VIS and HIDE (invisible); the reference gives VIS the value
// "AB", HIDE "ZZ", SHADE "YY" hidden by its visibility group, and EMPTY no text; an invisible definition
// stands alone in model space.
std::string AttributesThatNeverShow() {
    const auto attribute = [](const char* kind, const char* more, const char* value, const char* tag,
                              int flags) {
        return std::string("0\n") + kind + "\n8\n0\n" + more + "10\n50.0\n20\n50.0\n30\n0.0\n40\n2.0\n1\n" +
               value + "\n" + (std::string(kind) == "ATTDEF" ? "3\nprompt\n" : "") + "2\n" + tag + "\n70\n" +
               std::to_string(flags) + "\n";
    };
    return "0\nSECTION\n2\nBLOCKS\n"
           "0\nBLOCK\n8\n0\n2\nB\n70\n2\n10\n0.0\n20\n0.0\n30\n0.0\n3\nB\n"
           "0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n2.0\n" +
           attribute("ATTDEF", "", "", "VIS", 0) + attribute("ATTDEF", "", "", "HIDE", 1) +
           "0\nENDBLK\n8\n0\n"
           "0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nINSERT\n8\n0\n66\n1\n2\nB\n10\n50.0\n20\n50.0\n30\n0.0\n" +
           attribute("ATTRIB", "", "AB", "VIS", 0) + attribute("ATTRIB", "", "ZZ", "HIDE", 1) +
           attribute("ATTRIB", "60\n1\n", "YY", "SHADE", 0) + attribute("ATTRIB", "", "", "EMPTY", 0) +
           "0\nSEQEND\n8\n0\n" + attribute("ATTDEF", "", "LOOSE", "LOOSE", 1) + "0\nENDSEC\n0\nEOF\n";
}

// Attributes that never show were told as left out: one hidden by its visibility group as ATTRIB "YY"
// (and drawn while texts were on), one without text as ATTRIB "", and a hidden definition in model
// space as an ATTDEF entity. Only the value AB, which shows, is named while texts are off, and drawn
// while they are on: the circle and the contours of A (2) and B (3).
TEST_F(DxfReaderTest, AttributesThatNeverShowAreNotNamedTextsOnOrOff) {
    platform::testing::UseTestFontConfig();
    const std::string path = folder_.Write("hidden-attributes.dxf", AttributesThatNeverShow());
    const ImportOutcome off = ImportWithTexts(path, false);
    ASSERT_TRUE(off.Succeeded()) << off.failure;
    EXPECT_EQ(off.leftOutNames, std::vector<std::string>{"ATTRIB \"AB\" on layer 0" + kTextsOff});
    EXPECT_EQ(CurvesOf(off).size(), 1u);
    const ImportOutcome on = ImportWithTexts(path, true);
    ASSERT_TRUE(on.Succeeded()) << on.failure;
    EXPECT_EQ(on.leftOutNames, std::vector<std::string>{});
    EXPECT_EQ(CurvesOf(on).size(), 1u + 5u);
}

// Whether `word` stands in `text` as a word of its own: "LINE" not inside "XLINE" or "MLINE".
bool HasWord(const std::string& text, const std::string& word) {
    const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) &&
            (end == text.size() || !isWordCharacter(text[end]))) {
            return true;
        }
    }
    return false;
}

// Over drawings of many kinds, every kind the independent reader finds that the import does not draw
// (texts are off) is named in the message, and every kind of which it finds an entity without length is
// named on a line that says so.
TEST_F(DxfReaderTest, EveryKindTheIndependentReaderFindsAndTheImportLeavesOutIsNamed) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    const std::vector<std::string> drawn = {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "INSERT", "POINT"};
    const std::string manyKinds =
        KindsAndThirtyTexts("'L%02d' % i") +
        "msp.add_mtext('\\\\U+041b\\\\U+0438\\\\U+0441\\\\U+0442.', dxfattribs={'char_height': 2})\n"
        "msp.add_leader([(0, 0), (10, 10), (20, 10)])\n"
        "msp.add_xline((0, 0), (1, 1))\nmsp.add_ray((0, 0), (1, 0))\n"
        "msp.add_wipeout([(0, 0), (5, 0), (5, 5)])\n"
        "msp.add_mline([(0, 0), (10, 0), (10, 10)])\n"
        "m = msp.add_mesh()\n"
        "with m.edit_data() as data:\n"
        "    data.vertices = [(0, 0, 0), (1, 0, 0), (0, 1, 1)]\n"
        "    data.faces = [[0, 1, 2]]\n"
        "msp.add_circle((1, 1), 0)\nmsp.add_arc((2, 2), 0, 0, 90)\n"
        "for i in range(8):\n"
        "    doc.layers.add('OFF%d' % i).off()\n"
        "    msp.add_circle((0, 0), 1 + i, dxfattribs={'layer': 'OFF%d' % i})\n"
        "msp.add_point((5, 5))\n";
    for (const std::string version : {"R2000", "R2018"}) {
        SCOPED_TRACE(version);
        std::vector<Reference> references;
        const std::vector<std::string> paths = MakeEach("many-" + version, {manyKinds}, references, version);
        const ImportOutcome outcome = ImportWithTexts(paths[0], false);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::string told = LastLeftOut();
        EXPECT_LE(LinesOf(told).size(), DrawingCollector::kMaxNamedLeftOut);
        for (const std::string& kind : references[0].kinds) {
            if (std::find(drawn.begin(), drawn.end(), kind) == drawn.end()) {
                EXPECT_TRUE(HasWord(told, kind)) << kind << " not named in\n" << told;
            }
        }
        ASSERT_FALSE(references[0].noLengthKinds.empty());
        for (const std::string& kind : references[0].noLengthKinds) {
            const std::vector<std::string> lines = LinesOf(told);
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&kind](const std::string& line) {
                                        return HasWord(line, kind) &&
                                               line.find("without length") != std::string::npos;
                                    }))
                << kind << " without length not named in\n"
                << told;
        }
    }
}

}  // namespace
}  // namespace filebridge::testing

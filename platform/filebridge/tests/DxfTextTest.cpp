#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <sstream>

#include "AciPalette.h"
#include "DxfTestWriter.h"
#include "DxfText.h"
#include "ImportTestSupport.h"
#include "MissingTool.h"
#include "TestFontConfig.h"

namespace filebridge::testing {
namespace {

constexpr const char* kTextStyles =
    "doc.layers.add('RED', color=1)\n"
    "doc.layers.add('BLUE', color=5)\n"
    "doc.styles.new('SERIF', dxfattribs={'font': 'DejaVuSerif.ttf'})\n"
    "doc.styles.new('MONO', dxfattribs={'font': 'DejaVuSansMono.ttf'})\n"
    "doc.styles.new('UNKNOWN', dxfattribs={'font': 'nosuchfont.shx'})\n";

struct TextCase {
    const char* name;
    const char* body;
    std::size_t curves;  // one per closed contour of the glyphs
    int aci;             // colour of every curve, by the layer
    Box box;             // of the ink, mm; stored from a reading that was looked at
    std::size_t leftOut;
    bool textsOn = true;
};

// Texts never reached the drawing through Import: every text below comes as the outlines of its letters,
// in its layer's colour and where its placement puts it; one that cannot be made is named, not dropped.
TEST_F(DxfReaderTest, TextsBecomeLetterOutlinesOnTheirLayers) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    const TextCase cases[] = {
        {"serif text at its baseline",
         "msp.add_text('CUTRIX', dxfattribs={'height': 10, 'style': 'SERIF', 'layer': 'RED', 'insert': (10, "
         "20)})",
         7,
         1,
         {10.780, 19.803, 67.359, 30.308},
         0},
        {"serif text turned a quarter",
         "msp.add_text('CUTRIX', dxfattribs={'height': 10, 'style': 'SERIF', 'layer': 'RED', 'insert': (10, "
         "20), "
         "'rotation': 90})",
         7,
         1,
         {-0.308, 20.780, 10.197, 77.359},
         0},
        {"mono text right-aligned and turned",
         "msp.add_text('Ab8', dxfattribs={'height': 5, 'style': 'MONO', 'layer': 'BLUE', 'rotation': 30})"
         ".set_placement((100, 0), align=ezdxf.enums.TextEntityAlignment.BOTTOM_RIGHT)",
         7,
         5,
         {87.794, -6.439, 99.480, 3.986},
         0},
        {"paragraph text of two lines hanging from its top left",
         "msp.add_mtext('{\\\\fDejaVu Sans|b1;AB}\\\\PCD', dxfattribs={'char_height': 5, 'style': 'MONO', "
         "'layer': 'BLUE', 'insert': (0, -20)})",
         8,
         5,
         {0.054, -33.245, 9.786, -20.000},
         0},
        // Its rotation was taken for degrees or for radians by what memory the parser left unset held.
        {"paragraph text turned 45 degrees, centred on its point",
         "msp.add_mtext('OK', dxfattribs={'char_height': 8, 'style': 'SERIF', 'layer': 'RED', 'insert': (50, "
         "50), "
         "'rotation': 45, 'attachment_point': 5})",
         3,
         1,
         {42.638, 42.638, 58.854, 58.563},
         0},
        {"paragraph text turned by its direction, centred on its point",
         "msp.add_mtext('OK', dxfattribs={'char_height': 8, 'style': 'SERIF', 'layer': 'RED', 'insert': (50, "
         "50), "
         "'text_direction': (-1, 1, 0), 'attachment_point': 5})",
         3,
         1,
         {41.437, 42.638, 57.362, 58.854},  // the box above turned a quarter
         0},
        {"unknown font falls back to the default face",
         "msp.add_text('HI', dxfattribs={'height': 4, 'style': 'UNKNOWN', 'layer': 'RED', 'insert': (0, 0)})",
         2,
         1,
         {0.545, 0.000, 5.271, 4.050},
         0},
        {"text left out while text import is off is named beside the line drawn",
         "msp.add_line((0, 0), (30, 0), dxfattribs={'layer': 'BLUE'})\n"
         "msp.add_text('GONE', dxfattribs={'height': 3, 'style': 'SERIF', 'layer': 'RED'})",
         1,
         5,
         {0, 0, 30, 0},
         1,
         false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reference reference;
        const std::string path = Make("text", std::string(kTextStyles) + c.body, reference);
        ImportOptions options = TestOptions();
        options.drawDxfText = c.textsOn;
        const ImportOutcome outcome = ImportPath(path, options);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::vector<Polyline> curves = CurvesOf(outcome);
        EXPECT_EQ(curves.size(), c.curves);
        for (const Polyline& curve : curves) {
            EXPECT_EQ(curve.colour, AciColour(c.aci));
            EXPECT_TRUE(curve.closed || c.leftOut != 0);
        }
        const Box box = BoxOf(curves);
        EXPECT_NEAR(box.x1, c.box.x1, 0.01);
        EXPECT_NEAR(box.y1, c.box.y1, 0.01);
        EXPECT_NEAR(box.x2, c.box.x2, 0.01);
        EXPECT_NEAR(box.y2, c.box.y2, 0.01);
        EXPECT_EQ(outcome.leftOutCount, c.leftOut);
        ASSERT_EQ(outcome.leftOutNames.size(), c.leftOut);
        if (c.leftOut != 0) {
            EXPECT_NE(outcome.leftOutNames[0].find("TEXT \"GONE\" on layer RED"), std::string::npos)
                << outcome.leftOutNames[0];
            EXPECT_EQ(LastLeftOut(), outcome.leftOutNames[0] + "\n");
        }
    }
}

// A block's text left out while text import is off came once for every reference to the block: a tag
// block placed fifty times filled the message with fifty equal lines, and pushed whatever else was left
// out past the lines shown. The texts of the layer share one line, each text named once with the times
// it came.
TEST_F(DxfReaderTest, ATextLeftOutOnEveryReferenceOfItsBlockIsNamedOnceWithItsCount) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path =
        Make("tags",
             std::string(kTextStyles) +
                 "tag = doc.blocks.new('TAG')\n"
                 "tag.add_circle((0, 0), 2, dxfattribs={'layer': 'BLUE'})\n"
                 "tag.add_text('GONE', dxfattribs={'height': 3, 'style': 'SERIF', 'layer': 'RED'})\n"
                 "for i in range(50):\n"
                 "    msp.add_blockref('TAG', (10 * i, 0))\n"
                 "msp.add_text('ALSO GONE', dxfattribs={'height': 3, 'style': 'SERIF', 'layer': 'RED'})",
             reference);
    ImportOptions options = TestOptions();
    options.drawDxfText = false;
    const ImportOutcome outcome = ImportPath(path, options);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    EXPECT_EQ(CurvesOf(outcome).size(), 50u);
    EXPECT_EQ(outcome.unnamedLeftOutCount, 0u);
    ASSERT_EQ(outcome.leftOutNames.size(), 1u);
    EXPECT_EQ(outcome.leftOutNames[0],
              "51 TEXT entities on layer RED: texts are not imported while \"Import Dxf text info\" is off; "
              "among them TEXT \"GONE\" (50 times), TEXT \"ALSO GONE\"");
}

const std::string kTextsOff = ": texts are not imported while \"Import Dxf text info\" is off";

// A block with a circle, for references that carry attributes.
constexpr const char* kTagBlock = "doc.blocks.new('TAG').add_circle((0, 0), 1)\n";

// The library keeps an entity's visibility but does not write it: its writer is taught to.
constexpr const char* kWriteVisibility =
    "from ezdxf.entities.dxfgfx import DXFGraphic\n"
    "write_common = DXFGraphic.export_acdb_entity\n"
    "def write_with_visibility(self, tagwriter):\n"
    "    write_common(self, tagwriter)\n"
    "    if self.dxf.invisible:\n"
    "        tagwriter.write_tag2(60, 1)\n"
    "DXFGraphic.export_acdb_entity = write_with_visibility\n";

// The lines that name each text the independent reader shows, one a layer, as the list of what was left
// out names them while texts are off: each on one line, its line breaks as spaces.
std::vector<std::string> ShownTextLines(const Reference& reference) {
    std::vector<std::string> lines;
    for (const ReferenceText& text : reference.texts) {
        if (!text.invisible) {
            std::string oneLine = text.text;
            std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
            lines.push_back(text.kind + " \"" + oneLine + "\" on layer " + text.layer + kTextsOff);
        }
    }
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool Holds(const std::string& bytes, const std::string& part) {
    return bytes.find(part) != std::string::npos;
}

// A dimension's "%%c10" was named "%%c10", a text of an earlier version in its own code page came in as
// bytes that are no UTF-8, and a text marked invisible was named and drawn. Every text is named as the
// independent reader reads it back from the file, and an invisible one not at all.
TEST_F(DxfReaderTest, TextsAreNamedAsTheIndependentReaderReadsThem) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    std::vector<Reference> current, earlier;
    const std::vector<std::string> currentPaths = MakeEach(
        "named",
        {std::string(kTagBlock) +
             "msp.add_text('%%c10', dxfattribs={'layer': 'DIAMETER'})\n"
             "msp.add_text('20%%d %%P0.1', dxfattribs={'layer': 'DEGREE'})\n"
             "msp.add_text('%%uUNDER%%u %%oOVER%%O %%kSTRUCK%%k', dxfattribs={'layer': 'LINES'})\n"
             "msp.add_mtext('%%C5 %%d\\\\P%%p1', dxfattribs={'layer': 'PARAGRAPH'})\n"
             "msp.add_blockref('TAG', (0, 0)).add_attrib('SIZE', '%%c8', dxfattribs={'layer': 'ATTRIBUTE'})\n",
         std::string(kWriteVisibility) +
             "msp.add_text('HIDDEN', dxfattribs={'layer': 'T', 'invisible': 1})\n"
             "msp.add_mtext('HIDDEN TOO', dxfattribs={'layer': 'M', 'invisible': 1})\n"
             "msp.add_text('SHOWN', dxfattribs={'layer': 'S'})\n"},
        current, "R2018");
    const std::vector<std::string> earlierPaths = MakeEach(
        "coded",
        {std::string(kTagBlock) +
             "doc.encoding = 'cp1251'\n"
             "msp.add_text('\\u041f\\u0440\\u0438\\u0432\\u0435\\u0442', dxfattribs={'layer': "
             "'\\u0421\\u043b\\u043e\\u0439'})\n"
             "msp.add_mtext('\\u041b\\u0438\\u0441\\u0442 %%c5', dxfattribs={'layer': 'M'})\n"
             "msp.add_blockref('TAG', (0, 0)).add_attrib('N', '\\u0414\\u0435\\u0442\\u0430\\u043b\\u044c', "
             "dxfattribs={'layer': 'A'})\n",
         "doc.encoding = 'gbk'\n"
         "msp.add_text('\\u4e2d\\u6587', dxfattribs={'layer': '\\u56fe\\u5c42'})\n"
         // 誠 has a backslash as its second byte, before the letter P: no line break.
         "msp.add_mtext('\\u96f6\\u4ef6 \\u8aa0P', dxfattribs={'layer': 'M'})\n"},
        earlier, "R2000");

    // The independent reader's reading, and what the files hold: the code page each names, with each
    // text in its bytes and none given by its character code.
    ASSERT_EQ(current[1].texts.size(), 3u);
    ASSERT_EQ(earlier[0].texts.size(), 3u);
    ASSERT_EQ(earlier[1].texts.size(), 2u);
    EXPECT_EQ(ShownTextLines(current[1]),
              std::vector<std::string>{"TEXT \"SHOWN\" on layer S" + kTextsOff});
    EXPECT_EQ(ShownTextLines(earlier[0])[0], "TEXT \"Привет\" on layer Слой" + kTextsOff);
    EXPECT_EQ(ShownTextLines(earlier[1])[1], "MTEXT \"零件 誠P\" on layer M" + kTextsOff);
    const std::string cyrillic = ReadFile(earlierPaths[0]), chinese = ReadFile(earlierPaths[1]);
    EXPECT_TRUE(Holds(cyrillic, "ANSI_1251") && Holds(cyrillic, "\xCF\xF0\xE8\xE2\xE5\xF2") &&
                Holds(cyrillic, "\xC4\xE5\xF2\xE0\xEB\xFC") && !Holds(cyrillic, "\\U+"));
    EXPECT_TRUE(Holds(chinese, "ANSI_936") && Holds(chinese, "\xD6\xD0\xCE\xC4") &&
                Holds(chinese, "\xD5\x5CP") && !Holds(chinese, "\\U+"));

    const std::vector<std::string> paths = {currentPaths[0], currentPaths[1], earlierPaths[0], earlierPaths[1]};
    const std::vector<Reference> references = {current[0], current[1], earlier[0], earlier[1]};
    for (std::size_t index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index]);
        ImportOptions options = TestOptions();
        options.drawDxfText = false;
        const ImportOutcome outcome = ImportPath(paths[index], options);
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        EXPECT_EQ(Sorted(outcome.leftOutNames), Sorted(ShownTextLines(references[index])));
    }
}

// The same texts drawn from their codes, from the bytes of a code page and as they are make the same
// outlines; an invisible text makes none and is not named.
TEST_F(DxfReaderTest, TextsAreDrawnAsTheyShow) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    const std::string line = "msp.add_line((0, 0), (0, 30))\n";
    std::vector<Reference> references;
    const std::vector<std::string> current = MakeEach(
        "shown",
        {"msp.add_text('%%c10 %%d%%p %%uA%%u', dxfattribs={'height': 5})\n"
         "msp.add_mtext('%%C5', dxfattribs={'char_height': 5, 'insert': (0, -10)})\n",
         "msp.add_text('\\u2300\\u0031\\u0030 \\u00b0\\u00b1 A', dxfattribs={'height': 5})\n"
         "msp.add_mtext('\\u23005', dxfattribs={'char_height': 5, 'insert': (0, -10)})\n",
         "msp.add_text('\\u041b\\u0438\\u0441\\u0442', dxfattribs={'height': 5})\n",
         std::string(kWriteVisibility) + line +
             "msp.add_text('HIDDEN', dxfattribs={'height': 5, 'invisible': 1})\n"
             "msp.add_mtext('HIDDEN TOO', dxfattribs={'char_height': 5, 'invisible': 1})\n",
         line},
        references, "R2018");
    const std::vector<std::string> earlier =
        MakeEach("shown-cyrillic",
                 {"doc.encoding = 'cp1251'\n"
                  "msp.add_text('\\u041b\\u0438\\u0441\\u0442', dxfattribs={'height': 5})\n"},
                 references, "R2000");
    struct Pair {
        const char* name;
        std::string drawn, same;
    };
    const Pair pairs[] = {
        {"codes and their signs", current[0], current[1]},
        {"a code page's bytes and UTF-8", earlier[0], current[2]},
        {"invisible texts and none", current[3], current[4]},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        ImportOptions options = TestOptions();
        options.drawDxfText = true;
        const ImportOutcome drawn = ImportPath(pair.drawn, options), same = ImportPath(pair.same, options);
        ASSERT_TRUE(drawn.Succeeded()) << drawn.failure;
        EXPECT_EQ(drawn.leftOutNames, std::vector<std::string>{});
        const std::vector<Polyline> curves = CurvesOf(drawn), sameCurves = CurvesOf(same);
        ASSERT_FALSE(sameCurves.empty());
        ASSERT_EQ(curves.size(), sameCurves.size());
        const Box box = BoxOf(curves), sameBox = BoxOf(sameCurves);
        EXPECT_NEAR(box.x1, sameBox.x1, 1e-9);
        EXPECT_NEAR(box.y1, sameBox.y1, 1e-9);
        EXPECT_NEAR(box.x2, sameBox.x2, 1e-9);
        EXPECT_NEAR(box.y2, sameBox.y2, 1e-9);
    }
}

TEST(DxfTextTest, TextWithoutAUsableHeightMakesNothing) {
    for (const double height : {0.0, -2.0, std::nan("")}) {
        DxfTextEntity entity;
        entity.text = "AB";
        entity.height = height;
        std::vector<std::vector<CFileLine>> curves;
        EXPECT_FALSE(MakeDxfTextCurves(entity, curves)) << height;
        EXPECT_TRUE(curves.empty());
    }
}

TEST(DxfTextTest, StyleNamesTheFaceByItsFontFile) {
    EXPECT_EQ(StyleFontFamily("Standard", "C:\\Windows\\Fonts\\DejaVuSerif.ttf"), "DejaVuSerif");
    EXPECT_EQ(StyleFontFamily("Standard", "txt"), "txt");
    EXPECT_EQ(StyleFontFamily("Standard", ""), "Standard");
}

}  // namespace
}  // namespace filebridge::testing

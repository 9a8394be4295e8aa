#include <gtest/gtest.h>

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
        {"paragraph text turned, centred on its point",
         "msp.add_mtext('OK', dxfattribs={'char_height': 8, 'style': 'SERIF', 'layer': 'RED', 'insert': (50, "
         "50), "
         "'rotation': 45, 'attachment_point': 5})",
         3,
         1,
         {43.412, 42.050, 57.895, 58.984},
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

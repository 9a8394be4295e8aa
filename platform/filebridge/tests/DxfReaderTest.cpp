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

struct ShapeCase {
    const char* name;
    const char* body;
    int closed;  // 1 every curve closed, 0 none, -1 some
};

TEST_F(DxfReaderTest, ShapesMatchTheReferenceReading) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    const ShapeCase cases[] = {
        {"line", "msp.add_line((1, 2), (30, -4))", 0},
        {"circle", "msp.add_circle((10, 5), 7.5)", 1},
        {"arc across zero degrees", "msp.add_arc((3, 4), 20, 300, 45)", 0},
        {"lwpolyline with bulges of both signs",
         "msp.add_lwpolyline([(0, 0, 0.5), (20, 0, -1.0), (40, 0, 2.5), (40, 20, 0), (0, 20, -0.3)], "
         "format='xyb', close=True)",
         1},
        {"old-style 2d polyline", "msp.add_polyline2d([(0, 0), (10, 5), (20, 0)])", 0},
        {"full ellipse turned", "msp.add_ellipse((5, 5), major_axis=(10, 6), ratio=0.4)", 1},
        {"elliptic arc",
         "msp.add_ellipse((0, 0), major_axis=(0, 12), ratio=0.5, start_param=0.3, end_param=4.0)", 0},
        {"open cubic spline",
         "msp.add_open_spline([(0, 0), (10, 20), (20, -5), (30, 10), (45, 0), (50, 12)])", 0},
        {"quadratic spline", "msp.add_open_spline([(0, 0), (10, 20), (20, -5), (30, 10)], degree=2)", 0},
        {"rational spline", "msp.add_rational_spline([(0, 0), (10, 20), (20, -5), (30, 10)], [1, 3, 0.5, 1])",
         0},
        {"degree 5 spline",
         "msp.add_open_spline([(0, 0), (5, 9), (10, -3), (15, 8), (20, 1), (25, 7), (30, 0)], "
         "degree=5)",
         0},
        {"spline from a control frame", "msp.add_spline_control_frame([(0, 0), (10, 8), (20, 0), (30, 5)])",
         0},
        {"extrusion 0 0 -1",
         "msp.add_circle((10, 5), 3, dxfattribs={'extrusion': (0, 0, -1)})\n"
         "msp.add_arc((10, 5), 6, 0, 90, dxfattribs={'extrusion': (0, 0, -1)})\n"
         "msp.add_lwpolyline([(0, 0, 0.4), (8, 3)], format='xyb', dxfattribs={'extrusion': (0, 0, -1)})",
         -1},
        {"tilted extrusion", "msp.add_circle((2, 3), 5, dxfattribs={'extrusion': (0.3, 0.2, 0.9)})", 1},
        {"nested mirrored inserts",
         "inner = doc.blocks.new('INNER', base_point=(1, 1))\n"
         "inner.add_lwpolyline([(0, 0, 0.3), (5, 0), (5, 3)], format='xyb')\n"
         "inner.add_circle((2, 2), 1.5)\n"
         "outer = doc.blocks.new('OUTER')\n"
         "outer.add_blockref('INNER', (10, 0), dxfattribs={'xscale': -1, 'rotation': 30})\n"
         "outer.add_line((0, 0), (3, 4))\n"
         "msp.add_blockref('OUTER', (100, 50), dxfattribs={'xscale': 2, 'yscale': -2, 'rotation': 75})\n"
         "msp.add_blockref('OUTER', (0, 0), dxfattribs={'extrusion': (0, 0, -1)})",
         -1},
        {"minsert",
         "b = doc.blocks.new('B')\nb.add_circle((0, 0), 1)\n"
         "msp.add_blockref('B', (5, 5), dxfattribs={'column_count': 3, 'row_count': 2, "
         "'column_spacing': 4, 'row_spacing': 6, 'rotation': 20})",
         1},
    };
    std::vector<std::string> bodies;
    for (const ShapeCase& c : cases) {
        bodies.push_back(c.body);
    }
    std::vector<Reference> references;
    const std::vector<std::string> paths = MakeEach("case", bodies, references);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const ShapeCase& c = cases[index];
        const Reference& reference = references[index];
        SCOPED_TRACE(c.name);
        const ImportOutcome outcome = ImportPath(paths[index], TestOptions());
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::vector<Polyline> curves = CurvesOf(outcome);
        ASSERT_FALSE(curves.empty());
        const Box box = BoxOf(curves);
        ASSERT_TRUE(reference.hasBox);
        EXPECT_NEAR(box.x1, reference.box.x1, 0.01);
        EXPECT_NEAR(box.y1, reference.box.y1, 0.01);
        EXPECT_NEAR(box.x2, reference.box.x2, 0.01);
        EXPECT_NEAR(box.y2, reference.box.y2, 0.01);
        double worst = 0.0;
        for (const SDPoint p : reference.points) {
            worst = std::max(worst, DistanceToPolylines(p, curves));
        }
        EXPECT_LE(worst, 0.01);
        for (const Polyline& curve : curves) {
            EXPECT_TRUE(c.closed < 0 || curve.closed == (c.closed == 1));
        }
    }
}

// An arc mirrored inside one insert and scaled unevenly and turned by another: its box, sampled from the
// arc's equation through both placements, is (103.6686, 63.7279) to (105.7080, 69.4522).
TEST_F(DxfReaderTest, ArcThroughMirroredAndUnevenInsertsKeepsItsShape) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path =
        Make("nested-arc",
             "inner = doc.blocks.new('INNER', base_point=(1, 1))\n"
             "inner.add_arc((2, 2), 1.5, 10, 200)\n"
             "outer = doc.blocks.new('OUTER')\n"
             "outer.add_blockref('INNER', (10, 0), dxfattribs={'xscale': -1, 'rotation': 30})\n"
             "msp.add_blockref('OUTER', (100, 50), dxfattribs={'xscale': 2, 'yscale': -0.5, "
             "'rotation': 75})",
             reference);
    const ImportOutcome outcome = ImportPath(path, TestOptions());
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    const Box box = BoxOf(CurvesOf(outcome));
    EXPECT_NEAR(box.x1, 103.6686, 0.001);
    EXPECT_NEAR(box.y1, 63.7279, 0.001);
    EXPECT_NEAR(box.x2, 105.7080, 0.001);
    EXPECT_NEAR(box.y2, 69.4522, 0.001);
}

TEST_F(DxfReaderTest, FitPointSplinePassesThroughItsPoints) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path = Make("fit", "msp.add_spline([(0, 0), (10, 8), (20, 0), (30, 5)])", reference);
    const ImportOutcome outcome = ImportPath(path, TestOptions());
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    const std::vector<Polyline> curves = CurvesOf(outcome);
    for (const SDPoint p : {SDPoint{0, 0}, SDPoint{10, 8}, SDPoint{20, 0}, SDPoint{30, 5}}) {
        EXPECT_LE(DistanceToPolylines(p, curves), 1e-9);
    }
}

TEST_F(DxfReaderTest, ColoursResolveThroughLayersAndBlocks) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path = Make("colours",
                                  "doc.layers.add('CYAN', color=4)\n"
                                  "doc.layers.add('TRUE', true_color=0x123456)\n"
                                  "msp.add_line((0, 0), (1, 0), dxfattribs={'color': 1})\n"
                                  "msp.add_line((0, 1), (1, 1), dxfattribs={'color': 7})\n"
                                  "msp.add_line((0, 2), (1, 2), dxfattribs={'true_color': 0xFF8000})\n"
                                  "msp.add_line((0, 3), (1, 3), dxfattribs={'layer': 'CYAN'})\n"
                                  "msp.add_line((0, 4), (1, 4), dxfattribs={'color': 135})\n"
                                  "b = doc.blocks.new('B')\n"
                                  "b.add_line((0, 5), (1, 5), dxfattribs={'color': 0})\n"
                                  "msp.add_blockref('B', (0, 0), dxfattribs={'color': 3})\n"
                                  "msp.add_point((7, 8), dxfattribs={'color': 5})",
                                  reference);
    ImportOptions options = TestOptions();
    options.mmPerDxfUnit = 25.4;
    const ImportOutcome outcome = ImportPath(path, options);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    std::vector<std::uint32_t> colours;
    const CFilePoint* point = nullptr;
    for (const auto& record : outcome.records) {
        if (record->type == CFileDraw::kCurve) {
            colours.push_back(static_cast<std::uint32_t>(static_cast<const CFileCurve&>(*record).extra));
        } else if (record->type == CFileDraw::kPoint) {
            point = static_cast<const CFilePoint*>(record.get());
        }
    }
    const std::vector<std::uint32_t> expected = {RgbColour(255, 0, 0),     0,
                                                 RgbColour(0xFF, 0x80, 0), RgbColour(0, 255, 255),
                                                 AciColour(135),           RgbColour(0, 255, 0)};
    EXPECT_EQ(colours, expected);
    EXPECT_EQ(AciColour(8), RgbColour(128, 128, 128));
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->x, 7 * 25.4, 1e-9);
    EXPECT_NEAR(point->y, 8 * 25.4, 1e-9);
    EXPECT_EQ(static_cast<std::uint32_t>(point->value), RgbColour(0, 0, 255));
}

// Paper space holds the sheet's layout, not the part: it stays out without a word. A dimension stays out
// and is named; a hatch's boundary is drawn.
TEST_F(DxfReaderTest, PaperSpaceIsSkippedWhileDimensionsAreNamedAndHatchesOutlined) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path =
        Make("skipped",
             "msp.add_line((0, 0), (10, 0))\n"
             "doc.layout('Layout1').add_line((0, 0), (99, 99))\n"
             "msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()\n"
             "h = msp.add_hatch(color=2)\nh.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)])",
             reference);
    const ImportOutcome outcome = ImportPath(path, TestOptions());
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    const std::vector<Polyline> curves = CurvesOf(outcome);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_NEAR(BoxOf(curves).x2, 10.0, 1e-9);
    EXPECT_TRUE(curves[1].closed);
    EXPECT_EQ(outcome.leftOutNames,
              std::vector<std::string>{"1 DIMENSION entity: dimensions are not imported"});
}

TEST_F(DxfReaderTest, TextIsDrawnOnlyWhenAsked) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    Reference reference;
    const std::string path =
        Make("text",
             "msp.add_text('AB', dxfattribs={'height': 10, 'insert': (5, 5)})\n"
             "msp.add_mtext('C\\\\PD', dxfattribs={'char_height': 5, 'insert': (0, -20)})",
             reference);
    ImportOptions options = TestOptions();
    EXPECT_TRUE(ImportPath(path, options).records.empty());
    options.drawDxfText = true;
    const ImportOutcome outcome = ImportPath(path, options);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    const std::vector<Polyline> curves = CurvesOf(outcome);
    ASSERT_FALSE(curves.empty());
    const Box box = BoxOf(curves);
    EXPECT_NEAR(box.y2, 15.0, 1.0);  // capital height 10 above the baseline at 5
    EXPECT_GT(box.x2, 15.0);         // two letters
    EXPECT_LT(box.y1, -30.0);        // the MTEXT's second line, below its first under the top at -20
}

// A coordinate as the digest takes it: rounded to a nanometre, or its exact bits.
std::int64_t Nanometres(double mm) {
    return std::llround(mm * 1e6);
}
std::int64_t ExactBits(double mm) {
    return std::bit_cast<std::int64_t>(mm);
}

// The records of a drawing as one number: kind, colour and every field of every segment in order, the
// coordinates as `coordinate` takes them. Work on the reader's speed must leave it as it is.
std::uint64_t RecordDigest(const ImportOutcome& outcome, std::int64_t (*coordinate)(double)) {
    std::uint64_t digest = 14695981039346656037ULL;
    const auto mix = [&digest](std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            digest = (digest ^ ((static_cast<std::uint64_t>(value) >> (8 * byte)) & 0xFF)) * 1099511628211ULL;
        }
    };
    const auto mixPoint = [&mix, coordinate](SDPoint p) {
        mix(coordinate(p.x));
        mix(coordinate(p.y));
    };
    for (const auto& record : outcome.records) {
        mix(record->type);
        if (record->type == CFileDraw::kPoint) {
            const auto& point = static_cast<const CFilePoint&>(*record);
            mixPoint({point.x, point.y});
            mix(point.value);
            continue;
        }
        const auto& curve = static_cast<const CFileCurve&>(*record);
        mix(curve.extra);
        for (const CFileLine& segment : SegmentsOf(curve)) {
            mix(segment.type);
            mixPoint(segment.start);
            mixPoint(segment.end);
            mixPoint(segment.ctrl1);
            mixPoint(segment.ctrl2);
        }
    }
    return digest;
}

// Every kind of entity the reader draws, in model space and in nested and arrayed blocks, with colours
// by index, by true colour, by layer and by block.
const std::string kEveryKind =
    "doc.layers.add('CYAN', color=4)\n"
    "msp.add_line((1, 2), (30, -4), dxfattribs={'color': 1})\n"
    "msp.add_circle((10, 5), 7.5, dxfattribs={'layer': 'CYAN'})\n"
    "msp.add_arc((3, 4), 20, 300, 45, dxfattribs={'true_color': 0xFF8000})\n"
    "msp.add_lwpolyline([(0, 0, 0.5), (20, 0, -1.0), (40, 0, 2.5), (40, 20, 0), (0, 20, -0.3)], "
    "format='xyb', close=True)\n"
    "msp.add_polyline2d([(0, 0), (10, 5), (20, 0)], close=True)\n"
    "msp.add_ellipse((5, 5), major_axis=(10, 6), ratio=0.4, start_param=0.3, end_param=4.0)\n"
    "msp.add_open_spline([(0, 0), (10, 20), (20, -5), (30, 10), (45, 0), (50, 12)])\n"
    "msp.add_rational_spline([(0, 0), (10, 20), (20, -5), (30, 10)], [1, 3, 0.5, 1])\n"
    "msp.add_spline([(0, 0), (10, 8), (20, 0), (30, 5)])\n"
    "msp.add_point((7, 8), dxfattribs={'color': 5})\n"
    "msp.add_circle((2, 3), 5, dxfattribs={'extrusion': (0.3, 0.2, 0.9)})\n"
    "msp.add_text('AB', dxfattribs={'height': 10, 'insert': (5, 5), 'rotation': 15})\n"
    "msp.add_mtext('C\\\\PD', dxfattribs={'char_height': 5, 'insert': (0, -20)})\n"
    "inner = doc.blocks.new('INNER', base_point=(1, 1))\n"
    "inner.add_lwpolyline([(0, 0, 0.3), (5, 0), (5, 3)], format='xyb', dxfattribs={'color': 0})\n"
    "inner.add_circle((2, 2), 1.5)\n"
    "inner.add_point((1, 2))\n"
    "outer = doc.blocks.new('OUTER')\n"
    "outer.add_blockref('INNER', (10, 0), dxfattribs={'xscale': -1, 'rotation': 30, 'color': 6})\n"
    "outer.add_arc((0, 0), 4, 10, 200, dxfattribs={'layer': 'CYAN'})\n"
    "msp.add_blockref('OUTER', (100, 50), dxfattribs={'xscale': 2, 'yscale': -2, 'rotation': 75})\n"
    "msp.add_blockref('OUTER', (0, 0), dxfattribs={'extrusion': (0, 0, -1), 'color': 2})\n"
    "msp.add_blockref('INNER', (5, 5), dxfattribs={'column_count': 3, 'row_count': 2, "
    "'column_spacing': 4, 'row_spacing': 6, 'rotation': 20})";

// On top of every kind: layers whose names are too long to be kept inside a string, entities changing
// layer at every step, in and out of blocks, a polyline of many bulged vertices and arcs of awkward sweeps.
const std::string kEveryKindOnLongLayers =
    kEveryKind +
    "\n"
    "doc.layers.add('A LAYER NAMED AT SOME LENGTH ONE', color=3)\n"
    "doc.layers.add('A LAYER NAMED AT SOME LENGTH TWO', true_color=0x345678)\n"
    "names = ['A LAYER NAMED AT SOME LENGTH ONE', 'A LAYER NAMED AT SOME LENGTH TWO', 'CYAN', '0']\n"
    "for i in range(24):\n"
    "    layer = names[i % 4]\n"
    "    msp.add_arc((i * 3.1, -7), 1.3 + i * 0.07, 0.1 + i * 17.3, 359.9 - i * 11.1,\n"
    "                dxfattribs={'layer': layer})\n"
    "    msp.add_line((i, 0), (i + 0.3, 2.7), dxfattribs={'layer': names[(i + 1) % 4]})\n"
    "many = [(i * 1.7, (i % 5) * 2.3, ((i % 7) - 3) * 0.37) for i in range(300)]\n"
    "msp.add_lwpolyline(many, format='xyb', close=True, dxfattribs={'layer': names[0]})\n"
    "msp.add_polyline2d([(0, 0), (3, 1), (6, 0), (9, 4)], dxfattribs={'layer': names[1]})\n"
    "long = doc.blocks.new('ON LONG LAYERS')\n"
    "for i in range(6):\n"
    "    long.add_circle((i, i * 0.5), 0.75 + i, dxfattribs={'layer': names[i % 4]})\n"
    "long.add_lwpolyline([(0, 0, 0.2), (4, 0, -0.9), (4, 4, 0)], format='xyb', dxfattribs={'layer': '0'})\n"
    "msp.add_blockref('ON LONG LAYERS', (30, 40), dxfattribs={'layer': names[1], 'rotation': 12.5})\n"
    "msp.add_blockref('ON LONG LAYERS', (-30, 4), dxfattribs={'layer': names[0], 'column_count': 2, "
    "'row_count': 3, 'column_spacing': 9, 'row_spacing': 7})";

ImportOutcome ImportEveryKind(const std::string& path) {
    ImportOptions options = TestOptions();
    options.drawDxfText = true;
    options.mmPerDxfUnit = 25.4;
    return ImportPath(path, options);
}

TEST_F(DxfReaderTest, EveryKindGivesTheRecordsOfItsStoredDigest) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    Reference reference;
    const ImportOutcome outcome = ImportEveryKind(Make("every-kind", kEveryKind, reference));
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    EXPECT_EQ(outcome.records.size(), 45u);  // each contour of a letter is a curve of its own
    // Stored again when fit-point splines became the curve CAD programs draw and bulges were placed from
    // their chords: every other record stayed within 6e-12 mm of the reading before.
    EXPECT_EQ(RecordDigest(outcome, Nanometres), 11990627472346722742u);
}

// Work on the reader's speed must leave its records as they were to the last bit, not only to a
// nanometre: the digest of every double's bits and every colour, in order, stored from the reading before
// that work (and again with the fit-point splines and bulges of the digest above).
TEST_F(DxfReaderTest, EveryKindOnLongLayersKeepsTheExactBitsOfItsRecords) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    Reference reference;
    const ImportOutcome outcome = ImportEveryKind(Make("long-layers", kEveryKindOnLongLayers, reference));
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    EXPECT_EQ(outcome.records.size(), 144u);
    EXPECT_EQ(RecordDigest(outcome, ExactBits), 9509837846338018772u);
}

struct LayerCase {
    const char* name;
    const char* body;
    std::size_t curves;
    Box box;  // of what was drawn
    std::vector<std::string> leftOut;
};

// What a drawing hides stays out of the import, by the CAD rule for blocks, and each layer that hid
// entities is named with how many. Entities on frozen or switched-off layers were imported and cut.
//
//   block MIX:   line on layer 0 (0,0)-(1,0) | circle on SHOWN about (5,5), radius 1 | line on OFF
//   block INNER: line on layer 0 (0,0)-(2,0) | circle on SHOWN about (0,3), radius 1
//   block OUTER: INNER referenced on layer 0
TEST_F(DxfReaderTest, EntitiesOnFrozenOrOffLayersStayOutAndTheLayersAreNamed) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    const std::string setup =
        "doc.layers.add('SHOWN', color=3)\n"
        "doc.layers.add('FROZEN', color=1).freeze()\n"
        "doc.layers.add('OFF', color=5).off()\n"
        "both = doc.layers.add('BOTH', color=2)\nboth.freeze()\nboth.off()\n"
        "mix = doc.blocks.new('MIX')\n"
        "mix.add_line((0, 0), (1, 0))\n"
        "mix.add_circle((5, 5), 1, dxfattribs={'layer': 'SHOWN'})\n"
        "mix.add_line((0, 9), (1, 9), dxfattribs={'layer': 'OFF'})\n"
        "inner = doc.blocks.new('INNER')\n"
        "inner.add_line((0, 0), (2, 0))\n"
        "inner.add_circle((0, 3), 1, dxfattribs={'layer': 'SHOWN'})\n"
        "outer = doc.blocks.new('OUTER')\n"
        "outer.add_blockref('INNER', (0, 0))\n"
        "msp.add_line((100, 100), (110, 100), dxfattribs={'layer': 'SHOWN'})\n";
    const std::string frozen = " on layer FROZEN: the layer is frozen",
                      off = " on layer OFF: the layer is off";
    const LayerCase cases[] = {
        {"a line on a frozen layer, a circle on an off layer and a block referenced on a frozen layer",
         "msp.add_line((0, 0), (50, 0), dxfattribs={'layer': 'FROZEN'})\n"
         "msp.add_circle((0, 0), 30, dxfattribs={'layer': 'OFF'})\n"
         "msp.add_blockref('MIX', (20, 20), dxfattribs={'layer': 'FROZEN'})",
         1,
         {100, 100, 110, 100},
         {"2 entities" + frozen, "1 entity" + off}},
        {"a reference on an off layer hides its layer-0 entities and those on hidden layers",
         "msp.add_blockref('MIX', (20, 20), dxfattribs={'layer': 'OFF'})",
         2,
         {24, 24, 110, 100},
         {"2 entities" + off}},
        {"a reference on a shown layer keeps its layer-0 entities",
         "msp.add_blockref('MIX', (20, 20), dxfattribs={'layer': 'SHOWN'})",
         3,
         {20, 20, 110, 100},
         {"1 entity" + off}},
        {"layer 0 of a nested block stands for the layer of the outer reference",
         "msp.add_blockref('OUTER', (-10, -10), dxfattribs={'layer': 'OFF'})",
         2,
         {-11, -8, 110, 100},
         {"1 entity" + off}},
        {"each copy of an array counts",
         "msp.add_blockref('MIX', (20, 20), dxfattribs={'layer': 'SHOWN', "
         "'column_count': 3, 'column_spacing': 10})",
         7,
         {20, 20, 110, 100},
         {"3 entities" + off}},
        {"a layer both frozen and off is frozen",
         "msp.add_point((1, 1), dxfattribs={'layer': 'BOTH'})\n"
         "msp.add_text('HIDDEN', dxfattribs={'height': 3, 'layer': 'BOTH'})",
         1,
         {100, 100, 110, 100},
         {"2 entities on layer BOTH: the layer is frozen"}},
        {"a drawing hidden whole imports nothing and names its layers",
         "msp.delete_all_entities()\nmsp.add_line((0, 0), (50, 0), dxfattribs={'layer': 'OFF'})",
         0,
         {},
         {"1 entity" + off}},
    };
    std::vector<std::string> bodies;
    for (const LayerCase& c : cases) {
        bodies.push_back(setup + c.body);
    }
    std::vector<Reference> references;
    const std::vector<std::string> paths = MakeEach("layers", bodies, references);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const LayerCase& c = cases[index];
        SCOPED_TRACE(c.name);
        const ImportOutcome outcome = ImportPath(paths[index], TestOptions());
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::vector<Polyline> curves = CurvesOf(outcome);
        EXPECT_EQ(curves.size(), c.curves);
        if (!curves.empty()) {
            const Box box = BoxOf(curves);
            EXPECT_NEAR(box.x1, c.box.x1, 1e-6);
            EXPECT_NEAR(box.y1, c.box.y1, 1e-6);
            EXPECT_NEAR(box.x2, c.box.x2, 1e-6);
            EXPECT_NEAR(box.y2, c.box.y2, 1e-6);
        }
        EXPECT_EQ(outcome.leftOutNames, c.leftOut);
        std::string told;
        for (const std::string& line : c.leftOut) {
            told += line + "\n";
        }
        EXPECT_EQ(LastLeftOut(), told);
    }
}

struct FitCase {
    const char* name;
    const char* points;
    const char* tangents;  // "" when the file states none
    double height;         // of the curve, stored from the reading of the independent library
};

// A spline given by fit points alone is the cubic B-spline CAD programs draw through them: global
// interpolation at chord-length parameters, ends in the stated directions or in those estimated from
// the five points nearest each end. It was a uniform curve through the points that ignored the stated
// tangents: 3.7 mm from the drawn one at the median, and a curve 22 mm high came in 10.5 mm high.
TEST_F(DxfReaderTest, FitPointSplinesAreTheCurvesCadProgramsDraw) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    const FitCase cases[] = {
        {"four points", "[(0, 0), (5, 8), (60, 10), (65, 0)]", "", 21.9866},
        {"four points with stated tangents", "[(0, 0), (5, 8), (60, 10), (65, 0)]", "(0, 1, 0), (0, -1, 0)",
         19.2063},
        // One Bezier whose handles are a third of the 40 mm run long at 45 degrees: 10 / sqrt(2) high.
        {"two points with stated tangents", "[(0, 0), (40, 0)]", "(1, 1, 0), (1, -1, 0)", 7.0711},
        {"three points", "[(0, 0), (20, 15), (45, -5)]", "", 0.0},
        {"a wave far from the origin",
         "[(5000, 3000), (5012, 3009), (5030, 2995), (5041, 3011), (5060, 3002), (5075, 2990), (5090, 3004)]",
         "", 0.0},
        {"a wave with turned tangents", "[(0, 0), (12, 9), (30, -5), (41, 11), (60, 2), (75, -10), (90, 4)]",
         "(0.6, -0.8, 0), (-1, 0, 0)", 0.0},
    };
    std::vector<std::string> bodies;
    for (const FitCase& c : cases) {
        std::string body = std::string("s = msp.add_spline(") + c.points + ")\n";
        if (*c.tangents != '\0') {
            const std::string tangents = c.tangents;
            const std::size_t split = tangents.find("), (") + 1;
            body += "s.dxf.start_tangent = " + tangents.substr(0, split) + "\n";
            body += "s.dxf.end_tangent = " + tangents.substr(split + 2) + "\n";
        }
        bodies.push_back(body);
    }
    std::vector<Reference> references;
    const std::vector<std::string> paths = MakeEach("fit", bodies, references);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const FitCase& c = cases[index];
        const Reference& reference = references[index];
        SCOPED_TRACE(c.name);
        const ImportOutcome outcome = ImportPath(paths[index], TestOptions());
        ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
        const std::vector<Polyline> curves = CurvesOf(outcome);
        ASSERT_EQ(curves.size(), 1u);
        double worst = 0.0;
        for (const SDPoint p : reference.points) {
            worst = std::max(worst, DistanceToPolylines(p, curves));
        }
        EXPECT_LE(worst, 0.001);
        const Box box = BoxOf(curves);
        if (c.height > 0.0) {
            EXPECT_NEAR(box.y2 - box.y1, c.height, 0.001);
        }
        EXPECT_NEAR(box.x1, reference.box.x1, 0.001);
        EXPECT_NEAR(box.y1, reference.box.y1, 0.001);
        EXPECT_NEAR(box.x2, reference.box.x2, 0.001);
        EXPECT_NEAR(box.y2, reference.box.y2, 0.001);
    }
}

// The DXF reference states each end tangent on its own; the independent library reads them only as a
// pair and estimates both when one is missing, and it cannot estimate them for two fit points at all.
// So here the closed forms decide: the curve passes through every fit point and leaves in the stated
// direction; two fit points without tangents are their straight line; and a spline that holds control
// points too keeps to its control points.
TEST_F(DxfReaderTest, FitPointSplineKeepsItsPointsAndItsOneStatedTangent) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path = Make("one-tangent",
                                  "s = msp.add_spline([(0, 0), (5, 8), (60, 10), (65, 0)])\n"
                                  "s.dxf.start_tangent = (0, 1, 0)\n"
                                  "c = msp.add_open_spline([(0, 0), (10, 20), (20, -5), (30, 10)])\n"
                                  "c.fit_points = [(0, 0), (30, 10)]",
                                  reference);
    const ImportOutcome outcome = ImportPath(path, TestOptions());
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    ASSERT_EQ(outcome.records.size(), 2u);
    const std::vector<CFileLine> fitted = OnlyCurveSegments(outcome, 0);
    const std::vector<Polyline> curves = {Flattened(static_cast<const CFileCurve&>(*outcome.records[0]))};
    for (const SDPoint p : {SDPoint{0, 0}, SDPoint{5, 8}, SDPoint{60, 10}, SDPoint{65, 0}}) {
        EXPECT_LE(DistanceToPolylines(p, curves), 1e-9);
    }
    ASSERT_TRUE(fitted.front().IsBezier());
    EXPECT_NEAR(fitted.front().ctrl1.x, 0.0, 1e-12);
    EXPECT_GT(fitted.front().ctrl1.y, 0.0);
    // The control-point spline of four points is one Bezier of them: its middle is
    // (P0 + 3 P1 + 3 P2 + P3) / 8 = (15, 6.875), not on the line through the two fit points.
    const std::vector<CFileLine> controlled = OnlyCurveSegments(outcome, 1);
    ASSERT_EQ(controlled.size(), 1u);
    ExpectNear(controlled.front().start, {0, 0});
    ExpectNear(controlled.back().end, {30, 10});
    ExpectNear(controlled.front().GetPoint(0.5), {15.0, 6.875});
    const ImportOutcome two = ImportBytes(FileKind::kDxf,
                                          "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n70\n8\n71\n3\n74\n2\n"
                                          "11\n0\n21\n0\n31\n0\n11\n40\n21\n10\n31\n0\n0\nENDSEC\n0\nEOF\n",
                                          TestOptions());
    ASSERT_TRUE(two.Succeeded()) << two.failure;
    const std::vector<CFileLine> straight = OnlyCurveSegments(two, 0);
    ASSERT_EQ(straight.size(), 1u);
    for (const double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        ExpectNear(straight.front().GetPoint(t), {40.0 * t, 10.0 * t});
    }
}

struct UnitCase {
    int insunits;  // -1: the file names none
    double settingMmPerUnit;
    int toldCode;  // 0: nothing told
    double toldWidth, toldHeight;
};

// The import follows the unit setting, and a file that names another unit is told of: the unit, the size
// the drawing would have in it, and the size it has as imported. An inch or centimetre drawing came in at
// the setting's size without a word. The drawing, a line and a half circle over it, is 10 by 5 units.
TEST_F(DxfReaderTest, TheFileUnitIsToldWhileTheSettingDecidesTheSize) {
    const UnitCase cases[] = {
        {1, 1.0, 1, 254.0, 127.0},    {1, 25.4, 0, 0, 0},          {4, 1.0, 0, 0, 0},
        {4, 25.4, 4, 10.0, 5.0},      {5, 1.0, 5, 100.0, 50.0},    {5, 10.0, 0, 0, 0},
        {6, 1.0, 6, 10000.0, 5000.0}, {2, 1.0, 2, 3048.0, 1524.0}, {9, 1.0, 9, 0.254, 0.127},
        {13, 2.0, 13, 0.01, 0.005},   {0, 25.4, 0, 0, 0},          {-1, 1.0, 0, 0, 0},
        {99, 1.0, 0, 0, 0},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE("$INSUNITS " + std::to_string(c.insunits) + " at " + std::to_string(c.settingMmPerUnit) +
                     " mm a unit");
        const std::string header = c.insunits < 0 ? ""
                                                  : "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" +
                                                        std::to_string(c.insunits) + "\n0\nENDSEC\n";
        const std::string path =
            folder_.Write("units.dxf", header +
                                           "0\nSECTION\n2\nENTITIES\n"
                                           "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"
                                           "0\nARC\n8\n0\n10\n5\n20\n0\n40\n5\n50\n0\n51\n180\n"
                                           "0\nENDSEC\n0\nEOF\n");
        CDbList<CFileDraw*> records;
        ASSERT_EQ(_file_ImportFile(path.c_str(), 1, 1016.0, c.settingMmPerUnit, nullptr, 0, 0, 0, &records),
                  0)
            << _file_LastImportFailure();
        Box box;
        for (CFileDraw* record : records) {
            for (const CFileLine& segment : static_cast<const CFileCurve&>(*record).segments) {
                box.Add(segment.start);
                box.Add(segment.end);
            }
            delete record;
        }
        EXPECT_NEAR(box.x2 - box.x1, 10.0 * c.settingMmPerUnit, 1e-9);
        std::int32_t code = -1;
        double width = -1.0, height = -1.0, importedWidth = -1.0, importedHeight = -1.0;
        EXPECT_EQ(_file_LastFileUnit(&code, &width, &height, &importedWidth, &importedHeight),
                  c.toldCode != 0 ? 1 : 0);
        EXPECT_EQ(code, c.toldCode);
        EXPECT_NEAR(width, c.toldWidth, 1e-9 * c.toldWidth);
        EXPECT_NEAR(height, c.toldHeight, 1e-9 * c.toldHeight);
        const bool told = c.toldCode != 0;
        EXPECT_NEAR(importedWidth, told ? 10.0 * c.settingMmPerUnit : 0.0, 1e-9);
        EXPECT_NEAR(importedHeight, told ? 5.0 * c.settingMmPerUnit : 0.0, 1e-9);
    }
}

// A file read to its end that draws nothing and leaves nothing out is refused with the reason an empty
// file gets, rather than reported as a successful import of nothing.
TEST_F(DxfReaderTest, AnImportThatDrawsNothingSaysSo) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    const std::pair<const char*, const char*> cases[] = {
        {"no entity", "pass"},
        {"only paper space", "doc.layout('Layout1').add_line((0, 0), (99, 99))"},
    };
    std::vector<std::string> bodies;
    for (const auto& [name, body] : cases) {
        bodies.push_back(body);
    }
    std::vector<Reference> references;
    const std::vector<std::string> paths = MakeEach("nothing", bodies, references);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].first);
        const ImportOutcome outcome = ImportPath(paths[index], TestOptions());
        EXPECT_NE(outcome.failure.find(kNoCurveReason), std::string::npos) << outcome.failure;
        EXPECT_TRUE(outcome.records.empty());
    }
}

}  // namespace
}  // namespace filebridge::testing

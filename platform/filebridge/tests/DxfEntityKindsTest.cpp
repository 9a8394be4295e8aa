// Nothing in a DXF is lost without a word: hatch boundaries, attribute values and filled entities are
// drawn, and every entity that is not drawn is named with its count among what the import left out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfTestWriter.h"
#include "ImportTestSupport.h"
#include "MissingTool.h"
#include "TestFontConfig.h"

namespace filebridge::testing {
namespace {

struct KindCase {
    const char* name;
    const char* body;
    bool r12;  // false for kinds that came with R2000: HATCH, LEADER, IMAGE
    std::size_t closed, open;
    std::vector<std::string> leftOut;
    bool textsOn = false;
    bool likeReference = false;  // every point of the independent reading lies on what was drawn
};

double Area(const Polyline& curve) {
    double twice = 0.0;
    for (std::size_t i = 0; i + 1 < curve.points.size(); ++i) {
        twice += curve.points[i].x * curve.points[i + 1].y - curve.points[i + 1].x * curve.points[i].y;
    }
    return std::fabs(twice) / 2.0;
}

const std::string kTextsOff = ": texts are not imported while \"Import Dxf text info\" is off";

// Block B: a circle of radius 2, a visible attribute VIS, an invisible one HIDE and a constant one KONST.
const std::string kAttributeBlock =
    "b = doc.blocks.new('B')\n"
    "b.add_circle((0, 0), 2)\n"
    "b.add_attdef('VIS', (0, 3), dxfattribs={'height': 2})\n"
    "b.add_attdef('HIDE', (0, 6), dxfattribs={'height': 2, 'flags': 1})\n"
    "b.add_attdef('KONST', (0, -5), text='KONST', dxfattribs={'height': 2, 'flags': 2})\n"
    "r = msp.add_blockref('B', (50, 50))\n"
    "r.add_attrib('VIS', 'AB', (50, 53), dxfattribs={'height': 2})\n"
    "r.add_attrib('HIDE', 'ZZ', (50, 56), dxfattribs={'height': 2, 'flags': 1})\n";

const KindCase kKindCases[] = {
    {"associated hatch over its drawn circle: the circle once",
     "c = msp.add_circle((50, 50), 10)\nh = msp.add_hatch()\nh.set_solid_fill()\n"
     "p = h.paths.add_edge_path()\np.add_arc((50, 50), 10, 0, 360)\nh.associate(p, [c])",
     false,
     1,
     0,
     {},
     false,
     true},
    {"stand-alone solid hatch with an island: two closed curves",
     "h = msp.add_hatch()\nh.set_solid_fill()\n"
     "h.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)], flags=1)\n"
     "h.paths.add_polyline_path([(10, 10, 0.4), (30, 10), (30, 30), (10, 30)], flags=16)",
     false,
     2,
     0,
     {},
     false,
     true},
    {"hatch of lines, arcs both ways round, an elliptic arc and a spline",
     "h = msp.add_hatch()\np = h.paths.add_edge_path()\n"
     "p.add_line((0, 0), (20, 0))\np.add_arc((20, 10), 10, 270, 90)\n"
     "p.add_ellipse((10, 20), (10, 0), 0.5, 0, 180)\n"
     "p.add_spline(control_points=[(0, 20), (-5, 10), (0, 0)], knot_values=[0, 0, 0, 1, 1, 1], degree=2)\n"
     "q = h.paths.add_edge_path()\nq.add_line((100, 0), (120, 0))\n"
     "q.add_arc((110, 0), 10, 0, 180, ccw=False)",
     false,
     2,
     0,
     {},
     false,
     true},
    {"a hatch in a block comes with each insert",
     "b = doc.blocks.new('HB')\nh = b.add_hatch()\nh.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)])\n"
     "msp.add_blockref('HB', (0, 0))\nmsp.add_blockref('HB', (10, 0))",
     false,
     2,
     0,
     {},
     false,
     false},
    {"attributes while texts are off: the visible ones named",
     kAttributeBlock.c_str(),
     true,
     1,
     0,
     {"2 texts (1 ATTDEF, 1 ATTRIB) on layer 0" + kTextsOff + "; among them ATTDEF \"KONST\", ATTRIB \"AB\""},
     false,
     false},
    // A, B: five contours; K, O, N, S, T: six; and the circle. HIDE and its value ZZ never.
    {"attributes while texts are on: the visible and constant ones drawn",
     kAttributeBlock.c_str(),
     true,
     12,
     0,
     {},
     true,
     false},
    {"solid of four corners in the order 1-2-4-3, and of three",
     "msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)])\nmsp.add_solid([(20, 0), (30, 0), (25, 8)])",
     true,
     2,
     0,
     {},
     false,
     true},
    {"trace", "msp.add_trace([(0, 0), (10, 0), (0, 10), (10, 10)])", true, 1, 0, {}, false, true},
    {"3D faces: one level above the plane drawn, one tilted named",
     "msp.add_3dface([(0, 0, 5), (10, 0, 5), (10, 10, 5), (0, 10, 5)])\n"
     "msp.add_3dface([(20, 0, 0), (30, 0, 0), (30, 10, 10), (20, 10, 10)])",
     true,
     1,
     0,
     {"1 3DFACE entity: faces that do not lie in the drawing's plane are not imported"}},
    {"dimension",
     "msp.add_line((0, 0), (10, 0))\nmsp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()",
     true,
     0,
     1,
     {"1 DIMENSION entity: dimensions are not imported"}},
    {"leader",
     "msp.add_line((0, 0), (10, 0))\nmsp.add_leader([(0, 0), (10, 10), (20, 10)])",
     false,
     0,
     1,
     {"1 LEADER entity: leaders are not imported"}},
    {"image, with the picture's file",
     "msp.add_line((0, 0), (10, 0))\nd = doc.add_image_def('photo.png', (100, 100))\n"
     "msp.add_image(d, (0, 0), (10, 10))",
     false,
     0,
     1,
     {"1 IMAGE entity (photo.png): pictures placed in a drawing are not imported; import the picture file on "
      "its own"}},
    {"external reference, with the file it names, inserted twice",
     "msp.add_line((0, 0), (10, 0))\ndoc.add_xref_def('parts/bracket.dxf', 'XR')\n"
     "msp.add_blockref('XR', (0, 0))\nmsp.add_blockref('XR', (5, 5))",
     true,
     0,
     1,
     {"2 references to the external drawing parts/bracket.dxf (block XR): the file it names is not read; "
      "import that file on its own"}},
    {"zero radius arc and circle, a line and a polyline without length",
     "msp.add_line((0, 0), (10, 0))\nmsp.add_arc((5, 5), 0, 0, 90)\nmsp.add_circle((1, 1), 0)\n"
     "msp.add_circle((2, 2), 0)\nmsp.add_line((3, 3), (3, 3))\nmsp.add_polyline2d([(4, 4), (4, 4), (4, 4)])",
     true,
     0,
     1,
     {"1 ARC entity without length (radius 0 or all points on one spot): a cutter would only pierce the "
      "material "
      "there",
      "2 CIRCLE entities without length (radius 0 or all points on one spot): a cutter would only pierce the "
      "material there",
      "1 LINE entity without length (radius 0 or all points on one spot): a cutter would only pierce the "
      "material there",
      "1 POLYLINE entity without length (radius 0 or all points on one spot): a cutter would only pierce the "
      "material there"}},
};

void CheckKindCase(const KindCase& c, const std::string& path, const Reference& reference) {
    ImportOptions options = TestOptions();
    options.drawDxfText = c.textsOn;
    const ImportOutcome outcome = ImportPath(path, options);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.failure;
    const std::vector<Polyline> curves = CurvesOf(outcome);
    std::size_t closed = 0;
    for (const Polyline& curve : curves) {
        closed += curve.closed ? 1 : 0;
    }
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(curves.size() - closed, c.open);
    EXPECT_EQ(outcome.leftOutNames, c.leftOut);
    if (!c.likeReference) {
        return;
    }
    double worst = 0.0;
    for (const SDPoint p : reference.points) {
        worst = std::max(worst, DistanceToPolylines(p, curves));
    }
    EXPECT_LE(worst, 0.01);
    const Box box = BoxOf(curves);
    EXPECT_NEAR(box.x1, reference.box.x1, 0.01);
    EXPECT_NEAR(box.y1, reference.box.y1, 0.01);
    EXPECT_NEAR(box.x2, reference.box.x2, 0.01);
    EXPECT_NEAR(box.y2, reference.box.y2, 0.01);
}

// Hatches vanished, attribute values vanished with texts on, solids, traces and 3D faces vanished, and
// dimensions, leaders, pictures, external references and curves without length went without a word.
// Each kind is written in every version that can hold it.
TEST_F(DxfReaderTest, EveryEntityKindIsDrawnOrNamed) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    platform::testing::UseTestFontConfig();
    for (const std::string version : {"R12", "R2000", "R2018"}) {
        std::vector<const KindCase*> cases;
        std::vector<std::string> bodies;
        for (const KindCase& c : kKindCases) {
            if (c.r12 || version != "R12") {
                cases.push_back(&c);
                bodies.push_back(c.body);
            }
        }
        std::vector<Reference> references;
        const std::vector<std::string> paths = MakeEach("kinds-" + version, bodies, references, version);
        for (std::size_t index = 0; index < cases.size(); ++index) {
            SCOPED_TRACE(version + ": " + cases[index]->name);
            CheckKindCase(*cases[index], paths[index], references[index]);
        }
    }
}

// The largest distance from a point of either polyline to the other.
double Apart(const Polyline& a, const Polyline& b) {
    double worst = 0.0;
    for (const SDPoint p : a.points) {
        worst = std::max(worst, DistanceToPolylines(p, {b}));
    }
    for (const SDPoint p : b.points) {
        worst = std::max(worst, DistanceToPolylines(p, {a}));
    }
    return worst;
}

// Each boundary path is the curve the independent library's path tools make of it, point for point both
// ways: edges in either direction, clockwise arcs given by their complementary angles, elliptic arcs by
// the angles of their ends, splines by their knots, and the island inside its outer path. Those tools draw
// an arc as Beziers of a quarter turn, which stray from it by up to 2.7e-4 of its radius (15 mm here).
TEST_F(DxfReaderTest, HatchBoundariesAreTheIndependentReadersPaths) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    for (const std::string version : {"R2000", "R2018"}) {
        SCOPED_TRACE(version);
        std::vector<Reference> references;
        const std::vector<std::string> paths =
            MakeEach("hatch-" + version, {kKindCases[1].body, kKindCases[2].body}, references, version);
        for (std::size_t index = 0; index < paths.size(); ++index) {
            const std::vector<Polyline> curves = CurvesOf(ImportPath(paths[index], TestOptions()));
            const std::vector<Polyline>& expected = references[index].hatchPaths;
            ASSERT_EQ(curves.size(), expected.size());
            for (std::size_t path = 0; path < curves.size(); ++path) {
                EXPECT_TRUE(curves[path].closed);
                EXPECT_LE(Apart(curves[path], expected[path]), 0.005) << "path " << path;
            }
        }
        // The island: inside the outer square, 20 mm across with bulged bottom, both areas whole.
        const std::vector<Polyline> island = CurvesOf(ImportPath(paths[0], TestOptions()));
        ASSERT_EQ(island.size(), 2u);
        const Box outer = BoxOf({island[0]}), inner = BoxOf({island[1]});
        EXPECT_TRUE(outer.x1 < inner.x1 && inner.x2 < outer.x2 && outer.y1 < inner.y1 && inner.y2 < outer.y2);
        EXPECT_NEAR(Area(island[0]), 1600.0, 1e-6);
    }
}

// A solid's corners 1-2-4-3 make a square of 100 mm²; taken in the order 1-2-3-4 they cross into a bow tie
// of no area.
TEST_F(DxfReaderTest, SolidsAndTracesAreTheirOutlinesNotBowTies) {
    if (!HasPythonLibrary()) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
    }
    Reference reference;
    const std::string path = Make("quads",
                                  "msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)])\n"
                                  "msp.add_trace([(20, 0), (30, 0), (20, 10), (30, 10)])\n"
                                  "msp.add_solid([(40, 0), (50, 0), (45, 8)])",
                                  reference, "R12");
    const std::vector<Polyline> curves = CurvesOf(ImportPath(path, TestOptions()));
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_NEAR(Area(curves[0]), 100.0, 1e-9);
    EXPECT_NEAR(Area(curves[1]), 100.0, 1e-9);
    EXPECT_NEAR(Area(curves[2]), 40.0, 1e-9);
    EXPECT_EQ(curves[2].points.size(), 4u);  // three sides, closed
}

}  // namespace
}  // namespace filebridge::testing

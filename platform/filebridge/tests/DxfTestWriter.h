// The DXF tests' independent side: drawings written by the DXF library of the system's Python, with that
// library's own reading of each beside it, and a fixture that makes them in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ImportTestSupport.h"

namespace filebridge::testing {

// Writes drawings with the DXF library of the system's Python, one a body, and beside each that library's
// own reading of it: its tight box ("B x1 y1 x2 y2"), points along every primitive ("P x y"), each
// boundary path of a model space hatch by its path tools ("H", then "V x y" along it), and the kind of
// every model space entity ("K kind"), with "Z kind" after a line or circle that has no length, and each
// text of model space and attribute of its references as the library reads it back from the file in the
// file's encoding ("T kind invisible x<layer> x<plain text>", both in hexadecimal of their UTF-8). One
// run serves many drawings, as starting the library costs more than most drawings.
inline constexpr const char* kScript = R"(import sys, ezdxf
from ezdxf import bbox, disassemble, path
from ezdxf.lldxf import const
from ezdxf.math import Vec3
# The library's plain text gives the letter O with stroke for a drawing's diameter code; a drawing shows
# the diameter sign.
const.SPECIAL_CHAR_ENCODING['c'] = '\u2300'
def write_text(out, kind, entity):
    out.write('T %s %d x%s x%s\n' % (kind, entity.dxf.invisible, entity.dxf.layer.encode().hex(),
                                     entity.plain_text().encode().hex()))
for index in range(int(sys.argv[3])):
    stem = '%s-%d' % (sys.argv[1], index)
    doc = ezdxf.new(sys.argv[2])
    msp = doc.modelspace()
    exec(open(stem + '.body').read())
    doc.saveas(stem + '.dxf')
    with open(stem + '.txt', 'w') as out:
        box = bbox.extents(msp)
        if box.has_data:
            out.write('B %.9f %.9f %.9f %.9f\n' % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
        for p in disassemble.to_primitives(disassemble.recursive_decompose(msp), 0.0005):
            for v in p.vertices():
                out.write('P %.9f %.9f\n' % (v.x, v.y))
        for hatch in msp.query('HATCH'):
            for boundary in path.from_hatch(hatch):
                out.write('H\n')
                for v in boundary.flattening(0.0005):
                    out.write('V %.9f %.9f\n' % (v.x, v.y))
        for entity in msp:
            kind = entity.dxftype()
            out.write('K %s\n' % kind)
            if (kind == 'LINE' and entity.dxf.start.isclose(entity.dxf.end)) or \
                    (kind in ('ARC', 'CIRCLE') and entity.dxf.radius == 0):
                out.write('Z %s\n' % kind)
        for entity in ezdxf.readfile(stem + '.dxf').modelspace():
            if entity.dxftype() in ('TEXT', 'MTEXT'):
                write_text(out, entity.dxftype(), entity)
            for attribute in entity.attribs if entity.dxftype() == 'INSERT' else []:
                write_text(out, 'ATTRIB', attribute)
)";

struct ReferenceText {
    std::string kind, layer, text;
    bool invisible = false;
};

struct Reference {
    bool hasBox = false;
    Box box;
    std::vector<SDPoint> points;
    std::vector<Polyline> hatchPaths;
    std::vector<std::string> kinds;          // of the model space entities, in the file's order
    std::vector<std::string> noLengthKinds;  // of the lines and circles among them without length
    std::vector<ReferenceText> texts;        // of model space and its references' attributes
};

// "x" and the hexadecimal digits of a text's bytes, as the reference writes it.
inline std::string FromHex(const std::string& written) {
    std::string bytes;
    for (std::size_t at = 1; at + 1 < written.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(written.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

class DxfReaderTest : public ::testing::Test {
  protected:
    static bool HasPythonLibrary() {
        return std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0;
    }

    // The DXF files' paths, of the given version, one a body; `references` get the library's readings.
    std::vector<std::string> MakeEach(const std::string& name, const std::vector<std::string>& bodies,
                                      std::vector<Reference>& references,
                                      const std::string& version = "R2010") {
        const std::string script = folder_.Write(name + ".py", kScript);
        const std::string stem = folder_.File(name);
        for (std::size_t index = 0; index < bodies.size(); ++index) {
            folder_.Write(name + "-" + std::to_string(index) + ".body", bodies[index]);
        }
        const std::string command =
            "/usr/bin/python3 " + script + " " + stem + " " + version + " " + std::to_string(bodies.size());
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
        std::vector<std::string> paths;
        references.assign(bodies.size(), {});
        for (std::size_t index = 0; index < bodies.size(); ++index) {
            const std::string each = stem + "-" + std::to_string(index);
            paths.push_back(each + ".dxf");
            std::istringstream lines(ReadFile(each + ".txt"));
            Reference& reference = references[index];
            std::string tag;
            while (lines >> tag) {
                if (tag == "B") {
                    lines >> reference.box.x1 >> reference.box.y1 >> reference.box.x2 >> reference.box.y2;
                    reference.hasBox = true;
                } else if (tag == "K" || tag == "Z") {
                    std::string kind;
                    lines >> kind;
                    (tag == "K" ? reference.kinds : reference.noLengthKinds).push_back(kind);
                } else if (tag == "T") {
                    ReferenceText text;
                    std::string layer, plain;
                    lines >> text.kind >> text.invisible >> layer >> plain;
                    text.layer = FromHex(layer);
                    text.text = FromHex(plain);
                    reference.texts.push_back(text);
                } else if (tag == "H") {
                    reference.hatchPaths.emplace_back();
                } else {
                    SDPoint p;
                    lines >> p.x >> p.y;
                    (tag == "V" ? reference.hatchPaths.back().points : reference.points).push_back(p);
                }
            }
        }
        return paths;
    }

    // The DXF file's path, of the given version; `reference` gets the library's reading.
    std::string Make(const std::string& name, const std::string& body, Reference& reference,
                     const std::string& version = "R2010") {
        std::vector<Reference> references;
        const std::string path = MakeEach(name, {body}, references, version).front();
        reference = references.front();
        return path;
    }

    ScratchFolder folder_;
};

inline std::vector<CFileLine> OnlyCurveSegments(const ImportOutcome& outcome, std::size_t index) {
    return SegmentsOf(static_cast<const CFileCurve&>(*outcome.records.at(index)));
}

inline void ExpectNear(SDPoint actual, SDPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

}  // namespace filebridge::testing

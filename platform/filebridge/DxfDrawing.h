// A DXF drawing as the reader holds it between reading and placing: layers, blocks and the shapes they
// hold, inserts, and the colours and planes of entities as the file states them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileLine.h"
#include "PathGeometry.h"

namespace filebridge {

inline constexpr int kColourByBlock = 0;
inline constexpr int kColourByLayer = 256;
inline constexpr const char* kLayerZero = "0";

// A layer that is frozen or switched off hides what lies on it; frozen wins where both are set.
enum class LayerState { kShown, kOff, kFrozen };

struct DxfLayer {
    std::uint32_t colour = 0;
    LayerState state = LayerState::kShown;
};

// An entity's colour as the file states it, resolved when the entity is placed.
struct DxfColour {
    int index = kColourByLayer;
    int trueColour = -1;  // 0xRRGGBB, or -1
    std::string layer = kLayerZero;
    bool paperSpace = false;
};

// Why a text the drawing shows is not drawn.
enum class TextLeftOutReason { kTextsOff, kNoOutline };

// What an entity of a block becomes each time the block is placed: a curve, a point, or a note among
// what the import left out, counted by its kind (kNotDrawn, kNoLength) or, for a text, by its layer.
struct DxfShape {
    enum class Kind { kCurve, kPoint, kNotDrawn, kNoLength, kText };

    Kind kind = Kind::kCurve;
    std::vector<CFileLine> segments;  // block units
    SDPoint point{};
    std::string entityKind;  // the kind counted: "DIMENSION", "ARC", ... or for kText "TEXT", "MTEXT", ...
    std::string text;        // kText: what it reads, as the list of what was left out shows it
    TextLeftOutReason textReason = TextLeftOutReason::kTextsOff;
    DxfColour colour;
    bool startsEntity = true;  // false for a text's contours after its first: one entity, counted once
};

// What an insert hands the entities of its block: the colour of those coloured ByBlock (or ByLayer on
// layer 0), and the layer that layer 0 stands for inside it.
struct Inherited {
    std::optional<std::uint32_t> colour;
    const std::string* layer = nullptr;
};

struct DxfInsert {
    std::string block;
    Affine plane;
    SDPoint at{};
    double radians = 0.0;
    double scaleX = 1.0, scaleY = 1.0;
    double columnStep = 0.0, rowStep = 0.0;
    long long columns = 1, rows = 1;
    DxfColour colour;

    long long Copies() const { return columns * rows; }
    // The block's units into the units of the block holding the insert, for one copy of the array.
    Affine Placement(long long column, long long row, SDPoint base) const;
};

struct DxfBlock {
    SDPoint base{};
    std::vector<DxfShape> shapes;
    std::vector<DxfInsert> inserts;
};

// Blocks that stand for other files: their names and the paths of the files they name.
using ExternalBlocks = std::map<std::string, std::string>;

// The plane an entity lies in, given by its extrusion direction (null for the default): its object
// coordinates into world x and y.
Affine ObjectToWorld(const double* normal);

}  // namespace filebridge

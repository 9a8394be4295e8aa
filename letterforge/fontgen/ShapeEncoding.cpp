// Encoding grid strokes in the shape codes the readers decode.
#include "ShapeEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace letterforge::fontgen {
namespace {

enum ShapeCode : std::uint8_t {
    kEnd = 0,
    kPenDown = 1,
    kPenUp = 2,
    kDisplacement = 8,
    kDisplacementList = 9,
};
// A drawing-group code that the big-font decoder of "FS.SHX" reads before a displacement list.
constexpr std::uint8_t kDrawGroup = 0;
constexpr int kLargestStep = 127;

struct Move {
    int dx;
    int dy;
};

// The move split into steps that fit signed bytes, none of them (0, 0); the joints between the steps are
// grid points, so they lie within half a unit of the straight move.
std::vector<Move> Steps(Move move) {
    std::vector<Move> steps;
    const int parts = std::max({1, (std::abs(move.dx) + kLargestStep - 1) / kLargestStep,
                                (std::abs(move.dy) + kLargestStep - 1) / kLargestStep});
    int doneX = 0;
    int doneY = 0;
    for (int part = 1; part <= parts; ++part) {
        const int x = static_cast<int>(std::lround(static_cast<double>(move.dx) * part / parts));
        const int y = static_cast<int>(std::lround(static_cast<double>(move.dy) * part / parts));
        if (x != doneX || y != doneY) {
            steps.push_back({x - doneX, y - doneY});
        }
        doneX = x;
        doneY = y;
    }
    return steps;
}

void PutPair(Definition& out, Move step) {
    out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(step.dx)));
    out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(step.dy)));
}

// The steps of a move to a stroke's start: at least one, as the displacement there appends the start.
std::vector<Move> StartSteps(Move move) {
    std::vector<Move> steps = Steps(move);
    if (steps.empty()) {
        steps.push_back({0, 0});
    }
    return steps;
}

// One displacement command per step.
void PutDisplacements(Definition& out, const std::vector<Move>& steps) {
    for (Move step : steps) {
        out.push_back(kDisplacement);
        PutPair(out, step);
    }
}

Move Between(GridPoint from, GridPoint to) {
    return {to.x - from.x, to.y - from.y};
}

// The stroke from its start as one displacement list, ended by the (0, 0) pair.
void PutDisplacementList(Definition& out, const GridStroke& stroke) {
    out.push_back(kDisplacementList);
    for (std::size_t k = 1; k < stroke.size(); ++k) {
        for (Move step : Steps(Between(stroke[k - 1], stroke[k]))) {
            PutPair(out, step);
        }
    }
    PutPair(out, {0, 0});
}

}  // namespace

Definition IndexLayoutShape(const std::vector<GridStroke>& strokes, int advance) {
    Definition out = {kEnd};  // the reader passes over the first byte
    GridPoint pen;
    for (const GridStroke& stroke : strokes) {
        out.push_back(kPenUp);
        PutDisplacements(out, Steps(Between(pen, stroke.front())));
        out.push_back(kPenDown);
        PutDisplacementList(out, stroke);
        pen = stroke.back();
    }
    out.push_back(kPenUp);
    PutDisplacements(out, Steps(Between(pen, {advance, 0})));
    out.push_back(kEnd);
    return out;
}

Definition SequentialShape(const std::vector<GridStroke>& strokes) {
    // Every displacement here appends its point, so a stroke's start must lie within one step of the
    // pen; at six units to the height every single-byte glyph does.
    Definition out;
    GridPoint pen;
    for (const GridStroke& stroke : strokes) {
        if (!out.empty()) {
            out.push_back(kPenUp);
        }
        PutDisplacements(out, StartSteps(Between(pen, stroke.front())));
        for (std::size_t k = 1; k < stroke.size(); ++k) {
            PutDisplacements(out, Steps(Between(stroke[k - 1], stroke[k])));
        }
        pen = stroke.back();
    }
    out.push_back(kPenUp);
    out.push_back(kEnd);
    return out;
}

Definition FsBigFontShape(const std::vector<GridStroke>& strokes) {
    Definition out = {kEnd};  // the decoder starts at the second byte
    GridPoint pen;
    for (const GridStroke& stroke : strokes) {
        // A start farther than one step away hands over one-point strokes on the way, which draw nothing.
        for (Move step : StartSteps(Between(pen, stroke.front()))) {
            out.push_back(kPenUp);
            out.push_back(kDisplacement);
            PutPair(out, step);
        }
        out.push_back(kDrawGroup);
        PutDisplacementList(out, stroke);
        pen = stroke.back();
    }
    out.insert(out.end(), {kPenUp, kDisplacement, 0, 0});
    return out;
}

}  // namespace letterforge::fontgen

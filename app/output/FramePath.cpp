#include "FramePath.h"

#include "MotionlinkLink.h"

#include <array>

namespace {

constexpr std::uint32_t kMoveLaserOff = 2;

void AppendMove(std::vector<FrameMove>& moves, double dx, double dy, std::uint32_t mode) {
    if (dx != 0.0) {
        moves.push_back({kAxisX, dx, mode});
    }
    if (dy != 0.0) {
        moves.push_back({kAxisY, dy, mode});
    }
}

}  // namespace

CCadRect FrameAroundBox(const CCadRect& box, double blankMm) {
    CCadRect frame = box;
    frame.x1 -= blankMm;
    frame.y1 -= blankMm;
    frame.x2 += blankMm;
    frame.y2 += blankMm;
    return frame;
}

std::vector<SDPoint> FramePathPoints(const CCadRect& frame, std::uint16_t positionCode) {
    const double midX = (frame.x1 + frame.x2) * 0.5;
    const double midY = (frame.y1 + frame.y2) * 0.5;
    const std::array<SDPoint, 9> grid = {{
        {frame.x1, frame.y2},
        {midX, frame.y2},
        {frame.x2, frame.y2},
        {frame.x1, midY},
        {midX, midY},
        {frame.x2, midY},
        {frame.x1, frame.y1},
        {midX, frame.y1},
        {frame.x2, frame.y1},
    }};
    // Round the corners G0, G2, G8, G6 clockwise; a path that starts at an edge's midpoint takes in the
    // corners from the next one on and returns to the midpoint.
    static constexpr std::array<std::array<int, 6>, 9> kPaths = {{
        {0, 2, 8, 6, 0, -1},
        {1, 2, 8, 6, 0, 1},
        {2, 8, 6, 0, 2, -1},
        {3, 0, 2, 8, 6, 3},
        {0, 2, 8, 6, 0, -1},
        {5, 8, 6, 0, 2, 5},
        {6, 0, 2, 8, 6, -1},
        {7, 6, 0, 2, 8, 7},
        {8, 6, 0, 2, 8, -1},
    }};
    std::vector<SDPoint> path;
    if (positionCode >= kPaths.size()) {
        return path;
    }
    for (const int index : kPaths[positionCode]) {
        if (index >= 0) {
            path.push_back(grid[static_cast<std::size_t>(index)]);
        }
    }
    return path;
}

std::vector<FrameMove> FrameRunMoves(const std::vector<SDPoint>& path, std::uint32_t withLaser) {
    std::vector<FrameMove> moves;
    if (path.empty()) {
        return moves;
    }
    AppendMove(moves, path.front().x, path.front().y, kMoveLaserOff);
    for (std::size_t at = 1; at < path.size(); ++at) {
        AppendMove(moves, path[at].x - path[at - 1].x, path[at].y - path[at - 1].y,
                   kMoveLaserOff + (withLaser != 0 ? 1 : 0));
    }
    AppendMove(moves, -path.back().x, -path.back().y, kMoveLaserOff);
    return moves;
}

std::vector<motionlink::AxisStep> FrameAxisSteps(const std::vector<FrameMove>& moves) {
    std::vector<motionlink::AxisStep> steps;
    steps.reserve(moves.size());
    for (const FrameMove& move : moves) {
        steps.push_back({move.axis, move.distanceMm, move.mode});
    }
    return steps;
}

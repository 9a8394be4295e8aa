#include "DxfHatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "DxfDrawing.h"
#include "DxfSpline.h"

namespace filebridge {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr double kTurn = 2.0 * std::numbers::pi;
// Edges whose ends miss each other by no more than this (drawing units) meet; a wider gap is bridged by a
// line, so that the boundary stays one closed curve.
constexpr double kMeetWithin = 1e-6;

enum EdgeType { kLineEdge = 1, kArcEdge = 2, kEllipseEdge = 3, kSplineEdge = 4 };
constexpr int kPolylinePathFlag = 2;

double Distance(SDPoint a, SDPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Reads the groups of the given codes that follow, in any order, handing each to `take`.
template <typename Take>
void ReadFields(DxfGroupCursor& groups, std::initializer_list<int> codes, Take take) {
    while (std::find(codes.begin(), codes.end(), groups.Code()) != codes.end()) {
        take(groups.Code());
        groups.Next();
    }
}

void ReverseCurve(std::vector<CFileLine>& segments) {
    std::reverse(segments.begin(), segments.end());
    for (CFileLine& segment : segments) {
        std::swap(segment.start, segment.end);
        std::swap(segment.ctrl1, segment.ctrl2);
    }
}

// Appends an edge where the boundary so far ends. Writers do not all keep every edge's direction along
// the path: one that ends where the path is turned round.
void JoinEdge(std::vector<CFileLine>& path, std::vector<CFileLine>& edge) {
    if (edge.empty()) {
        return;
    }
    if (!path.empty()) {
        const SDPoint pen = path.back().end;
        if (Distance(pen, edge.front().start) > Distance(pen, edge.back().end)) {
            ReverseCurve(edge);
        }
        if (Distance(pen, edge.front().start) <= kMeetWithin) {
            edge.front().start = pen;
        } else {
            AppendLine(path, pen, edge.front().start);
        }
    }
    path.insert(path.end(), edge.begin(), edge.end());
}

void ClosePath(std::vector<CFileLine>& path) {
    if (path.empty()) {
        return;
    }
    const SDPoint first = path.front().start;
    if (Distance(path.back().end, first) <= kMeetWithin) {
        path.back().end = first;
    } else {
        AppendLine(path, path.back().end, first);
    }
}

// The ellipse parameter of the point at `degrees` from the major axis.
double EllipseParameter(double degrees, double ratio) {
    const double radians = degrees * kDegrees;
    return std::atan2(std::sin(radians) / ratio, std::cos(radians));
}

// An arc of an ellipse edge between two angles, counter-clockwise or not. The file gives a clockwise
// edge's angles as 360 minus the angles of its ends.
bool AppendEllipseEdge(std::vector<CFileLine>& edge, SDPoint centre, SDPoint major, double ratio,
                       double start, double end, bool counterClockwise) {
    if (!(ratio > 0.0) || !std::isfinite(start) || !std::isfinite(end)) {
        return false;
    }
    const SDPoint minor{-major.y * ratio, major.x * ratio};
    const bool fullTurn = std::fmod(end - start, 360.0) == 0.0;
    const double from = EllipseParameter(counterClockwise ? start : 360.0 - start, ratio);
    const double to = EllipseParameter(counterClockwise ? end : 360.0 - end, ratio);
    double sweep = counterClockwise ? to - from : from - to;
    while (sweep <= 0.0) {
        sweep += kTurn;
    }
    if (fullTurn) {
        sweep = kTurn;
    }
    AppendEllipticArc(edge, centre, major, minor, from, counterClockwise ? from + sweep : from - sweep);
    return true;
}

bool ReadLineEdge(DxfGroupCursor& groups, std::vector<CFileLine>& edge) {
    SDPoint from{}, to{};
    ReadFields(groups, {10, 20, 11, 21}, [&](int code) {
        double& value = code == 10 ? from.x : code == 20 ? from.y : code == 11 ? to.x : to.y;
        value = groups.Real();
    });
    AppendLine(edge, from, to);
    return true;
}

bool ReadArcEdge(DxfGroupCursor& groups, std::vector<CFileLine>& edge) {
    SDPoint centre{};
    double radius = 0.0, start = 0.0, end = 0.0;
    bool counterClockwise = true;
    ReadFields(groups, {10, 20, 40, 50, 51, 73}, [&](int code) {
        if (code == 73) {
            counterClockwise = groups.Integer() != 0;
            return;
        }
        double& value = code == 10   ? centre.x
                        : code == 20 ? centre.y
                        : code == 40 ? radius
                        : code == 50 ? start
                                     : end;
        value = groups.Real();
    });
    return AppendEllipseEdge(edge, centre, {radius, 0.0}, 1.0, start, end, counterClockwise);
}

bool ReadEllipseEdge(DxfGroupCursor& groups, std::vector<CFileLine>& edge) {
    SDPoint centre{}, major{};
    double ratio = 0.0, start = 0.0, end = 0.0;
    bool counterClockwise = true;
    ReadFields(groups, {10, 20, 11, 21, 40, 50, 51, 73}, [&](int code) {
        if (code == 73) {
            counterClockwise = groups.Integer() != 0;
            return;
        }
        double& value = code == 10   ? centre.x
                        : code == 20 ? centre.y
                        : code == 11 ? major.x
                        : code == 21 ? major.y
                        : code == 40 ? ratio
                        : code == 50 ? start
                                     : end;
        value = groups.Real();
    });
    return AppendEllipseEdge(edge, centre, major, ratio, start, end, counterClockwise);
}

// Code 97 is a spline edge's count of fit points, or, after the path's last edge, its count of source
// entities: the groups that follow tell which.
bool IsFitPointCount(const DxfGroupCursor& groups) {
    const int next = groups.Code(1);
    return next == 11 || next == 12 || next == 13 || next == 72 || next == 97;
}

// Takes the group under the cursor into the spline edge; false for a group that is not the edge's.
bool TakeSplineGroup(const DxfGroupCursor& groups, SplineInput& spline, bool& rational) {
    switch (groups.Code()) {
        case 94:
            spline.degree = static_cast<int>(std::clamp(groups.Integer(), 0LL, 1000LL));
            return true;
        case 73:
            rational = groups.Integer() != 0;
            return true;
        case 74:
            spline.closed = groups.Integer() != 0;
            return true;
        case 95:
        case 96:
            return true;  // counts: the items are taken as they come
        case 97:
            return IsFitPointCount(groups);
        case 40:
            spline.knots.push_back(groups.Real());
            return true;
        case 10:
            spline.controls.push_back({groups.Real(), 0.0});
            return true;
        case 20:
            if (!spline.controls.empty())
                spline.controls.back().y = groups.Real();
            return true;
        case 42:
            spline.weights.push_back(groups.Real());
            return true;
        case 11:
            spline.fits.push_back({groups.Real(), 0.0});
            return true;
        case 21:
            if (!spline.fits.empty())
                spline.fits.back().y = groups.Real();
            return true;
        case 12:
            spline.startTangent.x = groups.Real();
            return true;
        case 22:
            spline.startTangent.y = groups.Real();
            return true;
        case 13:
            spline.endTangent.x = groups.Real();
            return true;
        case 23:
            spline.endTangent.y = groups.Real();
            return true;
        default:
            return false;
    }
}

bool ReadSplineEdge(DxfGroupCursor& groups, std::vector<CFileLine>& edge, std::size_t maxSegments) {
    SplineInput spline;
    bool rational = false;
    while (TakeSplineGroup(groups, spline, rational)) {
        groups.Next();
    }
    if (!rational) {
        spline.weights.clear();
    }
    return AppendSpline(spline, edge, maxSegments);
}

bool ReadEdge(DxfGroupCursor& groups, std::vector<CFileLine>& edge, std::size_t maxSegments) {
    const long long type = groups.Integer();
    groups.Next();
    switch (type) {
        case kLineEdge:
            return ReadLineEdge(groups, edge);
        case kArcEdge:
            return ReadArcEdge(groups, edge);
        case kEllipseEdge:
            return ReadEllipseEdge(groups, edge);
        case kSplineEdge:
            return ReadSplineEdge(groups, edge, maxSegments);
        default:
            return false;
    }
}

bool ReadEdgePath(DxfGroupCursor& groups, std::vector<CFileLine>& path, std::size_t maxSegments) {
    if (groups.Code() != 93) {
        return false;
    }
    const long long count = groups.Integer();
    groups.Next();
    std::vector<CFileLine> edge;
    for (long long index = 0; index < count && groups.Code() == 72; ++index) {
        edge.clear();
        if (!ReadEdge(groups, edge, maxSegments) || edge.size() > maxSegments - path.size()) {
            return false;
        }
        JoinEdge(path, edge);
    }
    return true;
}

bool ReadPolylinePath(DxfGroupCursor& groups, std::vector<CFileLine>& path, double straightWithin,
                      std::size_t maxSegments) {
    struct Vertex {
        SDPoint at;
        double bulge = 0.0;
    };
    ReadFields(groups, {72, 73}, [](int) {});  // whether bulges follow, and closed: both told by the groups
    if (groups.Code() != 93) {
        return false;
    }
    const long long count = groups.Integer();
    groups.Next();
    std::vector<Vertex> vertices;
    while (static_cast<long long>(vertices.size()) < count && groups.Code() == 10) {
        if (vertices.size() >= maxSegments) {
            return false;
        }
        Vertex vertex{{groups.Real(), 0.0}};
        groups.Next();
        ReadFields(groups, {20, 42},
                   [&](int code) { (code == 20 ? vertex.at.y : vertex.bulge) = groups.Real(); });
        vertices.push_back(vertex);
    }
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const Vertex& from = vertices[index];
        const Vertex& to = vertices[(index + 1) % vertices.size()];
        if (from.at.x != to.at.x || from.at.y != to.at.y) {
            AppendBulge(path, from.at, to.at, from.bulge, straightWithin);
        }
    }
    if (path.empty() && !vertices.empty()) {
        AppendLine(path, vertices.front().at, vertices.front().at);
    }
    return true;
}

void ReadPath(DxfGroupCursor& groups, double straightWithin, std::size_t maxSegments, DxfHatch& hatch) {
    const long long flags = groups.Integer();
    groups.Next();
    HatchBoundary boundary;
    const bool read = (flags & kPolylinePathFlag) != 0
                          ? ReadPolylinePath(groups, boundary.segments, straightWithin, maxSegments)
                          : ReadEdgePath(groups, boundary.segments, maxSegments);
    if (groups.Code() == 97) {
        groups.Next();
        for (; groups.Code() == 330; groups.Next()) {
            boundary.sources.push_back(groups.Text());
        }
    }
    if (!read || boundary.segments.empty()) {
        ++hatch.unreadable;
        return;
    }
    ClosePath(boundary.segments);
    hatch.boundaries.push_back(std::move(boundary));
}

}  // namespace

DxfHatch ReadHatch(const std::vector<DxfGroup>& groups, double straightWithin, std::size_t maxSegments) {
    DxfHatch hatch;
    DxfGroupCursor cursor(groups);
    double normal[3] = {0.0, 0.0, 1.0};
    for (; !cursor.AtEnd() && cursor.Code() != 91; cursor.Next()) {
        if (cursor.Code() == 71) {
            hatch.associative = cursor.Integer() != 0;
        } else if (cursor.Code() >= 210 && cursor.Code() <= 230 && cursor.Code() % 10 == 0) {
            normal[(cursor.Code() - 210) / 10] = cursor.Real();
        }
    }
    hatch.plane = ObjectToWorld(normal);
    if (cursor.AtEnd()) {
        return hatch;
    }
    const long long count = cursor.Integer();
    cursor.Next();
    for (long long index = 0; index < count && cursor.Code() == 92; ++index) {
        ReadPath(cursor, straightWithin, maxSegments, hatch);
        // Whatever a path holds beyond what is read here is passed over to the next path.
        while (!cursor.AtEnd() && cursor.Code() != 92 && cursor.Code() != 75 && cursor.Code() != 76) {
            cursor.Next();
        }
    }
    return hatch;
}

}  // namespace filebridge

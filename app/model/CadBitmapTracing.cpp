// CCadBitmap outline tracing: Rasterkit's contours placed in the bitmap's rectangle, closed, round ones
// replaced by regular polygons, open pieces joined and thinned.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "CadBitmap.h"
#include "CadBitmapJoin.h"
#include "CadBitmapPathWarmer.h"
#include "CadCurve.h"
#include "Progress.h"
#include "Rasterkit.h"
#include "SettingsRecords.h"

namespace {

constexpr double kArcFitToleranceMm = 0.01;
// In pixel sizes: how far piece ends may lie apart to be joined, to be closed, and the thinning tolerance.
constexpr double kJoinPixels = 3.0;
constexpr double kClosePixels = 5.0;
constexpr double kThinPixels = 1.2;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// A polygon of more sides than this stands for a tolerance far below anything a machine can cut.
constexpr double kMostPolygonSides = 1000000.0;

// The contours Rasterkit hands over; whatever is left in the list is freed with it.
struct ContourList {
    CDbList<CFileCurve*> list;
    ~ContourList() {
        for (auto* node = list.head->next; node != list.head; node = node->next) {
            delete node->value;
        }
    }
};

// Rasterkit's pieces are straight lines in the picture's own frame. One walk moves them into the
// bitmap's rectangle and measures them, where a move and a new rectangle would walk a long piece twice,
// and a traced picture's pieces are cold in memory. Returns the rectangle of the moved piece.
CCadRect PlaceLines(CDbList<CFileLine>& path, SDPoint offset) {
    // Set field by field: the constructor would order the corners of this empty box.
    CCadRect box;
    box.x1 = box.y1 = INFINITY;
    box.x2 = box.y2 = -INFINITY;
    const auto widen = [&box](SDPoint point) {
        box.x1 = std::min(box.x1, point.x);
        box.y1 = std::min(box.y1, point.y);
        box.x2 = std::max(box.x2, point.x);
        box.y2 = std::max(box.y2, point.y);
    };
    const auto moved = [offset](SDPoint point) { return SDPoint{point.x + offset.x, point.y + offset.y}; };
    for (CFileLine& line : path) {
        line.start = moved(line.start);
        line.end = moved(line.end);
        widen(line.start);
        widen(line.end);
    }
    return box;
}

// Closing leaves a path of lines whose ends lie apart by more than the tolerance on either axis as it
// was; only the rest is handed to AutoClose, which would walk the whole path to set its joints. The
// margin keeps the rounding of AutoClose's own distance from mattering.
bool EndsMayMeet(const CDbList<CFileLine>& path, double toleranceMm) {
    constexpr double kSureMargin = 1.000001;
    const SDPoint start = ContourStart(path), end = ContourEnd(path);
    const double reach = toleranceMm * kSureMargin;
    return std::fabs(start.x - end.x) <= reach && std::fabs(start.y - end.y) <= reach;
}

void DeleteElements(CDbList<CCadElement*>& elements) {
    for (auto* node = elements.head->next; node != elements.head; node = node->next) {
        delete node->value;
    }
    elements.RemoveAll();
}

// A curve of the given colour holding the piece's path, rectangle and closed flag; the piece's path is
// left empty.
std::unique_ptr<CCadCurve> CurveOf(TracedPiece& piece, std::uint32_t colour) {
    auto curve = std::make_unique<CCadCurve>();
    curve->color = colour;
    curve->pathList = std::move(piece.path);
    curve->rect = piece.rect;
    curve->closed = piece.closed ? 1 : 0;
    return curve;
}

// The contours Rasterkit traced, handed to the join in order as it asks for them. Each batch of contours
// is warmed, then each contour placed, closed where its ends meet and, when closed, fitted while its
// nodes are in the cache: the closed ones become curves at once, the open ones pieces to join.
class ContourFeed : public TracedPieceFeed {
  public:
    ContourFeed(CDbList<CFileCurve*>& contours, SDPoint origin, std::uint32_t colour,
                CDbList<CCadElement*>& closedCurves)
        : contours_(contours),
          next_(contours.head->next),
          origin_(origin),
          colour_(colour),
          closedCurves_(closedCurves) {
        batch_.reserve(kWarmedPathsPerBatch);
        paths_.reserve(kWarmedPathsPerBatch);
    }

    double NextLowestY() const override {
        for (auto* node = next_; node != contours_.head; node = node->next) {
            if (node->value->segments.IsEmpty() == 0) {
                return ContourStart(node->value->segments).y + origin_.y;
            }
        }
        return INFINITY;
    }

    bool Next(std::vector<TracedPiece>& pieces) override {
        if (next_ == contours_.head) {
            return false;
        }
        batch_.clear();
        paths_.clear();
        for (; next_ != contours_.head && batch_.size() < kWarmedPathsPerBatch; next_ = next_->next) {
            batch_.push_back(next_);
            paths_.push_back(&next_->value->segments);
        }
        WarmPaths(paths_);
        for (auto* node : batch_) {
            const std::unique_ptr<CFileCurve> contour(std::exchange(node->value, nullptr));
            Take(*contour, pieces);
        }
        return true;
    }

  private:
    void Take(CFileCurve& contour, std::vector<TracedPiece>& pieces) {
        if (contour.segments.IsEmpty() != 0) {
            return;
        }
        const CCadRect placed = PlaceLines(contour.segments, origin_);
        TracedPiece piece = PieceOfPath(std::move(contour.segments), placed, false);
        if (EndsMayMeet(piece.path, gFileParaSettings.closeErrorMm)) {
            std::unique_ptr<CCadCurve> curve = CurveOf(piece, colour_);
            curve->AutoClose(gFileParaSettings.closeErrorMm, 0);
            if (curve->closed != 0) {
                CCadBitmap::FitArcs(curve.get(), kArcFitToleranceMm);
                closedCurves_.AddTail(curve.release());
                return;
            }
            piece.path = std::move(curve->pathList);
        }
        pieces.push_back(std::move(piece));
    }

    CDbList<CFileCurve*>& contours_;
    CDbList<CFileCurve*>::Node* next_;
    SDPoint origin_;
    std::uint32_t colour_;
    CDbList<CCadElement*>& closedCurves_;
    std::vector<CDbList<CFileCurve*>::Node*> batch_;
    std::vector<TracedPath*> paths_;
};

}  // namespace

int CCadBitmap::TraceOutline(double p0, double span, CDbList<CCadElement*>* out, std::uint32_t curveColour) {
    if (out == nullptr) {
        return 0;
    }
    DeleteElements(*out);
    ContourList contours;
    const double width = std::fabs(rect.x2 - rect.x1), height = std::fabs(rect.y2 - rect.y1);
    if ((_dib_outline(&dib, &contours.list, width, height) & 0xFFFF) != 0) {
        return 0;
    }
    const double pixelSize = PixelSizeMm();
    const int contourCount = std::max(contours.list.count, 0);
    std::vector<TracedPiece> pieces;
    pieces.reserve(static_cast<std::size_t>(contourCount));
    // A chain that nothing can join any more is gathered, closed, fitted or thinned soon after, in batches
    // whose nodes are brought into the cache together.
    const auto chainPaths = [&pieces](std::size_t leader, std::vector<TracedPath*>& paths) {
        ChainPaths(pieces, leader, paths);
    };
    const auto finish = [&](std::size_t leader) {
        GatherChain(pieces, leader);
        std::unique_ptr<CCadCurve> curve = CurveOf(pieces[leader], curveColour);
        if (EndsMayMeet(curve->pathList, kClosePixels * pixelSize)) {
            curve->AutoClose(kClosePixels * pixelSize, 0);
        }
        if (curve->closed == 0 || FitArcs(curve.get(), kArcFitToleranceMm) == 0) {
            curve->DeleteOptim(kThinPixels * pixelSize);
        }
        out->AddTail(curve.release());
    };
    WarmedBatches<std::size_t, decltype(chainPaths), decltype(finish)> finishing(chainPaths, finish);
    CDbList<CCadElement*> closedCurves;
    ContourFeed feed(contours.list, {rect.x1, rect.y1}, curveColour, closedCurves);
    const CCadRect picture{rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, 0};
    JoinFedContours(
        feed, pieces, {kJoinPixels * pixelSize, picture, contourCount, p0, span, 1.0},
        [&](TracedPiece& piece) { finishing.Add(static_cast<std::size_t>(&piece - pieces.data())); });
    finishing.Flush();
    ProgressRatio = p0 + span;
    for (auto* node = closedCurves.head->next; node != closedCurves.head; node = node->next) {
        out->AddTail(node->value);
    }
    return out->IsEmpty() != 0 ? 0 : 1;
}

int CCadBitmap::FitArcs(CCadCurve* curve, double tolerance) {
    if (curve == nullptr) {
        return 0;
    }
    // Recognition appends its own Bezier circle to a scratch list; only the record is used here.
    CDbList<CFileLine> scratch;
    int found = 0;
    ArcRecord arc;
    const bool circle = _math_c_arcfit(&curve->pathList, &scratch, &found, &arc) == 0 && found != 0;
    curve->workFlag = circle ? found : 0;
    if (!circle) {
        return curve->workFlag;
    }
    const double stepCosine = std::fmin(std::fmax(1.0 - tolerance / arc.radius, -1.0), 1.0);
    const double step = std::acos(stepCosine);
    if (!(2.0 * std::numbers::pi / step <= kMostPolygonSides)) {
        // A tolerance of zero or less would need endless sides: the path stays as it is.
        curve->workFlag = 0;
        return 0;
    }
    curve->arcFit = arc;
    const double direction = arc.sweep < 0.0 ? -1.0 : 1.0;
    double startDegrees = 0.0;
    _math_calangle(arc.centre.x, arc.centre.y, arc.start.x, arc.start.y, &startDegrees);
    const double startAngle = startDegrees * kRadiansPerDegree;
    const int sides = static_cast<int>(2.0 * std::numbers::pi / step);
    const auto pointAt = [&](int k) {
        const double angle = startAngle + direction * k * step;
        return SDPoint{arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
    };
    curve->pathList.RemoveAll();
    CFileLine chord;
    for (int k = 1; k < sides; ++k) {
        chord.start = pointAt(k - 1);
        chord.end = pointAt(k);
        curve->pathList.AddTail(chord);
    }
    chord.start = chord.end;
    chord.end = pointAt(0);
    curve->pathList.AddTail(chord);
    return found;
}

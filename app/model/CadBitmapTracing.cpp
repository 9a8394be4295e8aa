// CCadBitmap outline tracing: Rasterkit's contours placed in the bitmap's rectangle, closed, round ones
// replaced by regular polygons, open pieces joined and thinned.
#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <memory>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "CadBitmap.h"
#include "CadBitmapJoin.h"
#include "CadBitmapPathWarmer.h"
#include "CadBitmapTracingPool.h"
#include "CadCurve.h"
#include "CutrixAssert.h"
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

// Contours a placing job takes from the list at once, and how many such jobs run ahead of the join.
constexpr std::size_t kContoursPerPlacing = 16 * kWarmedPathsPerBatch;
constexpr std::size_t kPlacingJobsAhead = 16;
// Chains a thinning job closes and thins at once.
constexpr std::size_t kChainsPerFinishing = 16 * kWarmedPathsPerBatch;

// A run of contours as a placing job leaves it, each contour placed, closed where its ends meet and,
// when closed, fitted: the closed ones become curves, the open ones pieces to join, each in order.
struct PlacedContours {
    std::vector<CDbList<CFileCurve*>::Node*> contours;  // the job takes each contour from its node
    double lowestY = INFINITY;                          // of the first contour that is not empty, placed
    std::vector<TracedPiece> open;
    std::vector<std::unique_ptr<CCadCurve>> closed;
    TracingPool::Ticket ticket = 0;
};

// Where the contours go and in which colour.
struct Placing {
    SDPoint origin;
    std::uint32_t colour;
};

void PlaceContour(CFileCurve& contour, const Placing& placing, PlacedContours& placed) {
    if (contour.segments.IsEmpty() != 0) {
        return;
    }
    const CCadRect box = PlaceLines(contour.segments, placing.origin);
    if (placed.open.empty() && placed.closed.empty()) {
        placed.lowestY = ContourStart(contour.segments).y;
    }
    TracedPiece piece = PieceOfPath(std::move(contour.segments), box, false);
    if (EndsMayMeet(piece.path, gFileParaSettings.closeErrorMm)) {
        std::unique_ptr<CCadCurve> curve = CurveOf(piece, placing.colour);
        curve->AutoClose(gFileParaSettings.closeErrorMm, 0);
        if (curve->closed != 0) {
            CCadBitmap::FitArcs(curve.get(), kArcFitToleranceMm);
            placed.closed.push_back(std::move(curve));
            return;
        }
        piece.path = std::move(curve->pathList);
    }
    placed.open.push_back(std::move(piece));
}

// The placing job: the contours are warmed a batch at a time, then each placed while its nodes are in
// the cache.
void PlaceContours(PlacedContours& placed, const Placing& placing) {
    std::vector<TracedPath*> paths;
    const std::span<CDbList<CFileCurve*>::Node* const> contours(placed.contours);
    for (std::size_t from = 0; from < contours.size(); from += kWarmedPathsPerBatch) {
        const auto batch = contours.subspan(from, std::min(kWarmedPathsPerBatch, contours.size() - from));
        paths.clear();
        for (const auto* node : batch) {
            paths.push_back(&node->value->segments);
        }
        WarmPaths(paths);
        for (auto* node : batch) {
            const std::unique_ptr<CFileCurve> contour(std::exchange(node->value, nullptr));
            PlaceContour(*contour, placing, placed);
        }
    }
}

// The contours Rasterkit traced, handed to the join in order as it asks for them. The pool places runs
// of contours ahead of the join, so that the join only waits for a run when the pool has fallen behind.
class ContourFeed : public TracedPieceFeed {
  public:
    ContourFeed(CDbList<CFileCurve*>& contours, const Placing& placing, CDbList<CCadElement*>& closedCurves,
                TracingPool& pool)
        : contours_(contours),
          next_(contours.head->next),
          placing_(placing),
          closedCurves_(closedCurves),
          pool_(pool) {}

    double NextLowestY() override {
        for (PlacedContours* placed = Front(); placed != nullptr; placed = Front()) {
            if (placed->lowestY != INFINITY) {
                return placed->lowestY;
            }
            ahead_.pop_front();  // empty contours only
        }
        return INFINITY;
    }

    bool Next(std::vector<TracedPiece>& pieces) override {
        PlacedContours* placed = Front();
        if (placed == nullptr) {
            return false;
        }
        // The pool's jobs hold on to pieces while the join goes on: the pieces must never move.
        CUTRIX_ASSERT(pieces.size() + placed->open.size() <= pieces.capacity());
        std::move(placed->open.begin(), placed->open.end(), std::back_inserter(pieces));
        for (std::unique_ptr<CCadCurve>& curve : placed->closed) {
            closedCurves_.AddTail(curve.release());
        }
        ahead_.pop_front();
        return true;
    }

  private:
    // The first run not handed over, once placed; null when none is left.
    PlacedContours* Front() {
        SubmitAhead();
        if (ahead_.empty()) {
            return nullptr;
        }
        pool_.Wait(ahead_.front().ticket);
        return &ahead_.front();
    }

    void SubmitAhead() {
        while (ahead_.size() < kPlacingJobsAhead && next_ != contours_.head) {
            PlacedContours& placed = ahead_.emplace_back();
            placed.contours.reserve(kContoursPerPlacing);
            for (; next_ != contours_.head && placed.contours.size() < kContoursPerPlacing;
                 next_ = next_->next) {
                placed.contours.push_back(next_);
            }
            placed.ticket = pool_.Submit([&placed, this] { PlaceContours(placed, placing_); });
        }
    }

    CDbList<CFileCurve*>& contours_;
    CDbList<CFileCurve*>::Node* next_;
    const Placing placing_;
    CDbList<CCadElement*>& closedCurves_;
    TracingPool& pool_;
    std::deque<PlacedContours> ahead_;  // a deque: a job's run stays where it is while others come and go
};

// How a finished chain is closed and thinned, in the picture's pixel sizes.
struct Finishing {
    std::uint32_t colour;
    double closeMm;
    double thinMm;
};

// Chains that nothing can join any more are gathered, closed, fitted or thinned on the pool, in runs
// whose curves are collected in the order the chains were finished.
class ChainFinisher {
  public:
    ChainFinisher(std::vector<TracedPiece>& pieces, const Finishing& finishing, TracingPool& pool)
        : pieces_(pieces), finishing_(finishing), pool_(pool) {
        runs_.emplace_back();
    }

    void Add(std::size_t leader) {
        runs_.back().leaders.push_back(leader);
        if (runs_.back().leaders.size() == kChainsPerFinishing) {
            Submit(runs_.back());
            runs_.emplace_back();
        }
    }

    // Waits for every run and appends its curves.
    void Collect(CDbList<CCadElement*>& out) {
        Submit(runs_.back());
        for (Run& run : runs_) {
            pool_.Wait(run.ticket);
            for (std::unique_ptr<CCadCurve>& curve : run.curves) {
                out.AddTail(curve.release());
            }
        }
        runs_.clear();
    }

  private:
    struct Run {
        std::vector<std::size_t> leaders;
        std::vector<std::unique_ptr<CCadCurve>> curves;
        TracingPool::Ticket ticket = 0;
    };

    void Submit(Run& run) {
        run.ticket = pool_.Submit([&run, this] { Finish(run); });
    }

    // The chains' nodes are brought into the cache a batch at a time before each chain is worked on.
    void Finish(Run& run) {
        const auto chainPaths = [this](std::size_t leader, std::vector<TracedPath*>& paths) {
            ChainPaths(pieces_, leader, paths);
        };
        const auto finish = [this, &run](std::size_t leader) { run.curves.push_back(FinishChain(leader)); };
        WarmedBatches<std::size_t, decltype(chainPaths), decltype(finish)> batches(chainPaths, finish);
        for (const std::size_t leader : run.leaders) {
            batches.Add(leader);
        }
        batches.Flush();
    }

    std::unique_ptr<CCadCurve> FinishChain(std::size_t leader) {
        GatherChain(pieces_, leader);
        std::unique_ptr<CCadCurve> curve = CurveOf(pieces_[leader], finishing_.colour);
        if (EndsMayMeet(curve->pathList, finishing_.closeMm)) {
            curve->AutoClose(finishing_.closeMm, 0);
        }
        if (curve->closed == 0 || CCadBitmap::FitArcs(curve.get(), kArcFitToleranceMm) == 0) {
            curve->DeleteOptim(finishing_.thinMm);
        }
        return curve;
    }

    std::vector<TracedPiece>& pieces_;
    const Finishing finishing_;
    TracingPool& pool_;
    std::deque<Run> runs_;  // a deque: a job's run stays where it is while others are added
};

// Stops the pool on leaving a scope, before anything its jobs work on goes.
struct PoolStopper {
    TracingPool& pool;
    ~PoolStopper() { pool.Stop(); }
};

}  // namespace

// The join runs on the calling thread; placing the contours ahead of it, and closing and thinning the
// chains it leaves behind, run on a pool of threads. The pieces a contour or chain becomes depend on
// that contour or chain alone, and the results are read back in order: the trace is the same as one
// made on a single thread.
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
    // Every contour makes at most one piece, so the pieces never move once reserved.
    std::vector<TracedPiece> pieces;
    pieces.reserve(static_cast<std::size_t>(contourCount));
    CDbList<CCadElement*> closedCurves;
    TracingPool pool;
    ContourFeed feed(contours.list, {{rect.x1, rect.y1}, curveColour}, closedCurves, pool);
    ChainFinisher finisher(pieces, {curveColour, kClosePixels * pixelSize, kThinPixels * pixelSize}, pool);
    const PoolStopper stopper{pool};
    const CCadRect picture{rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, 0};
    JoinFedContours(
        feed, pieces, {kJoinPixels * pixelSize, picture, contourCount, p0, span, 1.0},
        [&](TracedPiece& piece) { finisher.Add(static_cast<std::size_t>(&piece - pieces.data())); });
    finisher.Collect(*out);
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
        return SDPoint{arc.centre.x + arc.radius * std::cos(angle),
                       arc.centre.y + arc.radius * std::sin(angle)};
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

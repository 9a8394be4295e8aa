// CCadBitmap outline tracing: Rasterkit's contours placed in the bitmap's rectangle, closed, round ones
// replaced by regular polygons, open pieces joined and thinned.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <numbers>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "CadBitmap.h"
#include "CadBitmapJoin.h"
#include "CadBitmapPathWarmer.h"
#include "CadBitmapTracingPool.h"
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

// Rasterkit's pieces are straight lines in the picture's own frame, handed over as their corners. One walk
// makes the lines in the bitmap's rectangle and measures them. Returns the rectangle of the lines.
CCadRect PlaceCorners(std::span<const SDPoint> corners, SDPoint offset, CDbList<CFileLine>& path) {
    // Set field by field: the constructor would order the corners of this empty box.
    CCadRect box;
    box.x1 = box.y1 = INFINITY;
    box.x2 = box.y2 = -INFINITY;
    const auto placed = [offset, &box](SDPoint corner) {
        const SDPoint point{corner.x + offset.x, corner.y + offset.y};
        box.x1 = std::min(box.x1, point.x);
        box.y1 = std::min(box.y1, point.y);
        box.x2 = std::max(box.x2, point.x);
        box.y2 = std::max(box.y2, point.y);
        return point;
    };
    CFileLine line;
    line.end = placed(corners[0]);
    for (std::size_t corner = 1; corner < corners.size(); ++corner) {
        line.start = line.end;
        line.end = placed(corners[corner]);
        path.AddTail(line);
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

// Contours a placing job takes from the tracing at once, and how many such jobs run ahead of the join.
constexpr std::size_t kContoursPerPlacing = 256;
constexpr std::size_t kPlacingJobsAhead = 16;
// More pieces than this are taken as they come, without room made for them beforehand.
constexpr int kMostExpectedPieces = 1 << 22;
// Chains a thinning job closes and thins at once.
constexpr std::size_t kChainsPerFinishing = 16 * kWarmedPathsPerBatch;

// Contours as Rasterkit hands them over: the corners of all, one after the other, and where each ends.
struct ContourRun {
    std::vector<SDPoint> corners;
    std::vector<std::size_t> ends;  // contour k's corners run from ends[k - 1] (0 for the first) to ends[k]

    std::size_t Count() const { return ends.size(); }
    std::span<const SDPoint> Contour(std::size_t k) const {
        const std::size_t from = k == 0 ? 0 : ends[k - 1];
        return std::span<const SDPoint>(corners).subspan(from, ends[k] - from);
    }
};

// A run of contours as a placing job leaves it, each contour placed, closed where its ends meet and,
// when closed, fitted: the closed ones become curves, the open ones pieces to join, each in order.
struct PlacedContours {
    ContourRun contours;        // emptied by the job once placed
    double lowestY = INFINITY;  // of the first contour that is not empty, placed
    std::vector<TracedPiece> open;
    std::vector<std::unique_ptr<CCadCurve>> closed;
    TracingPool::Ticket ticket = 0;
};

// Where the contours go and in which colour.
struct Placing {
    SDPoint origin;
    std::uint32_t colour;
};

void PlaceContour(std::span<const SDPoint> corners, const Placing& placing, PlacedContours& placed) {
    if (corners.size() < 2) {
        return;
    }
    CDbList<CFileLine> path;
    const CCadRect box = PlaceCorners(corners, placing.origin, path);
    if (placed.open.empty() && placed.closed.empty()) {
        placed.lowestY = ContourStart(path).y;
    }
    TracedPiece piece = PieceOfPath(std::move(path), box, false);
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

// The placing job. The corners lie side by side in memory; the nodes are made here, on the pool's
// threads, rather than where the contours are traced.
void PlaceContours(PlacedContours& placed, const Placing& placing) {
    for (std::size_t k = 0; k < placed.contours.Count(); ++k) {
        PlaceContour(placed.contours.Contour(k), placing, placed);
    }
    placed.contours = ContourRun();
}

// Contours handed from the thread that traces them to the join, in runs.
class ContourQueue {
  public:
    // The taker of _dib_outline_each, on the tracing thread. A contour that finds no room is lost, and the
    // trace with it.
    static void Take(void* context, const SDPoint* corners, int cornerCount) noexcept {
        auto& queue = *static_cast<ContourQueue*>(context);
        ContourRun& run = queue.filling_;
        try {
            run.corners.insert(run.corners.end(), corners, corners + std::max(cornerCount, 0));
            run.ends.push_back(run.corners.size());
        } catch (...) {
            queue.lost_ = true;
            return;
        }
        if (run.Count() == kContoursPerPlacing) {
            queue.Publish();
        }
    }

    // On the tracing thread, once the tracing has ended with the status.
    void Close(RasterStatus status) noexcept {
        Publish();
        {
            std::lock_guard guard(lock_);
            closed_ = true;
            failed_ = (status & 0xFFFF) != 0 || lost_;
        }
        ready_.notify_all();
    }

    // The next run, if one is ready.
    bool TryNext(ContourRun& run) {
        std::lock_guard guard(lock_);
        return PopReady(run);
    }

    // The next run, waiting for it while the tracing goes on; false when none is left.
    bool WaitNext(ContourRun& run) {
        std::unique_lock guard(lock_);
        ready_.wait(guard, [this] { return closed_ || !runs_.empty(); });
        return PopReady(run);
    }

    // Once closed: whether the tracing failed or lost a contour.
    bool Failed() {
        std::lock_guard guard(lock_);
        return failed_;
    }

  private:
    void Publish() noexcept {
        if (filling_.Count() == 0) {
            return;
        }
        try {
            std::lock_guard guard(lock_);
            runs_.push_back(std::move(filling_));
        } catch (...) {
            lost_ = true;
        }
        filling_ = ContourRun();
        ready_.notify_all();
    }

    bool PopReady(ContourRun& run) {
        if (runs_.empty()) {
            return false;
        }
        run = std::move(runs_.front());
        runs_.pop_front();
        return true;
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<ContourRun> runs_;
    bool closed_ = false;
    bool failed_ = false;
    ContourRun filling_;  // the tracing thread's alone
    bool lost_ = false;   // the tracing thread's alone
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

    // Waits for the runs handed to the pool.
    void Settle() {
        for (std::size_t run = 0; run + 1 < runs_.size(); ++run) {
            pool_.Wait(runs_[run].ticket);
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

// The contours Rasterkit traces, handed to the join in order as it asks for them. The pool places runs
// of contours ahead of the join, so that the join only waits for a run when the pool, or the tracing,
// has fallen behind.
class ContourFeed : public TracedPieceFeed {
  public:
    ContourFeed(ContourQueue& contours, const Placing& placing, CDbList<CCadElement*>& closedCurves,
                ChainFinisher& finisher, TracingPool& pool)
        : contours_(contours),
          placing_(placing),
          closedCurves_(closedCurves),
          finisher_(finisher),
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
        if (pieces.size() + placed->open.size() > pieces.capacity()) {
            // The finishing jobs read the pieces where they are: none may run while the pieces move.
            finisher_.Settle();
            pieces.reserve(std::max(2 * pieces.capacity(), pieces.size() + placed->open.size()));
        }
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
        SubmitReady();
        if (ahead_.empty()) {
            ContourRun run;
            if (!contours_.WaitNext(run)) {
                return nullptr;
            }
            Submit(std::move(run));
        }
        pool_.Wait(ahead_.front().ticket);
        return &ahead_.front();
    }

    void SubmitReady() {
        ContourRun run;
        while (ahead_.size() < kPlacingJobsAhead && contours_.TryNext(run)) {
            Submit(std::move(run));
        }
    }

    void Submit(ContourRun&& run) {
        PlacedContours& placed = ahead_.emplace_back();
        placed.contours = std::move(run);
        placed.ticket = pool_.Submit([&placed, this] { PlaceContours(placed, placing_); });
    }

    ContourQueue& contours_;
    const Placing placing_;
    CDbList<CCadElement*>& closedCurves_;
    ChainFinisher& finisher_;
    TracingPool& pool_;
    std::deque<PlacedContours> ahead_;  // a deque: a job's run stays where it is while others come and go
};

// How many pieces a picture of this size may be expected to give at most: a dithered picture gives about
// one to each 64 pixels.
int ExpectedPieces(const platform::DibBlock& dib) {
    constexpr double kPixelsPerPiece = 64.0;
    const double pixels = static_cast<double>(dib.Layout().width) * std::fabs(dib.Layout().height);
    return static_cast<int>(std::min(pixels / kPixelsPerPiece, static_cast<double>(kMostExpectedPieces)));
}

// Stops the pool on leaving a scope, before anything its jobs work on goes.
struct PoolStopper {
    TracingPool& pool;
    ~PoolStopper() { pool.Stop(); }
};

}  // namespace

// The join runs on the calling thread while Rasterkit traces the contours on a thread of its own; placing
// the contours ahead of the join, and closing and thinning the chains it leaves behind, run on a pool of
// threads. The pieces a contour or chain becomes depend on that contour or chain alone, and the results
// are read back in order: the trace is the same as one made on a single thread.
int CCadBitmap::TraceOutline(double p0, double span, CDbList<CCadElement*>* out, std::uint32_t curveColour) {
    if (out == nullptr) {
        return 0;
    }
    DeleteElements(*out);
    const double width = std::fabs(rect.x2 - rect.x1), height = std::fabs(rect.y2 - rect.y1);
    const double pixelSize = PixelSizeMm();
    const CCadRect picture{rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, 0};
    // Read before the tracing thread replaces the picture by its edges.
    const JoinSetup setup{kJoinPixels * pixelSize, picture, ExpectedPieces(dib), p0, span, 1.0};
    // Room made at once spares the join waiting for the finishing jobs each time the pieces move.
    std::vector<TracedPiece> pieces;
    pieces.reserve(static_cast<std::size_t>(setup.expectedPieces));
    CDbList<CCadElement*> closedCurves;
    ContourQueue contours;
    std::jthread tracing;
    try {
        tracing = std::jthread([this, &contours, width, height] {
            contours.Close(_dib_outline_each(&dib, width, height, &ContourQueue::Take, &contours));
        });
    } catch (const std::system_error&) {
        return 0;  // no thread to trace on: nothing traced, the picture as it was
    }
    TracingPool pool;
    ChainFinisher finisher(pieces, {curveColour, kClosePixels * pixelSize, kThinPixels * pixelSize}, pool);
    ContourFeed feed(contours, {{rect.x1, rect.y1}, curveColour}, closedCurves, finisher, pool);
    const PoolStopper stopper{pool};
    JoinFedContours(feed, pieces, setup, [&](TracedPiece& piece) {
        finisher.Add(static_cast<std::size_t>(&piece - pieces.data()));
    });
    finisher.Collect(*out);
    ProgressRatio = p0 + span;
    for (auto* node = closedCurves.head->next; node != closedCurves.head; node = node->next) {
        out->AddTail(node->value);
    }
    if (contours.Failed()) {
        DeleteElements(*out);
        return 0;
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

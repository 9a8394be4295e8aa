#include "JoinImportedCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "LargeArray.h"
#include "LoopClosing.h"
#include "ParallelRuns.h"
#include "RectMath.h"

namespace {

bool IsJoinable(const CCadElement* element) {
    return element->typeCode == kCurveElement && static_cast<const CCadCurve*>(element)->closed == 0 &&
           static_cast<const CCadCurve*>(element)->pathList.IsEmpty() == 0;
}

SDPoint StartOf(const CCadCurve& curve) {
    return curve.pathList.head->next->value.start;
}
SDPoint EndOf(const CCadCurve& curve) {
    return curve.pathList.head->prev->value.end;
}

bool IsFinite(SDPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// What the search compares of a curve, copied beside its id: read from the curve itself it costs a
// visit to the curve, its list's sentinel and its first and last segments, scattered in memory, for
// every candidate of every search. A copy is taken when the joiner starts and again whenever the curve
// changes (only the growing curve does), so it always holds what the curve would give.
struct CurveEnds {
    CCadRect rect;  // as the curve holds it, not normalised
    SDPoint start, end;
    std::uint32_t colour = 0;
    bool joinable = false;
};

CurveEnds EndsOf(const CCadElement* element) {
    CurveEnds ends;
    ends.colour = element->color;
    ends.joinable = IsJoinable(element);
    if (ends.joinable) {
        const auto& curve = *static_cast<const CCadCurve*>(element);
        ends.rect = curve.rect;
        ends.start = StartOf(curve);
        ends.end = EndOf(curve);
    }
    return ends;
}

// The curves' end points by grid cell. The ends the joiner starts with are packed once into one array
// sorted by cell, found through an open-addressed table of the cells: no allocation per cell, and a
// lookup touches one or two cache lines. Ends inserted later (a curve that grew by a join) go to a small
// map beside it. Entries are only added: callers test what they get against the curve as it is.
class EndPointGrid {
  public:
    // The start and end of every joinable curve, by id (the index into `ends`).
    EndPointGrid(double reach, const LargeArray<CurveEnds>& ends)
        : reach_(reach), cellSize_(std::max(reach, kMinCellSize)) {
        LargeArray<std::pair<std::uint64_t, int>> packed;
        packed.reserve(2 * ends.size());
        for (std::size_t id = 0; id < ends.size(); ++id) {
            if (ends[id].joinable) {
                Pack(static_cast<int>(id), ends[id].start, packed);
                Pack(static_cast<int>(id), ends[id].end, packed);
            }
        }
        std::sort(packed.begin(), packed.end());
        ids_.reserve(packed.size());
        std::size_t cells = 0;
        for (std::size_t at = 0; at < packed.size(); ++at) {
            cells += at == 0 || packed[at].first != packed[at - 1].first ? 1 : 0;
            ids_.push_back(packed[at].second);
        }
        // Filled to three quarters at most: probes stay within a cache line or two, and the table takes
        // half the fresh memory it would at half full.
        std::size_t capacity = 16;
        while (capacity * 3 < cells * 4) {
            capacity *= 2;
        }
        slots_.assign(capacity, Slot{});
        for (std::size_t at = 0; at < packed.size();) {
            std::size_t until = at;
            while (until < packed.size() && packed[until].first == packed[at].first) {
                ++until;
            }
            Slot& slot = slots_[FreeSlotFor(packed[at].first)];
            slot = {packed[at].first, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(until - at)};
            at = until;
        }
    }

    void Insert(int id, SDPoint p) {
        if (!IsFinite(p)) {
            anywhere_.push_back(id);
            return;
        }
        added_[Key(Cell(p.x), Cell(p.y))].push_back(id);
    }

    // Every id with an end point (as inserted at any time) that may lie within the reach of the finite
    // point p on both axes; unsorted, with repeats.
    void Collect(SDPoint p, std::vector<int>& ids) const {
        ids.insert(ids.end(), anywhere_.begin(), anywhere_.end());
        const double slackX = Slack(p.x), slackY = Slack(p.y);
        const std::int64_t x1 = Cell(p.x - slackX), x2 = Cell(p.x + slackX);
        const std::int64_t y1 = Cell(p.y - slackY), y2 = Cell(p.y + slackY);
        for (std::int64_t x = x1; x <= x2; ++x) {
            for (std::int64_t y = y1; y <= y2; ++y) {
                CollectCell(Key(x, y), ids);
            }
        }
    }

  private:
    // Cells as small as the reach: a finely divided outline puts only a few ends in the cells a search
    // reads.
    static constexpr double kMinCellSize = 1e-3;  // mm
    // Cells are clamped so that both indexes pack into one key; clamping keeps the order of cells, so far
    // points share an edge cell rather than being missed.
    static constexpr double kMaxCellIndex = 2147483000.0;
    // The ends are compared by a rounded difference, which may call a point a hair beyond the reach
    // "within"; the search reaches that hair further, far above the rounding of any coordinate.
    static constexpr double kRelativeSlack = 1e-12;

    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t first = 0;
        std::uint32_t count = 0;  // 0: an empty slot
    };

    void Pack(int id, SDPoint p, LargeArray<std::pair<std::uint64_t, int>>& packed) {
        if (IsFinite(p)) {
            packed.emplace_back(Key(Cell(p.x), Cell(p.y)), id);
        } else {
            anywhere_.push_back(id);  // a NaN coordinate may still match on the other axis
        }
    }

    double Slack(double value) const { return reach_ + (std::fabs(value) + reach_) * kRelativeSlack; }

    std::int64_t Cell(double value) const {
        return static_cast<std::int64_t>(
            std::clamp(std::floor(value / cellSize_), -kMaxCellIndex, kMaxCellIndex));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
               static_cast<std::uint32_t>(y);
    }
    std::size_t Home(std::uint64_t key) const {
        constexpr std::uint64_t kFibonacci = 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>((key * kFibonacci) >> 32) & (slots_.size() - 1);
    }
    std::size_t FreeSlotFor(std::uint64_t key) const {
        std::size_t at = Home(key);
        while (slots_[at].count != 0) {
            at = (at + 1) & (slots_.size() - 1);
        }
        return at;
    }

    void CollectCell(std::uint64_t key, std::vector<int>& ids) const {
        for (std::size_t at = Home(key); slots_[at].count != 0; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at].key == key) {
                const auto first = ids_.begin() + slots_[at].first;
                ids.insert(ids.end(), first, first + slots_[at].count);
                break;
            }
        }
        if (!added_.empty()) {
            const auto cell = added_.find(key);
            if (cell != added_.end()) {
                ids.insert(ids.end(), cell->second.begin(), cell->second.end());
            }
        }
    }

    double reach_;
    double cellSize_;
    LargeArray<int> ids_;  // the starting ends' ids, by cell
    LargeArray<Slot> slots_;
    std::unordered_map<std::uint64_t, std::vector<int>> added_;
    std::vector<int> anywhere_;
};

// The ends of A and of a partner that lie nearest to each other by the larger coordinate difference, and
// that gap; ties go to the first pair in the order of the end-match codes. Code 0 when no pair lies within
// the tolerance.
struct EndPair {
    std::uint16_t code = 0;
    double gap = 0.0;
};

EndPair NearestEnds(SDPoint aStart, SDPoint aEnd, SDPoint bStart, SDPoint bEnd, double tolerance) {
    const auto gap = [](SDPoint p, SDPoint q) {
        return std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y));
    };
    const double gaps[] = {gap(aStart, bStart), gap(aStart, bEnd), gap(aEnd, bStart), gap(aEnd, bEnd)};
    EndPair nearest;
    for (int k = 0; k < 4; ++k) {
        if (gaps[k] <= tolerance && (nearest.code == 0 || gaps[k] < nearest.gap)) {
            nearest = {static_cast<std::uint16_t>(k + 1), gaps[k]};
        }
    }
    return nearest;
}

// Works on the list as a vector of ids in list order: an id leaves the list by being set aside or by
// being joined into another curve.
class CurveJoiner {
  public:
    CurveJoiner(CDbList<CCadElement*>& staging, double tolerance) : staging_(staging), tolerance_(tolerance) {
        items_.reserve(static_cast<std::size_t>(staging.GetCount()));
        for (CCadElement* element : staging) {
            items_.push_back(element);
        }
        // Reading the ends visits each curve's scattered nodes once: the visits overlap on several threads.
        ends_.resize(items_.size());
        ForEachIndexInRuns(items_.size(), ThreadsWorthFor(items_.size()),
                           [this](std::size_t id) { ends_[id] = EndsOf(items_[id]); });
        inList_.assign(items_.size(), true);
        grew_.assign(items_.size(), false);
        if (std::isfinite(tolerance) && tolerance >= 0.0) {
            grid_.emplace(tolerance, ends_);
        }
    }

    std::vector<CCadCurve*> Run() {
        for (int id = 0; id < Size(); ++id) {
            if (!inList_[id]) {
                continue;
            }
            if (ends_[id].joinable) {
                Grow(id);
            } else {
                SetAside(id);
            }
        }
        staging_.RemoveAll();
        std::vector<CCadCurve*> grownOpen;
        for (std::size_t id = 0; id < items_.size(); ++id) {
            if (inList_[id]) {
                staging_.AddTail(items_[id]);
                if (grew_[id]) {
                    grownOpen.push_back(static_cast<CCadCurve*>(items_[id]));
                }
            }
        }
        for (CCadElement* element : holding_) {
            staging_.AddTail(element);
        }
        return grownOpen;
    }

  private:
    // What A's search compares partners with.
    struct Reach {
        CCadRect grown;
        SDPoint start, end;
    };
    struct Partner {
        int id = -1;
        std::uint16_t code = 0;
        double gap = 0.0;
    };

    int Size() const { return static_cast<int>(items_.size()); }
    CCadCurve& Curve(int id) const { return *static_cast<CCadCurve*>(items_[id]); }

    Reach ReachOf(int id) const {
        const CurveEnds& ends = ends_[id];
        return {GrownNormalised(ends.rect, tolerance_), ends.start, ends.end};
    }

    // Closing walks the curve, so a long chain closed after every join costs the square of its length.
    // The ends are compared here first, a little generously: only a curve that may close is handed on,
    // and CloseIfLoop decides exactly.
    bool EndsMayClose(const CCadCurve& curve) const {
        return !(EndsGap(curve) > tolerance_ * (1.0 + 1e-9) + 1e-12);
    }
    static double EndsGap(const CCadCurve& curve) {
        const SDPoint start = StartOf(curve), end = EndOf(curve);
        return std::hypot(end.x - start.x, end.y - start.y);
    }

    // A takes the nearest partner at either end, again and again, until none is left within the
    // tolerance or A has closed. Every partner of A, earlier or later in the list, is searched each time:
    // a shuffled chain then comes together whole in one walk, which one search past the last partner
    // would leave in many pieces. By the end no two open curves of a colour still have ends within the
    // tolerance: the later of them would have found the earlier when it stopped growing.
    //
    // A joined curve whose ends lie within the tolerance closes, but only once no piece goes on from one
    // of its ends nearer than its other end: near the gap of a loop, the loop's last pieces also lie
    // within the tolerance of both ends, and closing before taking them would cut a chord across them.
    void Grow(int a) {
        CCadCurve& curve = Curve(a);
        bool joined = false;
        SDPoint indexedStart = ends_[a].start, indexedEnd = ends_[a].end;
        while (true) {
            const Partner partner = NearestPartner(a, ReachOf(a));
            if (joined && EndsMayClose(curve) && (partner.id < 0 || !(partner.gap < EndsGap(curve)))) {
                CloseIfLoop(curve, tolerance_);
                if (curve.closed != 0) {
                    inList_[a] = false;
                    holding_.push_back(items_[a]);
                    return;
                }
            }
            if (partner.id < 0) {
                if (joined) {
                    curve.UpdateSmooth();  // what each skipped closing attempt would have left
                }
                return;
            }
            joined = true;
            grew_[a] = true;
            const int b = partner.id;
            CCadCurve& other = Curve(b);
            CCadMgr::JoinCurves(&curve, &other, partner.code, 0.0);
            RectUnion both;
            both.Add(GrownNormalised(curve.rect, 0.0));
            both.Add(other.rect);
            curve.rect = both.Result(curve.rect);
            delete items_[b];
            items_[b] = nullptr;
            inList_[b] = false;
            ends_[a] = EndsOf(&curve);
            // Only an end that moved: the other is indexed already, and entering it after every join
            // would pile A up in its cell.
            InsertIfMoved(a, ends_[a].start, indexedStart);
            InsertIfMoved(a, ends_[a].end, indexedEnd);
        }
    }

    Partner NearestPartner(int a, const Reach& reach) {
        Partner nearest;
        if (!grid_ || !IsFinite(reach.start) || !IsFinite(reach.end)) {
            for (int b = 0; b < Size(); ++b) {
                Consider(a, b, reach, nearest);
            }
            return nearest;
        }
        candidates_.clear();
        grid_->Collect(reach.start, candidates_);
        grid_->Collect(reach.end, candidates_);
        for (int b : candidates_) {
            Consider(a, b, reach, nearest);
        }
        return nearest;
    }

    // Keeps B when its ends lie nearer to A's than the nearest so far; equal gaps go to the earlier id.
    void Consider(int a, int b, const Reach& reach, Partner& nearest) const {
        const CurveEnds& partner = ends_[b];
        if (b == a || !inList_[b] || !partner.joinable || partner.colour != ends_[a].colour) {
            return;
        }
        if (!GrownNormalised(partner.rect, 0.0).Meets(reach.grown)) {
            return;
        }
        const EndPair pair = NearestEnds(reach.start, reach.end, partner.start, partner.end, tolerance_);
        if (pair.code == 0) {
            return;
        }
        if (nearest.id < 0 || pair.gap < nearest.gap || (pair.gap == nearest.gap && b < nearest.id)) {
            nearest = {b, pair.code, pair.gap};
        }
    }

    void SetAside(int id) {
        inList_[id] = false;
        holding_.push_back(items_[id]);
    }

    void InsertIfMoved(int id, SDPoint now, SDPoint& indexed) {
        if (now.x == indexed.x && now.y == indexed.y) {
            return;
        }
        indexed = now;
        if (grid_) {
            grid_->Insert(id, now);
        }
    }

    CDbList<CCadElement*>& staging_;
    double tolerance_;
    LargeArray<CCadElement*> items_;
    LargeArray<CurveEnds> ends_;  // by id
    std::vector<bool> inList_;
    std::vector<bool> grew_;  // took at least one partner
    std::vector<CCadElement*> holding_;
    std::optional<EndPointGrid> grid_;
    std::vector<int> candidates_;
};

}  // namespace

std::vector<CCadCurve*> JoinImportedCurves(CDbList<CCadElement*>& staging, double tolerance) {
    if (staging.IsEmpty() != 0) {
        return {};
    }
    return CurveJoiner(staging, tolerance).Run();
}

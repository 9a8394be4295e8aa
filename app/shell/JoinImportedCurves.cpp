#include "JoinImportedCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "LargeArray.h"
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
    static constexpr double kMinCellSize = 0.5;  // mm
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

// Works on the list as a vector of ids in list order: an id leaves the list by being set aside or by
// being joined into an earlier curve.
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
        for (int id = 0; id < Size(); ++id) {
            if (!ends_[id].joinable) {
                setAsideByColour_[items_[id]->color].insert(id);
            }
        }
        inList_.assign(items_.size(), true);
        grew_.assign(items_.size(), false);
        searchedAtJoin_.assign(items_.size(), kNeverSearched);
        if (std::isfinite(tolerance) && tolerance >= 0.0) {
            grid_.emplace(tolerance, ends_);
        }
    }

    std::vector<CCadCurve*> Run() {
        Pass();
        Pass();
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
    // What A's walk compares partners with.
    struct Reach {
        CCadRect grown;
        SDPoint start, end;
    };

    int Size() const { return static_cast<int>(items_.size()); }
    CCadCurve& Curve(int id) const { return *static_cast<CCadCurve*>(items_[id]); }

    void Pass() {
        for (int id = 0; id < Size(); ++id) {
            if (!inList_[id]) {
                continue;
            }
            if (ends_[id].joinable) {
                if (searchedAtJoin_[id] != joins_) {
                    Grow(id);
                }
            } else {
                SetAside(id);
            }
        }
    }

    Reach ReachOf(int id) const {
        const CurveEnds& ends = ends_[id];
        return {GrownNormalised(ends.rect, tolerance_), ends.start, ends.end};
    }

    // Closing walks the whole curve, so a long chain closed after every join costs the square of its
    // length. The ends are compared here first, a little generously: only a curve that may close is
    // handed to AutoClose, which decides exactly.
    bool EndsMayClose(const CCadCurve& curve) const {
        const SDPoint start = StartOf(curve), end = EndOf(curve);
        const double gap = std::hypot(end.x - start.x, end.y - start.y);
        return !(gap > tolerance_ * (1.0 + 1e-9) + 1e-12);
    }

    // A takes its partners one after the other, each later in the list than the one before.
    void Grow(int a) {
        CCadCurve& curve = Curve(a);
        Reach reach = ReachOf(a);
        int walked = a;
        bool joined = false;
        while (true) {
            std::uint16_t code = 0;
            const int b = NextPartner(a, walked, reach, code);
            SetAsideBetween(ends_[a].colour, walked, b);
            if (b == Size()) {
                if (joined) {
                    curve.UpdateSmooth();  // what each skipped closing attempt would have left
                } else {
                    searchedAtJoin_[a] = joins_;
                }
                return;
            }
            joined = true;
            grew_[a] = true;
            CCadCurve& partner = Curve(b);
            CCadMgr::JoinCurves(&curve, &partner, code, 0.0);
            RectUnion joined;
            joined.Add(GrownNormalised(curve.rect, 0.0));
            joined.Add(partner.rect);
            curve.rect = joined.Result(curve.rect);
            delete items_[b];
            items_[b] = nullptr;
            inList_[b] = false;
            ++joins_;
            walked = b;
            ends_[a] = EndsOf(&curve);
            reach = ReachOf(a);
            if (EndsMayClose(curve)) {
                curve.AutoClose(tolerance_, 0);
            }
            if (curve.closed != 0) {
                inList_[a] = false;
                holding_.push_back(items_[a]);
                return;
            }
            ends_[a] = EndsOf(&curve);
            InsertEnds(a);
        }
    }

    // The first id after `walked` that the plain walk would join onto A, or Size() for none.
    int NextPartner(int a, int walked, const Reach& reach, std::uint16_t& code) {
        if (!grid_ || !IsFinite(reach.start) || !IsFinite(reach.end)) {
            for (int b = walked + 1; b < Size(); ++b) {
                if (Joins(a, b, reach, code)) {
                    return b;
                }
            }
            return Size();
        }
        candidates_.clear();
        grid_->Collect(reach.start, candidates_);
        grid_->Collect(reach.end, candidates_);
        std::sort(candidates_.begin(), candidates_.end());
        for (auto b = std::upper_bound(candidates_.begin(), candidates_.end(), walked);
             b != candidates_.end(); ++b) {
            if (Joins(a, *b, reach, code)) {
                return *b;
            }
        }
        return Size();
    }

    bool Joins(int a, int b, const Reach& reach, std::uint16_t& code) const {
        const CurveEnds& partner = ends_[b];
        if (!inList_[b] || !partner.joinable || partner.colour != ends_[a].colour) {
            return false;
        }
        if (!GrownNormalised(partner.rect, 0.0).Meets(reach.grown)) {
            return false;
        }
        code = CCadMgr::GetEndMatch(reach.start.x, reach.start.y, reach.end.x, reach.end.y, partner.start.x,
                                    partner.start.y, partner.end.x, partner.end.y, tolerance_);
        return code != 0;
    }

    // The walk of A sets aside what it passes of A's colour that cannot be joined.
    void SetAsideBetween(std::uint32_t colour, int walked, int until) {
        const auto found = setAsideByColour_.find(colour);
        if (found == setAsideByColour_.end()) {
            return;
        }
        std::set<int>& ids = found->second;
        for (auto id = ids.upper_bound(walked); id != ids.end() && *id < until; id = ids.erase(id)) {
            inList_[*id] = false;
            holding_.push_back(items_[*id]);
        }
    }

    void SetAside(int id) {
        inList_[id] = false;
        holding_.push_back(items_[id]);
        const auto found = setAsideByColour_.find(items_[id]->color);
        if (found != setAsideByColour_.end()) {
            found->second.erase(id);
        }
    }

    void InsertEnds(int id) {
        if (grid_ && ends_[id].joinable) {
            grid_->Insert(id, ends_[id].start);
            grid_->Insert(id, ends_[id].end);
        }
    }

    CDbList<CCadElement*>& staging_;
    double tolerance_;
    LargeArray<CCadElement*> items_;
    LargeArray<CurveEnds> ends_;  // by id
    std::vector<bool> inList_;
    std::vector<bool> grew_;  // took at least one partner
    // A curve that searched every later curve in vain, and how many joins had been made by then: until
    // another join changes some curve's ends, a second search would find nothing again. A curve that
    // took partners searched only past its last one, so it is searched again in the second pass.
    static constexpr std::uint64_t kNeverSearched = ~std::uint64_t{0};
    std::uint64_t joins_ = 0;
    LargeArray<std::uint64_t> searchedAtJoin_;
    std::vector<CCadElement*> holding_;
    std::map<std::uint32_t, std::set<int>> setAsideByColour_;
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

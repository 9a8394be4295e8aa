// Boundary loops: runs joined at their contacts, the outer loop chosen by its area.
#include "BoundaryLoops.h"

#include <algorithm>
#include <cmath>

namespace pathsmith {

namespace {

// How far counter-clockwise the direction `to` lies from `from`, in (0, 2 pi]: the same direction
// counts as a full turn, the last choice.
double CounterClockwiseAngle(SDPoint from, SDPoint to) {
    const double turn = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
    return turn > 0.0 ? turn : turn + kFullTurn;
}

}  // namespace

bool BoundaryLoops::Outer(const RingContacts& contacts, std::span<const BoundaryRun> runs,
                          std::vector<SDPoint>& outer, double& area) {
    contacts_ = &contacts;
    runs_ = runs;
    const int runCount = static_cast<int>(runs.size());
    byStart_.clear();
    for (int run = 0; run < runCount; ++run) {
        byStart_.emplace_back(StartContact(runs[run]), run);
    }
    std::sort(byStart_.begin(), byStart_.end());
    loopOf_.assign(runCount, -1);
    nextOf_.assign(runCount, -1);
    int outerStart = -1;
    area = 0.0;
    for (int start = 0; start < runCount; ++start) {
        double loopArea = 0.0;
        if (loopOf_[start] < 0 && WalkLoop(start, loopArea) && loopArea > area) {
            outerStart = start;
            area = loopArea;
        }
    }
    if (outerStart < 0) {
        return false;
    }
    WriteLoop(outerStart, outer);
    return true;
}

int BoundaryLoops::StartContact(const BoundaryRun& run) const {
    return contacts_->Cut(run.ring).contacts[run.from];
}

int BoundaryLoops::EndContact(const BoundaryRun& run) const {
    return contacts_->Cut(run.ring).contacts[run.to];
}

template <typename Visit>
void BoundaryLoops::ForEachPoint(const BoundaryRun& run, Visit&& visit) const {
    const ContactRing& ring = contacts_->Cut(run.ring);
    int position = run.from;
    visit(ring.points[position]);
    do {
        position = run.step > 0 ? ring.Next(position) : ring.Previous(position);
        visit(ring.points[position]);
    } while (position != run.to);
}

// At the contact the run arrives at, the free run (or the loop's first) whose start turns least far
// counter-clockwise from the way back: the next piece of outline round the same stretch of what lies
// outside the region, on the right of the walk. Where a hole touches the outer outline at a point, the
// outer loop so passes the hole by.
//
//          |               The walk arrives at o going up, the region on its left, outside on its
//   region |   outside     right. Sweeping counter-clockwise from the way back (down) first meets the
//          o------->       run to the right, which bounds the same outside; the run to the lower
//         /  chosen        left lies further round, beyond another stretch of outside (a hole
//        v                 touching here), and bounds that.
int BoundaryLoops::NextRun(int arrivedBy, int loopStart) const {
    const BoundaryRun& arrival = runs_[arrivedBy];
    const SDPoint back = contacts_->Cut(arrival.ring).DirectionAway(arrival.to, -arrival.step);
    const int contact = EndContact(arrival);
    auto first = std::lower_bound(byStart_.begin(), byStart_.end(), std::make_pair(contact, -1));
    int chosen = -1;
    double chosenAngle = 0.0;
    for (auto entry = first; entry != byStart_.end() && entry->first == contact; ++entry) {
        const int run = entry->second;
        if (loopOf_[run] >= 0 && run != loopStart) {
            continue;
        }
        const BoundaryRun& candidate = runs_[run];
        const double angle = CounterClockwiseAngle(
            back, contacts_->Cut(candidate.ring).DirectionAway(candidate.from, candidate.step));
        if (chosen < 0 || angle < chosenAngle) {
            chosen = run;
            chosenAngle = angle;
        }
    }
    return chosen;
}

// Walks the loop from its first run; true when it closes, with its signed area (positive
// counter-clockwise). A walk that stops at a contact with nowhere to go leaves its runs taken.
bool BoundaryLoops::WalkLoop(int start, double& area) {
    loopOf_[start] = start;
    int current = start;
    for (;;) {
        const int next = NextRun(current, start);
        if (next < 0) {
            return false;
        }
        nextOf_[current] = next;
        if (next == start) {
            break;
        }
        loopOf_[next] = start;
        current = next;
    }
    double twice = 0.0;
    int run = start;
    do {
        bool first = true;
        SDPoint previous{};
        ForEachPoint(runs_[run], [&](SDPoint point) {
            if (!first) {
                twice += previous.x * point.y - point.x * previous.y;
            }
            first = false;
            previous = point;
        });
        run = nextOf_[run];
    } while (run != start);
    area = twice / 2.0;
    return true;
}

void BoundaryLoops::WriteLoop(int start, std::vector<SDPoint>& out) const {
    out.clear();
    int run = start;
    do {
        bool first = true;
        ForEachPoint(runs_[run], [&](SDPoint point) {
            if (!first || out.empty()) {
                out.push_back(point);
            }
            first = false;
        });
        run = nextOf_[run];
    } while (run != start);
    out.pop_back();  // the loop's first point, reached again
}

}  // namespace pathsmith

// The near-pair search of the cutter and the crossing check: every pair of chords that come within
// the reach of each other is reported once, whether the chords are few enough to be swept or so many that
// a grid is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "NearPairs.h"

namespace pathsmith {
namespace {

using Pairs = std::set<std::pair<int, int>>;

double Side(SDPoint a, SDPoint b, SDPoint p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

double ChordDistance(const Chord& a, const Chord& b) {
    const bool cross = Side(a.start, a.end, b.start) * Side(a.start, a.end, b.end) < 0.0 &&
                       Side(b.start, b.end, a.start) * Side(b.start, b.end, a.end) < 0.0;
    if (cross) {
        return 0.0;
    }
    return std::min({DistanceToChord(a.start, b), DistanceToChord(a.end, b), DistanceToChord(b.start, a),
                     DistanceToChord(b.end, a)});
}

Pairs PairsWithinReach(const std::vector<Chord>& chords, double reach) {
    Pairs pairs;
    for (int a = 0; a < static_cast<int>(chords.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(chords.size()); ++b) {
            if (ChordDistance(chords[a], chords[b]) <= reach) {
                pairs.insert({a, b});
            }
        }
    }
    return pairs;
}

// Short chords scattered over a square, a few of them long and level, so that both axes matter.
std::vector<Chord> ScatteredChords(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, 40.0), step(-0.6, 0.6);
    std::vector<Chord> chords;
    for (int index = 0; index < count; ++index) {
        const SDPoint start{place(random), place(random)};
        const double length = index % 50 == 0 ? 30.0 : 1.0;
        chords.push_back({start, {start.x + length * step(random), start.y + step(random)}});
    }
    return chords;
}

// A closed wavy ring of short chords: many chords, but few share their x range, so they are swept.
// Without waves, their left sides fall and rise in two long runs.
std::vector<Chord> WavyRing(int count, double waveHeight = 0.3) {
    std::vector<Chord> chords;
    auto at = [count, waveHeight](int index) {
        const double angle = 2.0 * M_PI * index / count;
        const double radius = 20.0 + waveHeight * std::sin(60.0 * angle);
        return SDPoint{radius * std::cos(angle), radius * std::sin(angle)};
    };
    for (int index = 0; index < count; ++index) {
        chords.push_back({at(index), at((index + 1) % count)});
    }
    return chords;
}

// Level chords stacked closer than the reach, all with one left side, in an order that falls and rises:
// the sweep's sort meets long runs of equal keys.
std::vector<Chord> StackedChords(double reach) {
    std::vector<Chord> chords;
    for (int index = 0; index < 200; ++index) {
        const double y = 0.8 * reach * (index < 100 ? 100 - index : index);
        chords.push_back({{0.0, y}, {1.0 + 0.01 * (index % 7), y}});
    }
    return chords;
}

// Pairs of chords whose nearest points lie just within or just beyond the reach, apart in x or in y.
std::vector<Chord> ChordsAtTheReach(double reach) {
    std::vector<Chord> chords;
    for (int pair = 0; pair < 20; ++pair) {
        const double gap = (pair % 2 == 0 ? 0.99 : 1.5) * reach;
        const SDPoint end{10.0 * pair + 1.0, 0.5};
        chords.push_back({{10.0 * pair, 0.0}, end});
        const SDPoint partner = pair % 4 < 2 ? SDPoint{end.x + gap, end.y} : SDPoint{end.x, end.y + gap};
        chords.push_back({partner, {partner.x + 1.0, partner.y + 0.5}});
    }
    return chords;
}

TEST(NearPairsTest, EveryPairWithinReachIsReportedOnceWithTheLowerIndexFirst) {
    const double reach = kCoincidenceReach;
    const struct {
        const char* name;
        std::vector<Chord> chords;
    } cases[] = {
        {"few chords, swept", ScatteredChords(300, 1)},
        {"a closed curve in chain order, its left sides rising and falling, swept", WavyRing(1500)},
        {"chords sharing their left sides, swept", StackedChords(reach)},
        {"many chords, through a grid", ScatteredChords(kMaxChordsForSweep + 500, 2)},
        {"many chords along a curve, swept", WavyRing(4 * kMaxChordsForSweep)},
        {"many chords along a circle, swept", WavyRing(3 * kMaxChordsForSweep, 0.0)},
        {"chords at the reach", ChordsAtTheReach(reach)},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> reported;
        ForEachNearPair(c.chords, reach, [&](int a, int b) { reported.emplace_back(a, b); });
        const Pairs once(reported.begin(), reported.end());
        EXPECT_EQ(once.size(), reported.size()) << c.name << ": a pair was reported twice";
        EXPECT_TRUE(std::all_of(reported.begin(), reported.end(), [](auto pair) {
            return pair.first < pair.second;
        })) << c.name;
        const Pairs expected = PairsWithinReach(c.chords, reach);
        EXPECT_TRUE(std::includes(once.begin(), once.end(), expected.begin(), expected.end()))
            << c.name << ": a near pair was missed";
    }
}

}  // namespace
}  // namespace pathsmith

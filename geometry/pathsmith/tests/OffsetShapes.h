// The outlines the offset is measured and pinned on: stars, combs, zigzags, random polygons and stars,
// circles, wavy outlines, random waves and a noisy blob of a given number of segments, each a closed polygon
// (the last vertex joins the first).
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "SDPoint.h"

namespace pathsmith::testing {

using Polygon = std::vector<SDPoint>;

// A star of segmentCount / 2 points 10 mm long, at least 2 mm apart at their tips (a larger drawing
// for more points, not a denser one): 24 points between radii 10 and 20 mm.
inline Polygon Star(int segmentCount) {
    const double outer = std::max(20.0, segmentCount / 2 * 2.0 / (2.0 * M_PI));
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        const double radius = index % 2 == 0 ? outer : outer - 10.0;
        polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return polygon;
}

// A comb: a 5 mm back with teeth 2 mm wide, 10 mm long and 2 mm apart, four segments per tooth.
inline Polygon Comb(int segmentCount) {
    const int teeth = std::max(1, (segmentCount - 2) / 4);
    Polygon polygon{{0.0, 0.0}};
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const double x = tooth * 4.0;
        polygon.push_back({x + 2.0, 0.0});
        polygon.push_back({x + 2.0, -10.0});
        polygon.push_back({x + 4.0, -10.0});
        polygon.push_back({x + 4.0, 0.0});
    }
    polygon.back() = {teeth * 4.0, 5.0};
    polygon.push_back({0.0, 5.0});
    return polygon;
}

// Random radii within 15 mm of a mean radius at evenly spread angles, vertices about 3 mm apart along
// the mean circle: simple, with corners of every kind.
inline Polygon RandomPolygon(int segmentCount) {
    std::mt19937 random(4242);
    const double mean = std::max(25.0, segmentCount * 3.0 / (2.0 * M_PI));
    std::uniform_real_distribution<double> radius(mean - 15.0, mean + 15.0);
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        const double r = radius(random);
        polygon.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return polygon;
}

// A strip 8 mm tall whose top edge is (segmentCount - 2) / 2 teeth, 4 mm deep and 2 mm apart: the
// offset of each side of a tooth crosses its neighbours' at 2 mm both ways.
inline Polygon Zigzag(int segmentCount) {
    const int teeth = std::max(1, (segmentCount - 2) / 2);
    Polygon polygon{{0.0, 0.0}, {teeth * 2.0, 0.0}};
    for (int tooth = teeth; tooth > 0; --tooth) {
        polygon.push_back({tooth * 2.0, 8.0});
        polygon.push_back({tooth * 2.0 - 1.0, 4.0});
    }
    polygon.push_back({0.0, 8.0});
    return polygon;
}

// A star of random radii from 10 to 40 mm at about evenly spread angles, the same for a given size.
inline Polygon RandomStar(int segmentCount) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> radius(10.0, 40.0);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    Polygon polygon;
    for (int corner = 0; corner < segmentCount; ++corner) {
        const double angle = 2.0 * M_PI * (corner + jitter(random)) / segmentCount;
        const double r = radius(random);
        polygon.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return polygon;
}

// A circle of radius 40 mm whose radius swings 0.5 mm either way 200 times around, `scale` times as
// large: the same outline traced ever more finely as the segments grow.
inline Polygon ScaledWavyOutline(int segmentCount, double scale) {
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        const double r = scale * (40.0 + 0.5 * std::sin(200.0 * angle));
        polygon.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return polygon;
}

inline Polygon WavyOutline(int segmentCount) {
    return ScaledWavyOutline(segmentCount, 1.0);
}

// The wavy outline ten times as large, its segments ten times as long against the fixed coincidence
// of 1 µm below which the cut treats points as one.
inline Polygon LargeWavyOutline(int segmentCount) {
    return ScaledWavyOutline(segmentCount, 10.0);
}

// A circle of radius 40 mm whose radius is the sum of six waves, each of a random frequency from 20 to
// 400 times around, phase and height up to 0.3 mm, the same for a given seed: troughs and crests of
// every tightness, some tighter than the distance, some nearly as tight.
inline Polygon RandomWaves(int segmentCount, unsigned seed) {
    constexpr int kWaves = 6;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * M_PI), height(0.0, 0.3);
    std::uniform_int_distribution<int> frequency(20, 400);
    double heights[kWaves], phases[kWaves];
    int frequencies[kWaves];
    for (int wave = 0; wave < kWaves; ++wave) {
        heights[wave] = height(random);
        phases[wave] = phase(random);
        frequencies[wave] = frequency(random);
    }
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        double r = 40.0;
        for (int wave = 0; wave < kWaves; ++wave) {
            r += heights[wave] * std::sin(frequencies[wave] * angle + phases[wave]);
        }
        polygon.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return polygon;
}

// A circle of radius 10 mm cut into segmentCount chords however many: a flattened curve of many short
// pieces.
inline Polygon SmallRoundPolygon(int segmentCount) {
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        polygon.push_back({10.0 * std::cos(angle), 10.0 * std::sin(angle)});
    }
    return polygon;
}

// A circle whose chords are about 0.3 mm long, as traced outlines are.
inline Polygon Circle(int segmentCount) {
    const double radius = std::max(5.0, segmentCount * 0.3 / (2.0 * M_PI));
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return polygon;
}

// A scanned-looking blob: a circle of radius 40 mm whose radius wanders by ±0.05 mm at every vertex.
inline Polygon NoisyBlob(int segmentCount) {
    std::mt19937 random(1312);
    std::uniform_real_distribution<double> wobble(-0.05, 0.05);
    Polygon polygon;
    for (int index = 0; index < segmentCount; ++index) {
        const double angle = 2.0 * M_PI * index / segmentCount;
        const double r = 40.0 + wobble(random);
        polygon.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return polygon;
}

}  // namespace pathsmith::testing

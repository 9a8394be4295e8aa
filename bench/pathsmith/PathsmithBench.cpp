// Offset and combine beside Clipper 1 in the same run: stars, combs, letters in four faces, random polygons
// and circles from 48 to 100,000 segments; zigzags and random stars; a noisy blob shrunk by less than its
// noise; wavy outlines traced 10 times more finely (also ten times as large) and a small round polygon
// of many pieces at up to 100 mm, for the growth with the segments; random waves of 20,000 and 60,000
// segments; unions of 100 and 1,000 overlapping circles. Clipper offsets with round joins at the same arc
// tolerance.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "../../geometry/pathsmith/tests/GlyphOutlines.h"
#include "../../geometry/pathsmith/tests/OffsetReference.h"
#include "../../geometry/pathsmith/tests/OffsetShapes.h"
#include "DbList.h"
#include "LineEx.h"
#include "MyCurve.h"

namespace {

constexpr double kArcToleranceMm = 0.01;
using pathsmith::testing::Circle;
using pathsmith::testing::ClipperPath;
using pathsmith::testing::Comb;
using pathsmith::testing::kClipperScale;
using pathsmith::testing::LargeWavyOutline;
using pathsmith::testing::NoisyBlob;
using pathsmith::testing::Polygon;
using pathsmith::testing::RandomPolygon;
using pathsmith::testing::RandomStar;
using pathsmith::testing::RandomWaves;
using pathsmith::testing::SmallRoundPolygon;
using pathsmith::testing::Star;
using pathsmith::testing::WavyOutline;
using pathsmith::testing::Zigzag;
constexpr int kOutward = 0;
constexpr int kInward = 1;

// The faces the letters are set in: upright and slanted, with and without serifs, regular and bold.
constexpr const char* kLetterFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf",
};

// The contours of a 40-character line in one of the letter faces at 20 mm.
std::vector<Polygon> Letters(int face) {
    std::vector<Polygon> contours;
    for (const auto& glyph : pathsmith::testing::GlyphContours(
             kLetterFaces[face], "The quick brown fox jumps over a lazy dog", 20.0)) {
        contours.push_back(glyph.polygon);
    }
    return contours;
}

// The letters of every face, read once.
const std::vector<Polygon>& LettersOf(int face) {
    static const std::vector<std::vector<Polygon>> faces = [] {
        std::vector<std::vector<Polygon>> letters;
        for (int index = 0; index < static_cast<int>(std::size(kLetterFaces)); ++index) {
            letters.push_back(Letters(index));
        }
        return letters;
    }();
    return faces[face];
}

void FillClosed(CDbList<CLineEx>& list, const Polygon& polygon) {
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        list.AddTail(CLineEx(polygon[index], polygon[(index + 1) % polygon.size()]));
    }
}

void DeleteCurves(CDbList<CMyCurve*>& curves) {
    if (curves.MoveFirst() != 0) {
        do {
            delete curves.cursor->value;
        } while (curves.MoveNext() != 0);
    }
    curves.RemoveAll();
}

std::size_t SegmentCount(const std::vector<Polygon>& contours) {
    std::size_t count = 0;
    for (const Polygon& polygon : contours) {
        count += polygon.size();
    }
    return count;
}

// The processor time this thread has taken, in seconds. A reading costs about 1.7 µs here.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Small parts are offset this many segments' worth of times between two readings of the clock: enough
// to spread a reading's cost, and few enough that the lists stay in the cache as a part's single list
// does.
constexpr std::size_t kSegmentsPerReading = 2000;

// Offsets `copies` filled copies of the contours; the processor time of the offset calls alone.
double TimedOffsets(const std::vector<Polygon>& contours, std::size_t copies, double distance, int side) {
    std::vector<CDbList<CLineEx>> lists(copies * contours.size());
    for (std::size_t index = 0; index < lists.size(); ++index) {
        FillClosed(lists[index], contours[index % contours.size()]);
    }
    CDbList<CMyCurve*> curves;
    const double start = ThreadSeconds();
    for (CDbList<CLineEx>& list : lists) {
        benchmark::DoNotOptimize(Zint_Offset(&list, &curves, distance, side, 0));
    }
    const double seconds = ThreadSeconds() - start;
    DeleteCurves(curves);
    return seconds;
}

// The segment lists are filled and the curves freed outside the timing: only the offset calls are
// timed, in the thread's processor time, to be read beside Clipper's CPU column: on a machine that
// other work shares, the wall clock measures the neighbours as much as the offset. Pausing the
// benchmark's own timers instead costs about 1.5 µs per pause with its resume, as much as a tenth of a
// small part's offset, so a small part is offset in batches, each iteration charged its share of one.
void Offset(benchmark::State& state, const std::vector<Polygon>& contours, double distance, int side) {
    const std::size_t copies = std::max<std::size_t>(1, kSegmentsPerReading / SegmentCount(contours));
    std::size_t charged = copies;  // iterations charged with the last batch
    double share = 0.0;
    for (auto _ : state) {
        if (charged == copies) {
            share = TimedOffsets(contours, copies, distance, side) / static_cast<double>(copies);
            charged = 0;
        }
        ++charged;
        state.SetIterationTime(share);
    }
    state.counters["segments"] = static_cast<double>(SegmentCount(contours));
}

void ClipperOffset(benchmark::State& state, const std::vector<Polygon>& contours, double distance, int side) {
    std::vector<ClipperLib::Path> paths;
    for (const Polygon& polygon : contours) {
        paths.push_back(ClipperPath(polygon));
    }
    const double delta = (side == kInward ? -distance : distance) * kClipperScale;
    for (auto _ : state) {
        for (const ClipperLib::Path& path : paths) {
            ClipperLib::ClipperOffset offset(2.0, kArcToleranceMm * kClipperScale);
            offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths solution;
            offset.Execute(solution, delta);
            benchmark::DoNotOptimize(solution.data());
        }
    }
    state.counters["segments"] = static_cast<double>(SegmentCount(contours));
}

using Shape = Polygon (*)(int);

template <Shape shape>
void BM_Offset(benchmark::State& state) {
    Offset(state, {shape(static_cast<int>(state.range(0)))}, state.range(1) / 10.0,
           static_cast<int>(state.range(2)));
}
template <Shape shape>
void BM_Clipper(benchmark::State& state) {
    ClipperOffset(state, {shape(static_cast<int>(state.range(0)))}, state.range(1) / 10.0,
                  static_cast<int>(state.range(2)));
}

void BM_OffsetLetters(benchmark::State& state) {
    Offset(state, LettersOf(static_cast<int>(state.range(2))), state.range(0) / 10.0,
           static_cast<int>(state.range(1)));
}
void BM_ClipperLetters(benchmark::State& state) {
    ClipperOffset(state, LettersOf(static_cast<int>(state.range(2))), state.range(0) / 10.0,
                  static_cast<int>(state.range(1)));
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Shrunk by 0.1 mm, less than twice its noise: the offset runs into itself all along.
void BM_OffsetNoisyBlobInward(benchmark::State& state) {
    Offset(state, {NoisyBlob(static_cast<int>(state.range(0)))}, 0.1, kInward);
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
void BM_ClipperNoisyBlobInward(benchmark::State& state) {
    ClipperOffset(state, {NoisyBlob(static_cast<int>(state.range(0)))}, 0.1, kInward);
}

// Grown and shrunk by 2 mm, forty times its noise: the round joins of the noise cross each other by the
// thousand. Argument: 0 outward, 1 inward.
void BM_OffsetNoisyBlobTwoMillimetres(benchmark::State& state) {
    Offset(state, {NoisyBlob(10000)}, 2.0, static_cast<int>(state.range(0)));
}
void BM_ClipperNoisyBlobTwoMillimetres(benchmark::State& state) {
    ClipperOffset(state, {NoisyBlob(10000)}, 2.0, static_cast<int>(state.range(0)));
}

// circleCount circles of 64 segments and radius 10 mm on a grid 15 mm apart, each overlapping its
// neighbours.
std::vector<Polygon> OverlappingCircles(int circleCount) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(circleCount)));
    std::vector<Polygon> circles;
    for (int index = 0; index < circleCount; ++index) {
        const int row = index / columns, column = index % columns;
        const SDPoint centre{column * 15.0, row * 15.0 + (column % 2) * 3.0};
        Polygon circle;
        for (int step = 0; step < 64; ++step) {
            const double angle = 2.0 * M_PI * step / 64 + 0.01 * (row + column);
            circle.push_back({centre.x + 10.0 * std::cos(angle), centre.y + 10.0 * std::sin(angle)});
        }
        circles.push_back(circle);
    }
    return circles;
}

void BM_CombineCircles(benchmark::State& state) {
    const std::vector<Polygon> circles = OverlappingCircles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CDbList<CMyCurve*> curves;
        for (const Polygon& circle : circles) {
            auto* curve = new CMyCurve;
            FillClosed(curve->segments, circle);
            curves.AddTail(curve);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(Zint_CurveCombine(&curves));
        state.PauseTiming();
        DeleteCurves(curves);
        state.ResumeTiming();
    }
}

void BM_ClipperUnionCircles(benchmark::State& state) {
    ClipperLib::Paths paths;
    for (const Polygon& circle : OverlappingCircles(static_cast<int>(state.range(0)))) {
        paths.push_back(ClipperPath(circle));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            pathsmith::testing::Combine(paths, {}, ClipperLib::ctUnion, ClipperLib::pftNonZero));
    }
}

// Arguments: segments, distance in tenths of a millimetre, side.
void ShapeSizes(benchmark::internal::Benchmark* bench) {
    for (const int segments : {48, 400, 1000, 10000, 100000}) {
        for (const int side : {kOutward, kInward}) {
            bench->Args({segments, 5, side});
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

void CombSizes(benchmark::internal::Benchmark* bench) {
    for (const int segments : {48, 402, 1002, 10002, 100002}) {
        for (const int side : {kOutward, kInward}) {
            bench->Args({segments, 20, side});
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

// Arguments: segments, distance in tenths of a millimetre, side; every case both ways.
template <int... segmentCounts>
void BothSides(benchmark::internal::Benchmark* bench, std::initializer_list<int> tenths) {
    for (const int segments : {segmentCounts...}) {
        for (const int distance : tenths) {
            for (const int side : {kOutward, kInward}) {
                bench->Args({segments, distance, side});
            }
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

// 200- and 2,000-tooth zigzags at 2 mm.
void ZigzagSizes(benchmark::internal::Benchmark* bench) {
    BothSides<402, 4002>(bench, {20});
}

// Random stars of 1,000 and 10,000 vertices at 0.5 and 2 mm.
void RandomStarSizes(benchmark::internal::Benchmark* bench) {
    BothSides<1000, 10000>(bench, {5, 20});
}

// The same wavy outline in 10,000 and 100,000 segments, from the smallest distance to the largest.
void WavySizes(benchmark::internal::Benchmark* bench) {
    BothSides<10000, 100000>(bench, {1, 20, 1000});
}

// The wavy outline ten times as large at ten times the distance, 1 mm: the same shape as at 0.1 mm,
// its segments ten times as long against the cut's fixed coincidence.
void LargeWavySizes(benchmark::internal::Benchmark* bench) {
    BothSides<10000, 100000>(bench, {10});
}

// Random waves of 20,000 and 60,000 segments, whose troughs bend more tightly than the distance in runs
// of varying length, at 0.1, 0.2 and 1 mm.
Polygon RandomWavesOfSeedOne(int segments) {
    return RandomWaves(segments, 1);
}
void RandomWavesSizes(benchmark::internal::Benchmark* bench) {
    BothSides<20000, 60000>(bench, {1, 2, 10});
}

// A round polygon of radius 10 mm in 2,000 and 20,000 pieces, at 2 and 100 mm.
void SmallRoundSizes(benchmark::internal::Benchmark* bench) {
    BothSides<2000, 20000>(bench, {20, 1000});
}

// Arguments: distance in tenths of a millimetre, side, face. The first face at every distance, the
// others at the smallest.
void LetterDistances(benchmark::internal::Benchmark* bench) {
    for (const int distance : {1, 8, 20}) {
        for (const int side : {kOutward, kInward}) {
            bench->Args({distance, side, 0});
        }
    }
    for (int face = 1; face < static_cast<int>(std::size(kLetterFaces)); ++face) {
        for (const int side : {kOutward, kInward}) {
            bench->Args({1, side, face});
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Offset<Zigzag>)->Apply(ZigzagSizes)->UseManualTime();
BENCHMARK(BM_Clipper<Zigzag>)->Apply(ZigzagSizes);
BENCHMARK(BM_Offset<RandomStar>)->Apply(RandomStarSizes)->UseManualTime();
BENCHMARK(BM_Clipper<RandomStar>)->Apply(RandomStarSizes);
BENCHMARK(BM_Offset<WavyOutline>)->Apply(WavySizes)->UseManualTime();
BENCHMARK(BM_Clipper<WavyOutline>)->Apply(WavySizes);
BENCHMARK(BM_Offset<LargeWavyOutline>)->Apply(LargeWavySizes)->UseManualTime();
BENCHMARK(BM_Clipper<LargeWavyOutline>)->Apply(LargeWavySizes);
BENCHMARK(BM_Offset<RandomWavesOfSeedOne>)->Apply(RandomWavesSizes)->UseManualTime();
BENCHMARK(BM_Clipper<RandomWavesOfSeedOne>)->Apply(RandomWavesSizes);
BENCHMARK(BM_Offset<SmallRoundPolygon>)->Apply(SmallRoundSizes)->UseManualTime();
BENCHMARK(BM_Clipper<SmallRoundPolygon>)->Apply(SmallRoundSizes);
BENCHMARK(BM_Offset<Star>)->Apply(ShapeSizes)->UseManualTime();
BENCHMARK(BM_Clipper<Star>)->Apply(ShapeSizes);
BENCHMARK(BM_Offset<Comb>)->Apply(CombSizes)->UseManualTime();
BENCHMARK(BM_Clipper<Comb>)->Apply(CombSizes);
BENCHMARK(BM_Offset<RandomPolygon>)->Apply(ShapeSizes)->UseManualTime();
BENCHMARK(BM_Clipper<RandomPolygon>)->Apply(ShapeSizes);
BENCHMARK(BM_Offset<Circle>)->Apply(ShapeSizes)->UseManualTime();
BENCHMARK(BM_Clipper<Circle>)->Apply(ShapeSizes);
BENCHMARK(BM_OffsetLetters)->Apply(LetterDistances)->UseManualTime();
BENCHMARK(BM_ClipperLetters)->Apply(LetterDistances);
BENCHMARK(BM_OffsetNoisyBlobInward)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ClipperNoisyBlobInward)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetNoisyBlobTwoMillimetres)
    ->DenseRange(0, 1)
    ->ArgName("inward")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_ClipperNoisyBlobTwoMillimetres)
    ->DenseRange(0, 1)
    ->ArgName("inward")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineCircles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperUnionCircles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole glyph sweep, one face per case: every glyph's contours offset at every distance on both
// sides and judged against Clipper's band. The counters give the face's tally; every offset that fails
// is named on the error stream. Too slow for the test suite under the sanitizers, which takes a few
// hundred of these offsets; here a Release build sweeps them all.
// Arguments: the face's index in the sweep.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../geometry/pathsmith/tests/GlyphSweepFamily.h"

namespace {

using pathsmith::testing::GlyphFace;
using pathsmith::testing::Points;
using pathsmith::testing::SweepTally;

SweepTally SweepFace(const std::string& path) {
    const GlyphFace face(path.c_str());
    SweepTally tally;
    for (const char32_t code : pathsmith::testing::SweepCodes(path)) {
        const std::vector<Points> contours = pathsmith::testing::SweepGlyph(face, code);
        for (const double distance : pathsmith::testing::kSweepDistancesMm) {
            for (const int side : {0, 1}) {
                const SweepTally glyph = pathsmith::testing::JudgeGlyphOffset(contours, distance, side);
                if (!glyph.Good()) {
                    std::fprintf(stderr, "%s %s by %g mm: %d not worked out, %d open, %d outside the band\n",
                                 pathsmith::testing::GlyphName(path, code).c_str(),
                                 side == 1 ? "inward" : "outward", distance, glyph.notWorkedOut, glyph.open,
                                 glyph.outsideBand);
                }
                tally.Add(glyph);
            }
        }
    }
    return tally;
}

void BM_GlyphSweep(benchmark::State& state) {
    const std::string path = pathsmith::testing::SweepFaces()[state.range(0)];
    SweepTally tally;
    for (auto _ : state) {
        tally = SweepFace(path);
    }
    state.SetLabel(std::filesystem::path(path).filename().string());
    state.counters["offsets"] = tally.offsets;
    state.counters["not_worked_out"] = tally.notWorkedOut;
    state.counters["open"] = tally.open;
    state.counters["outside_band"] = tally.outsideBand;
    state.counters["rings_unlike_clipper"] = tally.ringsUnlikeClipper;
}

BENCHMARK(BM_GlyphSweep)
    ->DenseRange(0, static_cast<int>(pathsmith::testing::SweepFaces().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

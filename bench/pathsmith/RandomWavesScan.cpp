// The whole random-wave family offset once per case (20,000 to 150,000 segments, 0.02 to 1 mm, both
// sides), each judged as a cut path must be: a case that gives no contour, an open ring, a ring outside
// the band or a ring count other than Clipper's fails with the reason. Too slow for the test suite under
// the sanitizers, where a few of these cases run; here a Release build scans them all in minutes.
// Arguments: the case's index in the family.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../../geometry/pathsmith/tests/RandomWavesFamily.h"

namespace {

using pathsmith::testing::JudgeWaveOffset;
using pathsmith::testing::RandomWavesFamily;
using pathsmith::testing::WaveOffsetCase;
using pathsmith::testing::WaveOffsetVerdict;

void BM_RandomWavesOffset(benchmark::State& state) {
    const WaveOffsetCase c = RandomWavesFamily()[state.range(0)];
    WaveOffsetVerdict verdict;
    for (auto _ : state) {
        verdict = JudgeWaveOffset(c);
    }
    state.SetLabel(pathsmith::testing::NameOf(c));
    state.counters["no_contour"] = verdict.status != 0 || verdict.rings == 0;
    state.counters["rings"] = verdict.rings;
    state.counters["clipper_rings"] = verdict.clipperRings;
    state.counters["open_rings"] = verdict.openRings;
    state.counters["outside_band_mm2"] = verdict.outsideBand;
    if (!verdict.Good()) {
        state.SkipWithError((pathsmith::testing::NameOf(c) + ": status " + std::to_string(verdict.status) +
                             ", " + std::to_string(verdict.rings) + " rings (Clipper " +
                             std::to_string(verdict.clipperRings) + "), " +
                             std::to_string(verdict.openRings) + " open, " +
                             std::to_string(verdict.outsideBand) + " mm² outside the band")
                                .c_str());
    }
}

BENCHMARK(BM_RandomWavesOffset)
    ->DenseRange(0, static_cast<int>(RandomWavesFamily().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

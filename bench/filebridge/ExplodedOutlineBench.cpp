// An open outline exploded into 60,000 lines of 0.01 mm and of 0.5 mm, shuffled, as a DXF file: imported
// with the lines joined by the import worker, and imported line by line then joined by Combine curve.
// Each reports how many curves came out: one, the outline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "BenchPlacement.h"
#include "CadMgr.h"
#include "SettingsRecords.h"

namespace {

constexpr int kPieces = 60000;

// The file for lines of `hundredths` hundredths of a millimetre, written once per run.
std::string ExplodedDxf(int hundredths) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("cutrix-exploded-" + std::to_string(::getpid()) + "-" + std::to_string(hundredths) + ".dxf");
    const double length = hundredths / 100.0;
    std::vector<double> xs{20.0}, ys{30.0};
    for (int k = 0; k < kPieces; ++k) {
        const double heading = 1.2 * std::sin(6.0 * std::numbers::pi * k / kPieces);
        xs.push_back(xs.back() + length * std::cos(heading));
        ys.push_back(ys.back() + length * std::sin(heading));
    }
    std::vector<int> order(kPieces);
    for (int k = 0; k < kPieces; ++k) {
        order[static_cast<std::size_t>(k)] = k;
    }
    std::mt19937 random(17);
    std::shuffle(order.begin(), order.end(), random);
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    char line[256];
    for (int k : order) {
        const auto at = static_cast<std::size_t>(k);
        std::snprintf(line, sizeof line, "0\nLINE\n8\n0\n10\n%.17g\n20\n%.17g\n11\n%.17g\n21\n%.17g\n",
                      xs[at], ys[at], xs[at + 1], ys[at + 1]);
        text += line;
    }
    text += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

// Imports the file, joining on import or not, then optionally combines the selection.
void ImportExploded(benchmark::State& state, bool joinOnImport, bool combine) {
    const std::string path = ExplodedDxf(static_cast<int>(state.range(0)));
    int curves = 0;
    for (auto _ : state) {
        auto manager = std::make_unique<CCadMgr>();
        FileParaSettings settings;
        settings.combineLines = joinOnImport ? 1 : 0;
        if (!bench::ImportAndPlace(state, *manager, path, settings)) {
            break;
        }
        if (combine) {
            manager->SelectAll();
            manager->CombineCurves(manager->mergeTolerance, 0.0, 1.0);
        }
        curves = manager->elementList.GetCount();
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["curves"] = curves;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void BM_ExplodedOutlineJoinedOnImport(benchmark::State& state) {
    ImportExploded(state, true, false);
}
void BM_ExplodedOutlineCombined(benchmark::State& state) {
    ImportExploded(state, false, true);
}

}  // namespace

BENCHMARK(BM_ExplodedOutlineJoinedOnImport)->Arg(1)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplodedOutlineCombined)->Arg(1)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

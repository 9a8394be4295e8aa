// Importing the largest photo the import takes, 63 megapixels, in each common format, with the memory
// the import takes at its peak beside its time: the decoded picture and the bitmap made of it, some seven
// bytes a pixel. A change that holds one more copy of the picture shows as a rise of the peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FileImport.h"
#include "TiledPhoto.h"

namespace {

constexpr int kPhotoWidth = 9000;
constexpr int kPhotoHeight = 7000;
constexpr double kMegabyte = 1024.0 * 1024.0;

const std::string& Photo(filebridge::testing::PhotoFormat format) {
    static std::map<filebridge::testing::PhotoFormat, std::string> photos;
    auto [photo, made] = photos.try_emplace(format);
    if (made) {
        photo->second = filebridge::testing::TiledPhoto(format, kPhotoWidth, kPhotoHeight);
    }
    return photo->second;
}

// A line of the system's account of this process's memory ("VmRSS:", "VmHWM:"), in bytes; -1 when
// there is none.
std::int64_t MemoryBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            std::int64_t kilobytes = -1;
            std::istringstream(line.substr(field.size())) >> kilobytes;
            return kilobytes < 0 ? -1 : kilobytes * 1024;
        }
    }
    return -1;
}

// Starts the peak of resident memory afresh from what is resident now.
bool ResetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

void BM_LargestPhotoImport(benchmark::State& state, filebridge::testing::PhotoFormat format) {
    const std::string& photo = Photo(format);
    if (photo.empty()) {
        state.SkipWithError("the photo could not be written");
        return;
    }
    const filebridge::ImportOptions options;
    std::int64_t peakBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = MemoryBytes("VmRSS:");
        if (!ResetResidentPeak() || before < 0) {
            state.SkipWithError("the system does not tell this process's peak memory");
            return;
        }
        state.ResumeTiming();
        filebridge::ImportOutcome outcome =
            filebridge::ImportBytes(filebridge::FileKind::kPicture, photo, options);
        state.PauseTiming();
        if (!outcome.Succeeded()) {
            state.SkipWithError(outcome.failure.c_str());
            return;
        }
        peakBytes = std::max(peakBytes, MemoryBytes("VmHWM:") - before);
        outcome = {};
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / kMegabyte;
    state.counters["peak_bytes_per_pixel"] =
        static_cast<double>(peakBytes) / (static_cast<double>(kPhotoWidth) * kPhotoHeight);
}
BENCHMARK_CAPTURE(BM_LargestPhotoImport, png, filebridge::testing::PhotoFormat::kPng)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestPhotoImport, jpeg, filebridge::testing::PhotoFormat::kJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestPhotoImport, tiff, filebridge::testing::PhotoFormat::kTiff)
    ->Unit(benchmark::kMillisecond);

}  // namespace

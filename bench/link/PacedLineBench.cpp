// A document sent over a serial line slower than the rate the program sets it to, or to a controller
// that takes its line's bytes slower than the line carries them, through the emulator's paced line: the
// send's time against the line's time for the document, and the chunks the line carried twice.
#include "BenchEmulator.h"
#include "ControllerConnection.h"
#include "EmulatorServer.h"
#include "MotionlinkLink.h"
#include "PacedLine.h"
#include "SerialPorts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// About twenty seconds of the line for each document, at most 256 KiB.
std::size_t DocumentBytes(double bytesPerSecond) {
    constexpr std::size_t kMostBytes = 256 * 1024;
    return std::min(kMostBytes, static_cast<std::size_t>(bytesPerSecond * 20.0) / 1024 * 1024);
}

std::unique_ptr<motionlink::emulator::EmulatorServer> StartSerialEmulator(double controllerBytesPerSecond) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cutrix-linkbench-paced";
    std::filesystem::create_directories(folder);
    motionlink::link::SetLinkEnvironment("CUTRIX_SERIAL_DIR", folder.c_str());
    motionlink::emulator::EmulatorOptions options;
    options.serial = true;
    options.serialIntakeBytesPerSecond = controllerBytesPerSecond;
    std::string error;
    return motionlink::emulator::EmulatorServer::Start(options, error);
}

// Sends a document of `documentBytes` over the line `shape` to a controller taking `controllerBytesPerSecond`
// (0: as they come) as many times as the benchmark runs, and counts the last run's figures.
void SendOverPacedLine(benchmark::State& state, const motionlink::emulator::LineShape& shape,
                       double controllerBytesPerSecond, std::size_t documentBytes) {
    const double slowest = controllerBytesPerSecond > 0 ? std::min(shape.bytesPerSecond, controllerBytesPerSecond)
                                                        : shape.bytesPerSecond;
    const std::vector<std::uint8_t> document(documentBytes, 0x5A);
    double timesTheLinesTime = 0;
    int sentTwice = 0;
    int lost = 0;
    int chunks = 0;
    std::int64_t failures = 0;
    for (auto _ : state) {
        const auto server = StartSerialEmulator(controllerBytesPerSecond);
        if (server == nullptr) {
            state.SkipWithError("no emulator on a pseudo-terminal");
            return;
        }
        motionlink::emulator::PacedLine line(motionlink::link::SerialDevicePath(1), server->SerialDevice(), shape);
        const Clock::time_point began = Clock::now();
        const bool sent = linkbench::SendDocument(document, linkbench::Carrier::kSerial) && Zint_Close() == 0;
        const Seconds took = Clock::now() - began;
        failures += sent ? 0 : 1;
        const motionlink::emulator::PacedLine::Carried carried = line.TowardsController();
        const double lineTime = std::max(carried.busy.count() * static_cast<double>(document.size()) /
                                             static_cast<double>(std::max<std::size_t>(carried.bytes, 1)),
                                         static_cast<double>(document.size()) / slowest);
        timesTheLinesTime = took.count() / lineTime;
        sentTwice = carried.repeatedChunks;
        lost = carried.lostChunks;
        chunks = carried.chunks;
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["chunks"] = chunks;
    state.counters["lost"] = lost;
    state.counters["sentTwice"] = sentTwice;
    state.counters["timesLineTime"] = timesTheLinesTime;
}

// Arguments: the line's bytes a second; the controller's, or 0 for one that takes them as they come.
void BM_DownloadOverPacedLine(benchmark::State& state) {
    const auto lineBytesPerSecond = static_cast<double>(state.range(0));
    const auto controllerBytesPerSecond = static_cast<double>(state.range(1));
    const double slowest = controllerBytesPerSecond > 0 ? std::min(lineBytesPerSecond, controllerBytesPerSecond)
                                                        : lineBytesPerSecond;
    SendOverPacedLine(state, {.bytesPerSecond = lineBytesPerSecond}, controllerBytesPerSecond,
                      DocumentBytes(slowest));
}
BENCHMARK(BM_DownloadOverPacedLine)
    ->Args({11520, 0})
    ->Args({5760, 0})
    ->Args({3840, 0})
    ->Args({1920, 0})
    ->Args({960, 0})
    ->Args({11520, 3840})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A line that hands its bytes over in bursts, as a USB bridge at each tick of its latency timer, and
// loses a share of the chunks. Arguments: the line's bytes a second, the milliseconds between bursts,
// the chunks lost in a thousand, the document's KiB.
void BM_DownloadOverBurstyLine(benchmark::State& state) {
    SendOverPacedLine(state,
                      {.bytesPerSecond = static_cast<double>(state.range(0)),
                       .burstEvery = std::chrono::milliseconds(state.range(1)),
                       .lostChunkShare = static_cast<double>(state.range(2)) / 1000.0,
                       .seed = 7},
                      0, static_cast<std::size_t>(state.range(3)) * 1024);
}
BENCHMARK(BM_DownloadOverBurstyLine)
    ->ArgsProduct({{960, 1920, 3840, 11520}, {10, 30, 60}, {0, 10, 50}, {64}})
    ->Args({3840, 30, 0, 256})
    ->Args({3840, 20, 0, 256})
    ->Args({1920, 60, 0, 64})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

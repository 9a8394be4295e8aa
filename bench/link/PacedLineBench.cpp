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

// Arguments: the line's bytes a second; the controller's, or 0 for one that takes them as they come.
void BM_DownloadOverPacedLine(benchmark::State& state) {
    const auto lineBytesPerSecond = static_cast<double>(state.range(0));
    const auto controllerBytesPerSecond = static_cast<double>(state.range(1));
    const double slowest = controllerBytesPerSecond > 0
                               ? std::min(lineBytesPerSecond, controllerBytesPerSecond)
                               : lineBytesPerSecond;
    const std::vector<std::uint8_t> document(DocumentBytes(slowest), 0x5A);
    double timesTheLinesTime = 0;
    int sentTwice = 0;
    std::int64_t failures = 0;
    for (auto _ : state) {
        const auto server = StartSerialEmulator(controllerBytesPerSecond);
        if (server == nullptr) {
            state.SkipWithError("no emulator on a pseudo-terminal");
            return;
        }
        motionlink::emulator::PacedLine line(motionlink::link::SerialDevicePath(1), server->SerialDevice(),
                                             lineBytesPerSecond, 0);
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
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["sentTwice"] = sentTwice;
    state.counters["timesLineTime"] = timesTheLinesTime;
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

}  // namespace

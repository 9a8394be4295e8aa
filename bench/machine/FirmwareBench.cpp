// A firmware update of 4 MiB into the emulated controller, as the system information page runs it on
// its worker, beside Zint_WritePort of the same bytes into a stored document: what the update's checks
// (the file read and checked before sending, the controller checking what it received) add to the bare
// transfer on the link. The update should stay within 1.5 times the plain write.
#include "AtomicFile.h"
#include "ControllerConnection.h"
#include "EmulatorServer.h"
#include "FirmwareUpdate.h"
#include "MotionlinkLink.h"
#include "UpdateFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t kImageBytes = 4 * 1024 * 1024 - motionlink::link::kUpdateHeaderBytes;

std::unique_ptr<motionlink::emulator::EmulatorServer> StartEmulator() {
    std::string error;
    auto server = motionlink::emulator::EmulatorServer::Start(motionlink::emulator::EmulatorOptions{}, error);
    if (!server) {
        throw std::runtime_error(error);
    }
    motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", std::to_string(server->UdpPort()).c_str());
    return server;
}

std::vector<std::uint8_t> UpdateFileBytes() {
    std::vector<std::uint8_t> image(kImageBytes);
    for (std::size_t at = 0; at < image.size(); ++at) {
        image[at] = static_cast<std::uint8_t>(at * 131 + (at >> 9));
    }
    return motionlink::link::BuildUpdateFile(image, "BENCH-1.0");
}

void BM_FirmwareUpdate4MiB(benchmark::State& state) {
    const auto server = StartEmulator();
    const std::vector<std::uint8_t> file = UpdateFileBytes();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "cutrix-firmware-bench.bin";
    if (!platform::WriteFileAtomically(path, file)) {
        state.SkipWithError("cannot write the update file");
        return;
    }
    // The update goes to the controller opened last, as the status check before it opens it.
    if (Zint_Open(1, 0, "127.0.0.1") != 0) {
        state.SkipWithError("no controller");
        return;
    }
    Zint_Close();
    std::int64_t failures = 0;
    for (auto _ : state) {
        CFirmwareUpdate update;
        update.Start(path.string());
        update.Join();
        failures += update.Result() == 0 ? 0 : 1;
    }
    std::filesystem::remove(path);
    state.counters["failures"] = static_cast<double>(failures);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_FirmwareUpdate4MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes written in one call into a document, confirmed by the close; the document is deleted
// again so that the store never fills up.
void BM_WritePortOfTheSameBytes(benchmark::State& state) {
    const auto server = StartEmulator();
    const std::vector<std::uint8_t> file = UpdateFileBytes();
    std::int64_t failures = 0;
    for (auto _ : state) {
        bool sent = Zint_Open(1, 0, "127.0.0.1") == 0 && Zint_StrtDownFile("BENCH") == 0 &&
                    Zint_WritePort(file.data(), static_cast<std::uint32_t>(file.size())) == 0;
        sent = Zint_Close() == 0 && sent;
        state.PauseTiming();
        sent = sent && Zint_Open(1, 0, "127.0.0.1") == 0 && Zint_DeleteDocument(0) == 0;
        Zint_Close();
        state.ResumeTiming();
        failures += sent ? 0 : 1;
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_WritePortOfTheSameBytes)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

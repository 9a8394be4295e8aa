// Process of a 200 MB stored document on the document page, against the emulated controller over
// loopback: the time from the press to the controller's answer that the document runs. A document whose
// bytes the program has not checked is read back page by page first; one the program checked (stored
// it, or read it back before) is known by the length and digest the controller tells, and starts
// without the reading back. The first run reads the document back, and so makes it known to the runs
// after it.
#include "BenchEmulator.h"
#include "ConnectSetting.h"
#include "DlgFileMgr.h"
#include "JobMemorySink.h"
#include "MessageSink.h"
#include "MotionlinkJob.h"
#include "MotionlinkLink.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kDocumentBytes = std::size_t{200} << 20;
constexpr std::size_t kLongestCut = 11;  // an absolute cut

// A whole job of `bytes` bytes: cuts to random points of a 300 x 200 mm field up and right of the head,
// then one-byte block ends up to its end command.
std::vector<std::uint8_t> JobOfSize(std::size_t bytes) {
    motionlink::JobMemorySink sink;
    bool written = Zint_StrtWFile(&sink) == 0 && Zint_wSetRefPointMode(0) == 0 && Zint_wStrtProcess() == 0 &&
                   Zint_wSetEngVel(100.0) == 0 && Zint_ExwSetMaxPower(40.0, 40.0, 1) == 0;
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> x(0.0, 300.0);
    std::uniform_real_distribution<double> y(0.0, 200.0);
    while (written && sink.Bytes().size() + kLongestCut + 1 <= bytes) {
        written = Zint_wLineTo(nullptr, nullptr, x(random), y(random)) == 0;
    }
    while (written && sink.Bytes().size() + 1 < bytes) {
        written = Zint_wSetBlockEnd() == 0;
    }
    written = written && Zint_wSetFileEnd() == 0;
    return written ? sink.Bytes() : std::vector<std::uint8_t>{};
}

// The page's boxes, none of which a run that starts the document shows.
class CountingSink final : public platform::MessageSink {
  public:
    void PostMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override {}
    int ShowMessageBox(std::string_view, std::string_view, std::uint32_t style) override {
        ++shown;
        return platform::DefaultMessageBoxResult(style);
    }
    int shown = 0;
};

class BenchPageUi final : public DlgFileMgrUi {
  public:
    platform::MessageSink& PageMessages() override { return sink; }
    void ShowApplicationMessage(const std::string&) override { ++sink.shown; }
    std::optional<std::string> ChooseFileToDownload() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToUpload() override { return std::nullopt; }
    std::optional<std::string> AskDocumentName(const std::string&) override { return std::nullopt; }
    CountingSink sink;
};

// The emulator holding the document, set up once for both runs: the document stays the same.
struct StoredDocument {
    std::unique_ptr<motionlink::emulator::EmulatorServer> server;
    std::size_t bytes = 0;
};

const StoredDocument& TheStoredDocument() {
    static const StoredDocument stored = [] {
        StoredDocument document{linkbench::StartEmulator(0.0), 0};
        const std::vector<std::uint8_t> job = JobOfSize(kDocumentBytes);
        // The close ends the download: every byte confirmed, and the document stored.
        if (!job.empty() && linkbench::SendDocument(job) && Zint_Close() == 0) {
            document.bytes = job.size();
        }
        return document;
    }();
    return stored;
}

void BM_ProcessStoredDocument(benchmark::State& state) {
    const StoredDocument& document = TheStoredDocument();
    if (document.bytes == 0) {
        state.SkipWithError("the document could not be stored");
        return;
    }
    ConnectSetting = CConnectSetting();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
    BenchPageUi ui;
    CDlgFileMgr page(ui);
    page.ReadList();
    std::int64_t failures = 0;
    for (auto _ : state) {
        page.ProcessDoc();
        state.PauseTiming();
        const bool stopped = Zint_Open(1, 0, "127.0.0.1") == 0 && Zint_StopProcess() == 0;
        Zint_Close();
        failures += ui.sink.shown == 0 && stopped ? 0 : 1;
        ui.sink.shown = 0;
        state.ResumeTiming();
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.bytes));
}
// The first run reads the document back; the second finds it checked by then.
BENCHMARK(BM_ProcessStoredDocument)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Name("BM_ProcessStoredDocument/readBack");
BENCHMARK(BM_ProcessStoredDocument)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

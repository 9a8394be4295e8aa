// Start of a drawing of 100,000 segments on the process panel, streamed into the emulated controller on
// loopback, beside the two steps a user could take instead: write the job file, then send its bytes to
// the controller through WritePortData. Start runs both with its boxes waited on plainly and with the
// program's progress box windows (offscreen), whose end must follow their workers' without a tick. Each
// iteration meets a controller of its own, started untimed: one still running the previous job would
// refuse the next.
#include "BenchEmulator.h"
#include "BenchShapes.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "DataProcessDlg.h"
#include "JobFileScan.h"
#include "JobFileTransfer.h"
#include "ProcessCtrl.h"
#include "RecordingProcessCtrlUi.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "WorkerDlg.h"

namespace {

constexpr double kSpacingMm = 6.0;
constexpr double kPageMm = 1000.0;  // the grid's 600 mm fit on the page

void BuildDrawing() {
    gProcessCtrlSettings = ProcessCtrlSettings{};
    gProcessCtrlSettings.pathOptimise = 0;
    bench::AddDecagonGrid(kSpacingMm);
    theCadMgr.pageWidth = kPageMm;
    theCadMgr.pageHeight = kPageMm;
}

void PointAtLoopback() {
    ConnectSetting = CConnectSetting();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
}

std::filesystem::path JobFilePath() {
    return std::filesystem::temp_directory_path() / "cutrix-process-start-bench.zint";
}

// The panel's Start: connection check, machine status, then the job streamed as it is generated.
void RunPanelStart(benchmark::State& state) {
    BuildDrawing();
    PointAtLoopback();
    RecordingProcessCtrlUi ui;
    ProcessCtrl panel(theCadMgr, ui);
    std::int64_t failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto server = linkbench::StartEmulator(0.0);
        ui.messages.Clear();
        state.ResumeTiming();
        panel.Start();
        state.PauseTiming();
        failures += ui.ShownTexts().empty() ? 0 : 1;
        server.reset();
        state.ResumeTiming();
    }
    state.counters["failures"] = static_cast<double>(failures);
    theCadMgr.DeleteAll();
}

void BM_PanelStart(benchmark::State& state) {
    RunPanelStart(state);
}
BENCHMARK(BM_PanelStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->Iterations(1);

QApplication& Application() {
    static int argc = 1;
    static char name[] = "ProcessPanelBench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *application;
}

// The same Start with every box shown in its window, as the program runs it.
void BM_PanelStartInBoxWindows(benchmark::State& state) {
    Application();
    WorkerDlgRunner boxes;
    SetModalRunner(&boxes);
    RunPanelStart(state);
    SetModalRunner(nullptr);
}
BENCHMARK(BM_PanelStartInBoxWindows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->Iterations(1);

// The same job written to a file, then its bytes sent in the send box's pieces on one connection that
// the close confirms.
void BM_JobFileWriteThenWritePortData(benchmark::State& state) {
    BuildDrawing();
    PointAtLoopback();
    const std::filesystem::path file = JobFilePath();
    std::int64_t failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto server = linkbench::StartEmulator(0.0);
        std::filesystem::remove(file);
        state.ResumeTiming();
        JobDestinationFlag = 0;
        CDataProcessDlg processing;
        processing.filePath = file.string();
        bool sent = processing.DoModal() == platform::kResultOk && ConnectSetting.Open() == 0;
        jobscan::CheckedJobFile job(file);
        sent = sent && job.Check() && SendJobFilePieces(job, JobRun::kAtOnce, {}, nullptr) == PiecesSent::kWhole;
        sent = ConnectSetting.Close() == 0 && sent;
        state.PauseTiming();
        failures += sent ? 0 : 1;
        server.reset();
        state.ResumeTiming();
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
    theCadMgr.DeleteAll();
}
BENCHMARK(BM_JobFileWriteThenWritePortData)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->Iterations(1);

}  // namespace

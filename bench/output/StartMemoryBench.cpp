// Start's memory beside the length of its job: the panel's Start of a drawing whose job is 100 MB of cut
// segments, and of one whose job is a few kilobytes. The job streams into its file, is checked in
// pieces and sent in pieces, so the peak of what Start holds (counted on the heap, and as resident
// memory) stays within a few megabytes of the small job's, whatever the job's length. The drawing is
// circles of Beziers, which the writer flattens into many short cuts: the drawing itself stays small.
// The controller runs in a process of its own, so that what it keeps of the job is not counted here.
#include "CadCurve.h"
#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerConnection.h"
#include "CountingAllocator.h"
#include "DataProcessDlg.h"
#include "JobSink.h"
#include "ProcessCtrl.h"
#include "RecordingProcessCtrlUi.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

constexpr double kRadiusMm = 20.0;
constexpr double kPitchMm = 50.0;
constexpr int kCirclesInARow = 10;       // 500 mm each way: on the emulated machine from its zero
constexpr double kBezierKappa = 0.5523;  // control distance of a quarter circle, per radius
constexpr double kMegabyte = 1024.0 * 1024.0;

// A circle of four cubic Beziers round `centre`.
std::unique_ptr<CCadCurve> BezierCircle(SDPoint centre) {
    const SDPoint corners[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    auto curve = std::make_unique<CCadCurve>();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const SDPoint from = corners[quarter];
        const SDPoint to = corners[quarter + 1];
        CFileLine segment;
        segment.type = CFileLine::kBezier;
        segment.start = {centre.x + from.x * kRadiusMm, centre.y + from.y * kRadiusMm};
        segment.end = {centre.x + to.x * kRadiusMm, centre.y + to.y * kRadiusMm};
        // Each control point leaves its node along the circle's tangent there.
        segment.ctrl1 = {segment.start.x - from.y * kRadiusMm * kBezierKappa,
                         segment.start.y + from.x * kRadiusMm * kBezierKappa};
        segment.ctrl2 = {segment.end.x + to.y * kRadiusMm * kBezierKappa,
                         segment.end.y - to.x * kRadiusMm * kBezierKappa};
        curve->pathList.AddTail(segment);
    }
    curve->closed = 1;
    curve->CalRect();
    return curve;
}

void BuildDrawing(std::int64_t circles) {
    theCadMgr.DeleteAll();
    theCadMgr.pageWidth = 1000.0;
    theCadMgr.pageHeight = 1000.0;
    for (std::int64_t at = 0; at < circles; ++at) {
        const double x = kRadiusMm + 1.0 + static_cast<double>(at % kCirclesInARow) * kPitchMm;
        const double y =
            kRadiusMm + 1.0 + static_cast<double>(at / kCirclesInARow % kCirclesInARow) * kPitchMm;
        theCadMgr.AddElement(BezierCircle({x, y}).release());
    }
}

void UseSettings() {
    gProcessCtrlSettings = ProcessCtrlSettings{};
    gProcessCtrlSettings.pathOptimise = 0;
    // The job's origin at its box's bottom-left, unmirrored: it starts where the head stands, at the
    // machine's zero, and stays on the machine.
    gGeneralSettings.laserHeadPosition = 6;
    gGeneralSettings.xMirror = 0;
    gGeneralSettings.yMirror = 0;
    gFileParaSettings.exportPrecision = 1.0;
    ConnectSetting = CConnectSetting();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
}

// Counts the job's bytes and keeps none of them.
class CountingSink final : public motionlink::JobSink {
  public:
    motionlink::JobStatus Write(std::span<const std::uint8_t> storedBytes) override {
        bytes += storedBytes.size();
        return motionlink::kJobOk;
    }
    motionlink::JobStatus Finish() override { return motionlink::kJobOk; }
    std::uint64_t bytes = 0;
};

std::uint64_t JobBytesOfDrawing() {
    CountingSink sink;
    CDataProcessDlg processing;
    processing.jobSink = &sink;
    JobDestinationFlag = 0;
    CDataProcessDlg::WriteJobThread(&processing);
    return sink.bytes;
}

// The emulator program, started on a free loopback port with its state in a folder of its own, jobs
// ending at once; stopped when the object goes.
class EmulatorProcess {
  public:
    EmulatorProcess() {
        const std::filesystem::path state =
            std::filesystem::temp_directory_path() / "cutrix-start-memory-bench";
        std::filesystem::remove_all(state);
        int pipe[2];
        if (::pipe(pipe) != 0) {
            throw std::runtime_error("no pipe for the emulator");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        const std::string stateText = state.string();
        const char* arguments[] = {
            CUTRIX_EMULATOR_PROGRAM, "--port",  "0",          "--state", stateText.c_str(),
            "--time-scale",          "1000000", "--unsynced", nullptr};
        const int spawned = posix_spawn(&pid_, CUTRIX_EMULATOR_PROGRAM, &actions, nullptr,
                                        const_cast<char* const*>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::FILE* output = ::fdopen(pipe[0], "r");
        unsigned port = 0;
        const bool ready =
            spawned == 0 && output != nullptr && std::fscanf(output, "ready udp=%u", &port) == 1;
        if (output != nullptr) {
            std::fclose(output);
        }
        if (!ready) {
            throw std::runtime_error("the emulator did not start");
        }
        motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", std::to_string(port).c_str());
    }
    ~EmulatorProcess() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

  private:
    pid_t pid_ = 0;
};

// The argument is the job's length in megabytes; 0 stands for a job of one circle.
void BM_StartMemoryByJobLength(benchmark::State& state) {
    UseSettings();
    BuildDrawing(1);
    const std::uint64_t oneCircle = JobBytesOfDrawing();
    BuildDrawing(2);
    const std::uint64_t perCircle = JobBytesOfDrawing() - oneCircle;
    const auto wanted = static_cast<std::uint64_t>(state.range(0) * kMegabyte);
    const std::int64_t circles =
        wanted <= oneCircle ? 1
                            : 1 + static_cast<std::int64_t>((wanted - oneCircle + perCircle - 1) / perCircle);
    BuildDrawing(circles);
    const std::uint64_t jobBytes = oneCircle + static_cast<std::uint64_t>(circles - 1) * perCircle;

    EmulatorProcess controller;
    RecordingProcessCtrlUi ui;
    ProcessCtrl panel(theCadMgr, ui);
    std::int64_t failures = 0;
    double heapPeakMb = 0.0;
    double residentPeakMb = 0.0;
    for (auto _ : state) {
        ui.messages.Clear();
        const std::int64_t heapBefore = bench::HeapBytesNow();
        const std::int64_t residentBefore = bench::ResidentBytesNow();
        bench::ResetHeapPeak();
        bench::ResetResidentPeak();
        panel.Start();
        heapPeakMb =
            std::max(heapPeakMb, static_cast<double>(bench::HeapBytesPeak() - heapBefore) / kMegabyte);
        residentPeakMb = std::max(
            residentPeakMb, static_cast<double>(bench::ResidentBytesPeak() - residentBefore) / kMegabyte);
        if (!ui.ShownTexts().empty()) {
            ++failures;
            state.SetLabel(ui.ShownTexts().front());
        }
    }
    state.counters["jobMB"] = static_cast<double>(jobBytes) / kMegabyte;
    state.counters["heapPeakMB"] = heapPeakMb;
    state.counters["residentPeakMB"] = residentPeakMb;
    state.counters["failures"] = static_cast<double>(failures);
    theCadMgr.DeleteAll();
}
BENCHMARK(BM_StartMemoryByJobLength)
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

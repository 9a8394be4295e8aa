// The processing box without its window: the job writer's worker and what it shares with the box that
// watches it (running flag, result, file path), on the worker pattern of WorkerTask.
#pragma once

#include "KerfStandIns.h"
#include "WorkerTask.h"

#include <cstdint>
#include <string>

namespace motionlink {
class JobSink;
}
namespace platform {
class MessageSink;
}

// Where the job writer puts the job: non-zero streams it into the controller, 0 writes the processing
// dialog's file path. Start sets it to 1 around its run; saving, download and preview leave it 0.
extern std::uint32_t JobDestinationFlag;

// The box shows what it does with a moving bar and has a stop button: a job stopped while it is written
// into its file or memory is dropped as a failed one is, so that no road after the box gets any of it.
// (A job streamed into the controller by the destination flag is not stopped here: no road of the
// program streams from this box; Start writes the job file first, and its send box stops the transfer.)
class CDataProcessDlg final : public WorkerTask {
  public:
    static constexpr int kProgressId = 1095;
    static constexpr int kStopButtonId = 1187;

    std::string filePath;  // the job file when the destination is a file
    // When set, a job with the destination 0 goes into this sink instead of the file (a job in memory).
    motionlink::JobSink* jobSink = nullptr;
    // Closed curves of the last run without a kerf contour: those the resize could not compensate
    // either (a job with any is refused whole, and the box says how many once it has ended), and those
    // cut resized about their centre, which the road that delivers the job asks about first
    // (MayDeliverKerfStandIns).
    int kerfNotWorkedOut = 0;
    KerfStandIns kerfResized;

    WorkerBoxLayout Layout() const override;
    // The operator stopped the job before it was written whole: the caller says so, not that it failed.
    bool Stopped() const;
    int& DotCounter() override;

    // The worker's body: writes the job of the drawing and reports in `failed`; clears threadHandle.
    static std::uint32_t WriteJobThread(CDataProcessDlg* dialog);
    // Ends the job: a written job (result 0) gets its block end and file end, whose failure fails it; a
    // failed one is dropped unended, so a job file keeps its earlier content and the controller, told to
    // drop the transfer, never runs or keeps a part. Closes what was opened, frees the output list's copies,
    // reports the result. `sink` is the job's file or memory sink, null for the controller.
    static int FinishJob(CDataProcessDlg* dialog, motionlink::JobSink* sink, std::uint32_t result);

  private:
    // A drawing with a non-finite coordinate is never turned into a job: the user is told, nothing written.
    bool CheckBeforeStart() override;
    // The job writer reads the drawing throughout: it is the worker's until the job is written.
    CCadMgr* DrawingOfWorker() override;
    // How many curves refused the job for want of any kerf, and what to do.
    void TellOutcome() override;
    void Work() override { WriteJobThread(this); }
    static int dotCounter_;
};

// Before a written job goes out (to the controller or into its file): when curves of it are cut resized
// in place of their kerf offset, how many and why, and whether to go on. True when there are none or the
// operator goes on; false when the operator stops, and then nothing of the job may go.
bool MayDeliverKerfStandIns(const KerfStandIns& standIns, platform::MessageSink& messages);

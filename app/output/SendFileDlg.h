// The box that sends an existing job file straight into the controller for it to process at once, on
// the worker pattern; the operator may stop the transfer.
#pragma once

#include "SendEnd.h"

#include <cstdint>
#include <optional>
#include <string>

#include "JobFileScan.h"

namespace platform {
class MessageSink;
}

class CSendFileDlg final : public JobSendTask {
  public:
    static constexpr int kProgressId = 1093;

    // `messages` shows the refusal of a file that is not a whole job file.
    explicit CSendFileDlg(platform::MessageSink& messages)
        : JobSendTask(messages, kProgressId, Sending::kJobToRun) {}

    // 1 when filePath has the extension "zint" in any case, else 0.
    int CheckFileExt() const;
    // The stop button: asks a running worker to stop before its next piece.
    void OnCancelSend() { RequestStop(); }

    int& DotCounter() override;

    // Whether the box has said all there is: it refused the file before it started, or the operator
    // chose not to send after a send whose outcome was not known, or the send's end went unanswered and
    // the box told what the machine said of it, or it told a link lost before the end went. Otherwise
    // the caller tells the result.
    bool HasSaidAll() const { return refusedBeforeStart_ || ToldLostEnd(); }

    // A job the caller has checked for a run at once and holds (Start's): the box sends it as checked,
    // without reading it again first. It must outlive the box; filePath becomes its path.
    void SendChecked(jobscan::CheckedJobFile& job);

    // Sends the file's bytes unchanged, with no start call before them: the file is a complete job. While
    // the controller checks the job the box says so, and a stop then asks the machine whether it runs it.
    static std::uint32_t SendThread(CSendFileDlg* dialog);

    std::string filePath;

  private:
    // A file that is not a job file shows "Invalid file!", one that is not a whole job says so and names
    // it, and a job that would take the head beyond the machine's travel from where the head stands
    // now shows the travel; in each case the box ends before anything is sent. The file checked stays
    // open for the worker, which sends what the check read. After a send whose outcome was not known,
    // the operator is asked before anything goes.
    bool CheckBeforeStart() override;
    void Work() override { SendThread(this); }

    bool refusedBeforeStart_ = false;
    std::optional<jobscan::CheckedJobFile> ownJob_;  // the file the box checked itself
    jobscan::CheckedJobFile* job_ = nullptr;         // what the worker sends
    static int dotCounter_;
};

// The box that stores a job file in the controller's document store under a document name, on the
// worker pattern: OK once the controller has stored it, else Cancel. When the end of the download goes
// unanswered, the controller is asked whether it holds the document, and the box tells what it said.
#pragma once

#include "SendEnd.h"

#include <cstdint>
#include <optional>
#include <string>

#include "JobFileScan.h"

namespace platform {
class MessageSink;
}

class CDownFileDlg final : public JobSendTask {
  public:
    static constexpr int kProgressId = 1096;

    // `messages` shows SetTarget's refusal.
    explicit CDownFileDlg(platform::MessageSink& messages)
        : JobSendTask(messages, kProgressId, Sending::kDocument) {}

    // 1 with the file and name taken; 0 when either is empty (silently), the file is missing ("Target
    // file is not exist!"), it is not one whole job (a message naming it) or the job could not run
    // anywhere on the machine's travel from where it places itself (the travel's message). The box runs
    // only after a 1, and sends what this check read: the file stays open until then. After a send whose
    // outcome was not known, 0 too when the operator chose not to send.
    int SetTarget(const std::string& path, const std::string& name);

    int& DotCounter() override;

    // Opens the controller, starts the document before the first piece and sends the checked file in
    // pieces, then waits while the controller checks and stores the document. A transfer that cannot go
    // whole (a piece refused, the file changed since SetTarget, the operator's stop, a lost link) is
    // dropped and stores nothing.
    static std::uint32_t DownloadThread(CDownFileDlg* dialog);

    std::string docName;
    std::string filePath;

  private:
    void Work() override { DownloadThread(this); }

    std::optional<jobscan::CheckedJobFile> job_;  // what SetTarget checked
    static int dotCounter_;
};

// The wait text of the transfers into the controller.
std::string DownloadWaitText();

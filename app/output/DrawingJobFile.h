// The drawing's job written into a file of its own in the program's temp/ folder, as Start and the
// download of the drawing as a controller document both need it before anything goes to the controller.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "JobFileScan.h"
#include "ScratchFile.h"

namespace platform {
class MessageSink;
}

// A job file with a name no other file has, in temp/, removed when the object goes. It is made and
// removed as every file of the program folder is (SafeFiles.h): a link of the user's in the place of
// temp/ gets no job file, and nothing is made or removed where the link leads. The program folder's
// record knows it before it bears its name (ScratchFile.h), so that one a kill leaves is the program's:
// the next start removes it, and the uninstaller takes it for the program's.
class TemporaryJobFile {
  public:
    TemporaryJobFile();

    // Empty when temp/ could not hold a new file.
    const std::filesystem::path& Path() const { return file_.Path(); }
    // For the operator, when no file could be made: where the job file goes and what stands in the way.
    std::string Refusal() const;

  private:
    std::filesystem::path folder_;
    platform::ScratchFile file_;
};

// How writing the drawing's job ended.
enum class DrawingJobOutcome {
    kWritten,  // whole in the file, and the operator agreed to what the job cuts in place of a kerf
    kFailed,   // the job could not be written (nothing to output, a full disk ...)
    kHeld,     // no job file could be made, the road's check refused it, or the operator stopped its
               // writing, its check or what the check asked; each has said why
};

// The drawing's job in a temporary job file: the processing box writes it (streamed, in bounded memory),
// `mayGo` (may be empty) checks the written file for what the road needs and says why when it refuses,
// and only then is the operator asked about curves cut resized in place of their kerf, so that a job that
// cannot go asks nothing. The file `mayGo` checked stays open for the send, which reads it only once
// more, to hand over what the check read.
class DrawingJobFile {
  public:
    DrawingJobOutcome Write(platform::MessageSink& messages,
                            const std::function<bool(jobscan::CheckedJobFile& job)>& mayGo = {});
    std::string Path() const { return file_.Path().string(); }
    // The written job, checked when `mayGo` checked it; only after Write gave kWritten.
    jobscan::CheckedJobFile& Job() { return *job_; }

  private:
    TemporaryJobFile file_;
    std::optional<jobscan::CheckedJobFile> job_;
};

#include "DrawingJobFile.h"

#include "DataProcessDlg.h"
#include "MessageSink.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"

#include <unistd.h>
#include <cstdlib>
#include <system_error>

TemporaryJobFile::TemporaryJobFile() {
    std::error_code error;
    const std::filesystem::path folder = platform::ProgramFolder() / program_folder::kTempFolder;
    std::filesystem::create_directories(folder, error);
    std::string pattern = (folder / "download-XXXXXX.zint").string();
    constexpr int kSuffixLength = 5;  // ".zint"
    const int descriptor = ::mkstemps(pattern.data(), kSuffixLength);
    if (descriptor < 0) {
        return;
    }
    ::close(descriptor);
    path_ = pattern;
}

TemporaryJobFile::~TemporaryJobFile() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
}

DrawingJobOutcome DrawingJobFile::Write(platform::MessageSink& messages,
                                        const std::function<bool(jobscan::CheckedJobFile& job)>& mayGo) {
    if (file_.Path().empty()) {
        return DrawingJobOutcome::kFailed;
    }
    JobDestinationFlag = 0;
    CDataProcessDlg processing;
    processing.filePath = Path();
    if (processing.DoModal() != platform::kResultOk) {
        return DrawingJobOutcome::kFailed;
    }
    jobscan::CheckedJobFile& job = job_.emplace(file_.Path());
    if ((mayGo && !mayGo(job)) || !MayDeliverKerfStandIns(processing.kerfResized, messages)) {
        return DrawingJobOutcome::kHeld;
    }
    return DrawingJobOutcome::kWritten;
}

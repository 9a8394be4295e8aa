#include "DrawingJobFile.h"

#include "DataProcessDlg.h"
#include "LanguageTexts.h"
#include "MessageSink.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SafeFiles.h"

namespace {

constexpr std::string_view kJobPrefix = "download-";

// temp/ of the program folder; empty when there is no program folder, which makes no file anywhere.
std::filesystem::path TemporaryJobFolder() {
    const std::filesystem::path folder = platform::ProgramFolder();
    return folder.empty() ? folder : folder / program_folder::kTempFolder;
}

}  // namespace

TemporaryJobFile::TemporaryJobFile()
    : folder_(TemporaryJobFolder()), file_(folder_, kJobPrefix, program_folder::kTemporaryJobSuffix) {}

std::string TemporaryJobFile::Refusal() const {
    const char* key = platform::IsBehindALink(folder_) ? "JobFolderLinked" : "JobFileNotMade";
    return GetLangText("OutputMsg", key) + " " + folder_.string();
}

DrawingJobOutcome DrawingJobFile::Write(platform::MessageSink& messages,
                                        const std::function<bool(jobscan::CheckedJobFile& job)>& mayGo) {
    if (file_.Path().empty()) {
        messages.ShowMessageBox(file_.Refusal(), "", platform::kOk | platform::kIconWarning);
        return DrawingJobOutcome::kHeld;
    }
    JobDestinationFlag = 0;
    CDataProcessDlg processing;
    processing.filePath = Path();
    if (processing.DoModal() != platform::kResultOk) {
        if (!processing.Stopped()) {
            return DrawingJobOutcome::kFailed;
        }
        messages.ShowMessageBox(GetLangText("OutputMsg", "JobStopped"), "",
                                platform::kOk | platform::kIconWarning);
        return DrawingJobOutcome::kHeld;
    }
    jobscan::CheckedJobFile& job = job_.emplace(file_.Path());
    if ((mayGo && !mayGo(job)) || !MayDeliverKerfStandIns(processing.kerfResized, messages)) {
        return DrawingJobOutcome::kHeld;
    }
    return DrawingJobOutcome::kWritten;
}

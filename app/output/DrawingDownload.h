// Storing the drawing as a controller document: the job is written into a file of its own in the
// program's temp/ folder (DrawingJobFile), downloaded under the document name, and the file removed
// again. The name the user typed never names a file, so a document called "config" touches no program
// file.
#pragma once

#include "DrawingJobFile.h"
#include "MachineAnswers.h"

#include <string>

enum class DrawingDownloadResult {
    kDone,
    kJobFailed,       // the job could not be written (nothing to output, a full disk ...)
    kDownloadFailed,  // the controller did not confirm the whole document
    kStopped,         // held before anything was sent, and said why: no job file could be made, or the
                      // operator stopped it (MayDeliverKerfStandIns)
    kRefused,         // the download box refused the job before sending, and said why
    // The end of the download went unanswered and the box told what the controller then said: that it
    // holds the document, or not, or nothing.
    kStoredAsTold,
    kTold,
};

// Whether the document is in the controller's store.
constexpr bool DocumentStored(DrawingDownloadResult result) {
    return result == DrawingDownloadResult::kDone || result == DrawingDownloadResult::kStoredAsTold;
}

// Writes the drawing's job through the processing box and stores it under `docName` through the
// download box; `messages` shows the boxes' own refusals and asks about curves cut resized in place of
// their kerf before anything is sent. `answers`, when given, is the road's record of what the machine
// told (MachineAnswers.h): the download box holds the job to its travel rather than ask again.
DrawingDownloadResult DownloadDrawingAsDocument(const std::string& docName, platform::MessageSink& messages,
                                                MachineAnswers* answers = nullptr);

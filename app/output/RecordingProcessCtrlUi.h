// The process-control panel's window stand-in for tests: it keeps every box the panel shows, in order,
// answers questions from a script, and answers the dialogs and choosers from what the test set.
#pragma once

#include "ProcessCtrlUi.h"
#include "RecordingMessageSink.h"
#include "SettingsRecords.h"

#include <optional>
#include <string>
#include <vector>

class RecordingProcessCtrlUi final : public ProcessCtrlUi {
  public:
    platform::MessageSink& Messages() override { return messages; }
    bool EditFrameSettings(ProcessCtrlSettings& settings, std::uint32_t withLaser) override;
    std::optional<std::string> ChooseJobFileToSave() override { return fileToSave; }
    std::optional<std::string> ChooseJobFileToSend() override { return fileToSend; }
    std::optional<std::string> AskDocumentName(const std::string& proposed) override;
    void ChooseConnection() override { ++connectionDialogs; }

    // The texts of the boxes shown, in order.
    std::vector<std::string> ShownTexts() const;

    // The answers; nothing stands for Cancel.
    std::optional<ProcessCtrlSettings> frameSettings;  // what the frame dialog's OK stores
    std::optional<std::string> fileToSave;
    std::optional<std::string> fileToSend;
    std::optional<std::string> documentName;

    platform::RecordingMessageSink messages;
    std::vector<std::uint32_t> frameDialogs;  // the laser flag of each frame dialog opened
    std::vector<std::string> proposedNames;
    int connectionDialogs = 0;
};

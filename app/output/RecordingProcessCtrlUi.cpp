#include "RecordingProcessCtrlUi.h"

bool RecordingProcessCtrlUi::EditFrameSettings(ProcessCtrlSettings& settings, std::uint32_t withLaser) {
    frameDialogs.push_back(withLaser);
    if (!frameSettings) {
        return false;
    }
    settings = *frameSettings;
    return true;
}

std::optional<std::string> RecordingProcessCtrlUi::AskDocumentName(const std::string& proposed) {
    proposedNames.push_back(proposed);
    return documentName;
}

std::vector<std::string> RecordingProcessCtrlUi::ShownTexts() const {
    std::vector<std::string> texts;
    for (const platform::ShownMessageBox& box : messages.Shown()) {
        texts.push_back(box.text);
    }
    return texts;
}

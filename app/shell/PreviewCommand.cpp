#include "PreviewCommand.h"

#include <system_error>

#include "CadMgr.h"
#include "SafeFiles.h"
#include "SettingsGlobals.h"

std::uint16_t PreviewOriginCorner(const GeneralSettings& settings) {
    return OriginCornerOf(settings);
}

void RunPreviewCommand(CCadMgr& manager, const std::filesystem::path& programFolder,
                       PreviewWindows& windows) {
    const std::uint16_t corner = PreviewOriginCorner(gGeneralSettings);
    const CDbList<CCadElement*>& output =
        gProcessCtrlSettings.outputSelectedOnly != 0 ? manager.selectionList : manager.elementList;
    if (output.IsEmpty() != 0) {
        windows.ShowJobPreview({}, LanguageIndex, corner);
        return;
    }
    if (programFolder.empty()) {
        return;
    }
    const std::filesystem::path jobFile = programFolder / kPreviewJobFileName;
    const bool written = windows.RunProcessing(jobFile);
    windows.ShowJobPreview(written ? jobFile.string() : std::string{}, LanguageIndex, corner);
    // A job that was not written leaves no file of its own, but an earlier run's may still lie there.
    platform::RemoveFile(jobFile);
    constexpr int kKeepSerials = 0;
    manager.RefreshVarTexts(kKeepSerials);
}

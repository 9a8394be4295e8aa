// The start-up worker.
#include "StartupThread.h"

#include "CadMgr.h"
#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"
#include "MachineReach.h"
#include "MotionlinkLink.h"
#include "OwnFilesKeeper.h"
#include "ParamLibrary.h"
#include "PortUsedLastFile.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "Progress.h"
#include "RecentFileList.h"
#include "RunFiles.h"
#include "SafeFiles.h"
#include "SettingsFiles.h"
#include "SettingsRecords.h"
#include "VerCfgFile.h"
#include "WriterLeftovers.h"

#include <map>
#include <set>
#include <string>

std::atomic<int> StartupBusy = 0;

namespace {

constexpr std::uint32_t kCardVersion = 320;
constexpr std::size_t kTubeConfigByte = 7;

// Steps that stop at the first failing read, keeping what was read before it.
bool ReadAxes(CCadMgr& manager, CVendorPara& vendor) {
    double value = 0.0;
    if (Zint_GetAxisRange(kAxisX, &value) != 0) {
        return false;
    }
    manager.workWidth = WorkSizeFromAxisRange(value, manager.workWidth);
    if (Zint_GetAxisRange(kAxisY, &value) != 0) {
        return false;
    }
    manager.workHeight = WorkSizeFromAxisRange(value, manager.workHeight);
    if (Zint_GetAxisPrecision(kAxisX, &value) != 0) {
        return false;
    }
    vendor.stepLengthUm[0] = StepLengthFromAxisPrecision(value);
    if (Zint_GetAxisPrecision(kAxisY, &value) != 0) {
        return false;
    }
    vendor.stepLengthUm[1] = StepLengthFromAxisPrecision(value);
    return true;
}

// What a kill left of the job files made for one piece of work (Start's, Download's, the designer's):
// each goes while it holds what the record names, the job or the emptiness it was made with; a file of
// the user's of such a name stays.
void RemoveLeftoverJobFiles(const std::filesystem::path& folder) {
    const platform::folder_walk::Descriptor opened = platform::OpenFolder(folder);
    if (!opened.Valid()) {
        return;
    }
    for (const std::string& name : platform::folder_walk::NamesIn(opened.Get())) {
        if (program_folder::IsTemporaryJobName(name)) {
            platform::RemoveOwnFile(folder / name);
        }
    }
}

// One name for a folder however it was written: absolute, without "." or ".." or a trailing separator.
std::filesystem::path FolderKey(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path key = std::filesystem::absolute(folder, error).lexically_normal();
    return key.has_filename() || !key.has_relative_path() ? key : key.parent_path();
}

// A run that lives on the same program folder (another login's) may be writing it this very moment.
bool IsFileOfALiveRun(std::string_view folder, std::string_view name) {
    const std::optional<program_folder::RunFileName> file = program_folder::SplitRunFileName(name);
    return folder == program_folder::kTempFolder && file && RunLives(RunFiles::Named(std::string(file->run)));
}

}  // namespace

double WorkSizeFromAxisRange(double rangeMm, double currentMm) {
    return rangeMm > 0.0 && rangeMm < kMaxAxisRangeMm ? rangeMm : currentMm;
}

double StepLengthFromAxisPrecision(double precision) {
    return precision > 0.0 ? precision : kDefaultStepLength;
}

void ReadControllerSizes(CCadMgr& manager, CVendorPara& vendor) {
    Zint_SetCardVer(kCardVersion);
    if (ConnectSetting.Open() != 0) {
        ConnectSetting.Close();
        return;
    }
    if (ReadAxes(manager, vendor)) {
        std::uint8_t mode[8] = {};
        if (Zint_GetSystemCtrlMode(mode) == 0) {
            vendor.tubeConfig = mode[kTubeConfigByte] == 1 ? 1 : 0;
        }
    }
    ReadMachineTravel(vendor);
    ConnectSetting.Close();
}

// The serialisers first: without them "lpara" and the connection block of "config" would be carried
// through unread.
void StartupThread() {
    RemoveLeftoversOfKilledSaves();
    RegisterDrawingSettingsFile();
    RegisterConnectSettingSerializer();
    LoadVerCfg();
    LoadAllSettings();
    KeepPortUsedLastAcrossRuns();
    // The screen measures from the machine's origin, where the general settings' mirrors put it: the
    // corner that "lpara" stored with the drawing settings may be another, and is not the machine's.
    theCadMgr.originCorner = OriginCornerOf(gGeneralSettings);
    SelectLanguage();
    ReadControllerSizes(theCadMgr, gVendorPara);
    StartupBusy = 0;
}

void RemoveLeftoversOfKilledSaves() {
    const std::filesystem::path programFolder = platform::ProgramFolder();
    if (programFolder.empty()) {
        return;
    }
    // Each folder with the names the program saves there: the recent documents, every file the writer
    // recorded, and the program's own names in its folder. A temporary of any other name is not the
    // program's, however alike it looks.
    using Names = std::set<std::string, std::less<>>;
    std::map<std::filesystem::path, Names> savedNames;
    const CRecentFileList recent(platform::ProgramFile(CRecentFileList::kStoreName));
    for (const std::filesystem::path& document : recent.Entries()) {
        savedNames[FolderKey(document.parent_path())].insert(document.filename().string());
    }
    const std::filesystem::path writerFolders = platform::ProgramFile(program_folder::kWriterFoldersFile);
    for (const platform::WriterFolder& written : platform::RecordedWriterFolders(writerFolders)) {
        savedNames[FolderKey(written.folder)].insert(written.names.begin(), written.names.end());
    }
    for (const std::string_view folderName :
         {std::string_view(), program_folder::kTempFolder, program_folder::kVendorFolder}) {
        const auto recorded = savedNames.extract(FolderKey(programFolder / folderName));
        const Names noNames;
        const Names& names = recorded.empty() ? noNames : recorded.mapped();
        platform::RemoveWriterLeftovers(programFolder / folderName, [&](std::string_view target) {
            return (program_folder::IsSavedFileName(folderName, target) || names.contains(target)) &&
                   !IsFileOfALiveRun(folderName, target);
        });
    }
    for (const auto& [folder, names] : savedNames) {
        platform::RemoveWriterLeftovers(
            folder, [&names = names](std::string_view target) { return names.contains(target); });
    }
    RemoveLeftoverJobFiles(programFolder / program_folder::kTempFolder);
    ParamLibrary::FinishInterruptedSave(GetParamLibPath());
    platform::RecordWriterFoldersIn(writerFolders);
}

std::jthread StartStartupThread(std::function<void()> finished) {
    ProgressRatio = 0.0;
    StartupBusy = 1;
    return std::jthread([finished = std::move(finished)] {
        StartupThread();
        if (finished) {
            finished();
        }
    });
}

void CopyWorkSizeToPage(CCadMgr& manager) {
    manager.pageWidth = manager.workWidth;
    manager.pageHeight = manager.workHeight;
}

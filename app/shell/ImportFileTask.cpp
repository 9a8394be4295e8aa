#include "ImportFileTask.h"

#include <utility>

#include "Filebridge.h"
#include "HelperProcess.h"
#include "InterfaceOperation.h"
#include "LanguageTexts.h"
#include "MessageSink.h"
#include "Progress.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

int ImportFileTask::dotCounter_ = 0;

ImportArguments ImportArgumentsOf(const CCadMgr& manager, double precision, double unitScale) {
    ImportArguments arguments;
    for (int slot = 0; slot < CCadMgr::kLayerTableSize; ++slot) {
        arguments.colours[static_cast<std::size_t>(slot)] =
            manager.vectorLayerTable[slot].commonParams.COM_Color;
    }
    arguments.colour = manager.drawColor;
    arguments.precision = precision;
    arguments.unitScale = unitScale;
    arguments.option = static_cast<std::int32_t>(gFileParaSettings.importDxfText);
    return arguments;
}

ImportFileTask::ImportFileTask(std::filesystem::path file, const ImportArguments& arguments)
    : file_(std::move(file)), arguments_(arguments) {}

ImportFileTask::~ImportFileTask() {
    Join();
    FreeRecords();
}

bool ImportFileTask::Read() {
    const InterfaceOperation reading;
    return DoModal() == platform::kResultOk;
}

void ImportFileTask::MoveRecordsInto(CDbList<CFileDraw*>& records) {
    for (CFileDraw* record : records_) {
        records.AddTail(record);
    }
    records_.RemoveAll();
}

std::string ImportFileTask::RefusalText(std::string_view prompt) const {
    if (std::string picture = PictureRefusalText(pictureRefusal_, file_.filename().string());
        !picture.empty()) {
        return picture;
    }
    return ImportRefusedText(prompt, failure_);
}

WorkerBoxLayout ImportFileTask::Layout() const {
    WorkerBoxLayout layout;
    layout.stopButtonId = kStopButtonId;
    layout.caption = GetLangText("ImportBox", "Caption");
    layout.stopText = GetLangText("ImportBox", "Stop");
    return layout;
}

int& ImportFileTask::DotCounter() {
    return dotCounter_;
}

void ImportFileTask::Work() {
    WaitText.Set(GetLangText("WaitText", "Import"));
    ProgressRatio = 0.0;
    short result = 1;
    {
        const filebridge::HelperStopScope stoppable(StopToken());
        const std::string path = file_.string();
        result =
            _file_ImportFile(path.c_str(), LanguageIndex, arguments_.precision, arguments_.unitScale,
                             arguments_.colours.data(), arguments_.colour, arguments_.option, 1, &records_);
    }
    failure_ = _file_LastImportFailure();
    leftOut_ = _file_LastLeftOut();
    _file_LastFileUnit(&fileUnit_.unitCode, &fileUnit_.widthMm, &fileUnit_.heightMm,
                       &fileUnit_.importedWidthMm, &fileUnit_.importedHeightMm);
    pictureRefusal_.kind =
        _file_LastPictureRefusal(&pictureRefusal_.width, &pictureRefusal_.height,
                                 &pictureRefusal_.limitPixels, &pictureRefusal_.neededBytes);
    // A reader without a helper to end runs to its end; what it read after the stop is not wanted either.
    if (StopRequested()) {
        FreeRecords();
        stopped_ = true;
        result = 1;
    }
    ProgressRatio = 1.0;
    failed = result == 0 ? 0 : 1;
    threadHandle = false;
}

void ImportFileTask::FreeRecords() {
    for (CFileDraw* record : records_) {
        delete record;
    }
    records_.RemoveAll();
}

// Reading a file for an import, behind a progress box with a Stop button: the file library reads the file
// on the worker thread, a picture decoder's helper process among it, so that the window goes on
// painting while a large photo is developed. The drawing is not touched while the file is read; what the
// file brought is handed over only once it was read whole. Stop ends the decoder's helper with its whole
// process group, and the import then brings nothing. Every road into an import reads its file here.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "CadMgr.h"
#include "DbList.h"
#include "FileDraw.h"
#include "PlaceImportedData.h"
#include "WorkerTask.h"

// What an import hands the file library besides the file.
struct ImportArguments {
    std::array<std::uint32_t, CCadMgr::kLayerTableSize> colours{};  // the vector layers' colour keys
    std::uint32_t colour = 0;                                       // of what the file leaves uncoloured
    double precision = 0.0;                                         // PLT units per inch
    double unitScale = 1.0;                                         // mm per drawing unit
    std::int32_t option = 0;                                        // non-zero: DXF texts are drawn
};

// The drawing's layer colours and colour of new elements and the file settings' DXF text switch, with
// the precision and unit scale that the caller has held in range.
ImportArguments ImportArgumentsOf(const CCadMgr& manager, double precision, double unitScale);

class ImportFileTask final : public WorkerTask {
  public:
    static constexpr int kStopButtonId = 1187;

    ImportFileTask(std::filesystem::path file, const ImportArguments& arguments);
    // Frees the records that nobody took.
    ~ImportFileTask() override;

    // Reads the file behind the box, on the interface thread, with requests on the drawing waiting
    // meanwhile; true when it was read whole. The records are then waiting in MoveRecordsInto.
    bool Read();

    // Appends what the file brought to `records`, whose owner then frees it.
    void MoveRecordsInto(CDbList<CFileDraw*>& records);
    // The operator stopped the reading: nothing was read, and nothing is to be told.
    bool Stopped() const { return stopped_.load(); }
    // What the file held that the library could not draw, one entity a line; empty when it drew all.
    const std::string& LeftOut() const { return leftOut_; }
    // The drawing unit the file names when it is not the one it was read in (code 0 otherwise), and the
    // drawing's size in it and as imported.
    const FileUnitSizes& FileUnit() const { return fileUnit_; }
    // The message of a refused file: a picture refused for its size or the memory it takes under a
    // heading of its own, any other refusal under `prompt` with the file library's reason.
    std::string RefusalText(std::string_view prompt) const;

    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

  private:
    void Work() override;
    void FreeRecords();

    std::filesystem::path file_;
    ImportArguments arguments_;
    CDbList<CFileDraw*> records_;
    std::atomic<bool> stopped_{false};
    // The library keeps its reports per thread: they are taken on the worker's thread, before it ends.
    std::string failure_;
    std::string leftOut_;
    FileUnitSizes fileUnit_;
    PictureRefusalSizes pictureRefusal_;
    static int dotCounter_;
};

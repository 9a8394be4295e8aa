// Importing a camera raw photo of 6 megapixels: through the decoder's helper process, as the import does,
// beside the same development in the program's own process, as the import did before the decoder was
// moved out of it; and what the helper costs by itself, for a file it refuses at once.
#include <benchmark/benchmark.h>
#include <libraw.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "DngTestWriter.h"
#include "FileImport.h"
#include "PictureHelper.h"
#include "PictureReader.h"

namespace {

const std::string& Photo() {
    static const std::string photo = filebridge::testing::DngWriter::Bytes(0x0800, 0x8000, 3000, 2000);
    return photo;
}

void BM_RawPhotoThroughItsHelper(benchmark::State& state) {
    const filebridge::ImportOptions options;
    for (auto _ : state) {
        const filebridge::ImportOutcome outcome = filebridge::ImportBytes(filebridge::FileKind::kRawPicture, Photo(), options);
        if (!outcome.Succeeded()) {
            state.SkipWithError(outcome.failure.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.records.data());
    }
}
BENCHMARK(BM_RawPhotoThroughItsHelper)->Unit(benchmark::kMillisecond);

void BM_RawPhotoInTheProgramsProcess(benchmark::State& state) {
    std::vector<char> buffer(Photo().begin(), Photo().end());
    for (auto _ : state) {
        const auto raw = std::make_unique<LibRaw>();
        raw->imgdata.params.use_camera_wb = 1;
        int error = raw->open_buffer(buffer.data(), buffer.size());
        error = error == LIBRAW_SUCCESS ? raw->unpack() : error;
        error = error == LIBRAW_SUCCESS ? raw->dcraw_process() : error;
        libraw_processed_image_t* developed = error == LIBRAW_SUCCESS ? raw->dcraw_make_mem_image(&error) : nullptr;
        if (developed == nullptr) {
            state.SkipWithError("the photo was not developed");
            return;
        }
        const QImage image(developed->data, developed->width, developed->height, developed->width * 3,
                           QImage::Format_RGB888);
        filebridge::DrawingCollector out;
        filebridge::AddPicture(image, {}, out);
        benchmark::DoNotOptimize(out.TakeRecords().data());
        LibRaw::dcraw_clear_mem(developed);
    }
}
BENCHMARK(BM_RawPhotoInTheProgramsProcess)->Unit(benchmark::kMillisecond);

void BM_DecoderHelperStartAndRefusal(benchmark::State& state) {
    for (auto _ : state) {
        std::string failure;
        benchmark::DoNotOptimize(
            filebridge::RunPictureHelper(filebridge::PictureDecoder::kRaw, {{}, 1024, "not a raw file"}, 1024, failure));
    }
}
BENCHMARK(BM_DecoderHelperStartAndRefusal)->Unit(benchmark::kMillisecond);

}  // namespace

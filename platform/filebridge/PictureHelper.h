// The picture decoders that are not ours (LibRaw for camera raw files, ImageMagick for the formats Qt
// lacks) run in helper programs beside this library, one process per file: some of them read outside
// their buffers, abort or take gigabytes on a damaged file, and none of that may take the program and
// its unsaved drawing down. The helper works within a time limit and a memory bound; its answer is
// checked as untrusted before any of it is used.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "DrawingCollector.h"
#include "HelperProcess.h"
#include "helper/PictureExchange.h"

namespace filebridge {

enum class PictureDecoder { kRaw, kMagick };

inline constexpr const char* kRawHelperName = "filebridge-raw-decode";
inline constexpr const char* kMagickHelperName = "filebridge-magick-decode";

struct PictureHelper {
    // Long enough to develop the largest camera raw file the import takes on a slow machine.
    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};

    std::filesystem::path program;
    std::chrono::milliseconds timeout = kDefaultTimeout;
    std::size_t maxMemoryBytes = HelperLimits::kDefaultMemoryBytes;
};

// The decoder's helper installed in the folder of this library.
PictureHelper InstalledPictureHelper(PictureDecoder decoder);

// Replaces the decoder's helper for every later picture (tests); std::nullopt brings back the installed one.
void SetPictureHelper(PictureDecoder decoder, std::optional<PictureHelper> helper);

// Decodes the request's file in the decoder's helper, whose picture's payload may hold no more than
// `maxPayloadBytes`: the helper's whole answer, still unchecked, or nothing with the reason in `failure`
// when the helper cannot start, crashes, runs past its time or writes more than an answer may hold.
std::optional<std::string> RunPictureHelper(PictureDecoder decoder, const exchange::Request& request,
                                            std::size_t maxPayloadBytes, std::string& failure);

// The picture's payload of a decoder's answer; nothing when the answer is no whole answer (the failure
// begins with `unreadable`), the decoder refused the file (the failure is its reason) or the picture for
// its size or memory (refused as the program refuses such a picture, beyond the request's `maxPixels`).
std::optional<std::string_view> PayloadOfAnswer(std::string_view answer, std::string_view unreadable,
                                                std::int64_t maxPixels, DrawingCollector& out);

}  // namespace filebridge

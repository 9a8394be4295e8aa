#include "PictureHelper.h"

#include <array>
#include <mutex>

namespace filebridge {

namespace {

struct HelperChoice {
    std::mutex mutex;
    std::array<std::optional<PictureHelper>, 2> chosen;
};

HelperChoice& Choice() {
    static HelperChoice choice;
    return choice;
}

std::size_t IndexOf(PictureDecoder decoder) {
    return decoder == PictureDecoder::kRaw ? 0 : 1;
}

PictureHelper CurrentHelper(PictureDecoder decoder) {
    HelperChoice& choice = Choice();
    const std::lock_guard lock(choice.mutex);
    const std::optional<PictureHelper>& chosen = choice.chosen[IndexOf(decoder)];
    return chosen ? *chosen : InstalledPictureHelper(decoder);
}

}  // namespace

PictureHelper InstalledPictureHelper(PictureDecoder decoder) {
    return {HelperBesideLibrary(decoder == PictureDecoder::kRaw ? kRawHelperName : kMagickHelperName)};
}

void SetPictureHelper(PictureDecoder decoder, std::optional<PictureHelper> helper) {
    HelperChoice& choice = Choice();
    const std::lock_guard lock(choice.mutex);
    choice.chosen[IndexOf(decoder)] = std::move(helper);
}

std::optional<std::string> RunPictureHelper(PictureDecoder decoder, const exchange::Request& request,
                                            std::size_t maxPayloadBytes, std::string& failure) {
    if (request.file.size() > exchange::kMaxFileBytes) {
        failure = "file larger than the import limit";
        return std::nullopt;
    }
    const PictureHelper helper = CurrentHelper(decoder);
    if (helper.program.empty()) {
        failure = "the decoder is not installed";
        return std::nullopt;
    }
    std::string reason;
    std::optional<std::string> answer = RunHelper(
        helper.program, exchange::EncodeRequest(request),
        {helper.timeout, exchange::kAnswerHeadBytes + maxPayloadBytes, helper.maxMemoryBytes}, reason);
    if (!answer) {
        failure = "the decoder failed on it (" + reason + ")";
    }
    return answer;
}

std::optional<std::string_view> PayloadOfAnswer(std::string_view answer, std::string_view unreadable,
                                                std::int64_t maxPixels, DrawingCollector& out) {
    std::string failure;
    const std::optional<exchange::Answer> parsed = exchange::ParseAnswer(answer, failure);
    if (!parsed) {
        out.Fail(std::string(unreadable) + failure);
        return std::nullopt;
    }
    if (PictureRefusal refusal = parsed->pictureRefusal; refusal.kind != PictureRefusal::Kind::kNone) {
        if (refusal.kind == PictureRefusal::Kind::kBeyondLimit) {
            refusal.limitPixels = maxPixels;
        }
        out.RefusePicture(refusal);
        return std::nullopt;
    }
    if (parsed->refused) {
        out.Fail(std::string(parsed->reason));
        return std::nullopt;
    }
    return parsed->payload;
}

}  // namespace filebridge

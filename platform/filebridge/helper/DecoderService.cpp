#include "DecoderService.h"

#include <string>

namespace filebridge::exchange {

namespace {

constexpr int kAnswered = 0;
constexpr int kBrokenChannel = 2;

// The whole request, or nothing when the channel fails or brings more than any request may hold.
std::optional<std::string> ReadRequest(std::FILE* input) {
    constexpr std::size_t kMostRequestBytes = kMaxFileBytes + kMaxFormatBytes + 64;
    constexpr std::size_t kChunk = 1 << 20;
    std::string bytes;
    while (true) {
        const std::size_t length = bytes.size();
        bytes.resize(length + kChunk);
        const std::size_t read = std::fread(bytes.data() + length, 1, kChunk, input);
        bytes.resize(length + read);
        if (bytes.size() > kMostRequestBytes) {
            return std::nullopt;
        }
        if (read < kChunk) {
            return std::ferror(input) == 0 ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
        }
    }
}

}  // namespace

void AnswerWriter::Write(std::string_view bytes) {
    written_ = written_ && std::fwrite(bytes.data(), 1, bytes.size(), output_) == bytes.size();
}

void AnswerWriter::Refuse(std::string_view reason) {
    if (answered_) {
        return;
    }
    answered_ = true;
    Write(RefusalAnswer(reason));
}

void AnswerWriter::RefusePicture(const PictureRefusal& refusal) {
    if (answered_) {
        return;
    }
    answered_ = true;
    Write(PictureRefusalAnswer(refusal));
}

void AnswerWriter::Picture(std::initializer_list<std::string_view> pieces) {
    if (answered_) {
        return;
    }
    answered_ = true;
    std::size_t total = 0;
    for (const std::string_view piece : pieces) {
        total += piece.size();
    }
    Write(PictureAnswerHead(total));
    for (const std::string_view piece : pieces) {
        Write(piece);
    }
}

int ServeOneRequest(std::int64_t mostPixels, Decode decode) {
    const std::optional<std::string> bytes = ReadRequest(stdin);
    if (!bytes) {
        return kBrokenChannel;
    }
    AnswerWriter answer(stdout);
    std::string failure;
    const std::optional<Request> request = ParseRequest(*bytes, mostPixels, failure);
    if (request) {
        decode(*request, answer);
    } else {
        answer.Refuse(failure);
    }
    if (!answer.Answered()) {
        answer.Refuse("the decoder gave nothing");
    }
    return answer.Written() && std::fflush(stdout) == 0 ? kAnswered : kBrokenChannel;
}

}  // namespace filebridge::exchange

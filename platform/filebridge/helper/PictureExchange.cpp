#include "PictureExchange.h"

#include <algorithm>
#include <optional>

namespace filebridge::exchange {

namespace {

constexpr std::string_view kRequestMark = "CXRQ";
constexpr std::string_view kAnswerMark = "CXAN";
constexpr char kPicture = 'P';
constexpr char kRefusal = 'N';
constexpr char kBeyondLimit = 'L';
constexpr char kBeyondMemory = 'M';
// Width, height and the bytes needed, eight bytes each.
constexpr std::size_t kPictureRefusalBytes = 24;
// No picture a decoder reads is wider or higher than a 32-bit size.
constexpr std::uint64_t kMostSide = 0xFFFFFFFFu;
constexpr std::size_t kRgbHeadBytes = 8;

void Put(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Reads from the front of the bytes; every read past the end fails, and the reader stays failed.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    std::uint64_t Number(std::size_t size) {
        if (rest_.size() < size) {
            whole_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(rest_[i])) << (8 * i);
        }
        rest_.remove_prefix(size);
        return value;
    }
    std::string_view Bytes(std::uint64_t size) {
        if (rest_.size() < size) {
            whole_ = false;
            return {};
        }
        const std::string_view taken = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return taken;
    }
    bool Whole() const { return whole_; }
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
    bool whole_ = true;
};

bool IsFormatName(std::string_view name) {
    return name.size() <= kMaxFormatBytes && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

// Text a person may be shown: no control characters, whatever else the decoder's words hold.
bool IsShowable(std::string_view text) {
    return !text.empty() && text.size() <= kMaxReasonBytes &&
           std::none_of(text.begin(), text.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

std::string Head(char kind, std::size_t payloadBytes) {
    std::string head(kAnswerMark);
    head.push_back(kind);
    Put(head, payloadBytes, 8);
    return head;
}

}  // namespace

std::string EncodeRequest(const Request& request) {
    std::string bytes(kRequestMark);
    bytes.reserve(kRequestMark.size() + 1 + request.format.size() + 16 + request.file.size());
    Put(bytes, request.format.size(), 1);
    bytes += request.format;
    Put(bytes, static_cast<std::uint64_t>(request.maxPixels), 8);
    Put(bytes, request.file.size(), 8);
    bytes += request.file;
    return bytes;
}

std::optional<Request> ParseRequest(std::string_view bytes, std::int64_t mostPixels, std::string& failure) {
    Reader reader(bytes);
    const bool marked = reader.Bytes(kRequestMark.size()) == kRequestMark;
    const std::string_view format = reader.Bytes(reader.Number(1));
    const std::uint64_t maxPixels = reader.Number(8);
    const std::uint64_t fileBytes = reader.Number(8);
    if (!marked || !reader.Whole() || !IsFormatName(format)) {
        failure = "request garbled";
        return std::nullopt;
    }
    if (maxPixels == 0 || maxPixels > static_cast<std::uint64_t>(mostPixels) || fileBytes > kMaxFileBytes) {
        failure = "request beyond the decoder's limits";
        return std::nullopt;
    }
    if (reader.Rest().size() != fileBytes) {
        failure = "request cut short or overlong";
        return std::nullopt;
    }
    return Request{std::string(format), static_cast<std::int64_t>(maxPixels), reader.Rest()};
}

std::string PictureAnswerHead(std::size_t payloadBytes) {
    return Head(kPicture, payloadBytes);
}

std::string RefusalAnswer(std::string_view reason) {
    const std::string_view shown = reason.substr(0, kMaxReasonBytes);
    std::string answer = Head(kRefusal, shown.size());
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        answer.push_back(byte < 0x20 || byte == 0x7F ? ' ' : c);
    }
    return answer;
}

std::string PictureRefusalAnswer(const PictureRefusal& refusal) {
    const bool memory = refusal.kind == PictureRefusal::Kind::kBeyondMemory;
    std::string answer = Head(memory ? kBeyondMemory : kBeyondLimit, kPictureRefusalBytes);
    Put(answer, static_cast<std::uint64_t>(refusal.width), 8);
    Put(answer, static_cast<std::uint64_t>(refusal.height), 8);
    Put(answer, memory ? refusal.neededBytes : 0, 8);
    return answer;
}

namespace {

// The numbers of a refusal for size or memory, or nothing when they cannot be a picture's.
std::optional<PictureRefusal> ParsePictureRefusal(char kind, std::string_view payload) {
    Reader reader(payload);
    const std::uint64_t width = reader.Number(8);
    const std::uint64_t height = reader.Number(8);
    const std::uint64_t needed = reader.Number(8);
    const bool memory = kind == kBeyondMemory;
    if (!reader.Whole() || !reader.Rest().empty() || width == 0 || height == 0 || width > kMostSide ||
        height > kMostSide || (memory ? needed == 0 : needed != 0)) {
        return std::nullopt;
    }
    const auto w = static_cast<std::int64_t>(width), h = static_cast<std::int64_t>(height);
    return memory ? PictureRefusal::BeyondMemory(w, h, needed) : PictureRefusal::BeyondLimit(w, h, 0);
}

}  // namespace

std::optional<Answer> ParseAnswer(std::string_view bytes, std::string& failure) {
    Reader reader(bytes);
    const bool marked = reader.Bytes(kAnswerMark.size()) == kAnswerMark;
    const char kind = static_cast<char>(reader.Number(1));
    const std::uint64_t payloadBytes = reader.Number(8);
    const bool knownKind =
        kind == kPicture || kind == kRefusal || kind == kBeyondLimit || kind == kBeyondMemory;
    if (!marked || !reader.Whole() || !knownKind) {
        failure = "decoder's answer garbled";
        return std::nullopt;
    }
    if (reader.Rest().size() != payloadBytes) {
        failure = "decoder's answer cut short or overlong";
        return std::nullopt;
    }
    if (kind == kPicture) {
        return Answer{false, {}, reader.Rest(), {}};
    }
    if (kind == kRefusal) {
        if (!IsShowable(reader.Rest())) {
            failure = "decoder's answer garbled";
            return std::nullopt;
        }
        return Answer{true, reader.Rest(), {}, {}};
    }
    const std::optional<PictureRefusal> refusal = ParsePictureRefusal(kind, reader.Rest());
    if (!refusal) {
        failure = "decoder's answer garbled";
        return std::nullopt;
    }
    return Answer{true, {}, {}, *refusal};
}

std::string RgbPictureHead(std::uint32_t width, std::uint32_t height) {
    std::string head;
    Put(head, width, 4);
    Put(head, height, 4);
    return head;
}

std::size_t RgbPictureBytes(std::int64_t pixels) {
    return kRgbHeadBytes + static_cast<std::size_t>(pixels) * 3;
}

std::optional<RgbPicture> ParseRgbPicture(std::string_view payload, std::int64_t maxPixels,
                                          std::string& failure) {
    Reader reader(payload);
    const auto width = static_cast<std::uint32_t>(reader.Number(4));
    const auto height = static_cast<std::uint32_t>(reader.Number(4));
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
    if (!reader.Whole() || pixels == 0) {
        failure = "decoder's picture garbled";
        return std::nullopt;
    }
    if (pixels > static_cast<std::uint64_t>(maxPixels)) {
        failure = RefusalReason(PictureRefusal::BeyondLimit(width, height, maxPixels));
        return std::nullopt;
    }
    if (reader.Rest().size() != pixels * 3) {
        failure = "decoder's picture cut short or overlong";
        return std::nullopt;
    }
    return RgbPicture{width, height, reader.Rest()};
}

}  // namespace filebridge::exchange

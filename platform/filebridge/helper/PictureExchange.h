// What passes between the file library and its picture decoder helpers. Each side takes what the other
// sends as untrusted: a request or an answer that is short, long, garbled or states more than its limits
// allow is refused whole, never read in part.
//
// A request names the file's format in the decoder's words and the largest picture the decoder may give,
// then carries the file. An answer is either the decoded picture, in the layout the decoder gives, the
// reason the decoder refused the file, or a picture refused for its size or the memory it takes, with
// its numbers. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PictureLimits.h"

namespace filebridge::exchange {

inline constexpr std::size_t kMaxFileBytes = 512ULL * 1024 * 1024;
inline constexpr std::size_t kMaxFormatBytes = 16;
inline constexpr std::size_t kMaxReasonBytes = 1024;
// The mark, the kind and the payload's length that begin every answer.
inline constexpr std::size_t kAnswerHeadBytes = 13;

struct Request {
    std::string format;  // letters and digits, such as "PCX"; empty where the decoder reads one kind
    std::int64_t maxPixels = 0;
    std::string_view file;
};

std::string EncodeRequest(const Request& request);
// The request, or nothing with the reason in `failure`; `file` views `bytes`.
std::optional<Request> ParseRequest(std::string_view bytes, std::int64_t mostPixels, std::string& failure);

// The head of an answer that carries a picture of `payloadBytes` bytes, which follow it.
std::string PictureAnswerHead(std::size_t payloadBytes);
std::string RefusalAnswer(std::string_view reason);
// The picture's width and height, and for a refusal for memory the bytes it needs; the limit is the
// request's, which the file library knows.
std::string PictureRefusalAnswer(const PictureRefusal& refusal);

struct Answer {
    bool refused = false;
    std::string_view reason;   // when refused for its file: text of printable characters
    std::string_view payload;  // otherwise: the picture in the decoder's layout
    // When refused for its size or memory (`refused` and no reason): the numbers, the limit unknown.
    PictureRefusal pictureRefusal;
};

// The answer, or nothing with the reason in `failure`; its views point into `bytes`.
std::optional<Answer> ParseAnswer(std::string_view bytes, std::string& failure);

// The layout of a developed camera raw picture: width and height, then the rows from the top, three
// bytes a pixel in red, green, blue order, with nothing between them.
struct RgbPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string_view rows;
};

std::string RgbPictureHead(std::uint32_t width, std::uint32_t height);
std::size_t RgbPictureBytes(std::int64_t pixels);
// The picture, or nothing with the reason in `failure` when its sizes and its bytes disagree or it holds
// more than `maxPixels`.
std::optional<RgbPicture> ParseRgbPicture(std::string_view payload, std::int64_t maxPixels,
                                          std::string& failure);

}  // namespace filebridge::exchange

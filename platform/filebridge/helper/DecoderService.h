// The body of a picture decoder helper: one request from standard input, checked before anything of it is
// decoded, and one answer on standard output. Whatever goes wrong inside the decoder ends this process
// only; the file library reads a crash, a hang or a garbled answer as a refused file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "PictureExchange.h"

namespace filebridge::exchange {

// Writes the one answer of the helper, as soon as the decoder gives it.
class AnswerWriter {
  public:
    explicit AnswerWriter(std::FILE* output) : output_(output) {}

    void Refuse(std::string_view reason);
    // Refuses the picture for its size or the memory it takes, with its numbers.
    void RefusePicture(const PictureRefusal& refusal);
    // The picture's payload, given in pieces that are written one after another.
    void Picture(std::initializer_list<std::string_view> pieces);
    bool Answered() const { return answered_; }
    bool Written() const { return written_; }

  private:
    void Write(std::string_view bytes);

    std::FILE* output_;
    bool answered_ = false;
    bool written_ = true;
};

using Decode = void (*)(const Request& request, AnswerWriter& answer);

// Serves one request with `decode`, allowing pictures of up to `mostPixels`; a request that is no whole
// request is refused unread. The exit status of the helper: 0 when it answered, 2 when a channel failed.
int ServeOneRequest(std::int64_t mostPixels, Decode decode);

}  // namespace filebridge::exchange

// The digest of a job's bytes: FNV-1a over 64 bits. Enough to tell the same bytes when they are read
// again (a file between its check and its send, a document the controller holds against the job the
// program checked), and what the controller reports for a stored document, so that both sides agree.
#pragma once

#include <cstdint>
#include <span>

namespace jobscan {

class JobDigest {
  public:
    void Add(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            value_ = (value_ ^ byte) * kPrime;
        }
    }
    std::uint64_t Value() const { return value_; }

  private:
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace jobscan

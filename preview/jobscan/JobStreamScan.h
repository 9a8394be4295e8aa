// The check of a job that arrives in pieces cut anywhere (the pages of a document read back from the
// controller, the chunks of a download reaching it): whether the bytes are one whole job, where they
// place it and how far it reaches, and their digest, as ScanJobFile finds them for a file, in memory
// that does not grow with the job.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "JobDigest.h"
#include "JobFileScan.h"

namespace jobscan {

class JobStreamScan {
  public:
    JobStreamScan();
    ~JobStreamScan();
    JobStreamScan(JobStreamScan&&) noexcept;
    JobStreamScan& operator=(JobStreamScan&&) noexcept;

    // The next bytes of the job, in order, cut wherever the carrier cut them.
    void Take(std::span<const std::uint8_t> bytes);
    // False once the bytes so far cannot begin one whole job; the placement and digest go on.
    bool StillWhole() const { return stillWhole_; }
    // What the bytes taken come to. The scan is done afterwards.
    JobFileScan Finish();

  private:
    // Hands whole commands to the checks.
    void Hand(std::span<const std::uint8_t> piece);

    class Checks;
    std::unique_ptr<Checks> checks_;
    // The bytes from the last opcode on, copied: the command they begin may go on in the next piece.
    std::vector<std::uint8_t> held_;
    JobDigest digest_;
    std::uint64_t bytes_ = 0;
    bool stillWhole_ = true;
};

}  // namespace jobscan

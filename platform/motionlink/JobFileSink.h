// A job sink that writes a job file (.zint). The file appears whole when the job ends, never half
// written: the bytes stream into a hidden temporary beside it through a buffer of fixed size, and the
// temporary, on disk, is renamed over the file at the job's end. A job of any length costs the same
// memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "JobSink.h"

namespace motionlink {

class JobFileSink final : public JobSink {
  public:
    explicit JobFileSink(std::filesystem::path path);
    // A job that never finished leaves the file as it was: its temporary goes.
    ~JobFileSink() override;
    JobFileSink(const JobFileSink&) = delete;
    JobFileSink& operator=(const JobFileSink&) = delete;

    // kJobWriteFailed once the temporary cannot be made or written; every later call fails too.
    JobStatus Write(std::span<const std::uint8_t> storedBytes) override;
    JobStatus Finish() override;

    const std::filesystem::path& Path() const { return path_; }
    // The most bytes of the job the sink holds at any time.
    static constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

  private:
    bool Flush();
    void Discard();

    std::filesystem::path path_;
    std::string temporary_;
    int descriptor_ = -1;
    bool failed_ = false;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t held_ = 0;
};

}  // namespace motionlink

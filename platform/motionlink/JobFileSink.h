// A job sink that writes a job file (.zint). The file appears whole when the job ends, never half
// written: the bytes stream into a hidden temporary beside it (TemporarySibling) through a buffer of
// fixed size, and the temporary, on disk, is renamed over the file at the job's end. Made, renamed and
// removed through the folder the temporary was made in, so that below the program folder no link is
// followed. A job of any length costs the same memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "JobSink.h"

namespace platform {
class TemporarySibling;
}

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
    std::unique_ptr<platform::TemporarySibling> temporary_;
    bool failed_ = false;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t held_ = 0;
};

}  // namespace motionlink

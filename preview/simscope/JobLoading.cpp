// Job loading through the job reader's walk, which hands over the bulk records and every axis move.
#include "JobLoading.h"

#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <system_error>

#include "JobDecoder.h"
#include "JobFileBuffer.h"
#include "PreviewJob.h"

namespace simscope {
namespace {

// The commands that make records take three bytes or more of the file. Reserving for that many records
// up front spares a large job the copies of a growing array; the pages beyond the records actually read
// are never touched, so only address space is spent. Should a job hold more, the array grows as usual.
constexpr std::uintmax_t kFewestBytesPerRecord = 3;

void ReserveForFile(const std::string& utf8Path, std::vector<jobscan::JobRecord>& records) {
    std::error_code error;
    const std::uintmax_t bytes =
        std::filesystem::file_size(std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end())), error);
    if (error) {
        return;
    }
    try {
        records.reserve(static_cast<std::size_t>(bytes / kFewestBytesPerRecord));
    } catch (const std::exception&) {
        // Too large to reserve at once: the array grows as the records come instead.
    }
}

// The thread's kept buffer: a preview opening job after job reads each into the same memory.
thread_local jobscan::JobFileBuffer fileBuffer;

class RecordTaker final : public jobscan::JobStepSink {
  public:
    explicit RecordTaker(std::vector<jobscan::JobRecord>& records) : records_(records) {}

    void Records(std::span<const jobscan::JobRecord> records) override {
        records_.insert(records_.end(), records.begin(), records.end());
    }
    void AxisMove(std::uint8_t axisByte, double distanceMm) override {
        jobscan::JobRecord& step = records_.emplace_back();
        step.kind = kAxisStep;
        step.a = axisByte;
        step.b = distanceMm;
    }

  private:
    std::vector<jobscan::JobRecord>& records_;
};

}  // namespace

bool LoadJobRecords(const std::string& utf8Path, std::uint16_t, std::vector<jobscan::JobRecord>& records,
                    jobscan::JobHeader& header) {
    if (utf8Path.empty()) {
        return false;
    }
    try {
        const std::optional<std::span<const std::uint8_t>> bytes = fileBuffer.Read(utf8Path.c_str());
        if (!bytes) {
            return false;
        }
        records.clear();
        ReserveForFile(utf8Path, records);
        RecordTaker taker(records);
        jobscan::JobWalkState state;
        jobscan::DecodeJobPiece(*bytes, jobscan::JobBytes::kStored, state, taker);
        header = jobscan::HeaderOfJob(*bytes);
        return !records.empty();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace simscope

// The job reader's decoder: one forward pass over the bytes of a job, with no look-back, in two
// output forms: the list of JobCommand records that Zint_ReadZintFile hands over, and the bulk form,
// a flat array of JobRecord in which a ramped cut stays one record.
//
// Decoding stops at the end opcode or the end of the data. Unknown bytes are skipped one at a time; a
// command whose operands would run past the data ends the walk without a record.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "DbList.h"
#include "JobCommand.h"
#include "JobRecord.h"

namespace jobscan {

// Which bytes the span holds: a stored job (file or controller bytes, before the byte transform) or
// the opcode stream (after it).
enum class JobBytes { kStored, kOpcodes };

// Bulk form: `records` is emptied (its capacity kept, so that a caller decoding job after job reuses
// one buffer) and filled.
void DecodeJob(std::span<const std::uint8_t> bytes, JobBytes form, std::vector<JobRecord>& records);

// Bulk form in batches: the records reach `consume` in order, a few thousand at a time, so that a job
// of any length is walked in a small, fixed amount of memory. Fresh memory is what a long job's flat
// array costs most: every page of it is faulted in once more on a thread that did not hold it before.
void DecodeJob(std::span<const std::uint8_t> bytes, JobBytes form,
               const std::function<void(std::span<const JobRecord>)>& consume);

// Bulk form of the job file at `path` (UTF-8), as Zint_ReadZintFile reads it: false, with `records`
// untouched, when the file cannot be opened or held in memory. Throws std::bad_alloc when the records
// do not fit in memory.
bool ReadJobRecords(const char* path, std::vector<JobRecord>& records);

// Where a walk over a job stands between two pieces of it: the reader's state, and whether the end
// opcode has come.
struct JobWalkState {
    std::int32_t xUm = 0;
    std::int32_t yUm = 0;
    std::uint16_t startPower = 0;  // power units
    std::uint16_t endPower = 0;
    bool ended = false;
};

// What a walk in pieces hands over: the records in the bulk form, in batches, and every axis move of
// any axis in its place among them (the bulk and list forms keep Z's alone, as AxisMove records).
class JobStepSink {
  public:
    virtual ~JobStepSink() = default;
    virtual void Records(std::span<const JobRecord> records) = 0;
    // `axisByte`: the axis in the low three bits, the writer's mode above them.
    virtual void AxisMove(std::uint8_t axisByte, double distanceMm) = 0;
};

// Walks the commands of one piece of a job from where `state` was left, so that a job of any length is
// walked piece by piece in a buffer of fixed size: gives the bytes taken. A command cut by the piece's
// end is not taken (the next piece starts with it); at the end opcode the walk ends and takes nothing
// more. The records are those of one walk over the whole job when each piece starts with the bytes
// the one before did not take.
std::size_t DecodeJobPiece(std::span<const std::uint8_t> piece, JobBytes form, JobWalkState& state,
                           JobStepSink& sink);

// List form: the records are appended to `list`, a ramp as its twenty steps. A list without a sentinel
// receives nothing. Throws std::bad_alloc when memory runs out; the list keeps what was appended.
void DecodeJob(std::span<const std::uint8_t> bytes, JobBytes form, CDbList<JobCommand>* list);

// The list records that one bulk record stands for: the record itself, or a ramp's twenty steps, each
// carrying one tenth more of the power change and of the way. The values are bit for bit those of the
// list form.
template <typename Consume>
void ExpandRecord(const JobRecord& record, Consume&& consume) {
    if (record.kind != JobRecord::kPowerRamp) {
        consume(JobCommand{record.kind, record.a, record.b});
        return;
    }
    constexpr double kFullPower = 16383.0;
    constexpr double kMillimetresPerUnit = 0.001;
    constexpr int kRampSteps = 10;
    const double startPower = record.startPower / kFullPower;
    const double deltaPower = record.endPower / kFullPower - startPower;
    const std::int32_t fromX = record.fromUm[0];
    const std::int32_t fromY = record.fromUm[1];
    const double deltaX = static_cast<double>(record.toUm[0]) - fromX;
    const double deltaY = static_cast<double>(record.toUm[1]) - fromY;
    for (int step = 1; step <= kRampSteps; ++step) {
        consume(JobCommand{JobCommand::Power, (step * deltaPower) * 0.1 + startPower, 0.0});
        consume(JobCommand{JobCommand::Cut, (deltaX * step * 0.1 + fromX) * kMillimetresPerUnit,
                           (deltaY * step * 0.1 + fromY) * kMillimetresPerUnit});
    }
}

}  // namespace jobscan

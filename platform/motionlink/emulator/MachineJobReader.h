// The emulated machine's own reading of a job, as a controller's firmware reads what it is sent: its own
// table of the commands, their operands and units, kept apart from the program's job reader and from the
// writer's tables, so that a job the machine runs and the program's own reading of the same bytes are two
// independent readings.
//
// A job arrives in its stored form (a job file's bytes, or the same bytes over the link); each stored
// byte stands for one byte of the opcode stream (Zint_UBCmd). In the stream every command starts with an
// opcode byte (bit 7 set) and its operands follow as 7-bit groups, most significant first:
//   byte      1 group, the byte as it stands
//   power     2 groups, 0..16383 (16383 is full power), or a small count or mode
//   relative  2 groups, a 14-bit two's-complement delta: a first group with bit 6 set makes it negative
//   absolute  5 groups, a signed 32-bit value; only the low four bits of the first group count
// Groups are shifted in whole, as the controller does: a malformed group with bit 7 set overlaps the one
// above it, and the number is cut to 32 bits.
//
// Units: places, deltas, distances and pitches in micrometres; speeds in micrometres per second; delays in
// microseconds; powers as above.
//
// The walk: a byte where a command should start that begins none (an operand-looking byte, an opcode the
// table lacks, a prefix whose selector it lacks) is passed over alone. The end command ends the job, and
// a command whose operands would run past the bytes ends the walk without being carried out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace motionlink::emulator {

// The settings a job's header gives the machine for its whole run. A job sets each once; a setting made
// again replaces the earlier one, but for the frame, which spans every corner the job declares.
struct JobSettings {
    // Where the job's (0, 0) lies: choice 0 the head, 2 the machine's zero, any other the anchor;
    // absolute processing counts from the machine's zero whatever the choice.
    std::uint16_t referenceChoice = 0;
    bool absoluteProcessing = false;
    bool rotary = false;  // Y turns the work piece
    // The frame's corners, job coordinates in micrometres: low and high X, then low and high Y.
    std::optional<std::array<std::int32_t, 4>> frameUm;
    // The cell repeats `columns` x `rows` times, `pitch` apart (its size), upward on an axis whose
    // direction is up, else downward.
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    std::int64_t pitchXUm = 0;
    std::int64_t pitchYUm = 0;
    bool upwardX = true;
    bool upwardY = true;
    // Feeding: the whole job runs `feedRuns` times, the material fed by `feedUm` before each run after
    // the first.
    std::int64_t feedRuns = 1;
    std::int64_t feedUm = 0;

    bool operator==(const JobSettings&) const = default;
};

// One stretch of the body: from the place the body stood to the place the command names, in the cell's
// coordinates (micrometres). A ramp (a cut whose start and end power differ, by an absolute or a
// two-axis relative command, going somewhere) is cut in ten steps, each carrying a tenth more of the way
// and of the power change.
struct BodyStretch {
    std::array<std::int32_t, 2> fromUm{};
    std::array<std::int32_t, 2> toUm{};
    bool cut = false;
    bool ramp = false;
    std::uint16_t startPower = 0;
    std::uint16_t endPower = 0;
};

// What a reading of a job tells, command by command, in the job's order. Each does nothing unless a
// reading needs it.
class JobListener {
  public:
    virtual ~JobListener() = default;
    virtual void Stretch(const BodyStretch& /*stretch*/) {}
    // `axisByte`: the axis in its low three bits, the mode above them.
    virtual void AxisMove(std::uint8_t /*axisByte*/, std::int32_t /*distanceUm*/) {}
    virtual void Speed(std::int32_t /*micrometresPerSecond*/) {}
    virtual void Delay(std::int32_t /*microseconds*/) {}
};

// Reads the job (stored bytes) from its start to its end command, or to the end of the bytes.
void ReadMachineJob(std::span<const std::uint8_t> storedBytes, JobListener& listener);

// The settings the job's header commands give, read over the same walk.
JobSettings ReadJobSettings(std::span<const std::uint8_t> storedBytes);

// The length of the job that the stored bytes begin with: up to and including the first end opcode at
// or after `from`, or nothing when it has not come yet. No operand byte has bit 7 set, so the end of a
// job arriving in pieces is found in the new piece alone.
std::optional<std::size_t> FindJobEnd(std::span<const std::uint8_t> storedBytes, std::size_t from = 0);

}  // namespace motionlink::emulator

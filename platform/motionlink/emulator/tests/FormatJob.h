// Jobs put together byte by byte from the job format's tables, for the tests that hold a reader of jobs
// against the format rather than against the program's writer: every opcode and operand group is laid
// out here, from its own list of the opcodes, and the bytes are then stored through the byte transform.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "MachineTestJobs.h"

namespace motionlink::emulator::testing {

// The opcodes of the format and their operands: abs 5 groups, rel 2 groups, pow 2 groups, byte 1 group.
namespace format {
inline constexpr std::uint8_t kEnd = 0xD7;
// Moves and cuts to abs x, abs y; by rel dx, rel dy; by rel dx alone (X) or rel dy alone (Y).
inline constexpr std::uint8_t kMoveTo = 0x88;
inline constexpr std::uint8_t kCutTo = 0xA8;
inline constexpr std::uint8_t kMoveBy = 0x89;
inline constexpr std::uint8_t kCutBy = 0xA9;
inline constexpr std::uint8_t kMoveByX = 0x8A;
inline constexpr std::uint8_t kCutByX = 0xAA;
inline constexpr std::uint8_t kMoveByY = 0x8B;
inline constexpr std::uint8_t kCutByY = 0xAB;
// Axis moves: byte (axis | mode << 3), abs distance.
inline constexpr std::uint8_t kAxisMove = 0x80;
inline constexpr std::uint8_t kAxisMoveLaserOn = 0xA0;
// Powers of the cuts that follow: pow, start and end power; pow, end power.
inline constexpr std::uint8_t kLinePowers = 0xC7;
inline constexpr std::uint8_t kLineEndPower = 0xC8;
// Prefixes, each followed by a selector byte and the selector's operands.
inline constexpr std::uint8_t kPowerPrefix = 0xC6;
inline constexpr std::uint8_t kLayerPower = 0x02;                        // pow: start and end power
inline constexpr std::uint8_t kDelay = 0x10;                             // abs microseconds
inline constexpr std::uint8_t kListPowers[] = {0x31, 0x32, 0x41, 0x42};  // byte layer, pow
inline constexpr std::uint8_t kSpeedPrefix = 0xC9;
inline constexpr std::uint8_t kSpeed = 0x02;      // abs micrometres per second
inline constexpr std::uint8_t kListSpeed = 0x04;  // byte layer, abs micrometres per second
inline constexpr std::uint8_t kValuePrefix = 0xCA;
inline constexpr std::uint8_t kSkippedByte = 0x01;  // byte
inline constexpr std::uint8_t kLastLayer = 0x22;    // byte
inline constexpr std::uint8_t kListValue = 0x06;    // byte layer, abs value
// The writer's own commands, which the file reader passes over. The header's:
inline constexpr std::uint8_t kReference = 0xE0;       // pow choice
inline constexpr std::uint8_t kAbsolute = 0xE1;        // none
inline constexpr std::uint8_t kStart = 0xE2;           // none
inline constexpr std::uint8_t kFeeding = 0xE3;         // abs runs, abs distance
inline constexpr std::uint8_t kRotary = 0xE4;          // byte on, abs, abs
inline constexpr std::uint8_t kTopLeft = 0xE5;         // abs x, abs y
inline constexpr std::uint8_t kBottomRight = 0xE6;     // abs x, abs y
inline constexpr std::uint8_t kRepeat = 0xE7;          // abs columns, abs rows, abs pitch x, abs pitch y
inline constexpr std::uint8_t kArrayDirection = 0xE8;  // byte x, byte y
// And the others, by their operands.
inline constexpr std::uint8_t kPowSetting[] = {0xE9, 0xEA, 0xEB};                    // pow
inline constexpr std::uint8_t kAbsSetting[] = {0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2};  // abs
inline constexpr std::uint8_t kLaser2Powers[] = {0xF4, 0xF5, 0xF6};                  // pow, abs
inline constexpr std::uint8_t kBlower = 0xEC;                                        // byte
inline constexpr std::uint8_t kMinPowers = 0xF3;                                     // pow, pow, abs
inline constexpr std::uint8_t kLaserTubes = 0xF7;                                    // byte, byte
inline constexpr std::uint8_t kExtendedIo = 0xF8;                                    // abs, abs, abs, abs
inline constexpr std::uint8_t kBlockEnd = 0xF9;                                      // none
}  // namespace format

class FormatJob {
  public:
    // An opcode, or whatever byte a test puts where a command should start.
    FormatJob& Opcode(std::uint8_t opcode);
    // One group as it stands, well-formed or not.
    FormatJob& Byte(std::uint8_t group);
    // Five groups of the 32-bit pattern; the first carries its top four bits.
    FormatJob& Absolute(std::int32_t value);
    // Two groups of a delta cut to 14 bits.
    FormatJob& Relative(std::int32_t delta);
    // Two groups of a value below 16384.
    FormatJob& Power(std::uint16_t level);

    // The job's bytes as a file holds them.
    std::vector<std::uint8_t> Stored() const;

  private:
    std::vector<std::uint8_t> stream_;  // the opcode stream
};

// A random whole job of every command of the format, for a machine of `travelMm` with the head at
// `headUm`, put together as RandomJob's are (the header's choices, places near and past every end) but
// also with what the writer never writes: relative moves and cuts on one and two axes, ramps on each
// kind of cut, the block power, settings given twice, negative counts and pitches, odd reference and
// direction values, prefixes with selectors no command has, opcodes no command has, stray operand
// bytes, and commands after the end.
std::vector<std::uint8_t> RandomFormatJob(std::mt19937& random,
                                          const std::array<double, kMachineAxes>& travelMm,
                                          const AxisPlaces& headUm, const RandomJobChoices& choices);

}  // namespace motionlink::emulator::testing

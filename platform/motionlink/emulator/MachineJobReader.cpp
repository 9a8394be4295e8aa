// The machine's table of commands and its walk over a job.
#include "MachineJobReader.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "ByteTransform.h"

namespace motionlink::emulator {
namespace {

// What the machine does with a command.
enum class Action : std::uint8_t {
    kEnd,
    kMoveTo,        // absolute x, absolute y
    kCutTo,         // absolute x, absolute y
    kMoveBy,        // relative dx, relative dy
    kCutBy,         // relative dx, relative dy
    kMoveByX,       // relative dx
    kCutByX,        // relative dx; never ramps
    kMoveByY,       // relative dy
    kCutByY,        // relative dy; never ramps
    kAxisMove,      // byte axis and mode, absolute distance
    kLinePowers,    // power: start and end power of the cuts that follow
    kLineEndPower,  // power: end power of the cuts that follow
    kLayerPower,    // power: start and end power, the block's power
    kDelay,         // absolute microseconds
    kSpeed,         // absolute micrometres per second
    kReference,     // power-sized reference choice
    kAbsoluteProcessing,
    kFeeding,         // absolute runs, absolute distance
    kRotary,          // byte on, then the ratio as two absolute words
    kFrameCorner,     // absolute x, absolute y
    kRepeat,          // absolute columns, rows, pitch x, pitch y
    kArrayDirection,  // byte x, byte y: 0 downward, else upward
    kPassOver,        // read whole, but nothing the machine's way depends on
};

enum class Operand : std::uint8_t { kByte, kPower, kRelative, kAbsolute };

constexpr std::size_t GroupsOf(Operand operand) {
    switch (operand) {
        case Operand::kByte:
            return 1;
        case Operand::kPower:
        case Operand::kRelative:
            return 2;
        case Operand::kAbsolute:
            return 5;
    }
    return 0;
}

constexpr std::size_t kMostOperands = 4;
// Selectors are operand-sized, below 0x80.
constexpr std::uint8_t kNoSelector = 0xFF;

struct CommandShape {
    std::uint8_t opcode;
    std::uint8_t selector;  // the byte after a prefix opcode; kNoSelector for a command of one opcode byte
    Action action;
    std::size_t operandCount;
    std::array<Operand, kMostOperands> operands;
};

// The operand kinds by their letters, so that the table reads as the format's own.
constexpr Operand B = Operand::kByte;
constexpr Operand P = Operand::kPower;
constexpr Operand R = Operand::kRelative;
constexpr Operand A = Operand::kAbsolute;
constexpr std::uint8_t kEndOpcode = 0xD7;
constexpr std::uint8_t kPowerPrefix = 0xC6;
constexpr std::uint8_t kSpeedPrefix = 0xC9;
constexpr std::uint8_t kValuePrefix = 0xCA;

// Every command a job may hold.
constexpr CommandShape kCommands[] = {
    {kEndOpcode, kNoSelector, Action::kEnd, 0, {}},
    {0x88, kNoSelector, Action::kMoveTo, 2, {A, A}},
    {0xA8, kNoSelector, Action::kCutTo, 2, {A, A}},
    {0x89, kNoSelector, Action::kMoveBy, 2, {R, R}},
    {0xA9, kNoSelector, Action::kCutBy, 2, {R, R}},
    {0x8A, kNoSelector, Action::kMoveByX, 1, {R}},
    {0xAA, kNoSelector, Action::kCutByX, 1, {R}},
    {0x8B, kNoSelector, Action::kMoveByY, 1, {R}},
    {0xAB, kNoSelector, Action::kCutByY, 1, {R}},
    {0x80, kNoSelector, Action::kAxisMove, 2, {B, A}},  // laser off
    {0xA0, kNoSelector, Action::kAxisMove, 2, {B, A}},  // laser on
    {0xC7, kNoSelector, Action::kLinePowers, 1, {P}},
    {0xC8, kNoSelector, Action::kLineEndPower, 1, {P}},
    {kPowerPrefix, 0x02, Action::kLayerPower, 1, {P}},
    {kPowerPrefix, 0x10, Action::kDelay, 1, {A}},
    {kPowerPrefix, 0x31, Action::kPassOver, 2, {B, P}},  // a layer's minimum power, laser 1
    {kPowerPrefix, 0x32, Action::kPassOver, 2, {B, P}},  // a layer's minimum power, laser 2
    {kPowerPrefix, 0x41, Action::kPassOver, 2, {B, P}},  // a layer's maximum power, laser 1
    {kPowerPrefix, 0x42, Action::kPassOver, 2, {B, P}},  // a layer's maximum power, laser 2
    {kSpeedPrefix, 0x02, Action::kSpeed, 1, {A}},
    {kSpeedPrefix, 0x04, Action::kPassOver, 2, {B, A}},  // a layer's speed
    {kValuePrefix, 0x01, Action::kPassOver, 1, {B}},
    {kValuePrefix, 0x22, Action::kPassOver, 1, {B}},     // the last layer's number
    {kValuePrefix, 0x06, Action::kPassOver, 2, {B, A}},  // a layer's colour
    {0xE0, kNoSelector, Action::kReference, 1, {P}},
    {0xE1, kNoSelector, Action::kAbsoluteProcessing, 0, {}},
    {0xE2, kNoSelector, Action::kPassOver, 0, {}},  // processing starts
    {0xE3, kNoSelector, Action::kFeeding, 2, {A, A}},
    {0xE4, kNoSelector, Action::kRotary, 3, {B, A, A}},
    {0xE5, kNoSelector, Action::kFrameCorner, 2, {A, A}},  // top left
    {0xE6, kNoSelector, Action::kFrameCorner, 2, {A, A}},  // bottom right
    {0xE7, kNoSelector, Action::kRepeat, 4, {A, A, A, A}},
    {0xE8, kNoSelector, Action::kArrayDirection, 2, {B, B}},
    {0xE9, kNoSelector, Action::kPassOver, 1, {P}},           // work mode
    {0xEA, kNoSelector, Action::kPassOver, 1, {P}},           // layer number
    {0xEB, kNoSelector, Action::kPassOver, 1, {P}},           // layer device
    {0xEC, kNoSelector, Action::kPassOver, 1, {B}},           // blower
    {0xED, kNoSelector, Action::kPassOver, 1, {A}},           // forced speed
    {0xEE, kNoSelector, Action::kPassOver, 1, {A}},           // axis speed
    {0xEF, kNoSelector, Action::kPassOver, 1, {A}},           // laser 1 on delay
    {0xF0, kNoSelector, Action::kPassOver, 1, {A}},           // laser 1 off delay
    {0xF1, kNoSelector, Action::kPassOver, 1, {A}},           // laser 2 on delay
    {0xF2, kNoSelector, Action::kPassOver, 1, {A}},           // laser 2 off delay
    {0xF3, kNoSelector, Action::kPassOver, 3, {P, P, A}},     // minimum powers and their mode
    {0xF4, kNoSelector, Action::kPassOver, 2, {P, A}},        // laser 2's block power and mode
    {0xF5, kNoSelector, Action::kPassOver, 2, {P, A}},        // laser 2's line start power and mode
    {0xF6, kNoSelector, Action::kPassOver, 2, {P, A}},        // laser 2's line end power and mode
    {0xF7, kNoSelector, Action::kPassOver, 2, {B, B}},        // laser tubes on
    {0xF8, kNoSelector, Action::kPassOver, 4, {A, A, A, A}},  // extended outputs
    {0xF9, kNoSelector, Action::kPassOver, 0, {}},            // block end
};

// Every opcode has bit 7 set and every selector is operand-sized; no two rows stand for the same bytes,
// and no opcode is both a command of its own and a prefix.
constexpr bool TableIsWellFormed() {
    constexpr std::uint8_t kOpcodeBit = 0x80;
    for (const CommandShape& row : kCommands) {
        if ((row.opcode & kOpcodeBit) == 0 ||
            (row.selector != kNoSelector && (row.selector & kOpcodeBit) != 0)) {
            return false;
        }
        for (const CommandShape& other : kCommands) {
            const bool sameBytes =
                &other != &row && other.opcode == row.opcode && other.selector == row.selector;
            const bool prefixAndCommand = other.opcode == row.opcode &&
                                          (other.selector == kNoSelector) != (row.selector == kNoSelector);
            if (sameBytes || prefixAndCommand) {
                return false;
            }
        }
    }
    return true;
}
static_assert(TableIsWellFormed());

constexpr std::uint8_t kNoCommand = 0xFF;
constexpr std::uint8_t kPrefixed = 0xFE;
static_assert(std::size(kCommands) < kPrefixed);

// For each opcode byte: the table's row of its command, kPrefixed for a prefix, kNoCommand for none.
constexpr std::array<std::uint8_t, 256> MakeFirstByteIndex() {
    std::array<std::uint8_t, 256> index{};
    index.fill(kNoCommand);
    for (std::size_t row = 0; row < std::size(kCommands); ++row) {
        const CommandShape& shape = kCommands[row];
        index[shape.opcode] = shape.selector == kNoSelector ? static_cast<std::uint8_t>(row) : kPrefixed;
    }
    return index;
}
constexpr std::array<std::uint8_t, 256> kFirstByteIndex = MakeFirstByteIndex();

// The stored-to-opcode byte transform as a table, taken once from the transform itself.
const std::array<std::uint8_t, 256>& StreamByteTable() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> bytes{};
        for (std::size_t stored = 0; stored < bytes.size(); ++stored) {
            bytes[stored] = OpcodeByteFromStored(static_cast<std::uint8_t>(stored));
        }
        return bytes;
    }();
    return table;
}

// Places wrap as the controller's 32-bit counters do.
std::int32_t Wrapped(std::int64_t place) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(place)));
}

class Walk {
  public:
    Walk(std::span<const std::uint8_t> storedBytes, JobListener& listener, JobSettings& settings)
        : stored_(storedBytes), stream_(StreamByteTable()), listener_(listener), settings_(settings) {}

    void Run() {
        std::size_t at = 0;
        while (at < stored_.size()) {
            const CommandShape* shape = ShapeAt(at);
            if (shape == nullptr) {
                ++at;
                continue;
            }
            if (shape->action == Action::kEnd) {
                return;
            }
            const std::size_t head = shape->selector == kNoSelector ? 1 : 2;
            std::size_t length = head;
            for (std::size_t operand = 0; operand < shape->operandCount; ++operand) {
                length += GroupsOf(shape->operands[operand]);
            }
            if (length > stored_.size() - at) {
                return;
            }
            Carry(*shape, Operands(*shape, at + head));
            at += length;
        }
    }

  private:
    std::uint8_t StreamByte(std::size_t at) const { return stream_[stored_[at]]; }

    const CommandShape* ShapeAt(std::size_t at) const {
        const std::uint8_t opcode = StreamByte(at);
        const std::uint8_t row = kFirstByteIndex[opcode];
        if (row == kNoCommand) {
            return nullptr;
        }
        if (row != kPrefixed) {
            return &kCommands[row];
        }
        if (at + 1 >= stored_.size()) {
            return nullptr;
        }
        const std::uint8_t selector = StreamByte(at + 1);
        const auto found = std::find_if(
            std::begin(kCommands), std::end(kCommands),
            [&](const CommandShape& shape) { return shape.opcode == opcode && shape.selector == selector; });
        return found == std::end(kCommands) ? nullptr : &*found;
    }

    // The command's operands as 32-bit patterns, in order.
    std::array<std::uint32_t, kMostOperands> Operands(const CommandShape& shape, std::size_t at) const {
        std::array<std::uint32_t, kMostOperands> values{};
        for (std::size_t operand = 0; operand < shape.operandCount; ++operand) {
            const Operand kind = shape.operands[operand];
            std::uint32_t value = 0;
            for (std::size_t group = 0; group < GroupsOf(kind); ++group) {
                value = (value << 7) | StreamByte(at + group);
            }
            constexpr std::uint32_t kNegativeDelta = 0x40;
            constexpr std::uint32_t kDeltaSignExtension = 0xFFFFC000;  // every bit above the 14 of a delta
            if (kind == Operand::kRelative && (StreamByte(at) & kNegativeDelta) != 0) {
                value |= kDeltaSignExtension;
            }
            values[operand] = value;
            at += GroupsOf(kind);
        }
        return values;
    }

    void Carry(const CommandShape& shape, const std::array<std::uint32_t, kMostOperands>& values) {
        const auto signedValue = [&](std::size_t operand) {
            return static_cast<std::int32_t>(values[operand]);
        };
        switch (shape.action) {
            case Action::kMoveTo:
            case Action::kCutTo:
                GoTo(signedValue(0), signedValue(1), shape.action == Action::kCutTo, true);
                break;
            case Action::kMoveBy:
            case Action::kCutBy:
                GoTo(Wrapped(std::int64_t{x_} + signedValue(0)), Wrapped(std::int64_t{y_} + signedValue(1)),
                     shape.action == Action::kCutBy, true);
                break;
            case Action::kMoveByX:
            case Action::kCutByX:
                GoTo(Wrapped(std::int64_t{x_} + signedValue(0)), y_, shape.action == Action::kCutByX, false);
                break;
            case Action::kMoveByY:
            case Action::kCutByY:
                GoTo(x_, Wrapped(std::int64_t{y_} + signedValue(0)), shape.action == Action::kCutByY, false);
                break;
            case Action::kAxisMove:
                listener_.AxisMove(static_cast<std::uint8_t>(values[0]), signedValue(1));
                break;
            case Action::kLinePowers:
            case Action::kLayerPower:
                startPower_ = endPower_ = static_cast<std::uint16_t>(values[0]);
                break;
            case Action::kLineEndPower:
                endPower_ = static_cast<std::uint16_t>(values[0]);
                break;
            case Action::kDelay:
                listener_.Delay(signedValue(0));
                break;
            case Action::kSpeed:
                listener_.Speed(signedValue(0));
                break;
            default:
                Set(shape.action, values);
                break;
        }
    }

    void Set(Action action, const std::array<std::uint32_t, kMostOperands>& values) {
        const auto signedValue = [&](std::size_t operand) {
            return std::int64_t{static_cast<std::int32_t>(values[operand])};
        };
        switch (action) {
            case Action::kReference:
                settings_.referenceChoice = static_cast<std::uint16_t>(values[0]);
                break;
            case Action::kAbsoluteProcessing:
                settings_.absoluteProcessing = true;
                break;
            case Action::kFeeding:
                // No count, or a count no job means, is one run.
                settings_.feedRuns = std::max<std::int64_t>(1, signedValue(0));
                settings_.feedUm = settings_.feedRuns > 1 ? std::abs(signedValue(1)) : 0;
                break;
            case Action::kRotary:
                settings_.rotary = values[0] != 0;
                break;
            case Action::kFrameCorner:
                AddFrameCorner(static_cast<std::int32_t>(values[0]), static_cast<std::int32_t>(values[1]));
                break;
            case Action::kRepeat:
                settings_.columns = std::max<std::int64_t>(1, signedValue(0));
                settings_.rows = std::max<std::int64_t>(1, signedValue(1));
                settings_.pitchXUm = std::abs(signedValue(2));
                settings_.pitchYUm = std::abs(signedValue(3));
                break;
            case Action::kArrayDirection:
                settings_.upwardX = values[0] != 0;
                settings_.upwardY = values[1] != 0;
                break;
            default:
                break;
        }
    }

    void AddFrameCorner(std::int32_t xUm, std::int32_t yUm) {
        if (!settings_.frameUm) {
            settings_.frameUm = {xUm, xUm, yUm, yUm};
            return;
        }
        std::array<std::int32_t, 4>& frame = *settings_.frameUm;
        frame = {std::min(frame[0], xUm), std::max(frame[1], xUm), std::min(frame[2], yUm),
                 std::max(frame[3], yUm)};
    }

    void GoTo(std::int32_t xUm, std::int32_t yUm, bool cut, bool mayRamp) {
        BodyStretch stretch{{x_, y_}, {xUm, yUm}, cut, false, startPower_, endPower_};
        stretch.ramp = cut && mayRamp && startPower_ != endPower_ && (xUm != x_ || yUm != y_);
        listener_.Stretch(stretch);
        x_ = xUm;
        y_ = yUm;
    }

    std::span<const std::uint8_t> stored_;
    const std::array<std::uint8_t, 256>& stream_;
    JobListener& listener_;
    JobSettings& settings_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::uint16_t startPower_ = 0;
    std::uint16_t endPower_ = 0;
};

}  // namespace

void ReadMachineJob(std::span<const std::uint8_t> storedBytes, JobListener& listener) {
    JobSettings ignored;
    Walk(storedBytes, listener, ignored).Run();
}

JobSettings ReadJobSettings(std::span<const std::uint8_t> storedBytes) {
    JobListener nothing;
    JobSettings settings;
    Walk(storedBytes, nothing, settings).Run();
    return settings;
}

std::optional<std::size_t> FindJobEnd(std::span<const std::uint8_t> storedBytes, std::size_t from) {
    const std::array<std::uint8_t, 256>& stream = StreamByteTable();
    for (std::size_t at = from; at < storedBytes.size(); ++at) {
        if (stream[storedBytes[at]] == kEndOpcode) {
            return at + 1;
        }
    }
    return std::nullopt;
}

}  // namespace motionlink::emulator

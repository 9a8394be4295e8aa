// The whole-job check: one walk over the commands with the operand layout of every opcode.
#include "WholeJob.h"

#include <array>
#include <cstddef>
#include <optional>

#include "ByteTransform.h"
#include "JobOpcodes.h"

namespace jobscan {
namespace {

namespace opcode = motionlink::opcode;

// The operand numbers of a command, in the groups of 7 bits that carry them.
enum class Operand : std::uint8_t {
    kByte,      // one group
    kRelative,  // two groups
    kPower,     // two groups
    kAbsolute,  // five groups; the first keeps only its low four bits
};

constexpr std::size_t kMaxOperands = 4;
constexpr std::uint8_t kNoSelector = 0xFF;
constexpr std::uint8_t kFirstOpcode = 0x80;
constexpr std::uint8_t kAbsoluteFirstGroupMax = 0x0F;

struct CommandLayout {
    std::uint8_t opcode;
    std::uint8_t selector;  // kNoSelector for a one-byte opcode
    std::array<std::optional<Operand>, kMaxOperands> operands;
};

constexpr auto B = Operand::kByte;
constexpr auto R = Operand::kRelative;
constexpr auto P = Operand::kPower;
constexpr auto A = Operand::kAbsolute;

// Every command the format has. The end command is not listed: it ends the walk.
constexpr CommandLayout kCommands[] = {
    {opcode::kAxisMove, kNoSelector, {B, A}},
    {opcode::kAxisMoveLaserOn, kNoSelector, {B, A}},
    {opcode::kMoveAbsolute, kNoSelector, {A, A}},
    {opcode::kCutAbsolute, kNoSelector, {A, A}},
    {opcode::kMoveRelative, kNoSelector, {R, R}},
    {opcode::kCutRelative, kNoSelector, {R, R}},
    {opcode::kMoveRelativeX, kNoSelector, {R}},
    {opcode::kCutRelativeX, kNoSelector, {R}},
    {opcode::kMoveRelativeY, kNoSelector, {R}},
    {opcode::kCutRelativeY, kNoSelector, {R}},
    {opcode::kPowerBoth, kNoSelector, {P}},
    {opcode::kPowerEnd, kNoSelector, {P}},
    {opcode::kPowerPrefix, opcode::kLayerPower, {P}},
    {opcode::kPowerPrefix, opcode::kDelay, {A}},
    {opcode::kPowerPrefix, opcode::kListMinPower1, {B, P}},
    {opcode::kPowerPrefix, opcode::kListMinPower2, {B, P}},
    {opcode::kPowerPrefix, opcode::kListMaxPower1, {B, P}},
    {opcode::kPowerPrefix, opcode::kListMaxPower2, {B, P}},
    {opcode::kSpeedPrefix, opcode::kSpeed, {A}},
    {opcode::kSpeedPrefix, opcode::kListSpeed, {B, A}},
    {opcode::kValuePrefix, opcode::kSkippedByte, {B}},
    {opcode::kValuePrefix, opcode::kListValue, {B, A}},
    {opcode::kValuePrefix, opcode::kParamByte, {B}},
    {opcode::kRefPointMode, kNoSelector, {P}},
    {opcode::kAbsProcess, kNoSelector, {}},
    {opcode::kStartProcess, kNoSelector, {}},
    {opcode::kFeedRepeat, kNoSelector, {A, A}},
    {opcode::kRotateRatio, kNoSelector, {B, A, A}},
    {opcode::kProcessTopLeft, kNoSelector, {A, A}},
    {opcode::kProcessBottomRight, kNoSelector, {A, A}},
    {opcode::kProcessRepeat, kNoSelector, {A, A, A, A}},
    {opcode::kArrayDirection, kNoSelector, {B, B}},
    {opcode::kWorkMode, kNoSelector, {P}},
    {opcode::kLayerNumber, kNoSelector, {P}},
    {opcode::kLayerDevice, kNoSelector, {P}},
    {opcode::kLayerBlower, kNoSelector, {B}},
    {opcode::kForceSpeed, kNoSelector, {A}},
    {opcode::kAxisSpeed, kNoSelector, {A}},
    {opcode::kLaserOnDelay, kNoSelector, {A}},
    {opcode::kLaserOffDelay, kNoSelector, {A}},
    {opcode::kLaserOnDelay2, kNoSelector, {A}},
    {opcode::kLaserOffDelay2, kNoSelector, {A}},
    {opcode::kMinPower, kNoSelector, {P, P, A}},
    {opcode::kMaxPowerLaser2, kNoSelector, {P, A}},
    {opcode::kLineStartLaser2, kNoSelector, {P, A}},
    {opcode::kLineEndLaser2, kNoSelector, {P, A}},
    {opcode::kLaserTubes, kNoSelector, {B, B}},
    {opcode::kExtendedIo, kNoSelector, {A, A, A, A}},
    {opcode::kBlockEnd, kNoSelector, {}},
};

bool IsPrefix(std::uint8_t op) {
    return op == opcode::kPowerPrefix || op == opcode::kSpeedPrefix || op == opcode::kValuePrefix;
}

// The layout of every one-byte opcode by its value, so that a long job is walked without a search per
// command; the few two-byte commands are looked up in the table itself.
const std::array<const CommandLayout*, 256>& OneByteLayouts() {
    static const std::array<const CommandLayout*, 256> layouts = [] {
        std::array<const CommandLayout*, 256> byOpcode{};
        for (const CommandLayout& layout : kCommands) {
            if (layout.selector == kNoSelector) {
                byOpcode[layout.opcode] = &layout;
            }
        }
        return byOpcode;
    }();
    return layouts;
}

const CommandLayout* FindLayout(std::uint8_t op, std::uint8_t selector) {
    if (selector == kNoSelector) {
        return OneByteLayouts()[op];
    }
    for (const CommandLayout& layout : kCommands) {
        if (layout.opcode == op && layout.selector == selector) {
            return &layout;
        }
    }
    return nullptr;
}

std::size_t Groups(Operand operand) {
    switch (operand) {
        case Operand::kByte:
            return 1;
        case Operand::kRelative:
        case Operand::kPower:
            return 2;
        case Operand::kAbsolute:
            return 5;
    }
    return 0;
}

bool IsCut(const CommandLayout& command) {
    switch (command.opcode) {
        case opcode::kCutAbsolute:
        case opcode::kCutRelative:
        case opcode::kCutRelativeX:
        case opcode::kCutRelativeY:
        case opcode::kAxisMoveLaserOn:
            return true;
        default:
            return false;
    }
}

bool SetsSpeed(const CommandLayout& command) {
    return (command.opcode == opcode::kSpeedPrefix && command.selector == opcode::kSpeed) ||
           command.opcode == opcode::kForceSpeed;
}

// The power a cut burns at: what the maximum power and the line powers set.
bool SetsPower(const CommandLayout& command) {
    return (command.opcode == opcode::kPowerPrefix && command.selector == opcode::kLayerPower) ||
           command.opcode == opcode::kPowerBoth;
}

// Every job the writer makes opens the same way: the reference point, absolute processing when it
// works in machine coordinates, then the start of processing. A machine handed anything else would
// run from a place nobody chose.
class JobOpening {
  public:
    // False when the command cannot come at this point of the opening.
    bool Take(const CommandLayout& command) {
        if (open_) {
            return !IsOpening(command);  // a job opens once
        }
        switch (command.opcode) {
            case opcode::kRefPointMode:
                return Step(Stage::kNothing, Stage::kReference);
            case opcode::kAbsProcess:
                return Step(Stage::kReference, Stage::kAbsolute);
            case opcode::kStartProcess:
                open_ = stage_ == Stage::kReference || stage_ == Stage::kAbsolute;
                return open_;
            default:
                return false;
        }
    }
    bool Open() const { return open_; }

  private:
    enum class Stage { kNothing, kReference, kAbsolute };
    static bool IsOpening(const CommandLayout& command) {
        return command.opcode == opcode::kRefPointMode || command.opcode == opcode::kAbsProcess ||
               command.opcode == opcode::kStartProcess;
    }
    bool Step(Stage from, Stage to) {
        if (stage_ != from) {
            return false;
        }
        stage_ = to;
        return true;
    }
    Stage stage_ = Stage::kNothing;
    bool open_ = false;
};

}  // namespace

// The walk keeps its place in the job between pieces: the opening, the speed and power set, and the end.
class WholeJobStream::Walk {
  public:
    bool Take(std::span<const std::uint8_t> storedPiece) {
        if (failed_ || (ended_ && !storedPiece.empty())) {
            failed_ = true;
            return false;
        }
        bytes_ = storedPiece;
        failed_ = !Run();
        return !failed_;
    }
    bool Whole() const { return !failed_ && ended_; }

  private:
    // False as soon as the bytes cannot be part of one whole job.
    bool Run() {
        std::size_t at = 0;
        while (at < bytes_.size()) {
            const std::uint8_t op = Opcode(at);
            if (op == opcode::kEnd) {
                ended_ = true;
                return opening_.Open() && at + 1 == bytes_.size();
            }
            const CommandLayout* command = nullptr;
            const std::optional<std::size_t> length = CommandLength(op, at, command);
            if (!length || !Follows(*command)) {
                return false;
            }
            at += *length;
        }
        return true;
    }

    std::uint8_t Opcode(std::size_t at) const { return motionlink::OpcodeByteFromStored(bytes_[at]); }

    // Whether the command may come where it stands: after the opening, and a cut only once a speed and
    // a power have been set, so that no cut runs at whatever the machine last held.
    bool Follows(const CommandLayout& command) {
        if (!opening_.Take(command)) {
            return false;
        }
        speedSet_ = speedSet_ || SetsSpeed(command);
        powerSet_ = powerSet_ || SetsPower(command);
        return !IsCut(command) || (speedSet_ && powerSet_);
    }

    // The length of the well-formed command at `at`, or nothing; `layout` receives its layout.
    std::optional<std::size_t> CommandLength(std::uint8_t op, std::size_t at,
                                             const CommandLayout*& layout) const {
        if (op < kFirstOpcode) {
            return std::nullopt;
        }
        std::size_t length = 1;
        std::uint8_t selector = kNoSelector;
        if (IsPrefix(op)) {
            if (at + 1 >= bytes_.size()) {
                return std::nullopt;
            }
            selector = Opcode(at + 1);
            length = 2;
        }
        layout = FindLayout(op, selector);
        if (layout == nullptr) {
            return std::nullopt;
        }
        for (const std::optional<Operand>& operand : layout->operands) {
            if (!operand) {
                break;
            }
            if (!OperandFits(*operand, at + length)) {
                return std::nullopt;
            }
            length += Groups(*operand);
        }
        return length;
    }

    bool OperandFits(Operand operand, std::size_t at) const {
        const std::size_t groups = Groups(operand);
        if (groups > bytes_.size() - at) {
            return false;
        }
        for (std::size_t group = 0; group < groups; ++group) {
            if (Opcode(at + group) >= kFirstOpcode) {
                return false;
            }
        }
        return operand != Operand::kAbsolute || Opcode(at) <= kAbsoluteFirstGroupMax;
    }

    std::span<const std::uint8_t> bytes_;
    JobOpening opening_;
    bool speedSet_ = false;
    bool powerSet_ = false;
    bool ended_ = false;
    bool failed_ = false;
};

WholeJobStream::WholeJobStream() : walk_(std::make_unique<Walk>()) {}
WholeJobStream::~WholeJobStream() = default;

bool WholeJobStream::Take(std::span<const std::uint8_t> storedPiece) {
    return walk_->Take(storedPiece);
}

bool WholeJobStream::Whole() const {
    return walk_->Whole();
}

bool IsWholeJob(std::span<const std::uint8_t> storedBytes) {
    WholeJobStream stream;
    return stream.Take(storedBytes) && stream.Whole();
}

}  // namespace jobscan

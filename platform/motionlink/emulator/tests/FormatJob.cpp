// Jobs laid out byte by byte, and random ones of every command of the format.
#include "FormatJob.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ByteTransform.h"

namespace motionlink::emulator::testing {

FormatJob& FormatJob::Opcode(std::uint8_t opcode) {
    stream_.push_back(opcode);
    return *this;
}

FormatJob& FormatJob::Byte(std::uint8_t group) {
    stream_.push_back(group);
    return *this;
}

FormatJob& FormatJob::Absolute(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (const unsigned shift : {28u, 21u, 14u, 7u, 0u}) {
        stream_.push_back(static_cast<std::uint8_t>((bits >> shift) & 0x7F));
    }
    return *this;
}

FormatJob& FormatJob::Relative(std::int32_t delta) {
    const auto bits = static_cast<std::uint32_t>(delta);
    stream_.push_back(static_cast<std::uint8_t>((bits >> 7) & 0x7F));
    stream_.push_back(static_cast<std::uint8_t>(bits & 0x7F));
    return *this;
}

FormatJob& FormatJob::Power(std::uint16_t level) {
    stream_.push_back(static_cast<std::uint8_t>((level >> 7) & 0x7F));
    stream_.push_back(static_cast<std::uint8_t>(level & 0x7F));
    return *this;
}

std::vector<std::uint8_t> FormatJob::Stored() const {
    std::vector<std::uint8_t> stored;
    stored.reserve(stream_.size());
    for (const std::uint8_t byte : stream_) {
        stored.push_back(StoredByteFromOpcode(byte));
    }
    return stored;
}

namespace {

using namespace format;

constexpr std::size_t kX = 0;
constexpr std::size_t kY = 1;
constexpr std::size_t kZ = 2;
constexpr std::size_t kU = 3;
constexpr std::int32_t kLongestDeltaUm = 8191;

int Pick(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(std::mt19937& random, double share) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < share;
}

std::int32_t Micrometres(double mm) {
    return static_cast<std::int32_t>(std::llround(mm * 1000.0));
}

template <typename Values>
auto OneOf(std::mt19937& random, const Values& values) {
    return values[Pick(random, 0, static_cast<int>(std::size(values)) - 1)];
}

class RandomFormatWriter {
  public:
    RandomFormatWriter(std::mt19937& random, const std::array<double, kMachineAxes>& travelMm,
                       const AxisPlaces& headUm, const RandomJobChoices& choices)
        : random_(random), travelMm_(travelMm), headUm_(headUm), choices_(choices) {
        const bool fromHead = choices.placing == JobPlacing::kHead;
        originUm_ = {fromHead ? headUm[kX] : 0, fromHead ? headUm[kY] : 0};
    }

    std::vector<std::uint8_t> Write() {
        Header();
        const int steps = Pick(random_, 2, 12);
        for (int step = 0; step < steps; ++step) {
            BodyStep();
        }
        job_.Opcode(kBlockEnd).Opcode(kEnd);
        if (Chance(random_, 0.2)) {
            AfterTheEnd();
        }
        return job_.Stored();
    }

  private:
    void Header() {
        job_.Opcode(kReference).Power(static_cast<std::uint16_t>(ReferenceChoice()));
        if (choices_.placing == JobPlacing::kAbsolute) {
            job_.Opcode(kAbsolute);
        }
        job_.Opcode(kStart);
        if (Chance(random_, 0.25)) {
            job_.Opcode(kFeeding).Absolute(Pick(random_, -1, 3)).Absolute(Pick(random_, -60000, 60000));
        } else if (Chance(random_, 0.5)) {
            job_.Opcode(kFeeding).Absolute(0).Absolute(0);
        }
        if (Chance(random_, 0.5)) {
            const std::uint8_t on =
                Chance(random_, 0.3) ? static_cast<std::uint8_t>(Pick(random_, 1, 127)) : 0;
            job_.Opcode(kRotary)
                .Byte(on)
                .Absolute(Pick(random_, 0, 1 << 30))
                .Absolute(Pick(random_, 0, 1 << 30));
        }
        if (Chance(random_, 0.6)) {
            const int corners = Pick(random_, 2, 3);
            for (int corner = 0; corner < corners; ++corner) {
                job_.Opcode(corner % 2 == 0 ? kTopLeft : kBottomRight)
                    .Absolute(JobPlace(kX))
                    .Absolute(JobPlace(kY));
            }
        }
        if (Chance(random_, 0.35)) {
            Repeat();
        }
        if (Chance(random_, 0.7)) {
            job_.Opcode(kArrayDirection).Byte(Direction()).Byte(Direction());
        }
        job_.Opcode(kSpeedPrefix).Byte(kSpeed).Absolute(50000);
        job_.Opcode(kLinePowers).Power(6553);
        const int listCommands = Pick(random_, 0, 3);
        for (int command = 0; command < listCommands; ++command) {
            LayerList();
        }
    }

    int ReferenceChoice() {
        switch (choices_.placing) {
            case JobPlacing::kHead:
                return 0;
            case JobPlacing::kMachineZero:
                return 2;
            case JobPlacing::kAbsolute:
                return Pick(random_, 0, 5);
            case JobPlacing::kAnchor:
                break;
        }
        return Chance(random_, 0.5) ? 1 : Pick(random_, 3, 16383);
    }

    std::uint8_t Direction() {
        return static_cast<std::uint8_t>(Chance(random_, 0.8) ? Pick(random_, 0, 1) : Pick(random_, 2, 127));
    }

    std::int32_t Pitch() { return Chance(random_, 0.2) ? 0 : Pick(random_, -120000, 120000); }

    void Repeat() {
        job_.Opcode(kRepeat)
            .Absolute(Pick(random_, -1, 3))
            .Absolute(Pick(random_, -1, 3))
            .Absolute(Pitch())
            .Absolute(Pitch());
    }

    void LayerList() {
        const auto layer = static_cast<std::uint8_t>(Pick(random_, 0, 127));
        switch (Pick(random_, 0, 3)) {
            case 0:
                job_.Opcode(kPowerPrefix).Byte(OneOf(random_, kListPowers)).Byte(layer).Power(RandomPower());
                break;
            case 1:
                job_.Opcode(kSpeedPrefix).Byte(kListSpeed).Byte(layer).Absolute(Pick(random_, 0, 1000000));
                break;
            case 2:
                job_.Opcode(kValuePrefix).Byte(kListValue).Byte(layer).Absolute(Pick(random_, 0, 0xFFFFFF));
                break;
            default:
                job_.Opcode(kValuePrefix).Byte(Chance(random_, 0.5) ? kLastLayer : kSkippedByte).Byte(layer);
                break;
        }
    }

    std::uint16_t RandomPower() { return static_cast<std::uint16_t>(Pick(random_, 0, 16383)); }

    void BodyStep() {
        switch (Pick(random_, 0, 18)) {
            case 0:
            case 1:
                PathTo(kMoveTo);
                break;
            case 2:
            case 3:
                PathTo(kCutTo);
                break;
            case 4:
                PathBy(Chance(random_, 0.5) ? kMoveBy : kCutBy);
                break;
            case 5:
                PathBy(OneOf(random_, std::array{kMoveByX, kCutByX, kMoveByY, kCutByY}));
                break;
            case 6:
                Ramp();
                break;
            case 7:
                job_.Opcode(kPowerPrefix).Byte(kLayerPower).Power(RandomPower());
                break;
            case 8:
                job_.Opcode(kPowerPrefix).Byte(kDelay).Absolute(Pick(random_, 0, 100000));
                break;
            case 9:
            case 10:
            case 11:
                AxisMove();
                break;
            case 12:
                LayerList();
                break;
            case 13:
                WritersOwnCommand();
                break;
            case 14:
                NoCommand();
                break;
            case 15:
                SettingAgain();
                break;
            default:
                PathTo(Chance(random_, 0.5) ? kMoveTo : kCutTo);
                break;
        }
    }

    // A place near an end of the axis, counted from the job's origin.
    std::int32_t JobPlace(std::size_t axis) {
        return Micrometres(PlaceNearEnds(random_, travelMm_[axis])) -
               static_cast<std::int32_t>(originUm_[axis]);
    }

    void PathTo(std::uint8_t opcode) {
        placeUm_ = {JobPlace(kX), JobPlace(kY)};
        job_.Opcode(opcode).Absolute(placeUm_[kX]).Absolute(placeUm_[kY]);
    }

    // Towards a place near an end, as far as one delta goes.
    std::int32_t Delta(std::size_t axis) {
        if (Chance(random_, 0.3)) {
            return Pick(random_, -kLongestDeltaUm - 1, kLongestDeltaUm);
        }
        const std::int64_t wanted = std::int64_t{JobPlace(axis)} - placeUm_[axis];
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(wanted, -kLongestDeltaUm - 1, kLongestDeltaUm));
    }

    void PathBy(std::uint8_t opcode) {
        const bool both = opcode == kMoveBy || opcode == kCutBy;
        const bool onX = both || opcode == kMoveByX || opcode == kCutByX;
        const bool onY = both || opcode == kMoveByY || opcode == kCutByY;
        job_.Opcode(opcode);
        for (const std::size_t axis : {kX, kY}) {
            if ((axis == kX && onX) || (axis == kY && onY)) {
                const std::int32_t delta = Delta(axis);
                job_.Relative(delta);
                placeUm_[axis] += delta;
            }
        }
    }

    // A power change along a cut: each kind of cut, from an absolute one to one that never ramps.
    void Ramp() {
        job_.Opcode(kLinePowers).Power(RandomPower());
        job_.Opcode(kLineEndPower).Power(RandomPower());
        const int kind = Pick(random_, 0, 2);
        if (kind == 0) {
            PathTo(kCutTo);
        } else {
            PathBy(kind == 1 ? kCutBy : kCutByX);
        }
        job_.Opcode(kLinePowers).Power(6553);
    }

    void AxisMove() {
        std::uint32_t axis = static_cast<std::uint32_t>(Pick(random_, 1, 4));
        std::uint32_t mode = static_cast<std::uint32_t>(Pick(random_, 0, 3));
        if (choices_.unknownAxes && Chance(random_, 0.03)) {
            axis = OneOf(random_, std::array{0u, 5u, 6u, 7u});
        }
        if (choices_.unknownAxes && Chance(random_, 0.03)) {
            mode = static_cast<std::uint32_t>(Pick(random_, 4, 15));
        }
        const std::size_t index = axis >= 1 && axis <= 4 ? axis - 1 : kX;
        const bool byDistance = (mode & 2) != 0;
        std::int32_t distance = 0;
        if (!byDistance) {
            distance = Micrometres(PlaceNearEnds(random_, travelMm_[index]));
        } else if (Chance(random_, 0.5)) {
            distance = Pick(random_, -40000, 40000);
        } else {
            const std::int64_t startUm = index == kZ || index == kU ? headUm_[index] : originUm_[index];
            distance =
                Micrometres(PlaceNearEnds(random_, travelMm_[index])) - static_cast<std::int32_t>(startUm);
        }
        job_.Opcode(Chance(random_, 0.5) ? kAxisMove : kAxisMoveLaserOn)
            .Byte(static_cast<std::uint8_t>(axis | (mode << 3)))
            .Absolute(distance);
    }

    void WritersOwnCommand() {
        switch (Pick(random_, 0, 7)) {
            case 0:
                job_.Opcode(OneOf(random_, kPowSetting)).Power(RandomPower());
                break;
            case 1:
                job_.Opcode(OneOf(random_, kAbsSetting)).Absolute(Pick(random_, -100000, 100000));
                break;
            case 2:
                job_.Opcode(kBlower).Byte(static_cast<std::uint8_t>(Pick(random_, 0, 1)));
                break;
            case 3:
                job_.Opcode(kMinPowers)
                    .Power(RandomPower())
                    .Power(RandomPower())
                    .Absolute(Pick(random_, 0, 3));
                break;
            case 4:
                job_.Opcode(OneOf(random_, kLaser2Powers)).Power(RandomPower()).Absolute(Pick(random_, 0, 3));
                break;
            case 5:
                job_.Opcode(kLaserTubes).Byte(1).Byte(static_cast<std::uint8_t>(Pick(random_, 0, 1)));
                break;
            case 6:
                job_.Opcode(kExtendedIo).Absolute(Pick(random_, 0, 255)).Absolute(0).Absolute(0).Absolute(0);
                break;
            default:
                job_.Opcode(kBlockEnd);
                break;
        }
    }

    // Bytes that start no command where one should start: each is passed over alone.
    void NoCommand() {
        constexpr std::uint8_t kNoOpcode[] = {0x81, 0x90, 0xB0, 0xC0, 0xD0, 0xDF, 0xFA, 0xFF};
        constexpr std::uint8_t kNoSelector[] = {0x00, 0x05, 0x11, 0x33, 0x7F};
        switch (Pick(random_, 0, 2)) {
            case 0:
                job_.Opcode(OneOf(random_, kNoOpcode));
                break;
            case 1:
                job_.Opcode(OneOf(random_, std::array{kPowerPrefix, kSpeedPrefix, kValuePrefix}))
                    .Byte(OneOf(random_, kNoSelector));
                break;
            default:
                job_.Byte(static_cast<std::uint8_t>(Pick(random_, 0, 0x7F)));
                break;
        }
    }

    // A header setting given again in the body: the later one counts, the frame spans both.
    void SettingAgain() {
        switch (Pick(random_, 0, 2)) {
            case 0:
                Repeat();
                break;
            case 1:
                job_.Opcode(kArrayDirection).Byte(Direction()).Byte(Direction());
                break;
            default:
                job_.Opcode(kTopLeft).Absolute(JobPlace(kX)).Absolute(JobPlace(kY));
                break;
        }
    }

    // What follows the end belongs to no job, however it reads.
    void AfterTheEnd() {
        job_.Opcode(kRepeat).Absolute(40).Absolute(40).Absolute(500000).Absolute(500000);
        job_.Opcode(kReference).Power(Chance(random_, 0.5) ? 1 : 0).Opcode(kAbsolute);
        job_.Opcode(kRotary).Byte(1).Absolute(0).Absolute(0);
        job_.Opcode(kTopLeft).Absolute(-5000000).Absolute(-5000000);
        job_.Opcode(kCutTo).Absolute(9000000).Absolute(9000000);
        job_.Opcode(kAxisMove).Byte(3 | (2 << 3)).Absolute(9000000);
    }

    std::mt19937& random_;
    std::array<double, kMachineAxes> travelMm_;
    AxisPlaces headUm_;
    RandomJobChoices choices_;
    std::array<std::int64_t, 2> originUm_{};
    std::array<std::int64_t, 2> placeUm_{};  // where the reader's place stands, in the cell's coordinates
    FormatJob job_;
};

}  // namespace

std::vector<std::uint8_t> RandomFormatJob(std::mt19937& random,
                                          const std::array<double, kMachineAxes>& travelMm,
                                          const AxisPlaces& headUm, const RandomJobChoices& choices) {
    return RandomFormatWriter(random, travelMm, headUm, choices).Write();
}

}  // namespace motionlink::emulator::testing

// Random jobs written through the job calls, as the program writes them.
#include "MachineTestJobs.h"

#include <cmath>

#include "JobMemorySink.h"
#include "MotionlinkJob.h"

namespace motionlink::emulator::testing {
namespace {

constexpr std::size_t kX = 0;
constexpr std::size_t kY = 1;
constexpr std::size_t kZ = 2;
constexpr std::size_t kU = 3;

double Chance(std::mt19937& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

int Pick(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

double WholeMicrometres(double mm) {
    return std::round(mm * 1000.0) / 1000.0;
}

class RandomJobWriter {
  public:
    RandomJobWriter(std::mt19937& random, const std::array<double, kMachineAxes>& travelMm,
                    const AxisPlaces& headUm, const RandomJobChoices& choices)
        : random_(random), travelMm_(travelMm), headUm_(headUm), choices_(choices) {
        const bool fromHead = choices.placing == JobPlacing::kHead;
        originMm_ = {fromHead ? headUm[kX] / 1000.0 : 0.0, fromHead ? headUm[kY] / 1000.0 : 0.0};
    }

    void Header() {
        switch (choices_.placing) {
            case JobPlacing::kHead:
                Zint_wSetRefPointMode(0);
                break;
            case JobPlacing::kAnchor:
                Zint_wSetRefPointMode(1);
                break;
            case JobPlacing::kMachineZero:
                Zint_wSetRefPointMode(2);
                break;
            case JobPlacing::kAbsolute:
                Zint_wSetRefPointMode(2);
                Zint_wSetAbsProcess();
                break;
        }
        Zint_wStrtProcess();
        const bool feeding = Chance(random_) < 0.25;
        Zint_wSetFeedRepeat(
            feeding ? Pick(random_, 0, 3) : 0,
            feeding ? WholeMicrometres(std::uniform_real_distribution<double>(0, 60)(random_)) : 0.0);
        Zint_SetRotateRatio(Chance(random_) < 0.15 ? 1 : 0, 1.5);
        if (Chance(random_) < 0.6) {
            Zint_wSetProcessTopLeft(JobPlace(kX), JobPlace(kY));
            Zint_wSetProcessBottomRight(JobPlace(kX), JobPlace(kY));
        }
        if (Chance(random_) < 0.35) {
            Zint_wSetProcessRepeat(Pick(random_, 1, 3), Pick(random_, 1, 3), Pitch(), Pitch());
        } else {
            Zint_wSetProcessRepeat(1, 1, 0.0, 0.0);
        }
        Zint_wArrayDir(Pick(random_, 0, 1), Pick(random_, 0, 1));
        Zint_wSetEngVel(50.0);
        Zint_ExwSetMaxPower(40.0, 40.0, 0);
    }

    void Body() {
        const int steps = Pick(random_, 2, 10);
        for (int step = 0; step < steps; ++step) {
            const int what = Pick(random_, 0, 14);
            if (what <= 3) {
                Zint_wMoveTo(nullptr, nullptr, JobPlace(kX), JobPlace(kY));
            } else if (what <= 7) {
                Zint_wLineTo(nullptr, nullptr, JobPlace(kX), JobPlace(kY));
            } else if (what == 8) {
                Ramp();
            } else if (what == 9) {
                Zint_wSetLaserInterval(0.01);
            } else {
                AxisMove();
            }
        }
        Zint_wSetBlockEnd();
    }

  private:
    // A place near an end of the axis, counted from the job's origin.
    double JobPlace(std::size_t axis) {
        return WholeMicrometres(PlaceNearEnds(random_, travelMm_[axis]) - originMm_[axis]);
    }
    double Pitch() {
        return Chance(random_) < 0.2
                   ? 0.0
                   : WholeMicrometres(std::uniform_real_distribution<double>(0, 120)(random_));
    }

    void Ramp() {
        Zint_ExwSetImdPower(10.0, 10.0, 0);
        Zint_ExwSetEndPower(90.0, 90.0, 0);
        Zint_wLineTo(nullptr, nullptr, JobPlace(kX), JobPlace(kY));
        Zint_ExwSetImdPower(40.0, 40.0, 0);
    }

    void AxisMove() {
        std::uint32_t axis = static_cast<std::uint32_t>(Pick(random_, 1, 4));
        std::uint32_t mode = static_cast<std::uint32_t>(Pick(random_, 0, 3));
        if (choices_.unknownAxes && Chance(random_) < 0.03) {
            constexpr std::uint32_t kNoAxis[] = {0, 5, 6, 7};
            axis = kNoAxis[Pick(random_, 0, 3)];
        }
        if (choices_.unknownAxes && Chance(random_) < 0.03) {
            mode = static_cast<std::uint32_t>(Pick(random_, 4, 15));
        }
        const std::size_t index = axis >= 1 && axis <= 4 ? axis - 1 : kX;
        const bool byDistance = (mode & 2) != 0;
        double distance = 0.0;
        if (!byDistance) {
            distance = PlaceNearEnds(random_, travelMm_[index]);
        } else if (Chance(random_) < 0.5) {
            distance = WholeMicrometres(std::uniform_real_distribution<double>(-40, 40)(random_));
        } else {
            // As far as from where the axis started to near an end.
            const double startMm = index == kZ || index == kU ? headUm_[index] / 1000.0 : originMm_[index];
            distance = WholeMicrometres(PlaceNearEnds(random_, travelMm_[index]) - startMm);
        }
        Zint_wAxisMove(axis, distance, 0, 0, mode);
    }

    std::mt19937& random_;
    std::array<double, kMachineAxes> travelMm_;
    AxisPlaces headUm_;
    RandomJobChoices choices_;
    std::array<double, 2> originMm_{};
};

}  // namespace

double PlaceNearEnds(std::mt19937& random, double travelMm) {
    static constexpr double kBeside[] = {0.0, 0.0, 0.0, 0.001, -0.001, 0.002, -0.002};
    const double beside = kBeside[Pick(random, 0, static_cast<int>(std::size(kBeside)) - 1)];
    switch (Pick(random, 0, 7)) {
        case 0:
            return beside;
        case 1:
            return travelMm + beside;
        default:
            return WholeMicrometres(std::uniform_real_distribution<double>(-0.02, 1.02)(random) * travelMm);
    }
}

AxisPlaces RandomHead(std::mt19937& random, const std::array<double, kMachineAxes>& travelMm) {
    AxisPlaces head{};
    for (std::size_t axis = 0; axis < kMachineAxes; ++axis) {
        const std::int64_t endUm = std::llround(travelMm[axis] * 1000.0);
        switch (Pick(random, 0, 5)) {
            case 0:
                head[axis] = 0;
                break;
            case 1:
                head[axis] = endUm;
                break;
            default:
                head[axis] = std::uniform_int_distribution<std::int64_t>(0, endUm)(random);
                break;
        }
    }
    return head;
}

std::vector<std::uint8_t> RandomJob(std::mt19937& random, const std::array<double, kMachineAxes>& travelMm,
                                    const AxisPlaces& headUm, const RandomJobChoices& choices) {
    RandomJobWriter writer(random, travelMm, headUm, choices);
    JobMemorySink sink;
    Zint_StrtWFile(&sink);
    writer.Header();
    writer.Body();
    Zint_wSetFileEnd();
    return sink.Bytes();
}

std::vector<std::uint8_t> WrittenJob(const std::function<void()>& body) {
    JobMemorySink sink;
    if (Zint_StrtWFile(&sink) != 0) {
        return {};
    }
    body();
    if (Zint_wSetFileEnd() != 0) {
        return {};
    }
    return sink.Bytes();
}

void WriteJobHeader(const JobHeaderChoices& header) {
    Zint_wSetRefPointMode(header.reference);
    Zint_wStrtProcess();
    Zint_wSetFeedRepeat(header.feedCount, header.feedMm);
    Zint_SetRotateRatio(header.rotary ? 1 : 0, 1.0);
    if (header.frame) {
        Zint_wSetProcessTopLeft((*header.frame)[0], (*header.frame)[1]);
        Zint_wSetProcessBottomRight((*header.frame)[2], (*header.frame)[3]);
    }
    Zint_wSetProcessRepeat(header.columns, header.rows, header.pitchXMm, header.pitchYMm);
    Zint_wArrayDir(header.directionX, header.directionY);
    Zint_wSetEngVel(50.0);
    Zint_ExwSetMaxPower(40.0, 40.0, 0);
}

}  // namespace motionlink::emulator::testing

// The machine reads jobs laid out byte by byte as the format lays them out: numbers of each kind at their
// ends, every command's length, ramps only where the format makes them, bytes that start no command
// passed over alone, nothing after the end, the header's settings, and where a job arriving in pieces ends.
#include "MachineJobReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormatJob.h"

namespace motionlink::emulator {
namespace {

using testing::FormatJob;
using namespace testing::format;

// What the machine was told, one line per command.
class Recorder final : public JobListener {
  public:
    void Stretch(const BodyStretch& stretch) override {
        std::string line = stretch.ramp ? "ramp " : stretch.cut ? "cut " : "move ";
        line += Place(stretch.fromUm) + ">" + Place(stretch.toUm);
        if (stretch.ramp) {
            line += " " + std::to_string(stretch.startPower) + ".." + std::to_string(stretch.endPower);
        }
        lines.push_back(line);
    }
    void AxisMove(std::uint8_t axisByte, std::int32_t distanceUm) override {
        lines.push_back("axis " + std::to_string(axisByte) + " " + std::to_string(distanceUm));
    }
    void Speed(std::int32_t micrometresPerSecond) override {
        lines.push_back("speed " + std::to_string(micrometresPerSecond));
    }
    void Delay(std::int32_t microseconds) override {
        lines.push_back("delay " + std::to_string(microseconds));
    }

    std::vector<std::string> lines;

  private:
    static std::string Place(const std::array<std::int32_t, 2>& um) {
        return std::to_string(um[0]) + "," + std::to_string(um[1]);
    }
};

struct ReadCase {
    std::string name;
    std::function<void(FormatJob&)> write;
    std::vector<std::string> read;
};

const ReadCase kReadCases[] = {
    {"a relative move by (-1, +1)",
     [](FormatJob& job) { job.Opcode(kMoveBy).Byte(0x7F).Byte(0x7F).Byte(0x00).Byte(0x01); },
     {"move 0,0>-1,1"}},
    {"relative deltas at both ends of their range",
     [](FormatJob& job) {
         job.Opcode(kMoveByX).Byte(0x40).Byte(0x00);
         job.Opcode(kMoveByX).Byte(0x3F).Byte(0x7F);
     },
     {"move 0,0>-8192,0", "move -8192,0>-1,0"}},
    {"an absolute number keeps the low four bits of its first group, the sign among them",
     [](FormatJob& job) {
         job.Opcode(kMoveTo).Byte(0x0F).Byte(0x7F).Byte(0x7F).Byte(0x7F).Byte(0x7F);
         job.Byte(0x70).Byte(0x00).Byte(0x00).Byte(0x00).Byte(0x05);
     },
     {"move 0,0>-1,5"}},
    {"axis moves of every axis and mode, seven bytes each",
     [](FormatJob& job) {
         job.Opcode(kAxisMove).Byte(3).Absolute(1000);
         job.Opcode(kAxisMoveLaserOn).Byte(1 | 3 << 3).Absolute(-5);
         job.Opcode(kMoveByY).Relative(2);
     },
     {"axis 3 1000", "axis 25 -5", "move 0,0>0,2"}},
    {"a ramp needs differing powers and somewhere to go, and never comes of a one-axis cut",
     [](FormatJob& job) {
         job.Opcode(kLinePowers).Power(16);
         job.Opcode(kCutBy).Relative(1).Relative(0);
         job.Opcode(kLineEndPower).Power(32);
         job.Opcode(kCutBy).Relative(1).Relative(0);
         job.Opcode(kCutTo).Absolute(2).Absolute(0);
         job.Opcode(kCutTo).Absolute(5).Absolute(6);
         job.Opcode(kCutByX).Relative(1);
         job.Opcode(kCutByY).Relative(1);
         job.Opcode(kMoveTo).Absolute(0).Absolute(0);
     },
     {"cut 0,0>1,0", "ramp 1,0>2,0 16..32", "cut 2,0>2,0", "ramp 2,0>5,6 16..32", "cut 5,6>6,6",
      "cut 6,6>6,7", "move 6,7>0,0"}},
    {"the block power sets the start and the end power",
     [](FormatJob& job) {
         job.Opcode(kLinePowers).Power(100).Opcode(kLineEndPower).Power(200);
         job.Opcode(kPowerPrefix).Byte(kLayerPower).Power(300);
         job.Opcode(kCutBy).Relative(3).Relative(4);
     },
     {"cut 0,0>3,4"}},
    {"a speed and a delay in their units",
     [](FormatJob& job) {
         job.Opcode(kSpeedPrefix).Byte(kSpeed).Absolute(20000);
         job.Opcode(kPowerPrefix).Byte(kDelay).Absolute(1500);
     },
     {"speed 20000", "delay 1500"}},
    {"layer lists and the writer's own commands are read whole and tell the machine nothing",
     [](FormatJob& job) {
         job.Opcode(kSpeedPrefix).Byte(kListSpeed).Byte(2).Absolute(7);
         job.Opcode(kPowerPrefix).Byte(kListPowers[3]).Byte(2).Power(9);
         job.Opcode(kValuePrefix).Byte(kListValue).Byte(2).Absolute(0xFF00);
         job.Opcode(kValuePrefix).Byte(kLastLayer).Byte(2).Opcode(kValuePrefix).Byte(kSkippedByte).Byte(0);
         job.Opcode(kMinPowers)
             .Power(1)
             .Power(2)
             .Absolute(3)
             .Opcode(kExtendedIo)
             .Absolute(1)
             .Absolute(2)
             .Absolute(3)
             .Absolute(4);
         job.Opcode(kLaser2Powers[0])
             .Power(5)
             .Absolute(0)
             .Opcode(kLaserTubes)
             .Byte(1)
             .Byte(1)
             .Opcode(kBlockEnd);
         job.Opcode(kMoveByY).Relative(7);
     },
     {"move 0,0>0,7"}},
    {"bytes that start no command are passed over one at a time",
     [](FormatJob& job) {
         job.Byte(0x05).Byte(0x7F).Opcode(0x81).Opcode(0xFF);
         job.Opcode(kValuePrefix).Byte(0x05);
         job.Opcode(kPowerPrefix).Opcode(kMoveByY).Relative(1);
     },
     {"move 0,0>0,1"}},
    {"nothing after the end counts",
     [](FormatJob& job) { job.Opcode(kMoveByX).Relative(1).Opcode(kEnd).Opcode(kMoveByX).Relative(1); },
     {"move 0,0>1,0"}},
    {"a command cut short by the end of the bytes ends the walk",
     [](FormatJob& job) { job.Opcode(kMoveByX).Relative(1).Opcode(kMoveTo).Absolute(1).Byte(0).Byte(0); },
     {"move 0,0>1,0"}},
    {"places wrap as 32-bit counters",
     [](FormatJob& job) {
         job.Opcode(kMoveTo).Absolute(2147483647).Absolute(0).Opcode(kMoveByX).Relative(1);
     },
     {"move 0,0>2147483647,0", "move 2147483647,0>-2147483648,0"}},
};

TEST(MachineJobReaderTest, ReadsEachCommandAsTheFormatLaysItOut) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        FormatJob job;
        c.write(job);
        Recorder recorder;
        ReadMachineJob(job.Stored(), recorder);
        EXPECT_EQ(recorder.lines, c.read);
    }
}

struct SettingsCase {
    std::string name;
    std::function<void(FormatJob&)> write;
    JobSettings settings;
};

JobSettings With(const std::function<void(JobSettings&)>& change) {
    JobSettings settings;
    change(settings);
    return settings;
}

const SettingsCase kSettingsCases[] = {
    {"no header", [](FormatJob&) {}, {}},
    {"the machine's zero with absolute processing",
     [](FormatJob& job) { job.Opcode(kReference).Power(2).Opcode(kAbsolute).Opcode(kStart); },
     With([](JobSettings& s) {
         s.referenceChoice = 2;
         s.absoluteProcessing = true;
     })},
    {"no feeding count is one run, without the distance",
     [](FormatJob& job) { job.Opcode(kFeeding).Absolute(0).Absolute(5000); },
     {}},
    {"three runs fed by the distance's size",
     [](FormatJob& job) { job.Opcode(kFeeding).Absolute(3).Absolute(-45000); }, With([](JobSettings& s) {
         s.feedRuns = 3;
         s.feedUm = 45000;
     })},
    {"a negative feeding count is one run",
     [](FormatJob& job) { job.Opcode(kFeeding).Absolute(-2).Absolute(45000); },
     {}},
    {"rotary on by any byte but 0",
     [](FormatJob& job) { job.Opcode(kRotary).Byte(5).Absolute(0x3FF80000).Absolute(0); },
     With([](JobSettings& s) { s.rotary = true; })},
    {"the frame spans every corner declared",
     [](FormatJob& job) {
         job.Opcode(kTopLeft).Absolute(10).Absolute(-20);
         job.Opcode(kBottomRight).Absolute(-30).Absolute(40);
         job.Opcode(kTopLeft).Absolute(5).Absolute(5);
     },
     With([](JobSettings& s) {
         s.frameUm = {{-30, 10, -20, 40}};
     })},
    {"a later repeat replaces the earlier; counts below one are one, pitches count by their size",
     [](FormatJob& job) {
         job.Opcode(kRepeat).Absolute(3).Absolute(2).Absolute(40000).Absolute(35000);
         job.Opcode(kRepeat).Absolute(2).Absolute(0).Absolute(-1000).Absolute(0);
     },
     With([](JobSettings& s) {
         s.columns = 2;
         s.pitchXUm = 1000;
     })},
    {"direction 0 is downward, any other byte upward",
     [](FormatJob& job) { job.Opcode(kArrayDirection).Byte(0).Byte(7); },
     With([](JobSettings& s) { s.upwardX = false; })},
    {"settings after the end are not read",
     [](FormatJob& job) {
         job.Opcode(kRepeat).Absolute(2).Absolute(1).Absolute(10).Absolute(0).Opcode(kEnd);
         job.Opcode(kRepeat).Absolute(9).Absolute(9).Absolute(9).Absolute(9).Opcode(kAbsolute);
     },
     With([](JobSettings& s) {
         s.columns = 2;
         s.pitchXUm = 10;
     })},
};

TEST(MachineJobReaderTest, HeaderCommandsGiveTheSettingsOfTheRun) {
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        FormatJob job;
        c.write(job);
        EXPECT_TRUE(ReadJobSettings(job.Stored()) == c.settings);
    }
}

TEST(MachineJobReaderTest, EndOfJobIsFoundAcrossPiecesAndNotBefore) {
    FormatJob written;
    written.Opcode(kStart).Opcode(kCutTo).Absolute(5000).Absolute(5000).Opcode(kEnd);
    const std::vector<std::uint8_t> job = written.Stored();
    EXPECT_EQ(FindJobEnd(std::span(job).first(job.size() - 1)), std::nullopt);
    EXPECT_EQ(FindJobEnd(job, job.size() - 1), job.size());
    std::vector<std::uint8_t> followed = job;
    followed.insert(followed.end(), job.begin(), job.end());
    EXPECT_EQ(FindJobEnd(followed), job.size());
}

}  // namespace
}  // namespace motionlink::emulator

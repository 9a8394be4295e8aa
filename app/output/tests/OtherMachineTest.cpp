// Two machines on one computer, on the automatic port: machine A on ttyUSB0 (COM257), the one used last,
// and machine B on ttyUSB1 (COM258). Whatever became of A (switched off and on, gone at the start, held by
// another program while the record of it is damaged), no road sends B anything without the operator's
// yes to a question that names both ports; with a no, a closed box or nobody to answer, B hears nothing.
#include "HeldPort.h"
#include "JobFileRoadsFixture.h"
#include "ModelledAdapters.h"
#include "OtherMachine.h"
#include "PortUsedLastFile.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SerialPorts.h"
#include "TempHome.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace joboutput::testing {
namespace {

using motionlink::testing::HeardNothingButGreetings;
using motionlink::testing::InProcessEmulator;
using motionlink::testing::PortHeldByAnotherProcess;
namespace link = motionlink::link;
using Texts = std::vector<std::string>;

constexpr char kUsedLast[] = "ttyUSB0";
constexpr char kOther[] = "ttyUSB1";
const std::string kAskedWhileAIsOff =
    "The machine used last, on COM257 (ttyUSB0), does not answer. A controller answers on COM258 (ttyUSB1).\n"
    "Go on with the machine on COM258 (ttyUSB1)? It then stays the machine in use.";

// The roads by which a command reaches the machine.
enum class Road { kStart, kDownload, kSendJobFile, kFrame, kPageList, kPageDownload };

class OtherMachineTest : public JobFileRoadsTest {
  protected:
    void SetUp() override {
        JobFileRoadsTest::SetUp();
        gGeneralSettings.laserHeadPosition = 6;  // the drawing's job starts where the emulated head stands
        ConnectSetting = CConnectSetting();      // USB:Auto
        link::SetMachineUsedLast({});
    }
    void TearDown() override {
        link::WhenMachineUsedLastChanges({});
        link::WhenPickedMachineChanges({});
        link::SetMachineUsedLast({});
        link::SetPickedMachine({});
        ConnectSetting = CConnectSetting();
        JobFileRoadsTest::TearDown();
    }

    motionlink::emulator::EmulatorOptions On(const std::string& device) const {
        motionlink::emulator::EmulatorOptions options = Options(device);
        options.serial = true;
        options.serialLink = link::SerialDevicePath(*link::ComPortOfDevice(device));
        return options;
    }

    // Machine `name` on the device, its jobs kept under its own name whatever device it stands on.
    motionlink::emulator::EmulatorOptions OnAs(const std::string& name, const std::string& device) const {
        motionlink::emulator::EmulatorOptions options = Options(name);
        options.serial = true;
        options.serialLink = link::SerialDevicePath(*link::ComPortOfDevice(device));
        return options;
    }

    static int JobsKept(const std::string& name) {
        std::error_code missing;
        const auto jobs = std::filesystem::directory_iterator(platform::ProgramFile("kept-" + name), missing);
        return missing ? 0 : static_cast<int>(std::distance(jobs, std::filesystem::directory_iterator()));
    }

    static bool Kept(const std::string& device) {
        return std::filesystem::exists(platform::ProgramFile("kept-" + device) / "job-1.zint");
    }

    // Runs the road with a small drawing (and a job file for the roads that send one); what the operator
    // was told, in order, the page's words with the panel's.
    Texts RunRoad(Road road, std::vector<int> answers) {
        panelUi_.messages.Clear();
        panelUi_.messages.ScriptAnswers(answers);
        pageUi_.shown.clear();
        pageUi_.answers = answers;
        theCadMgr.DeleteAll();
        Add(Polyline({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, true));
        const std::filesystem::path jobFile = cutrix::testing::TempHome() / "square.zint";
        if (road == Road::kSendJobFile || road == Road::kPageDownload) {
            EXPECT_EQ(WriteJob(jobFile), 0u);
        }
        panelUi_.fileToSend = jobFile.string();
        panelUi_.documentName = "A1";
        panelUi_.frameSettings = gProcessCtrlSettings;
        pageUi_.fileToDownload = jobFile.string();
        pageUi_.documentName = "A1";
        switch (road) {
            case Road::kStart:
                panel_.Start();
                break;
            case Road::kDownload:
                panel_.Download();
                break;
            case Road::kSendJobFile:
                panel_.SendJobFile();
                break;
            case Road::kFrame:
                panel_.GoScale();
                break;
            case Road::kPageList:
                page_.ReadList();
                break;
            case Road::kPageDownload:
                page_.DownloadFile();
                break;
        }
        Texts texts = panelUi_.ShownTexts();
        for (const RecordingDlgFileMgrUi::Shown& shown : pageUi_.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    motionlink::testing::SerialPortsInTheTestFolder serialPorts_;
};

// Machine A switched off and on, its device gone a while: the automatic port took B within a
// millisecond, Start sent B the job and said nothing, and stayed on B once A was back. Every road now
// asks, naming both ports, and while the operator says no, closes the box or is not there to answer,
// B hears nothing; once A is back, the job goes to A without a question.
TEST_F(OtherMachineTest, TheJobWentToTheOtherMachineWhileTheOneUsedLastWasSwitchedOff) {
    std::optional<InProcessEmulator> usedLast(std::in_place, On(kUsedLast));
    InProcessEmulator other(On(kOther));
    ASSERT_EQ(Zint_Open(0, 257, ""), 0);
    ASSERT_EQ(Zint_Close(), 0);
    usedLast.reset();

    struct Answer {
        const char* name;
        std::vector<int> script;
    };
    const Answer kAnswers[] = {
        {"no", {platform::kResultNo}},
        {"the box closed", {platform::kResultCancel}},
        {"nobody there to answer", {}},
    };
    for (const Road road : {Road::kStart, Road::kDownload, Road::kSendJobFile, Road::kFrame, Road::kPageList,
                            Road::kPageDownload}) {
        for (const Answer& answer : kAnswers) {
            SCOPED_TRACE("road " + std::to_string(static_cast<int>(road)) + ", " + answer.name);
            EXPECT_EQ(RunRoad(road, answer.script), Texts{kAskedWhileAIsOff});
        }
    }
    EXPECT_TRUE(HeardNothingButGreetings(other));
    EXPECT_EQ(link::TheMachineUsedLast(), link::MachineUsedLast::AtPort(257));

    usedLast.emplace(On(kUsedLast));
    EXPECT_EQ(RunRoad(Road::kStart, {}), Texts{});
    EXPECT_TRUE(Kept(kUsedLast));
    EXPECT_TRUE(HeardNothingButGreetings(other));
}

// A gone at the start, the program folder naming it as the machine used last: Start asks, and a no sends
// nothing; a yes sends the job to B, which is then the machine used last, kept for the next start, and
// asked about no more.
TEST_F(OtherMachineTest, TheMachineUsedLastAbsentAtTheStartIsAskedAboutAndYesTakesTheOther) {
    const std::filesystem::path home = cutrix::testing::TempHome();
    ASSERT_TRUE(
        WritePortUsedLastFile(home / program_folder::kPortUsedLastFile, link::MachineUsedLast::AtPort(257)));
    KeepPortUsedLastAcrossRuns(home);
    InProcessEmulator other(On(kOther));

    EXPECT_EQ(RunRoad(Road::kStart, {platform::kResultNo}), Texts{kAskedWhileAIsOff});
    EXPECT_TRUE(HeardNothingButGreetings(other));

    EXPECT_EQ(RunRoad(Road::kStart, {platform::kResultYes}), Texts{kAskedWhileAIsOff});
    EXPECT_TRUE(Kept(kOther));
    EXPECT_EQ(ReadPortUsedLastFile(home / program_folder::kPortUsedLastFile),
              link::MachineUsedLast::AtPort(258));
    EXPECT_EQ(RunRoad(Road::kStart, {}), Texts{});
}

// The file that keeps the machine used last damaged or cut short, while another program holds A: the
// start took the file for no machine at all, and Start sent the job to B and told success. The machine
// used last is now unknown, and Start asks, naming A's port and B's.
TEST_F(OtherMachineTest, ADamagedRecordWhileTheMachineUsedLastIsHeldSentTheJobToTheOtherMachine) {
    const std::string kAsked =
        "Which machine was used last is not known: the file that kept it was damaged. COM257 (ttyUSB0) is in "
        "use by another program. A controller answers on COM258 (ttyUSB1).\nGo on with the machine on COM258 "
        "(ttyUSB1)? It then stays the machine in use.";
    const std::string kDamaged[] = {
        "25", "", "0257\n", "257\n258\n", std::string("\x81\x00zz\n", 5), "257", "\n", "+257\n", "769\n",
    };
    InProcessEmulator usedLast(On(kUsedLast));
    InProcessEmulator other(On(kOther));
    const PortHeldByAnotherProcess holder(link::SerialDevicePath(257),
                                          PortHeldByAnotherProcess::How::kExclusiveLocked);
    ASSERT_TRUE(holder.Holding());
    const std::filesystem::path home = cutrix::testing::TempHome();
    for (const std::string& bytes : kDamaged) {
        SCOPED_TRACE("\"" + bytes + "\"");
        link::SetMachineUsedLast({});
        std::ofstream(home / program_folder::kPortUsedLastFile, std::ios::binary | std::ios::trunc) << bytes;
        KeepPortUsedLastAcrossRuns(home);
        EXPECT_EQ(RunRoad(Road::kStart, {platform::kResultNo}), Texts{kAsked});
        EXPECT_EQ(RunRoad(Road::kStart, {}), Texts{kAsked});
    }
    EXPECT_TRUE(HeardNothingButGreetings(other));
    EXPECT_FALSE(Kept(kOther));
}

// Two machines whose USB adapters carry no serial number, as the bridge chips of controller boards of
// this kind: the system gives both one by-id name, made of make and model, and points it at the adapter
// added last; each has a socket of its own. Through an ordinary day's switching, and a port picked by
// hand that then leads to the other machine, the job goes to machine A, the one used (or picked), and
// nothing but a greeting reaches machine B without the operator's yes. The program followed the shared
// name: B plugged in after A, A switched off, and both switched on A first, sent B the job unasked, and
// so did the picked port once it led to B: 4 of the 8 steps.
class TwoMachinesOneMakeTest : public OtherMachineTest {
  protected:
    struct Machine {
        std::string name;
        int socket;
        std::optional<InProcessEmulator> controller;
        std::string device;  // while switched on
    };

    void SwitchOn(Machine& machine, const std::string& device) {
        machine.device = device;
        machine.controller.emplace(OnAs(machine.name, device));
        motionlink::testing::PlugAdapter(
            {device, motionlink::testing::kSharedById, motionlink::testing::SocketName(machine.socket), ""});
    }

    // The shared name goes back to the adapter still plugged in, as the system points it anew.
    void SwitchOff(Machine& machine) {
        motionlink::testing::UnplugAdapter(machine.device);
        machine.controller.reset();
        for (Machine* other : {&a_, &b_}) {
            if (other->controller) {
                motionlink::testing::PlugAdapter({other->device, motionlink::testing::kSharedById,
                                                  motionlink::testing::SocketName(other->socket), ""});
            }
        }
    }

    std::string NameOf(const Machine& machine) const {
        return "COM" + std::to_string(*link::ComPortOfDevice(machine.device)) + " (" + machine.device + ", " +
               motionlink::testing::SocketName(machine.socket) + ")";
    }

    Machine a_{"A", 1, std::nullopt, ""};
    Machine b_{"B", 2, std::nullopt, ""};
};

TEST_F(TwoMachinesOneMakeTest, NothingReachesTheOtherMachineWhateverOrderTheyAreSwitchedOnOrPluggedIn) {
    enum class Goes { kToA, kNowhere, kToB };
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<int> answers;
        std::function<Texts()> asked;  // what the operator is told before anything goes
        Goes goes;
    };
    const auto nothing = [] { return Texts{}; };
    const auto askedAfterA = [this] {
        return Texts{"The machine used last, on COM257 (ttyUSB0, " + motionlink::testing::SocketName(1) +
                     "), does not answer. A controller answers on " + NameOf(b_) +
                     ".\nGo on with the machine on " + NameOf(b_) + "? It then stays the machine in use."};
    };
    const auto askedForThePick = [this] {
        return Texts{"The port picked by hand leads to another machine now; the machine picked on it is " +
                     NameOf(a_) + ". A controller answers on " + NameOf(b_) +
                     ".\nGo on with the machine on " + NameOf(b_) + "? It then stays the machine in use."};
    };
    const auto bothOff = [this] {
        SwitchOff(a_);
        SwitchOff(b_);
    };
    const Step kDay[] = {
        {"A plugged in, at the first start", [this] { SwitchOn(a_, "ttyUSB0"); }, {}, nothing, Goes::kToA},
        {"B plugged in after A", [this] { SwitchOn(b_, "ttyUSB1"); }, {}, nothing, Goes::kToA},
        {"A switched off", [this] { SwitchOff(a_); }, {platform::kResultNo}, askedAfterA, Goes::kNowhere},
        {"A switched on again", [this] { SwitchOn(a_, "ttyUSB0"); }, {}, nothing, Goes::kToA},
        {"both switched off, then A on first",
         [&] {
             bothOff();
             SwitchOn(a_, "ttyUSB0");
             SwitchOn(b_, "ttyUSB1");
         },
         {},
         nothing,
         Goes::kToA},
        {"both switched off, then B on first",
         [&] {
             bothOff();
             SwitchOn(b_, "ttyUSB0");
             SwitchOn(a_, "ttyUSB1");
         },
         {},
         nothing,
         Goes::kToA},
        {"A's port, COM258, picked by hand",
         [] {
             ConnectSetting.portCount = 2;
             ConnectSetting.ports[0] = 257;
             ConnectSetting.ports[1] = 258;
             ConnectSetting.PickPort(2);
         },
         {},
         nothing,
         Goes::kToA},
        {"both switched off, then A on first: the port picked leads to B",
         [&] {
             bothOff();
             SwitchOn(a_, "ttyUSB0");
             SwitchOn(b_, "ttyUSB1");
         },
         {platform::kResultNo},
         askedForThePick,
         Goes::kNowhere},
    };
    int wrong = 0;
    for (const Step& step : kDay) {
        SCOPED_TRACE(step.name);
        step.act();
        const int jobsOnA = JobsKept("A");
        const int jobsOnB = JobsKept("B");
        const Texts told = RunRoad(Road::kStart, step.answers);
        EXPECT_EQ(told, step.asked());
        const Goes went = JobsKept("B") > jobsOnB   ? Goes::kToB
                          : JobsKept("A") > jobsOnA ? Goes::kToA
                                                    : Goes::kNowhere;
        EXPECT_EQ(went, step.goes);
        wrong += went != step.goes ? 1 : 0;
        if (b_.controller) {
            EXPECT_TRUE(HeardNothingButGreetings(*b_.controller));
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << std::size(kDay) << " steps";

    // A yes takes B, which is then the machine used last and the one on the port picked.
    EXPECT_EQ(RunRoad(Road::kStart, {platform::kResultYes}), askedForThePick());
    EXPECT_EQ(JobsKept("B"), 1);
    EXPECT_EQ(link::TheMachineUsedLast(),
              link::MachineUsedLast::AtPort(258, "", motionlink::testing::SocketName(2)));
    EXPECT_EQ(link::ThePickedMachine(),
              link::MachineUsedLast::AtPort(258, "", motionlink::testing::SocketName(2)));
    EXPECT_EQ(RunRoad(Road::kStart, {}), Texts{});
    EXPECT_EQ(JobsKept("B"), 2);
}

}  // namespace
}  // namespace joboutput::testing

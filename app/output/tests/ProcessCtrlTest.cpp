// The process-control panel's commands: the checks before output, the frame run's path and moves, and
// start, pause and resume, stop, download and the previous time against a controller on loopback (the
// emulator, or a scripted controller where a test must see each request or a refusal).
#include "CadText.h"
#include "ControllerFixture.h"
#include "DataProcessDlg.h"
#include "DlgFileMgr.h"
#include "DownFileDlg.h"
#include "JobHeader.h"
#include "JobReach.h"
#include "JobTestSupport.h"
#include "MachineParaRecords.h"
#include "MachineReach.h"
#include "MachineStatusDlg.h"
#include "Motionlink.h"
#include "PanelTestSupport.h"
#include "Payload.h"
#include "PreviewTime.h"
#include "ProcessCtrl.h"
#include "RecordingDlgFileMgrUi.h"
#include "RecordingProcessCtrlUi.h"
#include "SendEnd.h"
#include "SendFileDlg.h"
#include "SettingsFiles.h"
#include "TestFontConfig.h"
#include "TestJobs.h"
#include "TransferFiles.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;
using motionlink::testing::ScriptedController;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Texts = std::vector<std::string>;

// A 10 mm square at (x, y) with a straight lead-in from 5 mm left of its first corner:
//
//   (x-5,y) *----> +-----+
std::unique_ptr<CCadCurve> SquareWithLead(double x, double y) {
    auto square = Polyline({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}}, true);
    square->leadIn.enabled = 1;
    square->leadIn.kind = 0;
    square->leadIn.leadPoint = {x - 5, y};
    return square;
}

class ProcessCtrlTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        theCadMgr.pageWidth = 1200.0;
        theCadMgr.pageHeight = 800.0;
        // The job's origin at the bottom-left of its box: from the emulated head at the machine's zero
        // the job lies on the machine, as a job must before Start sends it.
        gGeneralSettings.laserHeadPosition = 6;
    }
    void TearDown() override {
        JobDestinationFlag = 0;
        JobFixture::TearDown();
    }

    void ConnectToNobody() {
        motionlink::testing::UseControllerPort(nobody_.Port());
        ConnectSetting.defaultAddress = {127, 83, 91, 7};
    }

    static bool Busy() {
        CMachineStatusDlg status;
        return status.DoModal() == platform::kResultOk && status.status[0] != 0;
    }
    static bool Paused() {
        CMachineStatusDlg status;
        return status.DoModal() == platform::kResultOk && status.status[1] != 0;
    }

    RecordingProcessCtrlUi ui_;
    ProcessCtrl panel_{theCadMgr, ui_};
    NoController nobody_;
};

// ---- Headless ---------------------------------------------------------------------------------------

TEST(FramePathTest, EachPositionCodeStartsAtItsPointAndGoesRoundTheFrame) {
    // Frame (0, 0)-(10, 20): G0 (0, 20), G1 (5, 20), G2 (10, 20), G3 (0, 10), G5 (10, 10), G6 (0, 0),
    // G7 (5, 0), G8 (10, 0).
    const CCadRect frame(0, 0, 10, 20, 0);
    struct Case {
        std::uint16_t code;
        std::vector<std::pair<double, double>> path;
    };
    const Case cases[] = {
        {0, {{0, 20}, {10, 20}, {10, 0}, {0, 0}, {0, 20}}},
        {1, {{5, 20}, {10, 20}, {10, 0}, {0, 0}, {0, 20}, {5, 20}}},
        {2, {{10, 20}, {10, 0}, {0, 0}, {0, 20}, {10, 20}}},
        {3, {{0, 10}, {0, 20}, {10, 20}, {10, 0}, {0, 0}, {0, 10}}},
        // The centre code runs from the top-left corner, not from the centre.
        {4, {{0, 20}, {10, 20}, {10, 0}, {0, 0}, {0, 20}}},
        {5, {{10, 10}, {10, 0}, {0, 0}, {0, 20}, {10, 20}, {10, 10}}},
        {6, {{0, 0}, {0, 20}, {10, 20}, {10, 0}, {0, 0}}},
        {7, {{5, 0}, {0, 0}, {0, 20}, {10, 20}, {10, 0}, {5, 0}}},
        {8, {{10, 0}, {0, 0}, {0, 20}, {10, 20}, {10, 0}}},
        {9, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<double, double>> path;
        for (const SDPoint& point : FramePathPoints(frame, c.code)) {
            path.emplace_back(point.x, point.y);
        }
        EXPECT_EQ(path, c.path) << "code " << c.code;
    }
}

TEST(FramePathTest, CutFrameCutsOnlyItsEdgesAndTravelsThereAndBackWithTheLaserOff) {
    const std::vector<SDPoint> path = {{-5, 5}, {15, 5}, {15, -25}, {-5, -25}, {-5, 5}};
    const std::vector<FrameMove> cut = {
        {1, -5, 2}, {2, 5, 2}, {1, 20, 3}, {2, -30, 3}, {1, -20, 3}, {2, 30, 3}, {1, 5, 2}, {2, -5, 2},
    };
    EXPECT_EQ(FrameRunMoves(path, 1), cut);
    std::vector<FrameMove> run = cut;
    for (FrameMove& move : run) {
        move.mode = 2;
    }
    EXPECT_EQ(FrameRunMoves(path, 0), run);
}

TEST_F(ProcessCtrlTest, WorkTimeShowsHoursThenTwoDigitFieldsAndThreeDigitMilliseconds) {
    EXPECT_EQ(ProcessCtrl::WorkTimeText(3723004), "1H:02M:03S:004MS");
    EXPECT_EQ(ProcessCtrl::WorkTimeText(0), "0H:00M:00S:000MS");
    EXPECT_EQ(ProcessCtrl::WorkTimeText(59999), "0H:00M:59S:999MS");
    EXPECT_EQ(ProcessCtrl::NoWorkTimeText(), "0H:0M:0S:0MS");
}

TEST_F(ProcessCtrlTest, ConnectionTextNamesThePortOrAddressInUse) {
    struct Case {
        std::uint16_t kind, portIndex, portCount, addressIndex, addressCount;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, "USB:Auto"},    {0, 2, 3, 0, 0, "USB:COM7"},
        {0, 2, 0, 0, 0, "USB:Auto"},  // an index beyond an empty list
        {1, 0, 0, 0, 0, "IP:Default"},  {1, 0, 0, 1, 1, "IP:10.0.0.9"},
        {5, 0, 0, 1, 1, "IP:10.0.0.9"},  // every kind but 0 is the network
    };
    for (const Case& c : cases) {
        CConnectSetting connection;
        connection.kind = c.kind;
        connection.portIndex = c.portIndex;
        connection.portCount = c.portCount;
        connection.ports[1] = 7;
        connection.addressIndex = c.addressIndex;
        connection.addressCount = c.addressCount;
        connection.addresses[0] = "10.0.0.9";
        EXPECT_EQ(ProcessCtrl::ConnectionText(connection), c.text);
    }
}

TEST_F(ProcessCtrlTest, CheckOutputSaysWhyThereIsNothingToOutput) {
    struct Case {
        const char* name;
        bool drawing;
        bool layerOutput;
        bool selectedOnly;
        bool selected;
        int result;
        Texts shown;
    };
    const Case cases[] = {
        {"empty drawing", false, true, false, false, 0, {"No data for output!"}},
        {"no output layer", true, false, false, false, 0, {"No layer for output!"}},
        {"whole drawing", true, true, false, false, 1, {}},
        {"selected only, none selected", true, true, true, false, 0, {"No selected graphics!"}},
        {"selected only, selected", true, true, true, true, 1, {}},
    };
    for (const Case& c : cases) {
        theCadMgr.DeleteAll();
        ui_.messages.Clear();
        gProcessCtrlSettings.outputSelectedOnly = c.selectedOnly ? 1 : 0;
        if (c.drawing) {
            CCadCurve* letter = Add(LetterL());
            VectorLayerOf(letter).commonParams.COM_Output = c.layerOutput ? 1 : 0;
            if (c.selected) {
                theCadMgr.AddToSelection(letter);
            }
        }
        EXPECT_EQ(panel_.CheckOutput(), c.result) << c.name;
        EXPECT_EQ(ui_.ShownTexts(), c.shown) << c.name;
    }
}

TEST_F(ProcessCtrlTest, SelectedElementsOfLayersNotOutputLeaveNothingToOutput) {
    gProcessCtrlSettings.outputSelectedOnly = 1;
    CCadCurve* hidden = Add(LetterL(), 0x0000FF);
    Add(LetterL(30, 0), 0x00FF00);
    VectorLayerOf(hidden).commonParams.COM_Output = 0;
    theCadMgr.AddToSelection(hidden);
    EXPECT_EQ(panel_.CheckOutput(), 0);
    EXPECT_EQ(ui_.ShownTexts(), Texts{"No data for output!"});
}

TEST_F(ProcessCtrlTest, AreaCheckCutsTheBoxToHundredthsTowardZero) {
    struct Case {
        double x;
        int inside;
    };
    for (const Case c : {Case{-0.004, 1}, Case{-0.01, 0}, Case{0.0, 1}, Case{1188.0, 1}, Case{1188.02, 0}}) {
        theCadMgr.DeleteAll();
        Add(LetterL(c.x, 10));
        EXPECT_EQ(panel_.IsOutputInArea(), c.inside) << c.x;
    }
}

TEST_F(ProcessCtrlTest, DataOffThePageWithAbsoluteCoordinatesIsRefusedBeforeTheController) {
    gProcessCtrlSettings.absoluteCoordinate = 1;
    Add(LetterL(-1, 0));
    ConnectToNobody();
    panel_.SaveJobFile();
    panel_.GoScale();
    const std::string moveDrawing =
        "Move the drawing: with absolute coordinates the job runs where the drawing lies from the machine's "
        "zero, its leads and kerf included.";
    EXPECT_EQ(ui_.ShownTexts(), (Texts{"Data is out of the work area!\nNothing was saved.\n" + moveDrawing,
                                       "Data is out of the work area!\nNothing was moved.\n" + moveDrawing}));
    EXPECT_TRUE(ui_.frameDialogs.empty());
}

// ---- Against a controller ---------------------------------------------------------------------------

// A controller that answers every request, records the frame run's moves and speeds, and holds the head
// at (100 mm, 50 mm).
class FrameController {
  public:
    FrameController()
        : controller_([this](const link::Frame& request) { return std::optional(Answer(request)); }) {
        motionlink::testing::UseControllerPort(controller_.Port());
    }
    std::vector<FrameMove> Moves() {
        const std::lock_guard guard(lock_);
        return moves_;
    }
    std::vector<double> Speeds() {
        const std::lock_guard guard(lock_);
        return speeds_;
    }

  private:
    link::Frame Answer(const link::Frame& request) {
        switch (static_cast<link::Command>(request.command)) {
            case link::Command::kGetMachineStatus:
                return ScriptedController::AnswerTo(request, 0, {0, 0, 0, 0, 0});
            case link::Command::kGetAxisPosition: {
                const std::uint32_t axis = link::UnpackSingle<std::uint32_t>(request.payload).value_or(0);
                return ScriptedController::AnswerTo(request, 0,
                                                    link::Pack(std::int32_t(axis == 1 ? 100000 : 50000)));
            }
            case link::Command::kSetJogSpeed: {
                const std::lock_guard guard(lock_);
                speeds_.push_back(link::UnpackSingle<double>(request.payload).value_or(0));
                return ScriptedController::AnswerTo(request, 0);
            }
            case link::Command::kAxisMove: {
                if (const std::optional<emulator::AxisMoveRequest> move =
                        emulator::ReadAxisMove(request.payload)) {
                    const std::lock_guard guard(lock_);
                    moves_.push_back({move->axis, move->distanceMm, move->mode});
                }
                return ScriptedController::AnswerTo(request, 0);
            }
            case link::Command::kHello:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("B")));
            default:
                return ScriptedController::AnswerTo(request, 0);
        }
    }

    std::mutex lock_;
    std::vector<FrameMove> moves_;
    std::vector<double> speeds_;
    ScriptedController controller_;
};

ProcessCtrlSettings FrameSettings(double blankMm) {
    ProcessCtrlSettings settings = gProcessCtrlSettings;
    settings.cutFrameSpeedMmPerS = 40.0;
    settings.cutFrameMinPowerPercent = 10.0;
    settings.cutFrameMaxPowerPercent = 20.0;
    settings.cutFrameBlankMm = blankMm;
    return settings;
}

// Position code 0 puts the job origin at the top-left corner of the data; a blank of 5 mm moves the
// head first 5 mm left and 5 mm up, out to the frame's corner.
TEST_F(ProcessCtrlTest, BlankOfFiveMovesFirstOutToTheFramesCorner) {
    gGeneralSettings.laserHeadPosition = 0;
    Add(LetterL());
    FrameController controller;
    ui_.frameSettings = FrameSettings(5.0);
    panel_.CutScale();
    EXPECT_EQ(ui_.frameDialogs, std::vector<std::uint32_t>{1});
    EXPECT_EQ(gProcessCtrlSettings.cutFrameBlankMm, 5.0);
    const std::vector<FrameMove> moves = controller.Moves();
    // Frame (-5, -5)-(17, 25) in job coordinates from the origin (0, 20).
    const std::vector<FrameMove> expected = {
        {1, -5, 2}, {2, 5, 2}, {1, 22, 3}, {2, -30, 3}, {1, -22, 3}, {2, 30, 3}, {1, 5, 2}, {2, -5, 2},
    };
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(controller.Speeds(), std::vector<double>{40.0});
    EXPECT_TRUE(ui_.ShownTexts().empty());
}

std::pair<double, double> HeadMm() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    EXPECT_EQ(ConnectSetting.Open(), 0);
    EXPECT_EQ(Zint_GetAxisPrfPos(1, &x), 0);
    EXPECT_EQ(Zint_GetAxisPrfPos(2, &y), 0);
    ConnectSetting.Close();
    return {x * 0.001, y * 0.001};
}

// Any blank went out as moves: 100,000 mm sent the head 200 m, and one below 0 ran the frame inside out.
TEST_F(ProcessCtrlTest, FrameBeyondTheMachinesTravelIsRefusedAndNothingMoves) {
    // Position code 6 starts the job at the letter's bottom-left corner (0, 0), where the head stands:
    // at (100, 50) the frame's lower edge reaches Y 0 with a blank of 50 mm.
    gGeneralSettings.laserHeadPosition = 6;
    Add(LetterL());
    struct Case {
        const char* name;
        double blankMm;
        double speedMmPerS;
        const char* refusal;  // the message's beginning; null when the frame runs
    };
    const Case cases[] = {
        {"100,000 mm", 100000.0, 40.0, "The head would go beyond the machine's travel"},
        {"just past the lower edge", 50.001, 40.0, "The head would go beyond the machine's travel"},
        {"no number", std::numeric_limits<double>::quiet_NaN(), 40.0, "The head would go beyond"},
        // Round the 12 x 20 mm letter, a blank of -8 mm turned the frame inside out and ran it.
        {"below 0", -8.0, 40.0, "The frame's blank is below 0, which would turn the frame inside out"},
        {"right to the lower edge", 50.0, 40.0, nullptr},
        {"faster than the machine", 5.0, 1000.5, "The frame speed is above the fastest"},
        {"a speed that is no number", 5.0, std::numeric_limits<double>::quiet_NaN(), "The frame speed"},
    };
    for (const Case& c : cases) {
        InProcessEmulator controller;
        PlaceHead(100.0, 50.0);
        ui_.messages.Clear();
        ProcessCtrlSettings settings = FrameSettings(c.blankMm);
        settings.cutFrameSpeedMmPerS = c.speedMmPerS;
        ui_.frameSettings = settings;
        panel_.CutScale();
        const std::size_t placing = 2;  // the two moves that placed the head
        if (c.refusal == nullptr) {
            EXPECT_TRUE(ui_.ShownTexts().empty()) << c.name;
            EXPECT_GT(controller.AxisMoves().size(), placing) << c.name;
        } else {
            ASSERT_EQ(ui_.ShownTexts().size(), 1u) << c.name;
            EXPECT_EQ(ui_.ShownTexts()[0].rfind(c.refusal, 0), 0u) << ui_.ShownTexts()[0];
            EXPECT_EQ(controller.AxisMoves().size(), placing) << c.name;
        }
        EXPECT_EQ(HeadMm(), std::make_pair(100.0, 50.0)) << c.name;
    }
}

// A blank read from the settings file was taken as it was, and the frame run sent it.
TEST_F(ProcessCtrlTest, FrameBlankOfABillionFromTheSettingsFileIsRefusedAsItIs) {
    gGeneralSettings.laserHeadPosition = 6;
    Add(LetterL());
    gProcessCtrlSettings.cutFrameSpeedMmPerS = 40.0;
    gProcessCtrlSettings.cutFrameBlankMm = 1e9;
    SaveAllSettings();
    gProcessCtrlSettings = ProcessCtrlSettings{};
    LoadAllSettings();
    ASSERT_EQ(gProcessCtrlSettings.cutFrameBlankMm, 1e9);
    InProcessEmulator controller;
    PlaceHead(100.0, 50.0);
    panel_.RunFrame(0);
    ASSERT_EQ(ui_.ShownTexts().size(), 1u);
    EXPECT_EQ(ui_.ShownTexts()[0].rfind("The head would go beyond the machine's travel", 0), 0u);
    EXPECT_NE(ui_.ShownTexts()[0].find("X 0 - 600.000, Y 0 - 400.000"), std::string::npos);
    EXPECT_EQ(controller.AxisMoves().size(), 2u);
    EXPECT_EQ(gProcessCtrlSettings.cutFrameBlankMm, 1e9);
}

// A layer's stored speed went into the job as it was, whatever the machine's axes can do.
TEST_F(ProcessCtrlTest, LayerFasterThanTheMachineIsRefusedWithItsMessageBeforeAnyJob) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    gVendorPara.maxSpeedMmPerS[0] = 800.0;
    gVendorPara.maxSpeedMmPerS[1] = 600.0;
    CCadCurve* letter = Add(LetterL(), 0x0000FF);
    LayerCommonParams& common = VectorLayerOf(letter).commonParams;
    common.COM_Speed = 800.5;
    const std::filesystem::path saved = JobFile("fast.zint");
    ui_.fileToSave = saved.string();
    ui_.documentName = "FAST";
    const Texts refused = {
        "An output layer's speed is above the fastest the machine may move; no job was started. Layer "
        "colour, "
        "speed and fastest (mm/s): #FF0000, 800.5, 800"};
    struct Command {
        const char* name;
        void (ProcessCtrl::*command)();
    };
    const Command cases[] = {
        {"start", &ProcessCtrl::Start},
        {"save job file", &ProcessCtrl::SaveJobFile},
        {"download", &ProcessCtrl::Download},
    };
    for (const Command& c : cases) {
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_EQ(ui_.ShownTexts(), refused) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
    // The writer refuses it on every other road as well.
    EXPECT_NE(WriteJob(saved), 0u);
    // A layer that sends the machine's own speed, or one at the machine's fastest, goes.
    common.COM_SpeedDefault = 1;
    EXPECT_EQ(WriteJob(saved), 0u);
    common.COM_SpeedDefault = 0;
    common.COM_Speed = 800.0;
    EXPECT_EQ(WriteJob(saved), 0u);
}

// The layer's pen Z positions went out as moves of the Z axis to wherever they stood: a document whose
// layer lowered the pen to 5,000 mm on a Z axis of 1,000 was started, saved and downloaded without a word.
// A position off the Z travel that the layer moves to is refused, with the layer, the position and the
// travel, before any job is written; the layer keeps it as stored, to be mended in its dialog.
TEST_F(ProcessCtrlTest, PenZPositionBeyondTheZTravelIsRefusedWithItsLayerBeforeAnyJob) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ReadMachineTravel();  // the emulator's Z axis: 1000 mm
    ConnectSetting.Close();
    CCadCurve* letter = Add(LetterL(), 0x0000FF);
    LayerCommonParams& common = VectorLayerOf(letter).commonParams;
    common.COM_EnZ = 1;
    common.COM_EnZDown = 1;
    common.COM_EnZUp = 1;
    common.COM_ZUpPos = 0.0;
    const std::filesystem::path saved = JobFile("pen.zint");
    ui_.fileToSave = saved.string();
    ui_.documentName = "PEN";
    struct Position {
        double downMm;
        double upMm;
        const char* shown;  // the position the refusal names
    };
    for (const Position& p :
         {Position{5000.0, 0.0, "5000"}, Position{10.0, -1.0, "-1"}, Position{1000.5, 2000.0, "1000.5"}}) {
        common.COM_ZDownPos = p.downMm;
        common.COM_ZUpPos = p.upMm;
        const Texts refused = {
            "An output layer's pen Z position lies beyond the Z axis's travel; no job was started. Set it "
            "within "
            "the travel in the layer's other parameters. Layer colour, position and Z travel (mm): "
            "#FF0000, " +
            std::string(p.shown) + ", 0 - 1000"};
        for (void (ProcessCtrl::*command)() :
             {&ProcessCtrl::Start, &ProcessCtrl::SaveJobFile, &ProcessCtrl::Download}) {
            ui_.messages.Clear();
            (panel_.*command)();
            EXPECT_EQ(ui_.ShownTexts(), refused) << p.shown;
        }
        EXPECT_EQ(common.COM_ZDownPos, p.downMm);
    }
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
    // A position the layer does not move to is not its business; the ends of the travel are on it.
    common.COM_EnZDown = 0;
    common.COM_ZUpPos = 1000.0;
    ui_.messages.Clear();
    panel_.SaveJobFile();
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Save UFile success!"});
    ForgetMachineTravel();
}

// Start sent the job wherever its start point put it: from a head at (10, 10), a job whose origin is
// its top-left corner ran 20 mm below the machine's zero, and one placed at the machine's zero or by
// absolute coordinates ran past the far ends. The job's box, laid from its reference point, is held to
// the travel before anything is sent.
TEST_F(ProcessCtrlTest, JobWhoseStartPointCarriesItBeyondTheTravelIsRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::uint16_t headPosition;    // the job's origin on the letter's box (0 top left .. 8 bottom right)
        std::uint16_t positionChoice;  // 0 the head, 1 the anchor point, 2 the machine's zero
        std::uint32_t absolute;
        double letterX;  // the letter L, 12 x 20 mm, from (letterX, letterY)
        double letterY;
        double headX;  // where the head stands on the 600 x 400 mm machine
        double headY;
        bool starts;
    };
    const Case cases[] = {
        {"bottom-left origin, room to the right and above", 6, 0, 0, 0, 0, 10, 10, true},
        {"bottom-left origin, a hair past the right edge", 6, 0, 0, 0, 0, 588.01, 10, false},
        {"bottom-left origin, exactly at the top-right edge", 6, 0, 0, 0, 0, 588, 380, true},
        {"top-left origin, the letter below the machine's zero", 0, 0, 0, 0, 0, 10, 10, false},
        {"top-left origin, exactly down to Y 0", 0, 0, 0, 0, 0, 10, 20, true},
        {"top-right origin, left of X 0", 2, 0, 0, 0, 0, 11.99, 30, false},
        {"top-right origin, exactly at X 0", 2, 0, 0, 0, 0, 12, 30, true},
        {"bottom-right origin, above the top edge", 8, 0, 0, 0, 0, 300, 390, false},
        {"bottom-right origin, within", 8, 0, 0, 0, 0, 300, 200, true},
        {"centre origin, head near the left edge", 4, 0, 0, 0, 0, 5, 200, false},
        {"machine zero, bottom-left origin", 6, 2, 0, 0, 0, 300, 200, true},
        {"machine zero, top-left origin runs below zero", 0, 2, 0, 0, 0, 300, 200, false},
        {"absolute, on the page but beyond the travel", 6, 0, 1, 590, 100, 0, 0, false},
        {"absolute, within the travel", 6, 0, 1, 500, 100, 0, 0, true},
        {"anchor point, a box that fits somewhere", 0, 1, 0, 0, 0, 0, 0, true},
        {"anchor point, taller than the machine", 0, 1, 0, 0, -400, 0, 0, false},
    };
    for (const Case& c : cases) {
        theCadMgr.DeleteAll();
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.keepJobsFolder = platform::ProgramFile("kept");
        std::filesystem::remove_all(options.controller.keepJobsFolder);
        InProcessEmulator controller(options);
        PlaceHead(c.headX, c.headY);
        gGeneralSettings.laserHeadPosition = c.headPosition;
        gProcessCtrlSettings.positionChoice = c.positionChoice;
        gProcessCtrlSettings.absoluteCoordinate = c.absolute;
        Add(LetterL(c.letterX, c.letterY));
        if (c.letterY < 0) {
            Add(LetterL(c.letterX, 10));  // 430 mm from the lower letter's foot to the upper one's top
        }
        ui_.messages.Clear();
        panel_.Start();
        const bool sent = std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint");
        EXPECT_EQ(sent, c.starts) << c.name;
        if (c.starts) {
            EXPECT_TRUE(ui_.ShownTexts().empty()) << c.name << ": " << ui_.ShownTexts().front();
        } else if (c.letterY < 0) {
            // No start point can help a job taller than the machine: the operator is told to make it smaller.
            EXPECT_EQ(ui_.ShownTexts(),
                      Texts{JobLargerThanMachineText(KnownMachineTravel(), JobWithheld::kNotSent)})
                << c.name;
        } else {
            const JobLaidFrom laidFrom = c.absolute != 0         ? JobLaidFrom::kDrawingPlace
                                         : c.positionChoice == 0 ? JobLaidFrom::kHead
                                                                 : JobLaidFrom::kStartPoint;
            EXPECT_EQ(ui_.ShownTexts(),
                      Texts{JobOffMachineText(KnownMachineTravel(), laidFrom, JobWithheld::kNotSent)})
                << c.name;
        }
        EXPECT_EQ(controller.AxisMoves().size(), 2u) << c.name;  // only the two that placed the head
    }
    const std::string refusal =
        JobOffMachineText(KnownMachineTravel(), JobLaidFrom::kHead, JobWithheld::kNotSent);
    EXPECT_EQ(refusal.rfind(
                  "The job, placed at its start point, would take the head beyond the machine's travel", 0),
              0u);
    EXPECT_NE(refusal.find("X 0 - 600.000, Y 0 - 400.000"), std::string::npos);
    gProcessCtrlSettings = ProcessCtrlSettings{};
    gGeneralSettings.laserHeadPosition = 6;
    ForgetMachineTravel();
}

// A drawing whose lead-in starts at the machine's zero, in absolute coordinates, was told to move the
// head or choose another start point, neither of which moves a job laid where the drawing lies. The
// advice follows how the job is laid: the head, the drawing, or the start point.
TEST_F(ProcessCtrlTest, OffMachineRefusalAdvisesWhatMovesTheJobBackOntoTheMachine) {
    const std::string moveHead = "Move the head, or choose another start point.";
    const std::string moveDrawing =
        "Move the drawing: with absolute coordinates the job runs where the drawing lies from the "
        "machine's zero, its leads and kerf included.";
    const std::string otherStartPoint = "Choose another start point.";
    struct Case {
        const char* name;
        std::uint32_t absolute;
        std::uint16_t positionChoice;  // 0 the head, 2 the machine's zero
        std::uint16_t headPosition;    // the job's origin on the drawing's box (0 top left, 6 bottom left)
        double headX;
        std::string advice;
    };
    const Case cases[] = {
        {"from the head, near the right edge", 0, 0, 6, 595, moveHead},
        {"absolute, lead-in from the machine's zero", 1, 0, 6, 300, moveDrawing},
        {"machine zero, top-left origin runs below it", 0, 2, 0, 300, otherStartPoint},
    };
    for (const Case& c : cases) {
        theCadMgr.DeleteAll();
        InProcessEmulator controller;
        PlaceHead(c.headX, 200);
        gProcessCtrlSettings.absoluteCoordinate = c.absolute;
        gProcessCtrlSettings.positionChoice = c.positionChoice;
        gGeneralSettings.laserHeadPosition = c.headPosition;
        Add(SquareWithLead(0, 0));
        ui_.messages.Clear();
        panel_.Start();
        const Texts shown = ui_.ShownTexts();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown.front().rfind("The job, placed at its start point, would take the head beyond the "
                                      "machine's travel.\nNothing was sent to the machine.\n" +
                                          c.advice + "\nTravel: X 0 - 600.000, Y 0 - 400.000",
                                      0),
                  0u)
            << c.name << ": " << shown.front();
    }
    gProcessCtrlSettings = ProcessCtrlSettings{};
    gGeneralSettings.laserHeadPosition = 6;
    ForgetMachineTravel();
}

// A pen Z position was held to the travel read when the connection was made: with the controller's Z
// travel set to 30 mm since, a pen at 40 mm passed, the job was written, and its own check refused it as
// larger than the machine ("make it smaller"), the wrong cause; set back to 50, the refusal still named
// 0 - 30. Start holds the layers to the travel the controller has now, without a new connection.
TEST_F(ProcessCtrlTest, StartHoldsThePenToTheZTravelTheControllerHasNow) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ReadMachineTravel();  // as choosing the connection does: the emulator's 1000 mm
    ConnectSetting.Close();
    LayerCommonParams& common = VectorLayerOf(Add(LetterL(), 0x0000FF)).commonParams;
    common.COM_EnZ = 1;
    common.COM_EnZDown = 1;
    common.COM_ZDownPos = 40.0;
    struct Case {
        double zTravelMm;  // as the controller has it now
        bool starts;
    };
    int jobs = 0;
    for (const Case& c : {Case{30.0, false}, Case{50.0, true}, Case{35.0, false}}) {
        const std::string name = "Z travel " + std::to_string(static_cast<int>(c.zTravelMm));
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(Zint_SetAxisRange(3, c.zTravelMm), 0);
        ConnectSetting.Close();
        ui_.messages.Clear();
        panel_.Start();
        const Texts refused = {
            "An output layer's pen Z position lies beyond the Z axis's travel; no job was started. Set it "
            "within the travel in the layer's other parameters. Layer colour, position and Z travel (mm): "
            "#FF0000, 40, 0 - " +
            std::to_string(static_cast<int>(c.zTravelMm))};
        EXPECT_EQ(ui_.ShownTexts(), c.starts ? Texts{} : refused) << name;
        jobs += c.starts ? 1 : 0;
        EXPECT_EQ(std::filesystem::exists(options.controller.keepJobsFolder /
                                          ("job-" + std::to_string(jobs) + ".zint")),
                  jobs > 0)
            << name;
        EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder /
                                             ("job-" + std::to_string(jobs + 1) + ".zint")))
            << name;
        ASSERT_EQ(ConnectSetting.Open(), 0);
        Zint_StopProcess();
        ConnectSetting.Close();
    }
    ForgetMachineTravel();
}

// An array of letters L, `columns` x `rows`, 2 mm apart, growing from the first letter at (0, 0) by the
// direction code (0 +x -y, 1 -x -y, 2 -x +y, 3 +x +y).
std::unique_ptr<CCadArray> LetterArray(std::int32_t columns, std::int32_t rows, std::uint16_t direction) {
    auto array = std::make_unique<CCadArray>();
    array->children.AddTail(LetterL().release());
    array->columnCount = columns;
    array->rowCount = rows;
    array->columnSpacing = 2;
    array->rowSpacing = 2;
    array->direction = direction;
    array->CalRect();
    return array;
}

// The box and reference a job file declares are the ones Start holds to the travel for the drawing
// it was written from, whatever corner, mirror or repeat placed it: a file from disk is judged as its
// drawing would have been.
TEST_F(ProcessCtrlTest, JobFileDeclaresTheBoxAndReferenceStartHoldsToTheTravel) {
    struct Case {
        const char* name;
        std::uint16_t headPosition;
        std::uint16_t positionChoice;
        std::uint32_t absolute;
        std::uint32_t xMirror;
        std::uint32_t yMirror;
        int arrayDirection;  // -1: two letters, no array
        JobReference reference;
    };
    const Case cases[] = {
        {"letters, bottom-left origin, from the head", 6, 0, 0, 0, 0, -1, JobReference::kHead},
        {"letters, top-right origin, anchor point", 2, 1, 0, 0, 0, -1, JobReference::kAnchor},
        {"letters, centre origin, machine zero", 4, 2, 0, 0, 0, -1, JobReference::kMachineZero},
        {"letters, absolute", 6, 0, 1, 0, 0, -1, JobReference::kMachineZero},
        {"letters mirrored in X and Y", 0, 0, 0, 1, 1, -1, JobReference::kHead},
        {"array growing right and down", 6, 0, 0, 0, 0, 0, JobReference::kHead},
        {"array growing left and down", 6, 0, 0, 0, 0, 1, JobReference::kHead},
        {"array growing left and up", 8, 0, 0, 0, 0, 2, JobReference::kHead},
        {"array growing right and up", 0, 0, 0, 0, 0, 3, JobReference::kHead},
        {"array growing right and up, mirrored in X", 0, 0, 0, 1, 0, 3, JobReference::kHead},
        {"array growing left and down, mirrored in Y", 4, 0, 0, 0, 1, 1, JobReference::kHead},
        {"array, absolute", 6, 0, 1, 0, 0, 3, JobReference::kMachineZero},
    };
    for (const Case& c : cases) {
        theCadMgr.DeleteAll();
        gGeneralSettings.laserHeadPosition = c.headPosition;
        gGeneralSettings.xMirror = c.xMirror;
        gGeneralSettings.yMirror = c.yMirror;
        gProcessCtrlSettings.positionChoice = c.positionChoice;
        gProcessCtrlSettings.absoluteCoordinate = c.absolute;
        if (c.arrayDirection < 0) {
            Add(LetterL(100, 50));
            Add(LetterL(160, 90));
        } else {
            CCadArray* array = Add(LetterArray(4, 3, static_cast<std::uint16_t>(c.arrayDirection)));
            array->TransMove(300, 300);
            array->CalRect();
        }
        CCadRect dataBox;
        theCadMgr.GetDataRect(dataBox);
        JobFrame frame;
        FillJobFrame(frame, dataBox);
        const JobReachBox expected = JobBoxInJobCoordinates(frame);
        const std::filesystem::path file = JobFile();
        ASSERT_EQ(WriteJob(file), 0u) << c.name;
        const JobPlacement placement = PlacementOfJob(FileBytes(file));
        EXPECT_EQ(placement.reference, c.reference) << c.name;
        EXPECT_TRUE(placement.holdY) << c.name;
        constexpr double kFrameRounding = 0.0051;  // the frame is written to 0.01 mm
        EXPECT_NEAR(placement.jobBox.x1, expected.x1, kFrameRounding) << c.name;
        EXPECT_NEAR(placement.jobBox.y1, expected.y1, kFrameRounding) << c.name;
        EXPECT_NEAR(placement.jobBox.x2, expected.x2, kFrameRounding) << c.name;
        EXPECT_NEAR(placement.jobBox.y2, expected.y2, kFrameRounding) << c.name;
    }
    gOutputOptions.rotateEngraveOn = 1;
    ASSERT_EQ(WriteJob(JobFile()), 0u);
    EXPECT_FALSE(PlacementOfJob(FileBytes(JobFile())).holdY);
    gOutputOptions.rotateEngraveOn = 0;
    gGeneralSettings.xMirror = 0;
    gGeneralSettings.yMirror = 0;
    gProcessCtrlSettings = ProcessCtrlSettings{};
    gGeneralSettings.laserHeadPosition = 6;
}

// Only Start was held to the travel: the drawing stored as a document, and a job file sent to run or
// stored from disk, went to the controller however far beyond the machine they would take the head.
// A stored document runs later from wherever the head then stands, so it must fit somewhere on the
// machine when it starts from the head or the anchor, and where it is when it starts from the machine's
// zero; a job sent to run starts at once, from the head where it stands.
TEST_F(ProcessCtrlTest, JobStoredOrSentBeyondTheTravelIsRefusedBeforeAnythingIsSent) {
    enum Road { kDownload, kSendFile, kPageDownload };
    struct Case {
        const char* name;
        std::uint16_t headPosition;
        std::uint16_t positionChoice;
        std::uint32_t absolute;
        double letterX;
        double letterY;
        std::int32_t columns;  // 0: one letter, else an array of that many columns of letters
        double headX;          // on the 600 x 400 mm machine
        double headY;
        bool stored;  // by the two downloads
        bool runs;    // by Send job file
    };
    const Case cases[] = {
        {"from the head, with room", 6, 0, 0, 0, 0, 0, 10, 10, true, true},
        {"from the head, which now stands where the letter would leave the machine", 6, 0, 0, 0, 0, 0, 595,
         10, true, false},
        {"from the head, taller than the machine", 6, 0, 0, 0, -400, 0, 10, 10, false, false},
        {"from the head, an array wider than the machine", 6, 0, 0, 0, 0, 50, 0, 0, false, false},
        {"from the head, an array that fits", 6, 0, 0, 0, 0, 20, 0, 0, true, true},
        {"machine zero, the letter below it", 0, 2, 0, 0, 0, 0, 300, 200, false, false},
        {"machine zero, the letter above it", 6, 2, 0, 0, 0, 0, 300, 200, true, true},
        {"absolute, beyond the far edge", 6, 0, 1, 590, 100, 0, 0, 0, false, false},
        {"absolute, within", 6, 0, 1, 500, 100, 0, 0, 0, true, true},
        {"anchor point, fits somewhere", 0, 1, 0, 0, 0, 0, 0, 0, true, true},
        {"anchor point, taller than the machine", 0, 1, 0, 0, -400, 0, 0, 0, false, false},
    };
    int machines = 0;
    for (const Case& c : cases) {
        for (const Road road : {kDownload, kSendFile, kPageDownload}) {
            const std::string name = std::string(c.name) + (road == kDownload   ? " (download)"
                                                            : road == kSendFile ? " (send job file)"
                                                                                : " (document page)");
            theCadMgr.DeleteAll();
            emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
            const std::string machine = "reach-" + std::to_string(++machines);
            options.controller.stateFolder /= machine;
            options.controller.keepJobsFolder = platform::ProgramFile(machine);
            InProcessEmulator controller(options);
            PlaceHead(c.headX, c.headY);
            gGeneralSettings.laserHeadPosition = c.headPosition;
            gProcessCtrlSettings.positionChoice = c.positionChoice;
            gProcessCtrlSettings.absoluteCoordinate = c.absolute;
            if (c.columns > 0) {
                Add(LetterArray(c.columns, 1, 3));
            } else {
                Add(LetterL(c.letterX, c.letterY));
            }
            if (c.letterY < 0) {
                Add(LetterL(c.letterX, 10));  // 430 mm from the lower letter's foot to the upper one's top
            }
            const std::filesystem::path file = platform::ProgramFile("reach.zint");
            ASSERT_EQ(WriteJob(file), 0u) << name;
            const std::size_t placing = controller.Server().Journal().size();
            ui_.messages.Clear();
            ui_.documentName = "REACH";
            ui_.fileToSend = file.string();
            RecordingDlgFileMgrUi pageUi;
            pageUi.fileToDownload = file.string();
            CDlgFileMgr page(pageUi);
            switch (road) {
                case kDownload:
                    panel_.Download();
                    break;
                case kSendFile:
                    panel_.SendJobFile();
                    break;
                case kPageDownload:
                    page.DownloadFile();
                    break;
            }
            const bool goes = road == kSendFile ? c.runs : c.stored;
            const bool went = road == kSendFile
                                  ? std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint")
                                  : !controller.Server().StateSnapshot().documents.empty();
            EXPECT_EQ(went, goes) << name;
            EXPECT_EQ(AnyJobBytesOrMovesSent(controller, placing), goes) << name;
            std::string firstShown;
            if (road == kPageDownload && !pageUi.shown.empty()) {
                firstShown = pageUi.shown.front().text;
            } else if (road != kPageDownload && !ui_.ShownTexts().empty()) {
                firstShown = ui_.ShownTexts().front();
            }
            // A job that no start point keeps on the machine is told so; one that only its start point
            // takes off it is told that.
            const bool larger = std::string(c.name).find("than the machine") != std::string::npos;
            const JobLaidFrom laidFrom = c.absolute != 0         ? JobLaidFrom::kDrawingPlace
                                         : c.positionChoice == 0 ? JobLaidFrom::kHead
                                                                 : JobLaidFrom::kStartPoint;
            const std::string refusal =
                larger ? JobLargerThanMachineText(KnownMachineTravel(), JobWithheld::kNotSent)
                       : JobOffMachineText(KnownMachineTravel(), laidFrom, JobWithheld::kNotSent);
            EXPECT_EQ(firstShown == refusal, !goes) << name << ": " << firstShown;
        }
    }
    EXPECT_EQ(JobOffMachineText(KnownMachineTravel(), JobLaidFrom::kStartPoint, JobWithheld::kNotSent),
              "The job, placed at its start point, would take the head beyond the machine's travel.\n"
              "Nothing was sent to the machine.\nChoose another start point.\n"
              "Travel: X 0 - 600.000, Y 0 - 400.000, Z 1000.000 mm");
    gProcessCtrlSettings = ProcessCtrlSettings{};
    gGeneralSettings.laserHeadPosition = 6;
    ForgetMachineTravel();
}

// Start held the drawing's box to the travel, while the file roads held every move of the job: a lead
// or an outward kerf beyond the curves went below the machine's zero on Start and was refused by
// Download. Start now holds the job it wrote, before any of it is sent.
TEST_F(ProcessCtrlTest, StartHeldTheDrawingsBoxWhileTheJobItWroteReachedBeyondIt) {
    enum class Addition { kLead, kOutwardKerf };
    struct Case {
        const char* name;
        Addition addition;
        double cornerMm;  // the square's lower-left corner on the machine, absolute coordinates
        bool goes;
    };
    const Case cases[] = {
        {"lead from the machine's zero", Addition::kLead, 0, false},
        {"lead 10 mm in", Addition::kLead, 10, true},
        {"outward kerf from the machine's zero", Addition::kOutwardKerf, 0, false},
        {"outward kerf 10 mm in", Addition::kOutwardKerf, 10, true},
    };
    int machines = 0;
    for (const Case& c : cases) {
        for (const bool start : {true, false}) {
            const std::string name = std::string(c.name) + (start ? " (start)" : " (download)");
            theCadMgr.DeleteAll();
            emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
            const std::string machine = "written-" + std::to_string(++machines);
            options.controller.stateFolder /= machine;
            options.controller.keepJobsFolder = platform::ProgramFile(machine);
            InProcessEmulator controller(options);
            PlaceHead(300, 200);
            gProcessCtrlSettings.absoluteCoordinate = 1;
            if (c.addition == Addition::kLead) {
                Add(SquareWithLead(c.cornerMm, c.cornerMm));
            } else {
                CCadCurve* square = Add(Polyline({{c.cornerMm, c.cornerMm},
                                                  {c.cornerMm + 10, c.cornerMm},
                                                  {c.cornerMm + 10, c.cornerMm + 10},
                                                  {c.cornerMm, c.cornerMm + 10},
                                                  {c.cornerMm, c.cornerMm}},
                                                 true));
                VectorLayerParams& params = VectorLayerOf(square).vectorParams;
                params.COM_WorkType = VectorLayerParams::kCut;
                params.Cut_EnSew = 1;
                params.Cut_SewDir = 1;  // outward
                params.Cut_SewWidth = 0.5;
            }
            const std::size_t placing = controller.Server().Journal().size();
            ui_.messages.Clear();
            ui_.documentName = "WRITTEN";
            if (start) {
                panel_.Start();
            } else {
                panel_.Download();
            }
            const bool went = start
                                  ? std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint")
                                  : !controller.Server().StateSnapshot().documents.empty();
            EXPECT_EQ(went, c.goes) << name;
            EXPECT_EQ(AnyJobBytesOrMovesSent(controller, placing), c.goes) << name;
            const std::string refusal =
                JobOffMachineText(KnownMachineTravel(), JobLaidFrom::kDrawingPlace, JobWithheld::kNotSent);
            const Texts shown = ui_.ShownTexts();
            EXPECT_EQ(!shown.empty() && shown.front() == refusal, !c.goes) << name;
        }
    }
    gProcessCtrlSettings = ProcessCtrlSettings{};
    ForgetMachineTravel();
}

// A closed curve cut with kerf compensation and no offset contour is cut resized about its centre. The
// box said so after the job had gone (on Start, after the machine had it), blaming a crossing or a lead
// whatever the reason: now each road that delivers the job says how many curves and why before
// anything goes, and the operator may stop it there with nothing sent or saved.
//
//   (0,10) *   * (10,10)      a figure of eight: (0,0) (10,10) (10,0) (0,10) (0,0)
//          | X |
//   (0,0)  *   * (10,0)
TEST_F(ProcessCtrlTest, KerfFallbackWasToldAfterTheJobHadGoneAndBlamedTheDrawing) {
    enum class Road { kStart, kSaveJobFile, kDownload };
    const std::string question = GetLangText("OutputMsg", "KerfResized") + "\n" +
                                 GetLangText("OutputMsg", "KerfCrossing") + " 1\n" +
                                 GetLangText("OutputMsg", "KerfGoOn");
    ASSERT_EQ(question,
              "Closed curves of this job have no kerf offset and are cut resized about their centre instead, "
              "which matches the kerf only for rectangles and circles. Curves, by reason:\n"
              "The curve crosses itself, or a lead runs over its path: 1\n"
              "Nothing of the job has been sent or saved yet. Go on with it?");
    int machines = 0;
    for (const Road road : {Road::kStart, Road::kSaveJobFile, Road::kDownload}) {
        for (const bool goOn : {false, true}) {
            const std::string name = std::string(road == Road::kStart         ? "start"
                                                 : road == Road::kSaveJobFile ? "save job file"
                                                                              : "download") +
                                     (goOn ? ", going on" : ", stopped");
            theCadMgr.DeleteAll();
            emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
            const std::string machine = "kerf-" + std::to_string(++machines);
            options.controller.stateFolder /= machine;
            options.controller.keepJobsFolder = platform::ProgramFile(machine);
            InProcessEmulator controller(options);
            CCadCurve* eight = Add(Polyline({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, true));
            VectorLayerParams& params = VectorLayerOf(eight).vectorParams;
            params.COM_WorkType = VectorLayerParams::kCut;
            params.Cut_EnSew = 1;
            params.Cut_SewDir = 0;  // inward
            params.Cut_SewWidth = 0.3;
            const std::filesystem::path saved = platform::ProgramFile(machine + ".zint");
            ui_.fileToSave = saved.string();
            ui_.documentName = "EIGHT";
            ui_.messages.Clear();
            ui_.messages.ScriptAnswers({goOn ? platform::kResultYes : platform::kResultNo});
            const std::size_t before = controller.Server().Journal().size();
            switch (road) {
                case Road::kStart:
                    panel_.Start();
                    break;
                case Road::kSaveJobFile:
                    panel_.SaveJobFile();
                    break;
                case Road::kDownload:
                    panel_.Download();
                    break;
            }
            const Texts shown = ui_.ShownTexts();
            ASSERT_FALSE(shown.empty()) << name;
            EXPECT_EQ(shown.front(), question) << name;
            EXPECT_EQ(AnyJobBytesOrMovesSent(controller, before), goOn && road != Road::kSaveJobFile) << name;
            EXPECT_EQ(std::filesystem::exists(saved), goOn && road == Road::kSaveJobFile) << name;
            if (!goOn) {
                EXPECT_EQ(shown.size(), 1u) << name << ": " << shown.back();
            }
        }
    }
}

// Whether the controller was asked to start a stored document after its first `skipped` requests.
bool DocumentStarted(InProcessEmulator& controller, std::size_t skipped) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    return std::any_of(journal.begin() + static_cast<std::ptrdiff_t>(skipped), journal.end(),
                       [](const auto& entry) {
                           return entry.command == static_cast<std::uint16_t>(link::Command::kStartDocument);
                       });
}

// A stored job need only fit somewhere on the machine, and the document page's Process started it
// wherever the head stood: a 650 mm job on a 700 mm machine ran to X 750 from X 100. Process now reads
// the document back and holds it to the travel from the head, as Send job file holds a job file.
TEST_F(ProcessCtrlTest, StoredDocumentWasStartedWhereverTheHeadStood) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    PlaceHead(0, 50, 700);
    Add(LetterL(0, 0));
    Add(LetterL(638, 0));  // 650 mm from the first letter's foot to the second one's end
    ui_.documentName = "WIDE";
    panel_.Download();
    ASSERT_EQ(ui_.ShownTexts(), Texts{"File download success!"});
    RecordingDlgFileMgrUi pageUi;
    CDlgFileMgr page(pageUi);
    page.ReadList();
    ASSERT_EQ(page.rows.size(), 1u);

    PlaceHead(100, 50, 700);
    std::size_t before = controller.Server().Journal().size();
    page.ProcessDoc();
    EXPECT_EQ(pageUi.shown,
              (std::vector<RecordingDlgFileMgrUi::Shown>{
                  {RecordingDlgFileMgrUi::Box::kPage,
                   JobOffMachineText(KnownMachineTravel(), JobLaidFrom::kHead, JobWithheld::kNotSent)}}));
    EXPECT_NE(pageUi.shown.front().text.find("X 0 - 700.000"), std::string::npos);
    EXPECT_FALSE(DocumentStarted(controller, before));
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));

    PlaceHead(40, 50, 700);
    pageUi.shown.clear();
    before = controller.Server().Journal().size();
    page.ProcessDoc();
    EXPECT_TRUE(pageUi.shown.empty());
    EXPECT_TRUE(DocumentStarted(controller, before));
    EXPECT_TRUE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
    ForgetMachineTravel();
}

// A document that cannot be read back as one whole job has no reach to hold: the operator is told so,
// and it starts only when the operator goes on.
TEST_F(ProcessCtrlTest, StoredDocumentWhoseReachCannotBeLearnedStartsOnlyWhenTheOperatorGoesOn) {
    InProcessEmulator controller;
    ASSERT_EQ(motionlink::testing::DownloadDocument("PATTERN", motionlink::testing::PatternBytes(3000)), 0);
    RecordingDlgFileMgrUi pageUi;
    CDlgFileMgr page(pageUi);
    page.ReadList();
    ASSERT_EQ(page.rows.size(), 1u);
    const RecordingDlgFileMgrUi::Shown told{RecordingDlgFileMgrUi::Box::kPage,
                                            GetLangText("OutputMsg", "ReachUnknown")};
    for (const int answer : {platform::kResultNo, platform::kResultYes}) {
        pageUi.shown.clear();
        pageUi.answers = {answer};
        const std::size_t before = controller.Server().Journal().size();
        page.ProcessDoc();
        ASSERT_FALSE(pageUi.shown.empty());
        EXPECT_EQ(pageUi.shown.front(), told);
        EXPECT_EQ(DocumentStarted(controller, before), answer == platform::kResultYes);
    }
}

TEST_F(ProcessCtrlTest, CancelledFrameDialogMovesNothing) {
    Add(LetterL());
    FrameController controller;
    panel_.GoScale();
    EXPECT_EQ(ui_.frameDialogs, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(controller.Moves().empty());
}

TEST_F(ProcessCtrlTest, StartSendsTheJobTheFileWouldHoldAndTheMachineRunsIt) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    Add(LetterL());
    panel_.Start();
    EXPECT_TRUE(ui_.ShownTexts().empty());
    EXPECT_EQ(JobDestinationFlag, 0u);
    const std::filesystem::path file = JobFile();
    ASSERT_EQ(WriteJob(file), 0u);
    const std::vector<Cmd> written = ReadJob(file);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(ReadJob(options.controller.keepJobsFolder / "job-1.zint"), written);
}

TEST_F(ProcessCtrlTest, PauseContinueAndStopReachTheMachine) {
    InProcessEmulator controller;
    // Cut at 1 mm/s, the letter keeps the machine busy for a minute.
    VectorLayerOf(Add(LetterL())).commonParams.COM_Speed = 1.0;
    panel_.Start();
    ASSERT_TRUE(Busy());
    panel_.PauseContinue();
    EXPECT_TRUE(Paused());
    panel_.PauseContinue();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Busy());
    panel_.Stop();
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(ui_.ShownTexts().empty());
}

// A panel command named for the failure message of a table of cases.
struct PanelCommand {
    const char* name;
    void (ProcessCtrl::*command)();
};

TEST_F(ProcessCtrlTest, DeadControllerGivesOneMessageAndRunsNothing) {
    Add(LetterL());
    ConnectToNobody();
    ui_.frameSettings = FrameSettings(0.0);
    const PanelCommand cases[] = {
        {"start", &ProcessCtrl::Start},      {"download", &ProcessCtrl::Download},
        {"go scale", &ProcessCtrl::GoScale}, {"pause", &ProcessCtrl::PauseContinue},
        {"stop", &ProcessCtrl::Stop},        {"previous time", &ProcessCtrl::ReadPreviousTime},
    };
    for (const PanelCommand& c : cases) {
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_EQ(ui_.messages.Shown().size(), 1u) << c.name;
    }
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Read previous processing time failure!"});
    EXPECT_TRUE(ui_.frameDialogs.empty());
    EXPECT_TRUE(ui_.proposedNames.empty());
    EXPECT_EQ(JobDestinationFlag, 0u);
}

// A controller whose firmware does not match the program: the commands that check the connection first
// say so, and only so, before anything is written, asked or sent.
TEST_F(ProcessCtrlTest, MismatchedControllerGivesItsMessageOnlyAndRunsNothing) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.reportMismatch = true;
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    Add(LetterL());
    const std::filesystem::path saved = platform::ProgramFile("saved.zint");
    ASSERT_EQ(WriteJob(saved), 0u);
    ui_.fileToSend = saved.string();
    ui_.documentName = "LETTER";
    const PanelCommand cases[] = {
        {"start", &ProcessCtrl::Start},
        {"download", &ProcessCtrl::Download},
        {"send job file", &ProcessCtrl::SendJobFile},
    };
    for (const PanelCommand& c : cases) {
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_EQ(ui_.ShownTexts(), Texts{"Software is not match the mainboard!"}) << c.name;
    }
    EXPECT_TRUE(ui_.proposedNames.empty());
    EXPECT_EQ(JobDestinationFlag, 0u);
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
}

TEST_F(ProcessCtrlTest, BusyMachineRefusesStartAndTheFrameButNotTheDownloadWhilePaused) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    VectorLayerOf(Add(LetterL())).commonParams.COM_Speed = 1.0;
    panel_.Start();
    ASSERT_TRUE(Busy());
    ui_.frameSettings = FrameSettings(0.0);
    panel_.Start();
    panel_.GoScale();
    EXPECT_EQ(ui_.ShownTexts(), (Texts{"Is Processing Or Pause!", "Is Processing Or Pause!"}));
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-2.zint"));
    // A paused machine reports 1 in the first status byte as well: the download refuses it too.
    panel_.PauseContinue();
    ASSERT_TRUE(Paused());
    ui_.messages.Clear();
    ui_.documentName = "LETTER";
    panel_.Download();
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Is Processing Or Pause!"});
    panel_.Stop();
}

// A status read that fails is no proof of an idle machine: Stop is sent all the same.
TEST_F(ProcessCtrlTest, StopIsSentEvenWhenTheStatusCannotBeRead) {
    std::atomic<int> stops = 0;
    ScriptedController controller([&](const link::Frame& request) {
        switch (static_cast<link::Command>(request.command)) {
            case link::Command::kGetMachineStatus:
                return std::optional(ScriptedController::AnswerTo(request, motionlink::kLinkRefused));
            case link::Command::kStop:
                ++stops;
                return std::optional(ScriptedController::AnswerTo(request, 0));
            default:
                return std::optional(ScriptedController::AnswerTo(request, 0, link::Pack(std::string("B"))));
        }
    });
    motionlink::testing::UseControllerPort(controller.Port());
    panel_.Stop();
    EXPECT_EQ(stops.load(), 1);
    EXPECT_TRUE(ui_.ShownTexts().empty());
    panel_.PauseContinue();
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Communication Error!"});
}

TEST_F(ProcessCtrlTest, StopOnAnIdleMachineSendsNothing) {
    InProcessEmulator controller;
    panel_.Stop();
    panel_.PauseContinue();
    EXPECT_TRUE(ui_.ShownTexts().empty());
}

class ProcessCtrlDownloadTest : public ProcessCtrlTest {
  protected:
    std::vector<emulator::StoredDocument> Documents() {
        return controller_.Server().StateSnapshot().documents;
    }
    std::vector<std::uint8_t> DrawingJob() {
        const std::filesystem::path file = JobFile();
        EXPECT_EQ(WriteJob(file), 0u);
        return FileBytes(file);
    }

    InProcessEmulator controller_;
};

TEST_F(ProcessCtrlDownloadTest, DrawingIsStoredUnderTheNameInCapitals) {
    Add(LetterL());
    ui_.documentName = "letter";
    panel_.Download();
    EXPECT_EQ(ui_.proposedNames, std::vector<std::string>{"DEFAULT"});
    EXPECT_EQ(ui_.ShownTexts(), Texts{"File download success!"});
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, "LETTER");
    EXPECT_TRUE(documents[0].bytes == DrawingJob());
}

TEST_F(ProcessCtrlDownloadTest, DuplicateNameReplacedOnYesKeptOnNo) {
    const std::vector<std::uint8_t> old = motionlink::testing::SampleJobBytes(3, 40.0);
    ASSERT_EQ(motionlink::testing::DownloadDocument("FIRST", old), 0);
    ASSERT_EQ(motionlink::testing::DownloadDocument("Letter", old), 0);
    Add(LetterL());
    ui_.documentName = "LETTER";

    ui_.messages.ScriptAnswers({platform::kResultNo});
    panel_.Download();
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Duplicate file!Cover the old one?"});
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_TRUE(Documents()[1].bytes == old);

    ui_.messages.Clear();
    ui_.messages.ScriptAnswers({platform::kResultYes});
    panel_.Download();
    EXPECT_EQ(ui_.ShownTexts(), (Texts{"Duplicate file!Cover the old one?", "File download success!"}));
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].name, "FIRST");
    EXPECT_EQ(documents[1].name, "LETTER");
    EXPECT_TRUE(documents[1].bytes == DrawingJob());
}

// The old document used to go before the new one was stored: a failed download then lost both.
TEST_F(ProcessCtrlTest, ReplacedDocumentStaysWhenTheNewOneCannotBeStored) {
    // A store too small for the drawing's job refuses it after the question was answered.
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.maxDocumentBytes = 16;
    InProcessEmulator small(options);
    const std::vector<std::uint8_t> old = {1, 2, 3};
    ASSERT_EQ(motionlink::testing::DownloadDocument("LETTER", old), 0);
    Add(LetterL());
    ui_.documentName = "LETTER";
    ui_.messages.ScriptAnswers({platform::kResultYes});
    panel_.Download();
    EXPECT_EQ(ui_.ShownTexts(), (Texts{"Duplicate file!Cover the old one?", "File download failure!"}));
    const auto documents = small.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(documents[0].bytes == old);
}

// Replacing a document in a full store sent the whole job and then said only "File download failure!"
// (the old document stayed, as it should): the user never learnt that the store was full.
TEST_F(ProcessCtrlDownloadTest, AFullStoreSaysSoBeforeAReplacementOrANewDocumentIsSent) {
    const std::vector<std::uint8_t> old = motionlink::testing::SampleJobBytes(1, 40.0);
    for (std::size_t number = 1; number <= link::kMaxStoredDocuments; ++number) {
        ASSERT_EQ(motionlink::testing::DownloadDocument("D" + std::to_string(number), old), 0);
    }
    const std::size_t requestsBefore = controller_.Server().Journal().size();
    Add(LetterL());
    for (const char* name : {"D7", "NEW"}) {
        SCOPED_TRACE(name);
        ui_.messages.Clear();
        ui_.documentName = name;
        panel_.Download();
        EXPECT_EQ(ui_.ShownTexts(), Texts{"The controller's document store is full (256 documents). Delete a "
                                          "document first; nothing was stored."});
    }
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), link::kMaxStoredDocuments);
    EXPECT_EQ(documents[6].name, "D7");
    EXPECT_TRUE(documents[6].bytes == old);
    const std::vector<emulator::JournalEntry> journal = controller_.Server().Journal();
    ASSERT_GT(journal.size(), requestsBefore);
    for (std::size_t at = requestsBefore; at < journal.size(); ++at) {
        EXPECT_NE(journal[at].command, static_cast<std::uint16_t>(link::Command::kBeginDownload));
        EXPECT_NE(journal[at].command, static_cast<std::uint16_t>(link::Command::kDataChunk));
    }
}

// A drawing with more output layers than a job's layer lists can carry failed every job with "Data
// handle failure!" or "Quit processing!" and never said why.
TEST_F(ProcessCtrlTest, MoreOutputLayersThanAJobCarriesAreRefusedWithTheLimitBeforeAnyJob) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    constexpr int kLayers = 130;
    constexpr int kPerRow = 50;
    for (int layer = 0; layer < kLayers; ++layer) {
        Add(LetterL(layer % kPerRow * 14.0, layer / kPerRow * 24.0), static_cast<std::uint32_t>(layer + 1));
    }
    const std::filesystem::path saved = platform::ProgramFile("saved.zint");
    ui_.fileToSave = saved.string();
    ui_.documentName = "MANY";
    const std::pair<const char*, void (ProcessCtrl::*)()> commands[] = {{"Start", &ProcessCtrl::Start},
                                                                        {"Save", &ProcessCtrl::SaveJobFile},
                                                                        {"Download", &ProcessCtrl::Download}};
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        ui_.messages.Clear();
        (panel_.*command)();
        EXPECT_EQ(ui_.ShownTexts(),
                  Texts{"The drawing has more output layers than a job can carry (at most 128). "
                        "Turn off output for some layers; no job was started."});
    }
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder));
    EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
}

TEST_F(ProcessCtrlTest, PreviousWorkTimeIsReadFromTheController) {
    InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_SetPreWorkTime(3723004), 0);
    Zint_Close();
    panel_.ReadPreviousTime();
    EXPECT_EQ(panel_.previousTimeText, "1H:02M:03S:004MS");
    EXPECT_TRUE(ui_.ShownTexts().empty());
}

TEST_F(ProcessCtrlTest, ConnectionTakesTheControllersWorkSizeWithinItsRange) {
    InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_SetAxisRange(1, 5.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(2, 640.0), 0);
    ASSERT_EQ(Zint_SetAxisPrecision(1, 0.01), 0);
    Zint_Close();
    panel_.ChooseConnection();
    EXPECT_EQ(ui_.connectionDialogs, 1);
    EXPECT_EQ(theCadMgr.workWidth, 10.0);
    EXPECT_EQ(theCadMgr.workHeight, 640.0);
    EXPECT_EQ(theCadMgr.pageWidth, 10.0);
    EXPECT_EQ(theCadMgr.pageHeight, 640.0);
    EXPECT_EQ(gVendorPara.stepLengthUm[0], 0.1);
}

// Choosing a connection forgot the travel and did not read the new controller's: a typed jog distance
// was held to the vendor parameters' 1000 mm until some move asked the controller again.
TEST_F(ProcessCtrlTest, ChosenConnectionsAxisRangesBecomeTheMachinesTravel) {
    InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_SetAxisRange(1, 640.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(2, 480.0), 0);
    Zint_Close();
    panel_.ChooseConnection();
    const motionlink::MachineTravel travel = KnownMachineTravel();
    EXPECT_EQ(travel.RangeMm(1), 640.0);
    EXPECT_EQ(travel.RangeMm(2), 480.0);
    const motionlink::AxisStep beyond{1, 700.0, 0};  // within the vendor parameters' 1000 mm
    EXPECT_FALSE(travel.Holds({0, 0, 0}, {&beyond, 1}));
    ForgetMachineTravel();
}

// The box of the job's moves and cuts, in the job's coordinates (mm from the machine origin).
CCadRect JobBox(const std::vector<Cmd>& commands) {
    CCadRect box(0, 0, 0, 0, 0);
    bool first = true;
    for (const Cmd& command : OfKinds(commands, {JobCommand::Cut})) {
        box.x1 = first ? command.a : std::min(box.x1, command.a);
        box.x2 = first ? command.a : std::max(box.x2, command.a);
        box.y1 = first ? command.b : std::min(box.y1, command.b);
        box.y2 = first ? command.b : std::max(box.y2, command.b);
        first = false;
    }
    return box;
}

// With the origin at the top right, the connection used to take the controller's 1000 x 1000 work area
// as the page and leave the drawing where it lay from the page's left edge: the property bar then read
// X 400 instead of 600, and the job cut there, without a word.
TEST_F(ProcessCtrlTest, ControllerWorkAreaMovedTheDrawingAwayFromTheOriginSilently) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);  // its axes span 1000 x 1000 mm
    const std::uint16_t corner = theCadMgr.originCorner;
    theCadMgr.originCorner = 1;
    gGeneralSettings.xMirror = 1;
    gGeneralSettings.yMirror = 1;
    gProcessCtrlSettings.absoluteCoordinate = 1;
    // 12 x 20 mm; from the top right corner of the 1200 x 800 page it spans X 594..606, Y 400..420.
    Add(LetterL(594, 380));
    const CCadRect shown(theCadMgr.pageWidth - 606, theCadMgr.pageHeight - 400, theCadMgr.pageWidth - 594,
                         theCadMgr.pageHeight - 380, 0);

    panel_.ChooseConnection();

    EXPECT_EQ(theCadMgr.pageWidth, 1000.0);
    EXPECT_EQ(theCadMgr.pageHeight, 1000.0);
    const Texts shownTexts = ui_.ShownTexts();
    ASSERT_EQ(shownTexts.size(), 1u);
    EXPECT_EQ(shownTexts[0].rfind(GetLangText("ProcessPanel", "L"), 0), 0u) << shownTexts[0];
    EXPECT_NE(shownTexts[0].find("1200 x 800 mm"), std::string::npos) << shownTexts[0];
    EXPECT_NE(shownTexts[0].find("1000 x 1000 mm"), std::string::npos) << shownTexts[0];

    panel_.Start();
    theCadMgr.originCorner = corner;
    ASSERT_EQ(ui_.ShownTexts().size(), 1u) << ui_.ShownTexts().back();
    const CCadRect cut = JobBox(ReadJob(options.controller.keepJobsFolder / "job-1.zint"));
    EXPECT_NEAR(cut.x1, shown.x1, 0.01);
    EXPECT_NEAR(cut.x2, shown.x2, 0.01);
    EXPECT_NEAR(cut.y1, shown.y1, 0.01);
    EXPECT_NEAR(cut.y2, shown.y2, 0.01);
}

TEST_F(ProcessCtrlTest, ControllerWorkAreaLikeThePageSaysNothing) {
    InProcessEmulator controller;
    theCadMgr.pageWidth = 1000.0;
    theCadMgr.pageHeight = 1000.0;
    Add(LetterL(10, 10));
    panel_.ChooseConnection();
    EXPECT_TRUE(ui_.ShownTexts().empty());
    EXPECT_EQ(theCadMgr.elementList.head->next->value->rect.x1, 10.0);
}

// The state line: what the operator sees after each button, and what the watch reads while a job runs.
TEST_F(ProcessCtrlTest, PauseAndStopShowTheMachinesState) {
    InProcessEmulator controller;
    EXPECT_EQ(panel_.machineState, RunState::kUnknown);
    VectorLayerOf(Add(LetterL())).commonParams.COM_Speed = 1.0;  // a minute of cutting
    panel_.Start();
    EXPECT_EQ(panel_.machineState, RunState::kProcessing);
    EXPECT_TRUE(panel_.MachineIsBusy());
    panel_.PauseContinue();
    EXPECT_EQ(panel_.machineState, RunState::kPaused);
    panel_.RefreshMachineState();
    EXPECT_EQ(panel_.machineState, RunState::kPaused);
    panel_.PauseContinue();
    EXPECT_EQ(panel_.machineState, RunState::kProcessing);
    panel_.Stop();
    EXPECT_EQ(panel_.machineState, RunState::kStopped);
    EXPECT_FALSE(panel_.MachineIsBusy());
    panel_.RefreshMachineState();  // an idle machine after a stop still reads as stopped
    EXPECT_EQ(panel_.machineState, RunState::kStopped);
    EXPECT_EQ(ProcessCtrl::MachineStateText(panel_.machineState),
              GetLangText("ProcessPanel", "O") + " " + GetLangText("ProcessPanel", "S"));
    EXPECT_TRUE(ui_.ShownTexts().empty());
}

// The line said "Idle" after the controller had gone, and "Unknown" from connecting until a first job:
// a connection reads the state at once, and any call the controller no longer answers shows the
// connection lost.
TEST_F(ProcessCtrlTest, StateLineStayedIdleAfterTheControllerWentAndUnknownUntilAFirstJob) {
    auto controller = std::make_unique<InProcessEmulator>();
    ASSERT_EQ(panel_.machineState, RunState::kUnknown);
    panel_.ChooseConnection();
    EXPECT_EQ(panel_.machineState, RunState::kIdle);
    EXPECT_EQ(ProcessCtrl::MachineStateText(panel_.machineState), "Machine: Idle");

    controller.reset();
    ui_.messages.Clear();
    panel_.RefreshMachineState();
    EXPECT_EQ(panel_.machineState, RunState::kLost);
    EXPECT_EQ(ProcessCtrl::MachineStateText(panel_.machineState), "Machine: No connection");
    EXPECT_TRUE(ui_.ShownTexts().empty()) << "the watch never shows a box";

    Add(LetterL());
    const PanelCommand commands[] = {
        {"start", &ProcessCtrl::Start},
        {"pause", &ProcessCtrl::PauseContinue},
        {"stop", &ProcessCtrl::Stop},
    };
    for (const PanelCommand& c : commands) {
        panel_.machineState = RunState::kIdle;
        ui_.messages.Clear();
        (panel_.*c.command)();
        EXPECT_EQ(ui_.ShownTexts(), Texts{"Communication Error!"}) << c.name;
        EXPECT_EQ(panel_.machineState, RunState::kLost) << c.name;
    }

    InProcessEmulator back;
    panel_.ChooseConnection();
    EXPECT_EQ(panel_.machineState, RunState::kIdle);
}

// The controller keeps the last job's time from its clock; it must be what the preview put the job at.
TEST_F(ProcessCtrlTest, PreviousWorkTimeOfAJobDifferedFromThePreviewsTime) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    options.controller.timeScale = 10000.0;  // simulated seconds per real one: the job ends at once
    InProcessEmulator controller(options);
    // The job starts at the lower letter's foot, where the head stands; it travels to the upper letter
    // and cuts it slowly.
    VectorLayerOf(Add(LetterL(300, 200))).commonParams.COM_Speed = 2.0;
    Add(LetterL(100, 50));
    panel_.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Busy() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(Busy());
    const double previewSeconds = PreviewSeconds(options.controller.keepJobsFolder / "job-1.zint");
    ASSERT_GT(previewSeconds, 60.0);

    panel_.ReadPreviousTime();

    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    std::uint32_t milliseconds = 0;
    ASSERT_EQ(Zint_GetPreWorkTime(&milliseconds), 0);
    Zint_Close();
    EXPECT_EQ(panel_.previousTimeText, ProcessCtrl::WorkTimeText(milliseconds));
    EXPECT_NEAR(milliseconds / 1000.0, previewSeconds, previewSeconds * 0.01);
}

TEST_F(ProcessCtrlTest, SavedJobFileIsTheDrawingsJobAndSendingItRunsIt) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    Add(LetterL());
    const std::filesystem::path saved = platform::ProgramFile("saved.zint");
    ui_.fileToSave = saved.string();
    panel_.SaveJobFile();
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Save UFile success!"});
    ASSERT_EQ(ReadJob(saved), ReadJob([&] {
                  const std::filesystem::path file = JobFile();
                  EXPECT_EQ(WriteJob(file), 0u);
                  return file;
              }()));
    ui_.messages.Clear();
    ui_.fileToSend = saved.string();
    panel_.SendJobFile();
    EXPECT_EQ(ui_.ShownTexts(), Texts{"Download Zint file Success!"});
    EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == FileBytes(saved));
}

// Serials move on once per run that the machine got whole: a started or stored job. A job file saved
// is not a run, and a download that failed was not cut.
TEST_F(ProcessCtrlTest, SerialTextsAdvanceOnlyAfterAStartOrDownloadThatSucceeded) {
    platform::testing::UseTestFontConfig();
    auto text = std::make_unique<CCadText>();
    text->textParam.trueTypeFont = "DejaVu Sans";
    text->textParam.varTextOn = 1;
    text->textParam.varKind = 1;
    text->textParam.snKeepZeros = 0;
    text->textParam.snCurrent = "41";
    theCadMgr.RebuildTextCurves(text.get());
    text->CalRect();
    text->TransMove(10 - text->rect.x1, 10 - text->rect.y1);
    CCadText* serial = Add(std::move(text));
    Add(LetterL(40, 10));
    ui_.fileToSave = platform::ProgramFile("saved.zint").string();
    ui_.documentName = "SERIAL";

    {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.maxDocumentBytes = 16;
        InProcessEmulator small(options);
        panel_.Download();
        panel_.SaveJobFile();
        EXPECT_EQ(ui_.ShownTexts(), (Texts{"File download failure!", "Save UFile success!"}));
        EXPECT_EQ(serial->textParam.snCurrent, "41");
    }
    InProcessEmulator controller;
    panel_.Download();
    EXPECT_EQ(serial->textParam.snCurrent, "42");
    panel_.Start();
    EXPECT_EQ(serial->textParam.snCurrent, "43");
    panel_.Stop();
}

// ---- A controller switched off in the middle of a transfer ------------------------------------------

// Runs the boxes as the program does, but switches the controller off as soon as it has taken the first
// chunk of job data in the box of type `TransferBox`: its server stops, as a controller that loses power,
// and the worker meets a dead link from then on.
template <typename TransferBox>
class SwitchOffMidTransfer final : public ModalRunner {
  public:
    explicit SwitchOffMidTransfer(InProcessEmulator& controller) : controller_(controller) {
        SetModalRunner(this);
    }
    ~SwitchOffMidTransfer() override { SetModalRunner(nullptr); }
    SwitchOffMidTransfer(const SwitchOffMidTransfer&) = delete;
    SwitchOffMidTransfer& operator=(const SwitchOffMidTransfer&) = delete;

    int Run(WorkerTask& task) override {
        task.Start();
        if (dynamic_cast<TransferBox*>(&task) != nullptr) {
            while (task.threadHandle.load() && !DataArrived()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            switchedOff = DataArrived();
            controller_.Server().Stop();
        }
        task.Join();
        return task.Result();
    }

    bool switchedOff = false;

  private:
    bool DataArrived() {
        const auto journal = controller_.Server().Journal();
        return std::any_of(journal.begin(), journal.end(), [](const emulator::JournalEntry& entry) {
            return entry.command == static_cast<std::uint16_t>(link::Command::kDataChunk);
        });
    }

    InProcessEmulator& controller_;
};

class SwitchedOffControllerTest : public ProcessCtrlTest {
  protected:
    // Letters L over most of the machine's 1000 x 1000 mm, a job of well over the link's window of chunks.
    void AddManyLetters() {
        constexpr int kLetters = 3000;
        constexpr int kPerRow = 48;
        for (int at = 0; at < kLetters; ++at) {
            Add(LetterL(at % kPerRow * 20.0, at / kPerRow * 15.0));
        }
        const std::filesystem::path file = JobFile("size.zint");
        ASSERT_EQ(WriteJob(file), 0u);
        ASSERT_GT(std::filesystem::file_size(file), 2 * link::kWindowChunks * 1024);
    }

    static std::vector<std::filesystem::path> TempFiles() {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(platform::ProgramFolder() / "temp", error)) {
            files.push_back(entry.path());
        }
        return files;
    }

    std::filesystem::path kept_ = platform::ProgramFile("kept");
    InProcessEmulator controller_{[this] {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.keepJobsFolder = kept_;
        // Every answer held back a while: a job longer than the link's window of chunks cannot have
        // arrived whole before the controller is switched off.
        motionlink::testing::HoldEveryAnswer(options, std::chrono::milliseconds(100));
        return options;
    }()};
};

// A controller switched off while Start's pieces went was told "Quit processing!", as though it had
// refused the job: the link is told as lost, with nothing of the job run.
TEST_F(SwitchedOffControllerTest, StartCutShortIsToldAsALostLinkAndTheControllerComesBackIdleWithNothingRun) {
    ASSERT_NO_FATAL_FAILURE(AddManyLetters());
    {
        SwitchOffMidTransfer<CSendFileDlg> runner(controller_);
        panel_.Start();
        ASSERT_TRUE(runner.switchedOff);
    }
    EXPECT_EQ(ui_.ShownTexts(), Texts{LostEndText(motionlink::SendOutcome::kLinkLost)});
    controller_.Restart();
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(std::filesystem::exists(kept_ / "job-1.zint"));
    EXPECT_EQ(JobDestinationFlag, 0u);
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(SwitchedOffControllerTest, ReplacingDownloadCutShortKeepsTheOldDocumentAndStoresNoNewOne) {
    const std::vector<std::uint8_t> old = motionlink::testing::SampleJobBytes(3, 40.0);
    ASSERT_EQ(motionlink::testing::DownloadDocument("LETTER", old), 0);
    ASSERT_NO_FATAL_FAILURE(AddManyLetters());
    ui_.documentName = "LETTER";
    ui_.messages.ScriptAnswers({platform::kResultYes});
    {
        SwitchOffMidTransfer<CDownFileDlg> runner(controller_);
        panel_.Download();
        ASSERT_TRUE(runner.switchedOff);
    }
    EXPECT_EQ(ui_.ShownTexts(), (Texts{"Duplicate file!Cover the old one?", "File download failure!"}));
    controller_.Restart();
    const auto documents = controller_.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, "LETTER");
    EXPECT_TRUE(documents[0].bytes == old);
    EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
}  // namespace joboutput::testing

// The machine dialogs' waits on the controller, offscreen with the program's real boxes, against an
// emulated controller that holds every answer: the interface thread keeps answering while a command
// waits, every box up meanwhile says what it waits for and has Stop, and Stop ends each wait as its
// command allows: a read ends without a word, the clearing and the logo only before their first change,
// and a move that went is followed by the machine's stop request, which ends it part way with the laser
// off.
#include "AxisTestPage.h"
#include "ClearInfoDlg.h"
#include "ControllerStepDlg.h"
#include "DlgMachine.h"
#include "DlgSystemInfo.h"
#include "FieldWalks.h"
#include "LogoDlg.h"
#include "MachinePageFixture.h"
#include "ProgramEnd.h"
#include "RotaryTestTurn.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "SystemInfo.h"
#include "VendorParaDlg.h"
#include "WindowWatch.h"
#include "WorkerDlg.h"
#include "ZPositionRead.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace machine::testing {
namespace {

namespace link = motionlink::link;
using motionlink::testing::kAnswerHeld;
using motionlink::testing::kWindowAnswersWithin;

// What the boxes of a command said, looked at every few milliseconds on the interface thread; and, once
// `stopWhen` holds for the box on show, its stop button pressed, once.
class BoxLooker {
  public:
    using StopWhen = std::function<bool(const QString& waitText)>;
    explicit BoxLooker(StopWhen stopWhen = {}) : stopWhen_(std::move(stopWhen)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    // Whether a box said the text (its dots aside).
    bool Said(const std::string& text) const {
        const QString wanted = QString::fromStdString(text);
        return std::any_of(said_.begin(), said_.end(),
                           [&](const QString& seen) { return seen.startsWith(wanted); });
    }
    bool Stopped() const { return stopped_; }
    std::vector<QString> AllSaid() const { return said_; }

  private:
    void Look() {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        const auto* text = dialogkit::Find<QLabel>(*box, WorkerBoxLayout{}.textId);
        if (text == nullptr) {
            return;
        }
        if (said_.empty() || said_.back() != text->text()) {
            said_.push_back(text->text());
        }
        auto* stop = dialogkit::Find<QPushButton>(*box, CControllerStepDlg::kStopButtonId);
        if (!stopped_ && stopWhen_ && stop != nullptr && stopWhen_(text->text())) {
            stopped_ = true;
            stop->click();
        }
    }

    StopWhen stopWhen_;
    QTimer timer_;
    std::vector<QString> said_;
    bool stopped_ = false;
};

std::string Wait(const char* key) {
    return GetLangText("WaitText", key);
}

class MachineWaitsTest : public MachinePageFixture {
  protected:
    void SetUp() override {
        MachinePageFixture::SetUp();
        gProcessCtrlSettings = ProcessCtrlSettings{};
        SetModalRunner(&boxes_);
    }
    void TearDown() override {
        SetModalRunner(nullptr);
        gProcessCtrlSettings = ProcessCtrlSettings{};
        MachinePageFixture::TearDown();
    }

    static EmulatorOptions Held(std::chrono::milliseconds held) {
        EmulatorOptions options = InProcessEmulator::DefaultOptions();
        motionlink::testing::HoldEveryAnswer(options, held);
        return options;
    }
    // The commands of the requests the controller took since `from`.
    static std::vector<link::Command> Commands(InProcessEmulator& controller, std::size_t from) {
        std::vector<link::Command> commands;
        const auto journal = controller.Server().Journal();
        for (std::size_t at = from; at < journal.size(); ++at) {
            commands.push_back(static_cast<link::Command>(journal[at].command));
        }
        return commands;
    }
    // What the controller was asked since `from`, the connection's goodbye aside.
    static std::vector<link::Command> AskedSince(InProcessEmulator& controller, std::size_t from) {
        std::vector<link::Command> asked = Commands(controller, from);
        std::erase(asked, link::Command::kBye);
        return asked;
    }
    static bool Took(InProcessEmulator& controller, std::size_t from, link::Command command) {
        const std::vector<link::Command> taken = Commands(controller, from);
        return std::find(taken.begin(), taken.end(), command) != taken.end();
    }
    // The parameters the controller was told to set since `from`.
    static std::vector<ParamId> ParamsSet(InProcessEmulator& controller, std::size_t from) {
        std::vector<ParamId> set;
        const auto journal = controller.Server().Journal();
        for (std::size_t at = from; at < journal.size(); ++at) {
            if (const auto request = journal[at].Param(); request && request->isSet) {
                set.push_back(request->id);
            }
        }
        return set;
    }
    std::vector<std::string> Shown() const { return ShownTexts(messages); }
    // Where the machine says the head stands on the axis, in micrometres.
    static std::int32_t HeadUm(std::uint32_t axis) {
        std::int32_t um = 0;
        EXPECT_EQ(ConnectSetting.Open(), 0);
        EXPECT_EQ(Zint_GetAxisPrfPos(axis, &um), 0);
        ConnectSetting.Close();
        return um;
    }

    WorkerDlgRunner boxes_;
};

// Each dialog's read or command on a controller that holds every answer a second: System information's
// Read was nine answers (nine seconds) of a dead window, and the others held it as long as they waited.
// The counters' Clear and the logo's download read the vendor password on the interface thread (an open
// and two reads), and the download checked the connection and sent the picture there too.
TEST_F(MachineWaitsTest, EveryDialogsWaitStandsBehindABoxThatSaysWhatItWaitsForAndHasStop) {
    struct Case {
        const char* name;
        std::vector<const char*> waitKeys;  // each said by a box while the command waits
        std::function<void()> command;
        std::vector<std::string> shown;  // what the command says once it has ended
    };
    CDlgSystemInfo systemInfo(nullptr);
    CClearInfoDlg clearInfo(nullptr, password.Prompt());
    CAxisTestPage axisTest(nullptr);
    CLogoDlg logo(nullptr, password.Prompt());
    Choose(PictureFile("logo.png"));
    Click(logo, CLogoDlg::kImportButton);
    ASSERT_NE(logo.Picture(), nullptr);
    const Case cases[] = {
        {"system information's Read",
         {"SystemInfo"},
         [&] { Click(systemInfo, CDlgSystemInfo::kReadButton); },
         {}},
        {"the counters' Clear",
         {"VendorPassword", "ClearCounters"},
         [&] { Click(clearInfo, CClearInfoDlg::kExecuteButton); },
         {"Clear successful!"}},
        {"the axis test's jog", {"Jog"}, [&] { axisTest.Jog(kAxisX, +1); }, {}},
        {"the layer's Z position Read",
         {"ZPosition"},
         [] { EXPECT_TRUE(ReadControllerZBehindBox(ConnectSetting).value); },
         {}},
        {"the rotary test turn",
         {"TestTurn"},
         [] { EXPECT_EQ(RunRotaryTestTurn(2000, 50.0), TestTurnResult::kTurned); },
         {}},
        {"the panel logo's download",
         {"Connect", "VendorPassword", "LogoSend"},
         [&] { Click(logo, CLogoDlg::kDownloadButton); },
         {"Update panel logo success!"}},
    };
    InProcessEmulator controller(Held(kAnswerHeld));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const std::size_t from = controller.Server().Journal().size();
        BoxLooker looker;
        const platform::WindowWatch watch = platform::WatchWindow(c.command);
        EXPECT_LT(watch.largestGap, kWindowAnswersWithin);
        EXPECT_GT(watch.boxesShown, 0);
        EXPECT_EQ(watch.boxesWithoutStop, std::vector<std::string>{});
        for (const char* waitKey : c.waitKeys) {
            EXPECT_TRUE(looker.Said(Wait(waitKey))) << waitKey << ", boxes said " << looker.AllSaid().size();
        }
        EXPECT_GT(controller.Server().Journal().size(), from);
        EXPECT_EQ(Shown(), c.shown);
    }
    EXPECT_EQ(
        Text(systemInfo, CDlgSystemInfo::kFirstFieldId + static_cast<int>(SystemInfoField::kBoardVersion)),
        QString::fromStdString(motionlink::emulator::kDefaultBoardVersion));
    EXPECT_EQ(password.controllerPassword, motionlink::emulator::kDefaultVendorPassword);
    EXPECT_EQ(controller.Server().StateSnapshot().monoLogo.size(), CCadBitmap::kLogoBytes);
}

// A read only asks: a stop while it waits ends it without a word, never as a communication error, and
// asks nothing more; a command that read the vendor password goes no further, not even to the prompt.
TEST_F(MachineWaitsTest, AStoppedReadEndsWithoutAWordAndAsksNothingMore) {
    InProcessEmulator controller(Held(std::chrono::milliseconds(300)));
    {
        CDlgSystemInfo page(nullptr);
        const std::size_t from = controller.Server().Journal().size();
        BoxLooker looker([&](const QString&) { return controller.Server().Journal().size() >= from + 3; });
        Click(page, CDlgSystemInfo::kReadButton);
        EXPECT_TRUE(looker.Stopped());
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_EQ(
            Text(page, CDlgSystemInfo::kFirstFieldId + static_cast<int>(SystemInfoField::kBoardVersion)), "");
        EXPECT_FALSE(Took(controller, from, link::Command::kGetBoardVersion));
    }
    {
        BoxLooker looker([](const QString&) { return true; });
        const BoxedRead<double> z = ReadControllerZBehindBox(ConnectSetting);
        EXPECT_TRUE(looker.Stopped());
        EXPECT_TRUE(z.stopped);
        EXPECT_FALSE(z.value);
    }
    {
        SCOPED_TRACE("the counters' vendor password");
        CClearInfoDlg page(nullptr, password.Prompt());
        const std::size_t from = controller.Server().Journal().size();
        BoxLooker looker([](const QString& said) {
            return said.startsWith(QString::fromStdString(Wait("VendorPassword")));
        });
        Click(page, CClearInfoDlg::kExecuteButton);
        EXPECT_TRUE(looker.Stopped());
        EXPECT_EQ(password.calls, 0);
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_EQ(ParamsSet(controller, from), std::vector<ParamId>{});
    }
}

// The layer dialog's Z position Read, stopped while the connection was being opened, still asked the
// position once the connection stood, and its box stayed for that answer. A stop, and the program's end
// (a logout) alike, now end it once the request under way is answered: nothing is asked after them, and
// after the end no box of a read starts again.
TEST_F(MachineWaitsTest, AZPositionReadStoppedAsksNothingAfterTheStop) {
    InProcessEmulator controller(Held(kAnswerHeld));
    struct Case {
        const char* name;
        bool byTheProgramsEnd;
    };
    for (const Case c : {Case{"its Stop", false}, Case{"the program's end", true}}) {
        SCOPED_TRACE(c.name);
        std::optional<platform::ProgramEnd> end;
        if (c.byTheProgramsEnd) {
            end.emplace();
        }
        const std::size_t from = controller.Server().Journal().size();
        std::size_t takenAtTheStop = 0;
        bool stopped = false;
        // Stopped once the controller has the first request of the read.
        BoxLooker looker([&](const QString&) {
            takenAtTheStop = controller.Server().Journal().size();
            if (stopped || takenAtTheStop == from) {
                return false;
            }
            stopped = true;
            if (end) {
                end->Begin();
                return false;
            }
            return true;
        });
        const BoxedRead<double> z = ReadControllerZBehindBox(ConnectSetting);
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(z.stopped);
        EXPECT_FALSE(z.value);
        EXPECT_EQ(AskedSince(controller, takenAtTheStop), std::vector<link::Command>{});
        EXPECT_FALSE(Took(controller, from, link::Command::kGetAxisPosition));
        if (end) {
            const std::vector<QString> saidBefore = looker.AllSaid();
            EXPECT_TRUE(ReadControllerZBehindBox(ConnectSetting).stopped);
            EXPECT_EQ(AskedSince(controller, takenAtTheStop), std::vector<link::Command>{});
            EXPECT_EQ(looker.AllSaid(), saidBefore);
        }
        EXPECT_EQ(Shown(), std::vector<std::string>{});
    }
}

// The vendor parameters' Read made its 56 requests, 58 s on a link that answers in a second, without a
// Stop, and the window took nothing meanwhile, File > Exit included. Both parameter pages' Read now wait
// behind a box with Stop while the window answers: stopped, it asks nothing after the stop, and ends
// without a word, nothing read in.
TEST_F(MachineWaitsTest, AParameterReadWaitsBehindABoxWhoseStopAsksNothingMore) {
    InProcessEmulator controller(Held(kAnswerHeld));
    CVendorParaDlg vendorPage(nullptr);
    CDlgMachine userPage(nullptr);
    struct Case {
        const char* name;
        const char* waitKey;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"the vendor parameters", "VendorRead", [&vendorPage] { vendorPage.OnRead(); }},
        {"the user parameters", "UserRead", [&userPage] { userPage.OnRead(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = controller.Server().Journal().size();
        std::size_t takenAtTheStop = 0;
        // Stopped once the controller has three requests of the read: the open's and two values.
        BoxLooker looker([&](const QString&) {
            takenAtTheStop = controller.Server().Journal().size();
            return takenAtTheStop >= from + 3;
        });
        const platform::WindowWatch watch = platform::WatchWindow(c.read);
        EXPECT_LT(watch.largestGap, kWindowAnswersWithin);
        EXPECT_EQ(watch.boxesWithoutStop, std::vector<std::string>{});
        EXPECT_TRUE(looker.Said(Wait(c.waitKey)));
        EXPECT_TRUE(looker.Stopped());
        EXPECT_EQ(AskedSince(controller, takenAtTheStop), std::vector<link::Command>{});
        EXPECT_EQ(Shown(), std::vector<std::string>{});
    }
    EXPECT_TRUE(FieldsEqual(gVendorPara, CVendorPara{}));
    EXPECT_TRUE(FieldsEqual(gUserPara, CUserPara{}));
    EXPECT_FALSE(Get<QPushButton>(vendorPage, CVendorParaDlg::kWriteButton).isEnabled());
}

// The logo changes the machine: a stop before the picture went sends nothing and says nothing.
TEST_F(MachineWaitsTest, ALogoDownloadStoppedBeforeThePictureWentSendsNothing) {
    InProcessEmulator controller(Held(std::chrono::milliseconds(300)));
    CLogoDlg page(nullptr, password.Prompt());
    Choose(PictureFile("logo.png"));
    Click(page, CLogoDlg::kImportButton);
    ASSERT_NE(page.Picture(), nullptr);
    BoxLooker looker(
        [](const QString& said) { return said.startsWith(QString::fromStdString(Wait("LogoSend"))); });
    Click(page, CLogoDlg::kDownloadButton);
    EXPECT_TRUE(looker.Stopped());
    EXPECT_EQ(password.calls, 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_TRUE(controller.Server().StateSnapshot().monoLogo.empty());
}

// The clearing changes the machine: a stop before its first change clears nothing and says so; a stop
// once a counter was cleared is refused, the clearing goes to its end, and the end says so.
TEST_F(MachineWaitsTest, AStoppedClearingClearsNothingBeforeItsFirstChangeAndAllAfter) {
    InProcessEmulator controller(Held(std::chrono::milliseconds(300)));
    CClearInfoDlg page(nullptr, password.Prompt());
    const std::vector<ParamId> everyCounterThenTheDelay = {
        ParamId::kTotalOpenTime,    ParamId::kTotalWorkTime, ParamId::kPreWorkTime,
        ParamId::kTotalCutrixTime,  ParamId::kTotalWorkNum,  ParamId::kTotalWorkLengthX,
        ParamId::kTotalWorkLengthY, ParamId::kFeedDelayPre};
    {
        SCOPED_TRACE("before the first change");
        const std::size_t from = controller.Server().Journal().size();
        BoxLooker looker([](const QString& said) {
            return said.startsWith(QString::fromStdString(Wait("ClearCounters")));
        });
        Click(page, CClearInfoDlg::kExecuteButton);
        EXPECT_TRUE(looker.Stopped());
        EXPECT_EQ(ParamsSet(controller, from), std::vector<ParamId>{});
        EXPECT_EQ(Shown(), std::vector<std::string>{MachineMsgText("ClearStopped")});
    }
    messages.Clear();
    {
        SCOPED_TRACE("after the first change");
        const std::size_t from = controller.Server().Journal().size();
        BoxLooker looker([&](const QString&) { return !ParamsSet(controller, from).empty(); });
        Click(page, CClearInfoDlg::kExecuteButton);
        EXPECT_TRUE(looker.Stopped());
        EXPECT_EQ(ParamsSet(controller, from), everyCounterThenTheDelay);
        EXPECT_TRUE(looker.Said(Wait("DocTooLate")));
        EXPECT_EQ(Shown(), std::vector<std::string>{MachineMsgText("ClearTooLate")});
    }
}

// A move the machine runs while its box waits: a stop before it went moves nothing; a stop after it
// sends the machine its stop request, which ends the move where the head has got to with the laser off,
// and the page says what the machine did. The moves take their time on the machine, far longer than the
// box waits for the answers, each held a second, that follow the stop.
TEST_F(MachineWaitsTest, AStoppedMoveIsNeverSentOrEndsPartWayWithTheLaserOff) {
    EmulatorOptions options = Held(kAnswerHeld);
    options.controller.movesTakeTime = true;
    InProcessEmulator controller(options);
    gProcessCtrlSettings.jogWithLight = 1;
    gProcessCtrlSettings.jogSpeedMmPerS = 0.1;  // the jog's 10 mm take 100 s
    constexpr double kTurnSpeedMmPerS = 0.01;   // the turn's 2000 pulses of 0.35 um take 70 s
    CAxisTestPage page(nullptr);
    const std::string stoppedPrefix = MachineMsgText("MoveStopped").substr(0, 20);
    struct Case {
        const char* name;
        const char* waitKey;
        bool afterTheMove;
        std::uint32_t axis;
        double fullMm;  // the whole move
        bool laserOn;   // while it runs
        // Runs the command; what the page told of the stop.
        std::function<std::string()> command;
    };
    const auto jog = [&] {
        page.Jog(kAxisX, +1);
        return Shown().empty() ? std::string() : Shown().front();
    };
    const auto turn = [] {
        MoveRun move;
        EXPECT_EQ(RunRotaryTestTurn(2000, kTurnSpeedMmPerS, &move), TestTurnResult::kTurnStopped);
        return TestTurnMessage(TestTurnResult::kTurnStopped, move).value_or("");
    };
    const Case cases[] = {
        {"jog, before the move", "Jog", false, kAxisX, 10.0, true, jog},
        {"jog, after the move", "Jog", true, kAxisX, 10.0, true, jog},
        {"test turn, after the move", "TestTurn", true, kAxisY, 0.7, false, turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const std::int32_t beforeUm = HeadUm(c.axis);
        const std::size_t from = controller.Server().Journal().size();
        BoxLooker looker([&](const QString& said) {
            const auto motion = controller.Server().Motion();
            return said.startsWith(QString::fromStdString(Wait(c.waitKey))) &&
                   (!c.afterTheMove || (motion.moving && motion.laserOn == c.laserOn));
        });
        const std::string told = c.command();
        EXPECT_TRUE(looker.Stopped());
        const std::vector<link::Command> taken = Commands(controller, from);
        const auto moved = std::find(taken.begin(), taken.end(), link::Command::kAxisMove);
        EXPECT_EQ(moved != taken.end(), c.afterTheMove);
        EXPECT_EQ(std::find(moved, taken.end(), link::Command::kStop) != taken.end(), c.afterTheMove);
        EXPECT_FALSE(controller.Server().Motion().moving);
        EXPECT_FALSE(controller.Server().Motion().laserOn);
        const std::int32_t wentUm = std::abs(HeadUm(c.axis) - beforeUm);
        if (c.afterTheMove) {
            EXPECT_EQ(told.substr(0, stoppedPrefix.size()), stoppedPrefix);
            EXPECT_GT(wentUm, 0);
            EXPECT_LT(wentUm, std::lround(c.fullMm * 1000.0));
        } else {
            EXPECT_EQ(told, MachineMsgText("MoveNotSent"));
            EXPECT_EQ(wentUm, 0);
        }
    }
}

}  // namespace
}  // namespace machine::testing

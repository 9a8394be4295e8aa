// The fixture of the tests that take job files and drawings to the emulated machine by every road: the
// process-control panel and the document page over one controller, with the default texts.
#pragma once

#include "ConnectSetting.h"
#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "JobTestSupport.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "ProcessCtrl.h"
#include "RecordingDlgFileMgrUi.h"
#include "RecordingProcessCtrlUi.h"
#include "SendOutcome.h"
#include "TestControllers.h"

#include <filesystem>
#include <string>

namespace joboutput::testing {

class JobFileRoadsTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        motionlink::ForgetUnknownSendOutcome();
    }
    // A road whose send ended unknown leaves that machine in doubt for the rest of the process: every
    // later send to it would first ask whether to send all the same.
    void TearDown() override {
        motionlink::ForgetUnknownSendOutcome();
        JobFixture::TearDown();
    }

    motionlink::emulator::EmulatorOptions Options(const std::string& name) const {
        motionlink::emulator::EmulatorOptions options =
            motionlink::testing::InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= name;
        options.controller.keepJobsFolder = platform::ProgramFile("kept-" + name);
        // One road's run never keeps the next busy, and a machine asked about a job it took says it ran.
        options.controller.timeScale = motionlink::testing::kJobsEndAtOnce;
        return options;
    }

    static std::string NotWhole(const std::filesystem::path& file) {
        return GetLangText("OutputMsg", "NotWholeJob") + "\n" + file.string();
    }

    // Travel X 700, Y 500, Z 1000 mm, the head at X 100, Y 50: the machine on which jobs were found to
    // leave the travel.
    static void PrepareMachine() {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(Zint_SetAxisRange(1, 700.0), 0);
        ASSERT_EQ(Zint_SetAxisRange(2, 500.0), 0);
        ASSERT_EQ(Zint_SetAxisRange(3, 1000.0), 0);
        ASSERT_EQ(Zint_AxisMove(1, 100.0, 0, 0, 0), 0);
        ASSERT_EQ(Zint_AxisMove(2, 50.0, 0, 0, 0), 0);
        ConnectSetting.Close();
    }

    RecordingProcessCtrlUi panelUi_;
    ProcessCtrl panel_{theCadMgr, panelUi_};
    RecordingDlgFileMgrUi pageUi_;
    CDlgFileMgr page_{pageUi_};
};

}  // namespace joboutput::testing

// The drawing's job on its way into the controller: Start's job as the machine kept it is the job the
// same drawing writes to a file, and a document download works through a file of its own in temp/, so
// that a document name never names a program file, and a temp/ that cannot hold it is said so.
#include <functional>

#include "ControllerFixture.h"
#include "DrawingDownload.h"
#include "JobTestSupport.h"
#include "ProcessCtrl.h"
#include "RecordingMessageSink.h"
#include "RecordingProcessCtrlUi.h"
#include "TempHome.h"
#include "TransferFiles.h"

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
namespace emulator = motionlink::emulator;

// The outline of a letter L, 20 mm high:
//
//   (0,20) +--+ (4,20)
//          |  |
//          |  +------+ (12,4)
//   (0,0)  +---------+ (12,0)
std::unique_ptr<CCadCurve> LetterL() {
    return Polyline({{0, 0}, {12, 0}, {12, 4}, {4, 4}, {4, 20}, {0, 20}, {0, 0}}, true);
}

class DrawingDownloadTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
    }
    void TearDown() override {
        JobDestinationFlag = 0;
        JobFixture::TearDown();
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

    platform::RecordingMessageSink messages_;
};

TEST_F(DrawingDownloadTest, StartedJobKeptByTheMachineIsTheJobOfTheSameDrawingInAFile) {
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    // The head in the middle of the machine: the letter, placed about the head, stays on it.
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_AxisMove(kAxisXAndY, 500.0, 0, 0, 0), 0);
    ConnectSetting.Close();
    Add(LetterL());
    JobDestinationFlag = 1;
    CDataProcessDlg start;
    ASSERT_EQ(start.DoModal(), platform::kResultOk);
    JobDestinationFlag = 0;
    const std::filesystem::path file = JobFile();
    ASSERT_EQ(WriteJob(file), 0u);
    const std::vector<Cmd> written = ReadJob(file);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(ReadJob(options.controller.keepJobsFolder / "job-1.zint"), written);
}

// A document named like a program file: the job once went to the program folder under the name typed.
TEST_F(DrawingDownloadTest, DocumentNamedConfigTouchesNoProgramFile) {
    InProcessEmulator controller;
    Add(LetterL());
    const std::vector<std::uint8_t> config = {'k', 'e', 'e', 'p'};
    const std::filesystem::path configFile = WriteTestFile("config", config);
    ASSERT_EQ(DownloadDrawingAsDocument("config", messages_), DrawingDownloadResult::kDone);
    EXPECT_EQ(FileBytes(configFile), config);
    EXPECT_TRUE(TempFiles().empty());
    const auto state = controller.Server().StateSnapshot();
    ASSERT_EQ(state.documents.size(), 1u);
    EXPECT_EQ(state.documents[0].name, "config");
    const std::filesystem::path file = JobFile();
    ASSERT_EQ(WriteJob(file), 0u);
    EXPECT_TRUE(state.documents[0].bytes == FileBytes(file));
}

TEST_F(DrawingDownloadTest, FailuresLeaveNoJobFileInTemp) {
    struct Case {
        const char* name;
        bool drawing;
        DrawingDownloadResult result;
    };
    const Case cases[] = {
        {"empty drawing", false, DrawingDownloadResult::kJobFailed},
        {"no controller", true, DrawingDownloadResult::kDownloadFailed},
    };
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    for (const Case& c : cases) {
        theCadMgr.DeleteAll();
        if (c.drawing) {
            Add(LetterL());
        }
        EXPECT_EQ(DownloadDrawingAsDocument("NAME", messages_), c.result) << c.name;
        EXPECT_TRUE(TempFiles().empty()) << c.name;
    }
}

// A temp/ that is a link to a folder of the user's: Start and the drawing's Download made their job file
// there, then failed with the general processing text, and a crash in between left the file in the
// user's folder. Now nothing is made or removed where the link leads, and each road says in one message
// where the job file goes and why nothing was sent; so does a temp/ that cannot be made (a file there).
TEST_F(DrawingDownloadTest, TempThatCannotHoldTheJobFileGetsNothingAndStartAndDownloadSayWhy) {
    namespace fs = std::filesystem;
    const fs::path temp = platform::ProgramFolder() / "temp";
    const fs::path users = cutrix::testing::TempHome() / "users-folder";
    struct Case {
        const char* what;
        std::function<void()> place;
        const char* key;
    };
    const Case cases[] = {
        {"temp a link to a folder of the user's", [&] { fs::create_directory_symlink(users, temp); },
         "JobFolderLinked"},
        {"temp a file", [&] { WriteTestFile("temp", std::vector<std::uint8_t>{'x'}); }, "JobFileNotMade"},
    };
    emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.controller.keepJobsFolder = platform::ProgramFile("kept");
    InProcessEmulator controller(options);
    Add(LetterL());
    RecordingProcessCtrlUi ui;
    ProcessCtrl panel{theCadMgr, ui};
    ui.documentName = "LETTER";
    struct Road {
        const char* what;
        std::function<std::vector<std::string>()> take;
    };
    const Road roads[] = {
        {"the drawing's job file",
         [&] {
             platform::RecordingMessageSink messages;
             DrawingJobFile job;
             EXPECT_EQ(job.Write(messages), DrawingJobOutcome::kHeld);
             std::vector<std::string> shown;
             for (const platform::ShownMessageBox& box : messages.Shown()) {
                 shown.push_back(box.text);
             }
             return shown;
         }},
        {"Start",
         [&] {
             panel.Start();
             return ui.ShownTexts();
         }},
        {"Download",
         [&] {
             panel.Download();
             return ui.ShownTexts();
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(temp);
        fs::remove_all(users);
        fs::create_directories(users);
        c.place();
        const std::string said = GetLangText("OutputMsg", c.key) + " " + temp.string();
        ASSERT_TRUE(said.starts_with("The job's file ")) << said;
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(c.what) + ", " + road.what);
            ui.messages.Clear();
            EXPECT_EQ(road.take(), std::vector<std::string>{said});
            EXPECT_TRUE(fs::is_empty(users));
        }
        EXPECT_TRUE(fs::is_symlink(temp) || fs::is_regular_file(temp));
        EXPECT_FALSE(fs::exists(options.controller.keepJobsFolder / "job-1.zint"));
        EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
    }
    fs::remove_all(temp);
}

}  // namespace
}  // namespace joboutput::testing

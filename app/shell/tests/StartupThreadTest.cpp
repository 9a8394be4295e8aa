// The start-up worker against the controller emulator: what the controller reports becomes the work
// area and the step lengths, and what it does not report keeps the loaded values.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "CadMgr.h"
#include "CadVectorLayer.h"
#include "ConnectSetting.h"
#include "CutrixDoc.h"
#include "DrawingJobFile.h"
#include "JobFileSink.h"
#include "LoaderHolder.h"
#include "MachineParaRecords.h"
#include "MachineReach.h"
#include "MotionlinkLink.h"
#include "OwnFilesKeeper.h"
#include "ParamLibrary.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "ProgramFolderSurvey.h"
#include "RecentFileList.h"
#include "SettingsFiles.h"
#include "SettingsRecords.h"
#include "StartupThread.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "WriterLeftovers.h"

namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;

void UseNetworkAt(std::array<std::uint8_t, 4> address) {
    ConnectSetting = CConnectSetting();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.defaultAddress = address;
}

// The controller's axis ranges and precisions, set through the link.
void SetController(double rangeX, double rangeY, double precisionX, double precisionY) {
    ASSERT_EQ(ConnectSetting.Open(), 0);
    EXPECT_EQ(Zint_SetAxisRange(1, rangeX), 0);
    EXPECT_EQ(Zint_SetAxisRange(2, rangeY), 0);
    EXPECT_EQ(Zint_SetAxisPrecision(1, precisionX), 0);
    EXPECT_EQ(Zint_SetAxisPrecision(2, precisionY), 0);
    ConnectSetting.Close();
}

class StartupThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager->workWidth = 1200.0;
        manager->workHeight = 800.0;
    }
    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CVendorPara vendor;
};

TEST_F(StartupThreadTest, AxisRangesBecomeTheWorkAreaAndPrecisionsTheStepLengths) {
    InProcessEmulator controller;
    UseNetworkAt({127, 0, 0, 1});
    SetController(700.0, 500.0, 0.5, 0.25);
    ASSERT_EQ(ConnectSetting.Open(), 0);
    const std::uint8_t twoTubes[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(Zint_SetSystemCtrlMode(twoTubes), 0);
    ConnectSetting.Close();

    ReadControllerSizes(*manager, vendor);
    EXPECT_EQ(manager->workWidth, 700.0);
    EXPECT_EQ(manager->workHeight, 500.0);
    EXPECT_EQ(vendor.stepLengthUm[0], 0.5);
    EXPECT_EQ(vendor.stepLengthUm[1], 0.25);
    EXPECT_EQ(vendor.tubeConfig, 1);

    CopyWorkSizeToPage(*manager);
    EXPECT_EQ(manager->pageWidth, 700.0);
    EXPECT_EQ(manager->pageHeight, 500.0);
}

// The ranges read at start-up became the work area only: until a move asked the controller again, a
// typed jog distance was held to the vendor parameters' 1000 mm, and 800 mm passed on a 700 mm machine.
TEST_F(StartupThreadTest, AxisRangesReadAtStartUpBecomeTheTravelEveryMoveIsHeldTo) {
    InProcessEmulator controller;
    UseNetworkAt({127, 0, 0, 1});
    SetController(700.0, 500.0, 0.5, 0.25);
    ForgetMachineTravel();
    ASSERT_EQ(vendor.breadthMm[0], 1000.0);

    ReadControllerSizes(*manager, vendor);
    const motionlink::MachineTravel travel = KnownMachineTravel();
    EXPECT_EQ(travel.RangeMm(1), 700.0);
    EXPECT_EQ(travel.RangeMm(2), 500.0);
    EXPECT_EQ(travel.LongestMm(), 1000.0);  // Z keeps the controller's own 1000 mm
    const struct {
        motionlink::AxisStep step;
        bool holds;
    } moves[] = {
        {{1, 800.0, 0}, false},  // within the vendor parameters' 1000 mm, beyond the machine's 700
        {{2, 600.0, 0}, false},
        {{1, 700.0, 0}, true},
        {{2, 500.0, 0}, true},
    };
    for (const auto& move : moves) {
        EXPECT_EQ(travel.Holds({0, 0, 0}, {&move.step, 1}), move.holds)
            << move.step.axis << " " << move.step.distanceMm;
    }
    ForgetMachineTravel();
}

TEST_F(StartupThreadTest, RangesOfZeroAndFromOneHundredMetresOnAreIgnoredAndPrecisionZeroIsDefault) {
    InProcessEmulator controller;
    UseNetworkAt({127, 0, 0, 1});
    SetController(0.0, 100000.0, 0.0, -1.0);
    vendor.stepLengthUm[0] = 9.0;

    ReadControllerSizes(*manager, vendor);
    EXPECT_EQ(manager->workWidth, 1200.0);
    EXPECT_EQ(manager->workHeight, 800.0);
    EXPECT_EQ(vendor.stepLengthUm[0], 0.35);
    EXPECT_EQ(vendor.stepLengthUm[1], 0.35);
}

TEST_F(StartupThreadTest, WithoutAControllerTheLoadedSizesStay) {
    NoController nobody;
    UseNetworkAt({127, 83, 91, 7});
    vendor.stepLengthUm[0] = 0.7;
    ReadControllerSizes(*manager, vendor);
    EXPECT_EQ(manager->workWidth, 1200.0);
    EXPECT_EQ(manager->workHeight, 800.0);
    EXPECT_EQ(vendor.stepLengthUm[0], 0.7);
}

TEST(StartupRulesTest, AxisValuesAreTakenOnlyInRange) {
    const struct {
        double range, size;
    } ranges[] = {{0.0, 5.0}, {-3.0, 5.0}, {0.5, 0.5}, {99999.9, 99999.9}, {100000.0, 5.0}, {2e9, 5.0}};
    for (const auto& c : ranges) {
        EXPECT_EQ(WorkSizeFromAxisRange(c.range, 5.0), c.size) << c.range;
    }
    EXPECT_EQ(StepLengthFromAxisPrecision(0.0), 0.35);
    EXPECT_EQ(StepLengthFromAxisPrecision(-2.0), 0.35);
    EXPECT_EQ(StepLengthFromAxisPrecision(0.1), 0.1);
}

// The whole worker: the connection block of "config" must be read through its serialiser (registered
// first), or the worker would try the default serial port instead of the saved network address.
TEST(StartupThreadWholeTest, LoadsTheSavedConnectionAndReadsTheController) {
    InProcessEmulator controller;
    UseNetworkAt({127, 0, 0, 1});
    SetController(640.0, 480.0, 0.5, 0.5);
    RegisterConnectSettingSerializer();
    RegisterDrawingSettingsFile();
    SaveAllSettings(cutrix::testing::TempHome());
    ConnectSetting = CConnectSetting();
    theCadMgr.workWidth = 1200.0;

    std::jthread worker = StartStartupThread();
    EXPECT_EQ(StartupBusy.load(), 1);  // set before the worker starts
    worker.join();

    EXPECT_EQ(StartupBusy.load(), 0);
    EXPECT_EQ(ConnectSetting.kind, CConnectSetting::kKindNetwork);
    EXPECT_EQ(theCadMgr.workWidth, 640.0);
    EXPECT_EQ(theCadMgr.workHeight, 480.0);
}

// The drawing settings file keeps an origin corner of its own, written at the last exit; the machine's
// origin is where the general settings' mirrors put it. A program folder whose two disagreed showed the
// corner of the drawing settings until a settings dialog happened to be closed.
TEST(StartupThreadWholeTest, TheOriginCornerIsTheMachines) {
    InProcessEmulator controller;
    UseNetworkAt({127, 0, 0, 1});
    RegisterConnectSettingSerializer();
    RegisterDrawingSettingsFile();
    struct Case {
        std::uint16_t stored;  // the corner "lpara" holds
        std::uint32_t xMirror;
        std::uint32_t yMirror;
        std::uint16_t machine;
    };
    const Case cases[] = {{2, 1, 1, 1}, {1, 0, 0, 3}, {3, 0, 1, 0}, {0, 1, 0, 2}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        theCadMgr.originCorner = c.stored;
        gGeneralSettings.xMirror = c.xMirror;
        gGeneralSettings.yMirror = c.yMirror;
        SaveAllSettings(cutrix::testing::TempHome());
        gGeneralSettings = GeneralSettings{};
        theCadMgr.originCorner = 1;

        StartupThread();

        EXPECT_EQ(gGeneralSettings.xMirror, c.xMirror);
        EXPECT_EQ(theCadMgr.originCorner, c.machine);
    }
    gGeneralSettings = GeneralSettings{};
    theCadMgr.originCorner = 1;
}

}  // namespace

// A leftover of a save killed in an earlier session, in the program folder and beside a recent
// document, is gone after the start; files of other names stay, and so does a folder not in the list.
// In the program folder only what the record named as a writer's temporary is a leftover: a file of the
// user's that merely bears the pattern of one stays.
TEST(StartupLeftoversTest, KilledSavesLeftoversInTheProgramAndDocumentFoldersAreRemoved) {
    const std::filesystem::path home = cutrix::testing::TempHome();
    const std::filesystem::path documents = home / "documents", elsewhere = home / "elsewhere";
    std::filesystem::create_directories(documents);
    std::filesystem::create_directories(elsewhere);
    CRecentFileList recent(home / CRecentFileList::kStoreName);
    recent.Add(documents / "sign.lcx");
    ASSERT_TRUE(recent.Save());
    ASSERT_FALSE(platform::ProgramFolder().empty());  // the session that was killed kept its record
    std::string killedSave;
    const int killed = platform::CreateTemporarySibling(home / "config", killedSave);
    ASSERT_GE(killed, 0);
    ::close(killed);
    const std::filesystem::path leftovers[] = {killedSave, documents / ".sign.lcx.tmp-x9Y8z7"};
    const std::filesystem::path kept[] = {home / "notes.txt", home / ".config.tmp-Ab12Cd",
                                          documents / "sign.lcx", documents / ".sign.lcx",
                                          elsewhere / ".other.lcx.tmp-x9Y8z7"};
    const auto earlierSession = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& files :
         {std::span<const std::filesystem::path>(leftovers), std::span<const std::filesystem::path>(kept)}) {
        for (const std::filesystem::path& file : files) {
            std::ofstream(file) << "bytes";
            std::filesystem::last_write_time(file, earlierSession);
        }
    }
    RemoveLeftoversOfKilledSaves();
    for (const std::filesystem::path& file : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    for (const std::filesystem::path& file : kept) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

// Every writer killed between making its temporary and renaming it: a document saved in a folder that
// is not on the recent list, a job file in a folder of its own, the parameter library (its temporary,
// and its whole ".saving" copy between its two renames) and a settings file. The next start removes every
// leftover wherever the program wrote, and finishes the library's interrupted save.
TEST(StartupLeftoversTest, KillsBetweenEveryRenameOfEveryWriterLeaveNoLeftoverAnywhere) {
    const std::filesystem::path home = cutrix::testing::TempHome();
    const std::filesystem::path drawings = home / "drawings", jobs = home / "jobs";
    std::filesystem::create_directories(drawings);
    std::filesystem::create_directories(jobs);
    const std::filesystem::path document = drawings / "sign.lcx", job = jobs / "sign.zint";
    const std::filesystem::path library = GetParamLibPath(), settings = platform::ProgramFile("config");
    const std::filesystem::path saving = std::filesystem::path(library) += ".saving";

    // A session: its start keeps the writer's list, then each writer finishes once.
    platform::RecordWriterFoldersIn(platform::ProgramFile(program_folder::kWriterFoldersFile));
    auto manager = std::make_unique<CCadMgr>();
    CCutrixDoc doc{*manager};
    ASSERT_TRUE(doc.SaveDocument(document));
    motionlink::JobFileSink sink(job);
    const std::uint8_t jobBytes[] = {1, 2, 3};
    ASSERT_EQ(sink.Write(jobBytes), motionlink::kJobOk);
    ASSERT_EQ(sink.Finish(), motionlink::kJobOk);
    CLoaderHolder store;
    ParamLibrary params(store, library);
    CCadVectorLayer layer;
    layer.BeginEdit();
    params.Open();
    ASSERT_EQ(params.Save("Acrylic", "", layer), ParamLibrary::Written::Done);
    ASSERT_EQ(params.Save("Newer", "", layer), ParamLibrary::Written::Done);
    const std::vector<std::uint8_t> newer =
        platform::ReadWholeFile(library).value_or(std::vector<std::uint8_t>());
    ASSERT_EQ(params.Delete("Newer"), ParamLibrary::Written::Done);
    ASSERT_TRUE(platform::WriteFileAtomically(settings, std::string_view("settings")));

    // Then the kills: each writer's temporary left unrenamed, and the library's whole copy left between
    // its two renames.
    std::vector<std::filesystem::path> leftovers;
    for (const std::filesystem::path& target : {document, job, saving, settings}) {
        std::string temporary;
        const int fd = platform::CreateTemporarySibling(target, temporary);
        ASSERT_GE(fd, 0) << target;
        ASSERT_EQ(::write(fd, "part", 4), 4);
        ::close(fd);
        leftovers.emplace_back(temporary);
    }
    ASSERT_TRUE(platform::WriteFileAtomically(saving, newer));
    const auto earlierSession = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::filesystem::path& file : leftovers) {
        std::filesystem::last_write_time(file, earlierSession);
    }
    platform::RecordWriterFoldersIn({});  // the session ends

    RemoveLeftoversOfKilledSaves();  // the next start
    for (const std::filesystem::path& file : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(saving));
    EXPECT_TRUE(std::filesystem::exists(document));
    EXPECT_TRUE(std::filesystem::exists(job));
    EXPECT_EQ(params.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(params.Names(), (std::vector<std::string>{"Acrylic", "Newer"}));
    platform::RecordWriterFoldersIn({});
}

namespace {

// Hands the path a piece of work made to the kill that ends it.
using KillHere = std::function<void(const std::filesystem::path& made)>;

// Runs `work` in a process of its own that a kill ends, as a crash or a power cut stops the program:
// `work` hands `killHere` the path it made, and the process dies there, with all that `work` holds
// still open. The path.
std::filesystem::path KilledMidWay(const std::function<void(const KillHere& killHere)>& work) {
    int reported[2];
    EXPECT_EQ(::pipe(reported), 0);
    const pid_t worker = ::fork();
    if (worker == 0) {
        work([&](const std::filesystem::path& made) {
            const std::string line = made.string() + '\n';
            (void)!::write(reported[1], line.data(), line.size());
            ::raise(SIGKILL);
        });
        ::raise(SIGKILL);  // the work did not reach its kill: nothing is reported
    }
    ::close(reported[1]);
    std::string made(4096, '\0');
    const ssize_t length = ::read(reported[0], made.data(), made.size());
    ::close(reported[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(worker, &status, 0), worker);
    EXPECT_GT(length, 1) << "the killed process did not reach its kill";
    made.resize(length > 1 ? static_cast<std::size_t>(length) - 1 : 0);
    return made;
}

// A save killed between making its temporary and renaming it; the temporary's name.
std::filesystem::path KilledSave(const std::filesystem::path& target) {
    return KilledMidWay([&target](const KillHere& killHere) {
        std::string temporary;
        if (platform::CreateTemporarySibling(target, temporary) >= 0) {
            killHere(temporary);
        }
    });
}

}  // namespace

// The cleaner took any ".NAME.tmp-XXXXXX" written before the process started: a user's file of that
// pattern went, and a save killed in the second before the next start was kept. It now takes only
// temporaries of files the program saves there, and those at once when their writer is gone.
TEST(StartupLeftoversTest, AKilledSaveOfTheSameSecondGoesAndTheUsersLookAlikesStay) {
    const std::filesystem::path home = cutrix::testing::TempHome();
    const std::filesystem::path drawings = home / "drawings";
    std::filesystem::create_directories(drawings);
    ASSERT_FALSE(platform::ProgramFolder().empty());
    platform::RecordWriterFoldersIn(platform::ProgramFile(program_folder::kWriterFoldersFile));
    ASSERT_TRUE(platform::WriteFileAtomically(drawings / "sign.lcx", std::string_view("drawing")));

    struct Case {
        std::filesystem::path file;
        bool goes;
    };
    // Killed at once before the next start: whatever second they were written in, they go.
    const Case cases[] = {
        {KilledSave(home / "config"), true},
        {KilledSave(home / "Param.lib.saving"), true},
        {KilledSave(home / "temp" / "0.tmp"), true},
        {KilledSave(home / "Vendor" / "Info_En.txt"), true},
        {KilledSave(drawings / "sign.lcx"), true},
        {KilledSave(drawings / "saved-by-the-killed-save.lcx"), true},
        // The user's own, named like a temporary of a file the program never saved there.
        {home / ".notes.txt.tmp-Ab12Cd", false},
        {home / "temp" / ".list.txt.tmp-Ab12Cd", false},
        {drawings / ".notes.txt.tmp-Ab12Cd", false},
        {home / ".config.tmp-Ab12C", false},
    };
    platform::RecordWriterFoldersIn({});  // the session ends
    const auto earlierSession = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const Case& c : cases) {
        if (!c.goes) {
            std::ofstream(c.file) << "the user's own";
            std::filesystem::last_write_time(c.file, earlierSession);
        }
        ASSERT_TRUE(std::filesystem::exists(c.file)) << c.file;
    }

    // The next start, in the same second: it reads the record the killed saves wrote their names into.
    platform::KeepOwnFilesOf(home, platform::SeedFolders());
    RemoveLeftoversOfKilledSaves();
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(c.file), !c.goes) << c.file;
    }
    platform::RecordWriterFoldersIn({});
}

namespace {

// Where a kill stops Start, or Download: its job file made, the job half written into the file's
// temporary, or the job written whole and being sent.
enum class KilledStartAt { kJobFileMade, kJobHalfWritten, kJobWritten };

// Start killed at that point in a process of its own: the job file made as Start makes it, and the job
// written into it through the sink the processing box writes with. The job file's path.
std::filesystem::path KilledStart(KilledStartAt at) {
    return KilledMidWay([at](const KillHere& killHere) {
        const TemporaryJobFile file;
        motionlink::JobFileSink sink(file.Path());
        // More than the sink holds: part of it is in the temporary when the kill comes.
        const std::vector<std::uint8_t> job(motionlink::JobFileSink::kBufferBytes * 3 / 2, 0x5A);
        if (!file.Path().empty() &&
            (at == KilledStartAt::kJobFileMade ||
             (sink.Write(job) == motionlink::kJobOk &&
              (at == KilledStartAt::kJobHalfWritten || sink.Finish() == motionlink::kJobOk)))) {
            killHere(file.Path());
        }
    });
}

// The files in temp/ whose names hold `part`.
std::vector<std::filesystem::path> TempFilesNaming(const std::string& part) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(platform::ProgramFile("temp"))) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

bool Lists(const std::vector<std::filesystem::path>& list, const std::filesystem::path& file) {
    return std::ranges::find(list, file) != list.end();
}

}  // namespace

// A Start killed while its job was written left an empty "temp/download-XXXXXX.zint" that the program
// folder's record never knew: no start removed it, and the uninstaller named it as the user's and left
// it. A kill while the job went to the machine left the whole job for good. The job file is now told to
// the record, empty, before it takes its name, and the job when it is written: the uninstaller takes
// what any of these kills leaves for the program's and removes it, and the next start removes it (and the
// temporary of a job half written); the user's files named like a job file, an empty one too, stay.
TEST(StartupLeftoversTest, AStartKilledWhileItsJobIsWrittenLeavesNothingOfTheUsers) {
    const std::filesystem::path home = cutrix::testing::TempHome();
    ASSERT_FALSE(platform::ProgramFolder().empty());
    const std::filesystem::path usersJob = platform::ProgramFile("temp/download-Ab12Cd.zint");
    const std::filesystem::path usersEmpty = platform::ProgramFile("temp/download-Zz9Yy8.zint");
    std::ofstream(usersJob) << "the user's own job";
    std::ofstream{usersEmpty};
    for (const KilledStartAt at :
         {KilledStartAt::kJobFileMade, KilledStartAt::kJobHalfWritten, KilledStartAt::kJobWritten}) {
        SCOPED_TRACE(static_cast<int>(at));
        const std::filesystem::path job = KilledStart(at);
        ASSERT_TRUE(std::filesystem::exists(job));
        std::vector<std::filesystem::path> left = TempFilesNaming(job.filename().string());
        ASSERT_EQ(left.size(), at == KilledStartAt::kJobHalfWritten ? 2u : 1u) << "the job and its temporary";

        // The next process reads the record the killed Start wrote.
        platform::KeepOwnFilesOf(home, platform::SeedFolders());
        const ProgramFolderSurvey survey = SurveyProgramFolder(home, {}, {});
        for (const std::filesystem::path& file : left) {
            EXPECT_TRUE(Lists(survey.going, file)) << file << " would stay";
            EXPECT_FALSE(Lists(survey.kept, file)) << file << " is named as the user's";
        }
        EXPECT_TRUE(Lists(survey.kept, usersJob));
        EXPECT_TRUE(Lists(survey.kept, usersEmpty));

        RemoveLeftoversOfKilledSaves();  // the next start
        EXPECT_EQ(TempFilesNaming(job.filename().string()), std::vector<std::filesystem::path>{});
        EXPECT_EQ(TempFilesNaming("download-"), (std::vector<std::filesystem::path>{usersJob, usersEmpty}));
    }
    std::ifstream kept(usersJob);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own job");
}

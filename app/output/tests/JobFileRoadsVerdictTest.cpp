// A controller that gives no verdict on a send's end is never told as having taken it: every road, over
// the network and on a serial line, tells what the machine says it did with the job, or the road's
// failure when it took nothing.
#include "JobFileRoadsFixture.h"
#include "Protocol.h"
#include "SendEnd.h"
#include "TransferFiles.h"

#include <string>
#include <vector>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Texts = std::vector<std::string>;

enum class Road { kSendJobFile, kStart, kPageDownload };
enum class Carrier { kNetwork, kSerialLine };

class JobFileRoadsVerdictTest : public JobFileRoadsTest, public ::testing::WithParamInterface<Carrier> {
  protected:
    static constexpr std::uint16_t kComPort = 4;

    void SetUp() override {
        JobFileRoadsTest::SetUp();
        gGeneralSettings.laserHeadPosition = 6;  // the drawing's job starts where the emulated head stands
        if (GetParam() == Carrier::kSerialLine) {
            ConnectSetting.kind = CConnectSetting::kKindSerial;
            ConnectSetting.portCount = 1;
            ConnectSetting.ports[0] = kComPort;
            ConnectSetting.portIndex = 1;
        }
    }

    emulator::EmulatorOptions OnTheCarrier(emulator::EmulatorOptions options) const {
        options.serial = GetParam() == Carrier::kSerialLine;
        if (options.serial) {
            options.serialLink = link::SerialDevicePath(kComPort);
        }
        return options;
    }

    // Runs the road with the job file (Start with a small drawing); what the operator was told.
    Texts RunRoad(Road road, const std::filesystem::path& file) {
        panelUi_.messages.Clear();
        pageUi_.shown.clear();
        theCadMgr.DeleteAll();
        switch (road) {
            case Road::kSendJobFile:
                panelUi_.fileToSend = file.string();
                panel_.SendJobFile();
                return panelUi_.ShownTexts();
            case Road::kStart:
                Add(Polyline({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, true));
                panel_.Start();
                return panelUi_.ShownTexts();
            case Road::kPageDownload: {
                pageUi_.fileToDownload = file.string();
                page_.DownloadFile();
                Texts texts;
                for (const RecordingDlgFileMgrUi::Shown& shown : pageUi_.shown) {
                    texts.push_back(shown.text);
                }
                return texts;
            }
        }
        return {};
    }

  private:
    motionlink::testing::SerialPortsInTheTestFolder serialPorts_;
};

INSTANTIATE_TEST_SUITE_P(Carriers, JobFileRoadsVerdictTest, ::testing::Values(Carrier::kNetwork, Carrier::kSerialLine),
                         [](const ::testing::TestParamInfo<Carrier>& carrier) {
                             return carrier.param == Carrier::kNetwork ? "Network" : "SerialLine";
                         });

// A controller of the third link (it announces nothing, confirms a job at once and checks it after) whose
// every answer to the verdict request came back "malformed" was taken for one that checks before it
// confirms: Send job file told "Download Zint file Success!" and Start told nothing amiss for a job its
// check refused, and nothing ran. The road now learns which firmware it is by the last-job request and
// asks the machine: a job refused is told as the road's failure, one taken as the machine runs or ran it.
TEST_P(JobFileRoadsVerdictTest, AVerdictRequestAnsweredMalformedIsNoSuccessOnAnyRoad) {
    struct Case {
        const char* name;
        Road road;
        bool checkRefuses;
        Texts told;
    };
    const Case cases[] = {
        {"Send job file, refused", Road::kSendJobFile, true, {"Download Zint file failure!"}},
        {"Send job file, taken", Road::kSendJobFile, false, {LostEndText(motionlink::SendOutcome::kRan)}},
        {"Start, refused", Road::kStart, true, {"Quit processing!"}},
        {"Start, taken", Road::kStart, false, {LostEndText(motionlink::SendOutcome::kRan)}},
        {"the page's Download, refused", Road::kPageDownload, true, {"Download file failure!"}},
        {"the page's Download, stored", Road::kPageDownload, false,
         {LostEndText(motionlink::SendOutcome::kStored, Sending::kDocument)}},
    };
    const std::vector<std::uint8_t> job = WholeJobOfSize(16000);
    const std::filesystem::path file = WriteTestFile("part7.zint", job);
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator::EmulatorOptions options = OnTheCarrier(Options("verdictless" + std::to_string(++run)));
        options.controller.linkVersion = 3;
        options.controller.checkRefusesAll = c.checkRefuses;
        options.faults.garbled = {
            {static_cast<std::uint16_t>(link::Command::kGetTransferVerdict),
             emulator::FaultOptions::Garbled::kEveryTime}};
        InProcessEmulator controller(options);
        EXPECT_EQ(RunRoad(c.road, file), c.told);
        const bool stores = c.road == Road::kPageDownload;
        const bool ran = std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint");
        EXPECT_EQ(ran, !c.checkRefuses && !stores);
        const std::vector<emulator::StoredDocument> documents = controller.Server().StateSnapshot().documents;
        EXPECT_EQ(documents.size(), !c.checkRefuses && stores ? 1u : 0u);
        if (c.road == Road::kSendJobFile && ran) {
            EXPECT_TRUE(FileBytes(options.controller.keepJobsFolder / "job-1.zint") == job);
        }
        EXPECT_FALSE(motionlink::SendOutcomeUnknown());
    }
}

}  // namespace
}  // namespace joboutput::testing

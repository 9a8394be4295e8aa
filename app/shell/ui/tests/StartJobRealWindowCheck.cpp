// The start real-window test's headless halves. `--connect-loopback` writes the fresh program folder's
// settings with the controller on the network at 127.0.0.1, before the program first starts. The check
// imports the same DXF through the main window's own import, writes its job to a file as the job writer
// does and compares the decoded commands with those of the job the controller kept from Start.
//
// usage: StartJobRealWindowCheck --connect-loopback
//        StartJobRealWindowCheck DRAWING.dxf KEPT_JOB.zint   (exit 0 when the jobs decode alike)
#include <QApplication>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CadMgr.h"
#include "ConnectSetting.h"
#include "DataProcessDlg.h"
#include "DialogWatchdog.h"
#include "Jobscan.h"
#include "MainFrame.h"
#include "ProgramFolder.h"
#include "SettingsFiles.h"
#include "StartupThread.h"
#include "UndoStore.h"

namespace {

struct Command {
    std::uint16_t kind;
    double a;
    double b;
};

std::vector<Command> Decode(const std::string& path) {
    std::vector<Command> commands;
    CDbList<JobCommand> list;
    if (Zint_ReadZintFile(path.c_str(), &list, 0) != 0) {
        std::printf("%s does not decode\n", path.c_str());
        return commands;
    }
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        commands.push_back({node->value.kind, node->value.a, node->value.b});
    }
    return commands;
}

bool SameCommands(const std::vector<Command>& expected, const std::vector<Command>& kept) {
    constexpr double kTolerance = 1e-3;
    bool same = expected.size() == kept.size();
    std::printf("the drawing's job has %zu commands, the kept job %zu\n", expected.size(), kept.size());
    for (std::size_t at = 0; at < std::min(expected.size(), kept.size()); ++at) {
        const Command& want = expected[at];
        const Command& got = kept[at];
        if (want.kind != got.kind || std::abs(want.a - got.a) > kTolerance || std::abs(want.b - got.b) > kTolerance) {
            std::printf("command %zu: expected {%u, %f, %f}, kept {%u, %f, %f}\n", at, unsigned(want.kind), want.a,
                        want.b, unsigned(got.kind), got.a, got.b);
            return false;
        }
    }
    return same;
}

int ConnectLoopback() {
    RegisterConnectSettingSerializer();
    LoadAllSettings();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.addressIndex = 0;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
    SaveAllSettings();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--connect-loopback") {
        return ConnectLoopback();
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: StartJobRealWindowCheck --connect-loopback | DRAWING.dxf KEPT_JOB.zint\n");
        return 2;
    }
    QApplication application(argc, argv);
    bool dialogShown = false;
    CloseEveryDialog(dialogShown);
    StartupThread();
    CopyWorkSizeToPage(theCadMgr);
    CUndoStore::Init();
    CMainFrame frame(theCadMgr);
    if (!frame.ImportFile(argv[1]) || dialogShown || theCadMgr.elementList.IsEmpty() != 0) {
        std::printf("the headless import of %s failed\n", argv[1]);
        return 1;
    }
    const std::string jobFile = (platform::ProgramFolder() / "check.zint").string();
    JobDestinationFlag = 0;
    CDataProcessDlg processing;
    processing.filePath = jobFile;
    CDataProcessDlg::WriteJobThread(&processing);
    if (processing.failed != 0) {
        std::printf("the drawing's job could not be written\n");
        return 1;
    }
    const std::vector<Command> expected = Decode(jobFile);
    if (expected.empty()) {
        return 1;
    }
    return SameCommands(expected, Decode(argv[2])) ? 0 : 1;
}

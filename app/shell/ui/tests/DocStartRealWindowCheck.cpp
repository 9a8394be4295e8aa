// The document page's real-window test's headless halves. `--store NAME` stores a small job, a square of
// 10 mm cut from the head, as a document of that name in the controller on the network at 127.0.0.1 (on
// $CUTRIX_MOTIONLINK_PORT), as another program would have stored it. `--layout WIDTHxHEIGHT` lays the
// main window out as the program shows it at that screen size and prints where the document page's tab
// and its Read and Process buttons stand, one "name x y" line each.
//
// usage: DocStartRealWindowCheck --store NAME
//        DocStartRealWindowCheck --layout WIDTHxHEIGHT
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "CadMgr.h"
#include "DialogControls.h"
#include "DlgFileMgrPage.h"
#include "DockPlatDlg.h"
#include "JobMemorySink.h"
#include "MainFrame.h"
#include "MainFrameLayout.h"
#include "MotionlinkJob.h"
#include "MotionlinkLink.h"
#include "StartupThread.h"
#include "UndoStore.h"

namespace {

constexpr int kDocumentTab = 2;

std::vector<std::uint8_t> SquareJob() {
    motionlink::JobMemorySink sink;
    const std::array<std::uint16_t, 13> statuses = {
        Zint_StrtWFile(&sink),
        Zint_wSetRefPointMode(0),
        Zint_wStrtProcess(),
        Zint_wSetEngVel(20.0),
        Zint_ExwSetMinPower(20, 20, 0),
        Zint_ExwSetMaxPower(40, 40, 0),
        Zint_wMoveTo(nullptr, nullptr, 10.0, 10.0),
        Zint_wLineTo(nullptr, nullptr, 20.0, 10.0),
        Zint_wLineTo(nullptr, nullptr, 20.0, 20.0),
        Zint_wLineTo(nullptr, nullptr, 10.0, 20.0),
        Zint_wLineTo(nullptr, nullptr, 10.0, 10.0),
        Zint_wSetBlockEnd(),
        Zint_wSetFileEnd(),
    };
    const bool written =
        std::all_of(statuses.begin(), statuses.end(), [](std::uint16_t s) { return s == 0; });
    return written ? sink.Bytes() : std::vector<std::uint8_t>{};
}

int StoreDocument(const std::string& name) {
    const std::vector<std::uint8_t> job = SquareJob();
    if (job.empty()) {
        std::fputs("the job could not be written\n", stderr);
        return 1;
    }
    std::uint16_t status = Zint_Open(1, 0, "127.0.0.1");
    if (status == 0) {
        status = Zint_StrtDownFile(name);
    }
    if (status == 0) {
        status = Zint_WritePort(job.data(), static_cast<std::uint32_t>(job.size()));
    }
    // The close confirms the last pieces, or reports their failure.
    const std::uint16_t closed = Zint_Close();
    if (status != 0 || closed != 0) {
        std::fprintf(stderr, "the document was not stored: status %u, close %u\n", unsigned(status),
                     unsigned(closed));
        return 1;
    }
    return 0;
}

int PrintLayout(QApplication& application, const std::string& size) {
    const std::optional<QSize> screen = real_window::ScreenSizeOf(size);
    if (!screen) {
        return 2;
    }
    StartupThread();
    CopyWorkSizeToPage(theCadMgr);
    CUndoStore::Init();
    CMainFrame frame(theCadMgr);
    real_window::ShowAsTheProgramDoes(frame, application, *screen);
    QTabWidget& tabs = frame.DockPanel().Tabs();
    const QTabBar& tabBar = *tabs.tabBar();
    const QPoint tab = tabBar.mapTo(&frame, tabBar.tabRect(kDocumentTab).center());
    std::printf("doc-tab %d %d\n", tab.x(), tab.y());
    tabs.setCurrentIndex(kDocumentTab);
    real_window::Settle(application);
    const CDockPage* page = frame.DockPanel().DockPage(kDocumentTab);
    if (page == nullptr) {
        std::printf("no document page\n");
        return 1;
    }
    using Page = output::ui::CDlgFileMgr;
    const bool printed =
        real_window::PrintCentre("doc-read", dialogkit::Find<QPushButton>(*page, Page::kReadButton), frame) &&
        real_window::PrintCentre("doc-process", dialogkit::Find<QPushButton>(*page, Page::kProcessButton),
                                 frame);
    return printed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc == 3 ? argv[1] : "";
    if (option == "--store") {
        return StoreDocument(argv[2]);
    }
    if (option == "--layout") {
        QApplication application(argc, argv);
        return PrintLayout(application, argv[2]);
    }
    std::fputs("usage: DocStartRealWindowCheck --store NAME | --layout WIDTHxHEIGHT\n", stderr);
    return 2;
}

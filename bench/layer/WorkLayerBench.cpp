// The work page's refresh on the drawing manager's selection notice, with 256 layers and 100,000
// elements selected, beside the same 256 rows set into a bare colour list. The page reads the layers
// and the selection afresh each time; it should cost at most 1.5 times the bare list, also when every
// row changed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CadCurve.h"
#include "CadMgr.h"
#include "ColorListCtrl.h"
#include "WorkLayerPage.h"
#include "WorkLayerRows.h"

namespace {

constexpr int kLayers = 256;
constexpr int kSelected = 100000;

QApplication& Application() {
    static int argc = 1;
    static char name[] = "WorkLayerBench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        const auto home =
            std::filesystem::temp_directory_path() / ("work-layer-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        setenv("CUTRIX_HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *application;
}

std::unique_ptr<CCadCurve> Segment(double x, std::uint32_t colour) {
    auto curve = std::make_unique<CCadCurve>();
    CFileLine line;
    line.start = {x, 0.0};
    line.end = {x + 1.0, 0.0};
    curve->pathList.AddTail(line);
    curve->color = colour;
    curve->CalRect();
    return curve;
}

// 256 colours, 100,000 short lines spread over them, every one selected.
CCadMgr& Drawing() {
    static CCadMgr* manager = [] {
        auto* made = new CCadMgr;
        for (int index = 0; index < kSelected; ++index) {
            const auto colour = static_cast<std::uint32_t>(0x010101 * (index % kLayers) + 0x40);
            CCadCurve* curve = Segment(index * 0.01, colour).release();
            made->AddElement(curve);
            made->AddToSelection(curve);
        }
        made->CalcSelectionRect();
        return made;
    }();
    return *manager;
}

void BM_WorkPageSelectionNotice(benchmark::State& state) {
    Application();
    CCadMgr& manager = Drawing();
    CWorkLayerPage page(nullptr, manager);
    page.resize(400, 600);
    page.show();
    QApplication::processEvents();
    for (auto _ : state) {
        page.OnRedrawNotify();
        QApplication::processEvents();
    }
    state.counters["rows"] = page.LayerList().rowCount();
}
BENCHMARK(BM_WorkPageSelectionNotice)->Unit(benchmark::kMillisecond);

// The page's worst case: every row's speed changed since the last notice, so every row is written and
// repainted.
void BM_WorkPageNoticeAfterEveryRowChanged(benchmark::State& state) {
    Application();
    CCadMgr& manager = Drawing();
    CWorkLayerPage page(nullptr, manager);
    page.resize(400, 600);
    page.show();
    QApplication::processEvents();
    double speedMmPerS = 100.0;
    for (auto _ : state) {
        speedMmPerS = speedMmPerS == 100.0 ? 50.0 : 100.0;
        for (CCadLayer* layer : manager.layerList) {
            layer->commonParams.COM_Speed = speedMmPerS;
        }
        page.OnRedrawNotify();
        QApplication::processEvents();
    }
    state.counters["rows"] = page.LayerList().rowCount();
}
BENCHMARK(BM_WorkPageNoticeAfterEveryRowChanged)->Unit(benchmark::kMillisecond);

void BM_BareColorListSameRows(benchmark::State& state) {
    Application();
    CCadMgr& manager = Drawing();
    const std::vector<work_layer::WorkLayerRow> rows =
        work_layer::MakeRows(manager, work_layer::CurrentRowSettings());
    std::vector<std::uint32_t> colours;
    for (const CCadLayer* layer : manager.layerList) {
        colours.push_back(layer->commonParams.COM_Color);
    }
    CColorListCtrl list;
    list.setColumnCount(5);
    list.verticalHeader()->hide();
    list.ShowLayerColors(true);
    list.SetLayerColorSource([&](int row) -> std::optional<platform::ColorRef> {
        return row < static_cast<int>(colours.size()) ? std::optional(colours[static_cast<std::size_t>(row)])
                                                      : std::nullopt;
    });
    list.resize(400, 400);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.clearContents();
        list.setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const work_layer::WorkLayerRow& texts = rows[static_cast<std::size_t>(row)];
            int column = 0;
            for (const std::string* text :
                 {&texts.layer, &texts.mode, &texts.speed, &texts.power, &texts.output}) {
                list.setItem(row, column++, new QTableWidgetItem(QString::fromStdString(*text)));
            }
        }
        list.selectRow(0);
        QApplication::processEvents();
    }
    state.counters["rows"] = list.rowCount();
}
BENCHMARK(BM_BareColorListSameRows)->Unit(benchmark::kMillisecond);

}  // namespace

// The transform panel's "Apply to copy" over 100,000 selected curves (octagons on a grid) beside the least
// any copy must do: each curve copied with CCadMgr::CopyElementTo and added with AddElement in a loop.
// Apply also gathers the selection, clears it, selects each clone and reports the change once, so the
// goal is a ratio of at most 1.3. The move page places clones by the copy itself; the rotate page turns
// each clone after copying it, which shows what a transform of the clones adds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "CadMgr.h"
#include "TransMoveForms.h"

namespace {

constexpr int kCurves = 100000;
constexpr int kSides = 8;
constexpr int kColumns = 400;

using dialogs::edit::MachineFrame;

std::unique_ptr<CCadCurve> Octagon(SDPoint centre, double radius) {
    auto curve = std::make_unique<CCadCurve>();
    const auto corner = [&](int at) {
        const double angle = 2.0 * std::numbers::pi * at / kSides;
        return SDPoint{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    for (int side = 0; side < kSides; ++side) {
        CFileLine segment;
        segment.start = corner(side);
        segment.end = corner((side + 1) % kSides);
        curve->pathList.AddTail(segment);
    }
    curve->closed = 1;
    curve->CalRect();
    return curve;
}

// A drawing of the curves, all of them selected; each run takes its copies out again untimed.
struct Drawing {
    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    std::vector<CCadElement*> originals;

    Drawing() {
        originals.reserve(kCurves);
        for (int index = 0; index < kCurves; ++index) {
            auto curve = Octagon({10.0 * (index % kColumns), 10.0 * (index / kColumns)}, 4.0);
            curve->color = CCadMgr::kSlotColors[static_cast<std::size_t>(index % 4)];
            originals.push_back(curve.get());
            manager->AddElement(curve.release());
        }
        SelectOriginals();
    }
    void SelectOriginals() {
        manager->ClearSelection();
        for (CCadElement* element : originals) {
            manager->AddToSelection(element);
        }
        manager->CalcSelectionRect();
    }
    // Every element after the originals leaves the drawing. The copies leave the selection first: one
    // by one, each would make the manager measure the rest of the selection again.
    void DeleteCopies() {
        manager->ClearSelection();
        std::vector<CCadElement*> copies;
        auto* node = manager->elementList.head->next;
        for (int index = 0; index < kCurves; ++index) {
            node = node->next;
        }
        for (; node != manager->elementList.head; node = node->next) {
            copies.push_back(node->value);
        }
        for (CCadElement* copy : copies) {
            manager->DeleteElement(copy);
        }
        SelectOriginals();
    }
};

Drawing& SharedDrawing() {
    static Drawing drawing;
    return drawing;
}

void BM_ApplyMoveToCopy(benchmark::State& state) {
    Drawing& drawing = SharedDrawing();
    dialogs::edit::TransMoveForm form;
    form.relative = true;
    form.h = 5000.0;
    for (auto _ : state) {
        form.Apply(*drawing.manager, MachineFrame{}, true);
        state.PauseTiming();
        drawing.DeleteCopies();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCurves);
}
BENCHMARK(BM_ApplyMoveToCopy)->Unit(benchmark::kMillisecond);

void BM_ApplyRotateToCopy(benchmark::State& state) {
    Drawing& drawing = SharedDrawing();
    dialogs::edit::TransRotateForm form;
    form.angleDeg = 30.0;
    for (auto _ : state) {
        form.Apply(*drawing.manager, MachineFrame{}, true);
        state.PauseTiming();
        drawing.DeleteCopies();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCurves);
}
BENCHMARK(BM_ApplyRotateToCopy)->Unit(benchmark::kMillisecond);

void BM_CopyElementToAndAddElement(benchmark::State& state) {
    Drawing& drawing = SharedDrawing();
    for (auto _ : state) {
        std::vector<std::unique_ptr<CCadElement>> copies;
        copies.reserve(kCurves);
        for (CCadElement* source : drawing.originals) {
            CCadMgr::CopyElementTo(copies, source, 5000.0, 0.0);
        }
        for (std::unique_ptr<CCadElement>& copy : copies) {
            drawing.manager->AddElement(copy.release());
        }
        state.PauseTiming();
        drawing.DeleteCopies();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCurves);
}
BENCHMARK(BM_CopyElementToAndAddElement)->Unit(benchmark::kMillisecond);

}  // namespace

#include "ImportWorker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "CadBitmap.h"
#include "CadCurve.h"
#include "JoinImportedCurves.h"
#include "LargeArray.h"
#include "ListNodes.h"
#include "LoopClosing.h"
#include "ParallelRuns.h"
#include "Progress.h"

std::atomic<std::int32_t> ImportDone{1};

namespace {

constexpr double kMaxCombineToleranceMm = 3.0;
constexpr double kWorkerSmoothPrecision = 0.3;

// Kept within [low, high]; a NaN becomes `low`, so that a damaged setting cannot reach the geometry.
double ClampSetting(double& value, double low, double high) {
    value = std::isnan(value) ? low : std::clamp(value, low, high);
    return value;
}

// The colour of new elements, and a depth the drawing works with: 1 and 8 bits stay (their palette
// made usable), every other depth becomes 8 bits.
void PreparePicture(CCadBitmap& picture, std::uint32_t colourKey) {
    picture.color = colourKey;
    const int bitsPerPixel = picture.GetBitCount();
    if (bitsPerPixel != 1 && bitsPerPixel != 8) {
        picture.SetFormat(8);
    } else {
        picture.AdjustPalette();
    }
}

bool IsOpenCurve(const CCadElement* element) {
    return element->typeCode == kCurveElement && static_cast<const CCadCurve*>(element)->closed == 0;
}

// Zero-length segments go, the curve is closed when it is a loop whose ends meet and its box is measured. The
// work reads and writes this curve alone (its segment nodes come from the per-thread node caches), so curves
// are cleaned side by side on several threads. A curve left empty is for the caller to remove.
void CleanCurve(CCadCurve& curve, const FileParaSettings& settings) {
    curve.DeletePointSegments();
    if (curve.pathList.IsEmpty() != 0) {
        return;
    }
    if (settings.autoClose != 0) {
        CloseIfLoop(curve, settings.closeErrorMm);
    }
    curve.CalRect();
}

// Curves are cleaned (those left empty go, freed in list order) and pictures prepared. The list is walked
// a second time only when there is something to remove or prepare: on a large import of curves alone
// that walk would visit hundreds of thousands of elements, long out of the caches, for nothing.
void CleanElements(CDbList<CCadElement*>& staging, const FileParaSettings& settings, std::uint32_t colourKey,
                   unsigned threadCount) {
    LargeArray<CCadCurve*> curves;
    curves.reserve(static_cast<std::size_t>(staging.GetCount()));
    bool anyPicture = false;
    for (CCadElement* element : staging) {
        if (element->typeCode == kCurveElement) {
            curves.push_back(static_cast<CCadCurve*>(element));
        } else {
            anyPicture = anyPicture || element->typeCode == kBitmapElement;
        }
    }
    std::atomic<bool> anyEmptied{false};
    ForEachInRuns(std::span(curves), threadCount != 0 ? threadCount : ThreadsWorthFor(curves.size()),
                  [&settings, &anyEmptied](CCadCurve* curve) {
                      CleanCurve(*curve, settings);
                      if (curve->pathList.IsEmpty() != 0) {
                          anyEmptied.store(true, std::memory_order_relaxed);
                      }
                  });
    if (!anyPicture && !anyEmptied.load(std::memory_order_relaxed)) {
        return;
    }
    for (auto* node = staging.head->next; node != staging.head;) {
        auto* next = node->next;
        CCadElement* element = node->value;
        if (element->typeCode == kCurveElement && static_cast<CCadCurve*>(element)->pathList.IsEmpty() != 0) {
            delete element;
            UnlinkNode(staging, node);
        } else if (element->typeCode == kBitmapElement) {
            PreparePicture(*static_cast<CCadBitmap*>(element), colourKey);
        }
        node = next;
    }
}

// Leaves the open curves in the list and returns everything else, in order.
LargeArray<CCadElement*> TakeAllButOpenCurves(CDbList<CCadElement*>& staging) {
    LargeArray<CCadElement*> taken;
    taken.reserve(static_cast<std::size_t>(staging.GetCount()));
    for (auto* node = staging.head->next; node != staging.head;) {
        auto* next = node->next;
        if (!IsOpenCurve(node->value)) {
            taken.push_back(node->value);
            UnlinkNode(staging, node);
        }
        node = next;
    }
    return taken;
}

void ForEachCurve(CDbList<CCadElement*>& staging, auto&& action) {
    for (auto* node = staging.head->next; node != staging.head; node = node->next) {
        if (node->value->typeCode == kCurveElement) {
            action(*static_cast<CCadCurve*>(node->value));
        }
    }
}

}  // namespace

int ImportWorker(ImportWorkerJob& job) {
    ProgressRatio = 0.0;
    ImportDone = 0;
    job.done = true;  // read by the waiting thread only after this one has ended
    if (job.staging == nullptr || job.settings == nullptr || job.staging->elements.IsEmpty() != 0) {
        ProgressRatio = 1.0;
        ImportDone = 1;
        return 0;
    }
    CDbList<CCadElement*>& staging = job.staging->elements;
    FileParaSettings& settings = *job.settings;
    CCadElement* first = staging.head->next->value;
    if (staging.head->next->next == staging.head && first->typeCode == kBitmapElement) {
        PreparePicture(*static_cast<CCadBitmap*>(first), job.colourKey);
        ProgressRatio = 1.0;
        ImportDone = 1;
        return 0;
    }
    CleanElements(staging, settings, job.colourKey, job.cleaningThreads);
    const LargeArray<CCadElement*> setAside = TakeAllButOpenCurves(staging);
    if (settings.combineLines != 0) {
        // Every curve the join left as it was has been through the same closing above already.
        const std::vector<CCadCurve*> grown =
            JoinImportedCurves(staging, ClampSetting(settings.combineErrorMm, 0.0, kMaxCombineToleranceMm));
        if (settings.autoClose != 0) {
            for (CCadCurve* curve : grown) {
                CloseIfLoop(*curve, settings.closeErrorMm);
            }
        }
    }
    for (CCadElement* element : setAside) {
        staging.AddTail(element);
    }
    if (settings.smoothCurves != 0) {
        ClampSetting(settings.smoothPrecision, 0.0, 1.0);
        ForEachCurve(staging, [](CCadCurve& curve) { curve.Smooth(kWorkerSmoothPrecision, 1, 0); });
    }
    ImportDone = 1;
    return 0;
}

bool RunImportWorkerAndWait(ImportWorkerJob& job) {
    try {
        std::thread worker([&job] { ImportWorker(job); });
        worker.join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

#include "BitmapWorkshop.h"

#include <algorithm>
#include <cmath>

#include "CadBitmap.h"
#include "CadMgr.h"
#include "Progress.h"

namespace dialogs::edit {
namespace {

constexpr std::uint16_t kBitmapType = 2;
constexpr int kToneSliderNeutral = 500;
constexpr double kMmPerInch = 25.4;
// The conversions advance the progress from 0.2 over 0.8; the steps before them take the first fifth.
constexpr double kConversionStart = 0.2;
constexpr double kConversionSpan = 0.8;
constexpr double kAfterInvert = 0.1;

}  // namespace

bool IsStartable(const BitmapProcessing& processing) {
    return processing.frequencyLpi >= kMinFrequencyLpi && processing.frequencyLpi <= kMaxFrequencyLpi &&
           processing.resolutionDpi >= kMinResolutionDpi && processing.resolutionDpi <= kMaxResolutionDpi;
}

double TonePercentFromSlider(int position) {
    return (position - kToneSliderNeutral) * 0.002 * 100.0;
}

int ToneFromSlider(int position) {
    const double fraction = (position - kToneSliderNeutral) * 0.002;
    return std::clamp(static_cast<int>(std::trunc(fraction * kToneLimit)), -kToneLimit, kToneLimit);
}

int SliderFromTone(int value) {
    const double position = std::trunc(value * (static_cast<double>(kToneSliderNeutral) / kToneLimit) + kToneSliderNeutral);
    return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kToneSliderMax)));
}

double TonePercent(int value) {
    return value * (100.0 / kToneLimit);
}

int PixelsPerInch(int pixels, double lengthMm) {
    if (!(std::fabs(lengthMm) > 0.0)) return 0;
    return static_cast<int>(std::lround(pixels * kMmPerInch / std::fabs(lengthMm)));
}

CCadBitmap* BitmapWorkshop::SelectedBitmap(CCadMgr& manager) {
    const std::vector<CCadElement*> selected = manager.SelectedElements();
    if (selected.size() != 1 || selected.front()->typeCode != kBitmapType) return nullptr;
    auto* bitmap = static_cast<CCadBitmap*>(selected.front());
    return bitmap->GetDib() == nullptr ? nullptr : bitmap;
}

BitmapWorkshop::BitmapWorkshop(CCadBitmap& source) : source_(source) {
    auto copy = std::make_unique<CCadBitmap>(source);
    if (copy->GetDib() != nullptr) working_ = std::move(copy);
}

BitmapWorkshop::~BitmapWorkshop() {
    if (worker_.joinable()) worker_.join();
    FreeTraced();
}

void BitmapWorkshop::FreeTraced() {
    for (CCadElement* curve : traced_) delete curve;
    traced_.RemoveAll();
}

bool BitmapWorkshop::Start(Job job, std::function<bool()> work) {
    if (IsBusy()) return false;
    if (worker_.joinable()) worker_.join();
    job_ = job;
    workerSucceeded_ = false;
    ProgressRatio = 0.0;
    running_.store(true, std::memory_order_release);
    worker_ = std::jthread([this, work = std::move(work)] {
        workerSucceeded_ = work();
        running_.store(false, std::memory_order_release);
    });
    return true;
}

bool BitmapWorkshop::StartProcessing(const BitmapProcessing& processing, bool applyToSource) {
    if (IsBusy() || !IsStartable(processing)) return false;
    // The conversions read the switch; it is set here, before the worker exists, and not while it runs.
    ResampleOnConvert = processing.setOutputResolution ? 1 : 0;
    applyPending_ = applyToSource;
    return Start(Job::kProcessing, [this, processing] {
        // Not every conversion reports its end; a finished run shows a full bar all the same.
        const bool done = Process(processing);
        if (done) ProgressRatio = 1.0;
        return done;
    });
}

bool BitmapWorkshop::StartOutline(std::uint32_t curveColour) {
    if (IsBusy()) return false;
    applyPending_ = false;
    return Start(Job::kOutline, [this, curveColour] { return Trace(curveColour); });
}

// Every run starts from the source, so that pressing Apply twice does not apply the steps twice.
bool BitmapWorkshop::Process(const BitmapProcessing& processing) {
    produced_ = std::make_unique<CCadBitmap>(source_);
    CCadBitmap& copy = *produced_;
    if (copy.GetDib() == nullptr) return false;
    if (processing.invert) copy.Invert();
    ProgressRatio = kAfterInvert;
    copy.BrightContrast(0, processing.brightness, processing.contrast);
    ProgressRatio = kConversionStart;
    const int dpi = processing.resolutionDpi;
    if (processing.dither) {
        switch (processing.mode) {
            case DitherMode::kNet: return copy.ToNet(processing.frequencyLpi, dpi) != 0;
            case DitherMode::kDot: return copy.ToDot(dpi, kConversionStart, kConversionSpan) != 0;
            case DitherMode::kBlackWhite: return copy.ToMono(dpi, kConversionStart, kConversionSpan) != 0;
            case DitherMode::kSharpen: return copy.Sharpen(kConversionStart, kConversionSpan) != 0;
            case DitherMode::kGrey: break;
        }
        return copy.ToGrey(dpi, kConversionStart, kConversionSpan) != 0;
    }
    if (processing.setOutputResolution) return copy.SetResolution(dpi) != 0;
    return true;
}

// The outline is traced from a scratch copy of the source: tracing turns the image into its edges.
bool BitmapWorkshop::Trace(std::uint32_t curveColour) {
    CCadBitmap scratch(source_);
    if (scratch.GetDib() == nullptr) return false;
    return scratch.TraceOutline(0.0, 1.0, &traced_, curveColour) != 0;
}

BitmapWorkshop::Finished BitmapWorkshop::Collect() {
    if (IsBusy() || job_ == Job::kNone) return Finished::kNothing;
    if (worker_.joinable()) worker_.join();
    const Job job = std::exchange(job_, Job::kNone);
    if (job == Job::kOutline) return Finished::kTraced;
    // A failed step still shows what it got as far as; only the source is spared it.
    if (produced_ != nullptr) working_ = std::move(produced_);
    if (!std::exchange(applyPending_, false)) return Finished::kViewed;
    if (!workerSucceeded_ || working_ == nullptr || source_.CopyFrom(working_.get(), 0.0, 0.0) == 0) {
        return Finished::kApplyFailed;
    }
    sourceChanged_ = true;
    return Finished::kApplied;
}

void BitmapWorkshop::HandOver(CCadMgr& manager) {
    if (working_ != nullptr && working_->GetDib() != nullptr) {
        source_.FreeDib();
        source_.dib = std::move(working_->dib);
        working_.reset();
    }
    manager.ClearSelection();
    for (CCadElement* curve : traced_) {
        curve->CalRect();
        if (manager.AddElement(curve) == 1) {
            manager.AddToSelection(curve);
        } else {
            delete curve;
        }
    }
    traced_.RemoveAll();
    manager.CalcSelectionRect();
}

}  // namespace dialogs::edit

// The bitmap dialog's work without its window: a working copy of one bitmap element prepared on a
// worker thread (tone, halftone, conversions, resampling) and its outline traced beside it, the source
// left untouched until the work is applied to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "DbList.h"

class CCadBitmap;
class CCadElement;
class CCadMgr;

namespace dialogs::edit {

// The dither modes, in the order of the dialog's radio buttons.
enum class DitherMode : std::uint16_t { kNet = 0, kDot = 1, kBlackWhite = 2, kGrey = 3, kSharpen = 4 };

inline constexpr std::int32_t kMinFrequencyLpi = 1;
inline constexpr std::int32_t kMaxFrequencyLpi = 1000;
inline constexpr std::int32_t kMinResolutionDpi = 4;
inline constexpr std::int32_t kMaxResolutionDpi = 10000;
inline constexpr std::int32_t kToneLimit = 255;

// What one processing run does, taken from the dialog when the run starts.
struct BitmapProcessing {
    std::int32_t brightness = 0;  // -255..255
    std::int32_t contrast = 0;    // -255..255
    bool invert = false;
    bool dither = false;
    DitherMode mode = DitherMode::kGrey;
    std::int32_t frequencyLpi = kMinFrequencyLpi;
    std::int32_t resolutionDpi = kMinResolutionDpi;
    // Resample to the resolution: the conversions do it themselves, without dither it is done alone.
    bool setOutputResolution = false;
};

// A run starts only with the frequency in 1..1000 lines per inch and the resolution in 4..10000 dpi.
bool IsStartable(const BitmapProcessing& processing);

// The tone sliders run 0..1000 with 500 neutral; their values -255..255, shown as -100..100 per cent.
inline constexpr int kToneSliderMax = 1000;
int ToneFromSlider(int position);
double TonePercentFromSlider(int position);
int SliderFromTone(int value);
double TonePercent(int value);

// The pixels per inch of a side: pixels over its length in mm, to the nearest whole number.
int PixelsPerInch(int pixels, double lengthMm);

class BitmapWorkshop {
  public:
    // What the last worker left, as Collect reports it.
    enum class Finished { kNothing, kViewed, kApplied, kApplyFailed, kTraced };

    // The selected element when the selection is exactly one bitmap with an image, else null.
    static CCadBitmap* SelectedBitmap(CCadMgr& manager);

    // Makes the working copy; HasWorkingCopy() is false when it could not be made.
    explicit BitmapWorkshop(CCadBitmap& source);
    // Waits for a running worker, then frees the working copy and the traced curves not handed over.
    ~BitmapWorkshop();
    BitmapWorkshop(const BitmapWorkshop&) = delete;
    BitmapWorkshop& operator=(const BitmapWorkshop&) = delete;

    bool HasWorkingCopy() const { return working_ != nullptr; }
    // True from a start until the worker has ended; while it is, nothing below but Collect may be called
    // (the worker owns the working copy and the traced curves meanwhile).
    bool IsBusy() const { return running_.load(std::memory_order_acquire); }

    // A fresh copy of the source processed; with applyToSource the source takes the result when it
    // succeeds. False, with nothing started, while busy or when the run is not startable.
    bool StartProcessing(const BitmapProcessing& processing, bool applyToSource);
    // The source's outline traced into curves of the colour, replacing those traced before.
    bool StartOutline(std::uint32_t curveColour);
    // After the worker has ended: takes its result over once (later calls give kNothing).
    Finished Collect();

    const CCadBitmap& Source() const { return source_; }
    CCadBitmap* WorkingCopy() { return working_.get(); }
    CDbList<CCadElement*>& TracedCurves() { return traced_; }
    // True once the source was changed by an applied run.
    bool SourceChanged() const { return sourceChanged_; }

    // OK: the source takes the working copy's image itself (no pixel copy), and the traced curves join
    // the drawing as the selection. The caller reports the change.
    void HandOver(CCadMgr& manager);

  private:
    enum class Job { kNone, kProcessing, kOutline };
    bool Start(Job job, std::function<bool()> work);
    bool Process(const BitmapProcessing& processing);
    bool Trace(std::uint32_t curveColour);
    void FreeTraced();

    CCadBitmap& source_;
    std::unique_ptr<CCadBitmap> working_;
    std::unique_ptr<CCadBitmap> produced_;  // the worker's new working copy
    CDbList<CCadElement*> traced_;          // owned until handed over
    Job job_ = Job::kNone;
    bool applyPending_ = false;
    bool sourceChanged_ = false;
    bool workerSucceeded_ = false;  // written by the worker before it clears running_
    std::atomic<bool> running_{false};
    std::jthread worker_;
};

}  // namespace dialogs::edit

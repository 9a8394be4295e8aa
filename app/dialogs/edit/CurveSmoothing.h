// Curve smoothing: the choices of the smoothing prompt, the custom dialog's slider, the direct smoothing
// of the selection and the custom run, which smooths into each curve's preview list on a worker and
// replaces the segments only when kept.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

class CCadElement;
class CCadMgr;

namespace dialogs::edit {

// The prompt's choices: 0 low, 1 middle, 2 high, 3 custom (the custom dialog).
inline constexpr std::uint16_t kCustomSmoothing = 3;
// The degree a preset choice smooths with; 0.3 for any value that is no preset.
double SmoothDegreeOfChoice(std::uint16_t choice);
// Plotter and embroidery files (DST, DSB, PLT in any case) are offered smoothing after import.
bool IsSmoothedOnImport(const std::filesystem::path& file);

// The smoothness slider runs 0..1000 for degrees 0..1, shown as whole per cent cut down (305 is 30 %).
inline constexpr int kSmoothSliderMax = 1000;
int SmoothSliderOfDegree(double degree);
int SmoothPercentOfSlider(int position);
double SmoothDegreeOfSlider(int position);

bool HasSelectedCurve(const CCadMgr& manager);
// Every selected curve smoothed in place; the change is reported once when any curve changed.
void SmoothSelection(CCadMgr& manager, double degree);

// The custom dialog's work over the selection as it stood when the run was made: the worker walks that
// list, never the manager's, and nothing else may be asked of the run while it is busy.
class SmoothingRun {
  public:
    explicit SmoothingRun(CCadMgr& manager);
    // Waits for the worker, then empties the preview lists: a run not kept leaves the curves alone.
    ~SmoothingRun();
    SmoothingRun(const SmoothingRun&) = delete;
    SmoothingRun& operator=(const SmoothingRun&) = delete;

    // Smooths every listed curve into its preview list, advancing ProgressRatio by one step per
    // listed element, curve or not. False, starting nothing, while busy.
    bool Start(double degree, bool fit);
    bool IsBusy() const { return running_.load(std::memory_order_acquire); }
    // True once a run has ended (and not while another runs).
    bool HasResult() const { return finished_ && !IsBusy(); }
    const std::vector<CCadElement*>& Elements() const { return elements_; }
    // The previews become the curves' segments; the change is reported once. The number of curves changed.
    int Keep();

  private:
    void Smooth(double degree, bool fit);
    void ClearPreviews();

    CCadMgr& manager_;
    std::vector<CCadElement*> elements_;
    bool finished_ = false;
    std::atomic<bool> running_{false};
    std::jthread worker_;
};

}  // namespace dialogs::edit

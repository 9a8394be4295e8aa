#include "CurveSmoothing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <cctype>
#include <string>

#include "CadCurve.h"
#include "CadMgr.h"
#include "Progress.h"

namespace dialogs::edit {
namespace {

constexpr std::uint16_t kCurveType = 1;
constexpr std::array<double, 3> kPresetDegrees = {0.1, 0.2, 0.5};
constexpr double kOtherDegree = 0.3;

CCadCurve* AsCurve(CCadElement* element) {
    return element->typeCode == kCurveType ? static_cast<CCadCurve*>(element) : nullptr;
}

}  // namespace

double SmoothDegreeOfChoice(std::uint16_t choice) {
    return choice < kPresetDegrees.size() ? kPresetDegrees[choice] : kOtherDegree;
}

bool IsSmoothedOnImport(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    return extension == ".DST" || extension == ".DSB" || extension == ".PLT";
}

int SmoothSliderOfDegree(double degree) {
    const double position = std::trunc(degree * kSmoothSliderMax);
    return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kSmoothSliderMax)));
}

int SmoothPercentOfSlider(int position) {
    return static_cast<int>(std::trunc(position * 0.1));
}

double SmoothDegreeOfSlider(int position) {
    return position * 0.001;
}

bool HasSelectedCurve(const CCadMgr& manager) {
    const std::vector<CCadElement*> selected = manager.SelectedElements();
    return std::any_of(selected.begin(), selected.end(), [](CCadElement* element) { return AsCurve(element) != nullptr; });
}

void SmoothSelection(CCadMgr& manager, double degree) {
    bool changed = false;
    for (CCadElement* element : manager.SelectedElements()) {
        if (CCadCurve* curve = AsCurve(element)) {
            // The path's nodes are replaced: marks on the old ones would point at freed segments.
            manager.DropNodeSelection(curve);
            curve->Smooth(degree, 1, 0);
            curve->CalRect();
            changed = true;
        }
    }
    if (changed) manager.NotifyModified();
}

SmoothingRun::SmoothingRun(CCadMgr& manager) : manager_(manager), elements_(manager.SelectedElements()) {}

SmoothingRun::~SmoothingRun() {
    if (worker_.joinable()) worker_.join();
    ClearPreviews();
}

void SmoothingRun::ClearPreviews() {
    for (CCadElement* element : elements_) {
        if (CCadCurve* curve = AsCurve(element)) curve->smoothList.RemoveAll();
    }
}

bool SmoothingRun::Start(double degree, bool fit) {
    if (IsBusy()) return false;
    if (worker_.joinable()) worker_.join();
    finished_ = false;
    ProgressRatio = 0.0;
    running_.store(true, std::memory_order_release);
    worker_ = std::jthread([this, degree, fit] {
        Smooth(degree, fit);
        running_.store(false, std::memory_order_release);
    });
    finished_ = true;
    return true;
}

void SmoothingRun::Smooth(double degree, bool fit) {
    const double step = elements_.empty() ? 0.0 : 1.0 / static_cast<double>(elements_.size());
    double done = 0.0;
    for (CCadElement* element : elements_) {
        if (CCadCurve* curve = AsCurve(element)) curve->Smooth(degree, 0, fit ? 1 : 0);
        done += step;
        ProgressRatio = done;
    }
}

int SmoothingRun::Keep() {
    if (IsBusy()) return 0;
    int changed = 0;
    for (CCadElement* element : elements_) {
        CCadCurve* curve = AsCurve(element);
        if (curve == nullptr || curve->smoothList.IsEmpty() != 0) continue;
        manager_.DropNodeSelection(curve);
        curve->pathList = std::move(curve->smoothList);
        curve->smoothList = CDbList<CFileLine>();
        curve->UpdateSmooth();
        curve->CalRect();
        ++changed;
    }
    if (changed > 0) manager_.NotifyModified();
    return changed;
}

}  // namespace dialogs::edit

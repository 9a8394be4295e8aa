#include "SavedJobCheck.h"

#include "JobFileCheck.h"
#include "JobReach.h"

std::string SavedJobRefusalText(std::span<const std::uint8_t> storedBytes, const std::string& path) {
    const JobPlacement placement = PlacementOfJob(storedBytes);
    constexpr bool kNoConnection = false;
    const JobFileVerdict verdict = PlacementVerdict(placement, JobRun::kLater, kNoConnection);
    if (verdict == JobFileVerdict::kWhole) {
        return {};
    }
    return JobFileRefusalText(verdict, path, placement, JobWithheld::kNotSaved);
}

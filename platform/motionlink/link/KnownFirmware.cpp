// Learning a controller's firmware from what it says.
#include "KnownFirmware.h"

namespace motionlink::link {
namespace {

// The requests that came with one firmware: a controller that knows one of them knows the others.
std::uint32_t WithWhatCameWithIt(std::uint32_t feature) {
    return (feature & kFeaturesOfTheVerdictLink) != 0 ? kFeaturesOfTheVerdictLink : feature;
}

}  // namespace

bool KnownFirmware::MayAsk(Command command) const {
    const std::optional<std::uint32_t> feature = FeatureOf(command);
    if (!feature) {
        return true;
    }
    if (announced_) {
        return (*announced_ & *feature) != 0;
    }
    return (known_ & *feature) != 0 || (notKnown_ & *feature) == 0;
}

bool KnownFirmware::MayNotKnow(Command command) const {
    const std::optional<std::uint32_t> feature = FeatureOf(command);
    return feature && !announced_ && (known_ & *feature) == 0;
}

void KnownFirmware::DoesNotKnow(Command command) {
    if (MayNotKnow(command)) {
        notKnown_ |= *FeatureOf(command);
    }
}

void KnownFirmware::Knows(Command command) {
    if (const std::optional<std::uint32_t> feature = FeatureOf(command)) {
        known_ |= WithWhatCameWithIt(*feature);
    }
}

// Only a firmware with the verdict request checks a document after it confirms the download's end.
void KnownFirmware::TookEndToCheck() {
    known_ |= kFeaturesOfTheVerdictLink;
}

// A controller that announces what it answers has said when it checks. One of earlier firmware shows it:
// answering a request of the verdict link, or a download's end as being checked, shows the check after
// the confirmation; answering every request of that link as one it does not know shows a firmware before
// it, which checks first. Short of either, it is not known, and its confirmation is no verdict.
EndCheck KnownFirmware::WhenItChecks() const {
    const std::uint32_t shown = announced_.value_or(known_);
    if ((shown & kFeatureTransferVerdict) != 0) {
        return EndCheck::kAfterConfirming;
    }
    if (announced_ || (notKnown_ & kFeaturesOfTheVerdictLink) == kFeaturesOfTheVerdictLink) {
        return EndCheck::kBeforeConfirming;
    }
    return EndCheck::kNotYetKnown;
}

}  // namespace motionlink::link

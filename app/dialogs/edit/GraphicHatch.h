// The hatch command: the closed curves of the selection, those inside groups and the glyphs of texts
// included, filled into one new 8-bit bitmap element that covers them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "MessageSink.h"

class CCadMgr;

namespace dialogs::edit {

// Asks for the resolution, proposing the given one; nothing when the user cancels.
using HatchDpiQuestion = std::function<std::optional<std::uint32_t>(std::uint32_t proposedDpi)>;

enum class HatchOutcome { kNothingSelected, kNoCurves, kNoClosedCurve, kCancelled, kBitmapFailed, kDone };

// Proposes lastDpi and stores the accepted resolution back into it. On kDone the bitmap is the only
// selected element and the owner has been told of the change (one undo step); the messages say why
// nothing was made, in the interface language.
HatchOutcome GraphicHatch(CCadMgr& manager, std::uint32_t& lastDpi, const HatchDpiQuestion& askDpi,
                          platform::MessageSink& messages);

}  // namespace dialogs::edit

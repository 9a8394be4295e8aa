// What one connection has learnt of the controller's firmware: which requests added since the first link
// (LinkFeature) it answers, and with them when it checks what a transfer's end brought. Only what the
// controller said or showed on the connection counts: its greeting's announcement, its answers to the
// added requests, and a download's end answered as being checked. Nothing is guessed from a silence.
#pragma once

#include "Protocol.h"

#include <cstdint>
#include <optional>

namespace motionlink::link {

// When a controller checks a job or document whose transfer ended.
enum class EndCheck {
    kNotYetKnown,  // it has shown neither
    // Before it confirms the job's last chunk or the download's end (the links before the verdict
    // request): the confirmation is its verdict.
    kBeforeConfirming,
    // After it confirms them: only its verdict request, or the machine asked afterwards, tells what
    // became of the transfer.
    kAfterConfirming,
};

class KnownFirmware {
  public:
    // Nothing known, as before a greeting.
    KnownFirmware() = default;
    // What the greeting announced (LinkFeatures); nothing from a controller of earlier firmware, which
    // announces nothing and is learnt by its answers.
    explicit KnownFirmware(std::optional<std::uint32_t> announced) : announced_(announced) {}

    const std::optional<std::uint32_t>& Announced() const { return announced_; }

    // Whether the request may go: false once the controller is known not to answer it.
    bool MayAsk(Command command) const;
    // Whether a kMalformed answer to the request may mean that the controller does not know it, not only
    // that the request reached it garbled: an added request it has neither announced nor shown it knows.
    bool MayNotKnow(Command command) const;

    // The controller answered the request kMalformed twice in a row: it does not know it.
    void DoesNotKnow(Command command);
    // The controller answered the request otherwise: it knows it, and the requests that came with it.
    void Knows(Command command);
    // The controller answered a download's end kChecking: it checks after it confirms.
    void TookEndToCheck();

    EndCheck WhenItChecks() const;

  private:
    std::optional<std::uint32_t> announced_;
    std::uint32_t known_ = 0;     // LinkFeatures the controller has shown it knows
    std::uint32_t notKnown_ = 0;  // LinkFeatures it answered kMalformed twice
};

}  // namespace motionlink::link

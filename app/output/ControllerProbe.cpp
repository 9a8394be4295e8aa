#include "ControllerProbe.h"

#include "SharedLink.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Probes in flight at once: a whole search (256 hosts, or ports 3 to 256), so that a subnet of silent
// hosts costs one deadline. A probe spends its wait in poll, so the threads cost memory, not time.
constexpr std::size_t kProbesAtOnce = 256;

}  // namespace

std::vector<std::uint16_t> ProbeControllers(const std::vector<motionlink::link::ConnectionTarget>& targets,
                                            std::vector<motionlink::link::PortRefusal>* refusals) {
    // One status and refusal per target, each written by exactly one probe: no two threads share an
    // element.
    std::vector<std::uint16_t> opened(targets.size(), motionlink::kLinkCommunicationError);
    std::vector<motionlink::link::PortRefusal> found(targets.size(), motionlink::link::PortRefusal::kNone);
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> probes;
        const std::size_t threads = std::min(kProbesAtOnce, targets.size());
        for (std::size_t thread = 0; thread < threads; ++thread) {
            probes.emplace_back([&] {
                for (std::size_t at = next++; at < targets.size(); at = next++) {
                    const motionlink::link::ProbeFinding probe =
                        motionlink::link::ProbeController(targets[at]);
                    opened[at] = probe.status;
                    found[at] = probe.refusal;
                }
            });
        }
    }
    if (refusals != nullptr) {
        *refusals = std::move(found);
    }
    return opened;
}

motionlink::link::MachineStatusLook LookAtMachine(const motionlink::link::ConnectionTarget& target,
                                                  std::stop_token stop) {
    return motionlink::link::LookAtMachineStatus(target, motionlink::link::LinkDeadline(), stop);
}

// The address search over a subnet of 256 hosts where one controller answers and every other host takes
// the greeting in silence, beside one greeting that waits its deadline out: the search must cost about
// one such deadline, not one per host. Loopback stands for the subnet: 127.0.0.1 is the emulated
// controller, and each other 127.0.0.x holds a socket on the controller's port that never answers.
#include "BenchEmulator.h"
#include "ConnectSetting.h"
#include "ControllerProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kAnsweringHost = 1;

std::uint16_t ControllerPort() {
    return static_cast<std::uint16_t>(std::atoi(std::getenv("CUTRIX_MOTIONLINK_PORT")));
}

// Sockets bound on the subnet's other hosts at the controller's port: datagrams to them arrive and are
// never read, so a greeting sees neither an answer nor a refusal.
class SilentHosts {
  public:
    explicit SilentHosts(std::uint16_t port) {
        for (int host = 0; host < 256; ++host) {
            if (host != kAnsweringHost) {
                Bind(host, port);
            }
        }
    }
    ~SilentHosts() {
        for (const int socket : sockets_) {
            ::close(socket);
        }
    }
    SilentHosts(const SilentHosts&) = delete;
    SilentHosts& operator=(const SilentHosts&) = delete;
    std::size_t Count() const { return sockets_.size(); }

  private:
    void Bind(int host, std::uint16_t port) {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl((127u << 24) | static_cast<std::uint32_t>(host));
        if (socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            sockets_.push_back(socket);
        } else if (socket >= 0) {
            ::close(socket);
        }
    }
    std::vector<int> sockets_;
};

void BM_AddressSearchOneOf256Answering(benchmark::State& state) {
    const auto server = linkbench::StartEmulator(0.0);
    const SilentHosts silent(ControllerPort());
    std::int64_t failures = 0;
    for (auto _ : state) {
        ConnectSetting = CConnectSetting();
        ConnectSetting.kind = CConnectSetting::kKindNetwork;
        ConnectSetting.defaultAddress = {127, 0, 0, 1};
        const bool found = ConnectSetting.SearchIPs() == 0 && ConnectSetting.addressCount == 1 &&
                           ConnectSetting.addresses[0] == "127.0.0.1";
        failures += found ? 0 : 1;
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["silentHosts"] = static_cast<double>(silent.Count());
}
BENCHMARK(BM_AddressSearchOneOf256Answering)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->Iterations(1);

// One greeting to a silent host: the deadline it waits out, the unit of the search's goal.
void BM_OneSilentGreeting(benchmark::State& state) {
    const auto server = linkbench::StartEmulator(0.0);
    const SilentHosts silent(ControllerPort());
    const std::vector<motionlink::link::ConnectionTarget> target = {
        {CConnectSetting::kKindNetwork, 0, "127.0.0.2"}};
    std::int64_t answered = 0;
    for (auto _ : state) {
        answered += ProbeControllers(target)[0] == motionlink::kLinkOk ? 1 : 0;
    }
    state.counters["answered"] = static_cast<double>(answered);
}
BENCHMARK(BM_OneSilentGreeting)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

}  // namespace

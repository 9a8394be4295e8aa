// The four parameter transfers, each one controller call per value, beside the same number of UDP round
// trips to an echo thread on loopback. The ratio of the two says what the link and the emulated
// controller cost per call over the bare network; a vendor write should also stay well under 100 ms.
#include "ControllerConnection.h"
#include "EmulatorServer.h"
#include "MotionlinkLink.h"
#include "ParaTransfer.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// A loopback socket that sends every datagram back to where it came from.
class EchoThread {
  public:
    EchoThread() : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        timeval wake{0, 100000};  // lets the thread see the stop request
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake) != 0) {
            throw std::runtime_error("no echo socket");
        }
        address_ = address;
        thread_ = std::thread([this] {
            std::uint8_t datagram[2048];
            while (!stop_.load()) {
                sockaddr_in peer{};
                socklen_t peerLength = sizeof peer;
                const ssize_t got = ::recvfrom(socket_, datagram, sizeof datagram, 0,
                                               reinterpret_cast<sockaddr*>(&peer), &peerLength);
                if (got > 0) {
                    ::sendto(socket_, datagram, static_cast<std::size_t>(got), 0,
                             reinterpret_cast<sockaddr*>(&peer), peerLength);
                }
            }
        });
    }
    ~EchoThread() {
        stop_.store(true);
        thread_.join();
        ::close(socket_);
    }
    const sockaddr_in& Address() const { return address_; }

  private:
    int socket_;
    sockaddr_in address_{};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Sends a request-sized datagram and waits for it to come back, `count` times.
void RoundTrips(int client, int count) {
    std::uint8_t datagram[32] = {};
    for (int at = 0; at < count; ++at) {
        if (::send(client, datagram, sizeof datagram, 0) < 0 || ::recv(client, datagram, sizeof datagram, 0) < 0) {
            throw std::runtime_error("echo lost");
        }
    }
}

void BM_EchoRoundTrips(benchmark::State& state) {
    EchoThread echo;
    const int client = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (::connect(client, reinterpret_cast<const sockaddr*>(&echo.Address()), sizeof(sockaddr_in)) != 0) {
        state.SkipWithError("no echo connection");
        return;
    }
    for (auto _ : state) {
        RoundTrips(client, static_cast<int>(state.range(0)));
    }
    ::close(client);
}
// The calls each transfer makes: vendor read 56, vendor write 66, user read 29, user write 34.
BENCHMARK(BM_EchoRoundTrips)->Arg(56)->Arg(66)->Arg(29)->Arg(34)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The emulator on loopback, its state kept nowhere, and the shared connection open for the transfers.
class OpenController {
  public:
    OpenController() {
        std::string error;
        server_ = motionlink::emulator::EmulatorServer::Start(motionlink::emulator::EmulatorOptions{}, error);
        if (!server_) {
            throw std::runtime_error(error);
        }
        motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT",
                                             std::to_string(server_->UdpPort()).c_str());
        opened_ = Zint_Open(1, 0, "127.0.0.1") == 0;
    }
    ~OpenController() { Zint_Close(); }
    bool Opened() const { return opened_; }

  private:
    std::unique_ptr<motionlink::emulator::EmulatorServer> server_;
    bool opened_ = false;
};

template <typename Transfer>
void RunTransfer(benchmark::State& state, Transfer transfer) {
    OpenController controller;
    if (!controller.Opened()) {
        state.SkipWithError("the emulator did not open");
        return;
    }
    for (auto _ : state) {
        if (transfer() != 1) {
            state.SkipWithError("the transfer failed");
            return;
        }
    }
}

void BM_ReadVendorPara(benchmark::State& state) {
    RunTransfer(state, [] {
        CVendorPara record;
        return ReadVendorPara(record);
    });
}
BENCHMARK(BM_ReadVendorPara)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteVendorPara(benchmark::State& state) {
    RunTransfer(state, [] { return WriteVendorPara(CVendorPara{}); });
}
BENCHMARK(BM_WriteVendorPara)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadUserPara(benchmark::State& state) {
    RunTransfer(state, [] {
        CUserPara record;
        return ReadUserPara(record);
    });
}
BENCHMARK(BM_ReadUserPara)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteUserPara(benchmark::State& state) {
    RunTransfer(state, [] { return WriteUserPara(CUserPara{}); });
}
BENCHMARK(BM_WriteUserPara)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// motionlink-emulator: a controller on loopback for tests and for trying the program without a machine.
//
//   motionlink-emulator [--port N] [--bind ADDRESS] [--state FOLDER] [--serial] [--serial-link PATH]
//                       [--drop SHARE] [--corrupt SHARE] [--delay-share SHARE --delay-ms N] [--busy SHARE]
//                       [--mismatch] [--card-version N] [--time-scale FACTOR] [--seed N]
//                       [--keep-jobs FOLDER] [--refuse-at K] [--silent-after K] [--unsynced]
//                       [--link-version N] [--check-for-ever] [--malformed-verdicts N|always]
//                       [--check-refuses-all] [--moves-take-time]
//
// --unsynced answers without waiting for the disk to take the state file: for tests on a busy machine,
// where the state needs to outlive the emulator but not a power cut.
// --link-version N speaks the link as a controller of earlier firmware does (EmulatedController.h):
// 1 the first link, 2 with the transfer drop and the document digest, 3 with the transfer verdict and the
// last job, unannounced; 4, the default, the current link, whose greeting announces what it answers.
// --check-for-ever never ends the check of a job or document taken at a transfer's end (versions 3, 4).
// --malformed-verdicts answers each connection's first N verdict requests (or every one) "malformed", as
// a controller whose answers to them arrive garbled.
// --check-refuses-all refuses every job and document the controller checks: nothing runs or is stored.
// --moves-take-time runs each direct axis move on the job's clock at the speed set, so that a stop can
// end it part way, as on a machine; without it the head is where a move takes it at once.
// It prints one line "ready udp=<port> serial=<device>" once it serves, and runs until SIGINT or SIGTERM.
#include "EmulatorServer.h"
#include "Numbers.h"
#include "Protocol.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace {

using motionlink::emulator::EmulatorOptions;

constexpr char kUsage[] =
    "usage: motionlink-emulator [--port N] [--bind ADDRESS] [--state FOLDER] [--serial] [--serial-link "
    "PATH]\n"
    "       [--drop SHARE] [--corrupt SHARE] [--delay-share SHARE] [--delay-ms N] [--busy SHARE] "
    "[--mismatch]\n"
    "       [--card-version N] [--time-scale FACTOR] [--seed N] [--keep-jobs FOLDER]\n"
    "       [--refuse-at K] [--silent-after K] [--unsynced] [--link-version N] [--check-for-ever]\n"
    "       [--malformed-verdicts N|always] [--check-refuses-all] [--moves-take-time]\n";

std::optional<double> Share(std::string_view text) {
    const std::optional<double> value = platform::ParseDouble(text);
    return value && *value >= 0 && *value <= 1 ? value : std::nullopt;
}

std::optional<std::int64_t> Whole(std::string_view text, std::int64_t highest) {
    const std::optional<std::int64_t> value = platform::ParseInt(text);
    return value && *value >= 0 && *value <= highest ? value : std::nullopt;
}

// Applies one option with a value; false when the value does not fit the option.
using ValueOption = std::function<bool(EmulatorOptions&, std::string_view)>;

const std::map<std::string_view, ValueOption>& ValueOptions() {
    static const std::map<std::string_view, ValueOption> options = {
        {"--port",
         [](EmulatorOptions& o, std::string_view v) {
             const auto port = Whole(v, 0xFFFF);
             return port && (o.udpPort = static_cast<std::uint16_t>(*port), true);
         }},
        {"--bind", [](EmulatorOptions& o, std::string_view v) { return o.bindAddress = v, true; }},
        {"--state",
         [](EmulatorOptions& o, std::string_view v) { return o.controller.stateFolder = v, true; }},
        {"--serial-link", [](EmulatorOptions& o, std::string_view v) { return o.serialLink = v, true; }},
        {"--keep-jobs",
         [](EmulatorOptions& o, std::string_view v) { return o.controller.keepJobsFolder = v, true; }},
        {"--drop",
         [](EmulatorOptions& o, std::string_view v) {
             const auto share = Share(v);
             return share && (o.faults.dropShare = *share, true);
         }},
        {"--corrupt",
         [](EmulatorOptions& o, std::string_view v) {
             const auto share = Share(v);
             return share && (o.faults.corruptShare = *share, true);
         }},
        {"--delay-share",
         [](EmulatorOptions& o, std::string_view v) {
             const auto share = Share(v);
             return share && (o.faults.delayShare = *share, true);
         }},
        {"--delay-ms",
         [](EmulatorOptions& o, std::string_view v) {
             const auto ms = Whole(v, 60000);
             return ms && (o.faults.delay = std::chrono::milliseconds(*ms), true);
         }},
        {"--busy",
         [](EmulatorOptions& o, std::string_view v) {
             const auto share = Share(v);
             return share && (o.controller.busyShare = *share, true);
         }},
        {"--card-version",
         [](EmulatorOptions& o, std::string_view v) {
             const auto version = Whole(v, 0xFFFFFFFF);
             return version && (o.controller.cardVersion = static_cast<std::uint32_t>(*version), true);
         }},
        {"--time-scale",
         [](EmulatorOptions& o, std::string_view v) {
             const auto factor = platform::ParseDouble(v);
             return factor && *factor > 0 && (o.controller.timeScale = *factor, true);
         }},
        {"--refuse-at",
         [](EmulatorOptions& o, std::string_view v) {
             const auto request = Whole(v, 0xFFFFFFFF);
             return request && (o.faults.refuseAt = static_cast<std::uint32_t>(*request), true);
         }},
        {"--silent-after",
         [](EmulatorOptions& o, std::string_view v) {
             const auto request = Whole(v, 0xFFFFFFFF);
             return request && (o.faults.silentAfter = static_cast<std::uint32_t>(*request), true);
         }},
        {"--link-version",
         [](EmulatorOptions& o, std::string_view v) {
             const auto version = Whole(v, motionlink::emulator::kCurrentLinkVersion);
             return version && *version >= motionlink::emulator::kFirstLinkVersion &&
                    (o.controller.linkVersion = static_cast<std::uint32_t>(*version), true);
         }},
        {"--malformed-verdicts",
         [](EmulatorOptions& o, std::string_view v) {
             using Garbled = motionlink::emulator::FaultOptions::Garbled;
             const auto times = v == "always" ? std::optional<std::int64_t>(Garbled::kEveryTime)
                                              : Whole(v, Garbled::kEveryTime - 1);
             const auto verdict = static_cast<std::uint16_t>(motionlink::link::Command::kGetTransferVerdict);
             return times && *times > 0 &&
                    (o.faults.garbled = Garbled{verdict, static_cast<std::uint32_t>(*times)}, true);
         }},
        {"--seed",
         [](EmulatorOptions& o, std::string_view v) {
             const auto seed = Whole(v, 0xFFFFFFFF);
             return seed && (o.faults.seed = o.controller.seed = static_cast<std::uint32_t>(*seed), true);
         }},
    };
    return options;
}

std::optional<EmulatorOptions> ParseArguments(int argc, char** argv) {
    EmulatorOptions options;
    options.controller.stateFolder = "motionlink-emulator-state";
    for (int at = 1; at < argc; ++at) {
        const std::string_view name = argv[at];
        if (name == "--serial") {
            options.serial = true;
        } else if (name == "--mismatch") {
            options.controller.reportMismatch = true;
        } else if (name == "--check-for-ever") {
            options.controller.checksForever = true;
        } else if (name == "--check-refuses-all") {
            options.controller.checkRefusesAll = true;
        } else if (name == "--moves-take-time") {
            options.controller.movesTakeTime = true;
        } else if (name == "--unsynced") {
            options.controller.durability = platform::Durability::kWhileRunning;
        } else if (const auto option = ValueOptions().find(name);
                   option != ValueOptions().end() && at + 1 < argc) {
            if (!option->second(options, argv[++at])) {
                std::fprintf(stderr, "bad value for %s: %s\n", argv[at - 1], argv[at]);
                return std::nullopt;
            }
        } else {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<EmulatorOptions> options = ParseArguments(argc, argv);
    if (!options) {
        return 2;
    }
    // Block the stop signals before the serving thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    std::unique_ptr<motionlink::emulator::EmulatorServer> server =
        motionlink::emulator::EmulatorServer::Start(*options, error);
    if (!server) {
        std::fprintf(stderr, "motionlink-emulator: %s\n", error.c_str());
        return 1;
    }
    std::printf("ready udp=%u serial=%s\n", server->UdpPort(), server->SerialDevice().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server->Stop();
    return 0;
}

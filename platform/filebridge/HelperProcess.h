// Runs one of the library's helper programs as a process of its own: the input on its standard input,
// its standard output collected, within a time limit, a memory bound and an output cap. A helper that
// crashes, hangs, takes too much memory, floods its output or is missing costs the caller a failure with
// a reason, never its own process. The helper runs in a process group of its own under a keeper
// (helper/HelperKeeper.cpp), which ends the whole group and waits for every process of it: a helper's
// own children never outlive it, running or unreaped.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace filebridge {

inline constexpr const char* kHelperKeeperName = "filebridge-helper-keeper";
// The keeper's exit status when it could not start the helper.
inline constexpr int kHelperNotStarted = 127;
// The failure of a helper that was stopped through a HelperStopScope.
inline constexpr std::string_view kHelperStoppedReason = "stopped on request";

struct HelperLimits {
    static constexpr std::size_t kDefaultMemoryBytes = 1536ULL << 20;

    std::chrono::milliseconds timeout;  // from the start to the helper's exit; then it is killed
    std::size_t maxOutputBytes;
    // The helper's data (its heap and every private mapping it writes) may not grow past this; an
    // allocation beyond it fails inside the helper.
    std::size_t maxMemoryBytes = kDefaultMemoryBytes;
};

// The helper program of this name that is built and installed beside this library; empty when the
// library's own file cannot be found.
std::filesystem::path HelperBesideLibrary(const char* name);

// While it lives, a stop requested through `stop` ends the helper that RunHelper runs on this thread,
// with its whole process group, and RunHelper fails with kHelperStoppedReason. An import reaches its
// helper through the library's exported calls, which have no room for a token: the caller that reads a
// file on a worker thread sets the scope around the call there. Scopes nest; the innermost holds.
class HelperStopScope {
  public:
    explicit HelperStopScope(std::stop_token stop);
    ~HelperStopScope();
    HelperStopScope(const HelperStopScope&) = delete;
    HelperStopScope& operator=(const HelperStopScope&) = delete;

  private:
    std::stop_token outer_;
};

// The helper's standard output when it exits with status 0; otherwise nothing, with the reason in
// `failure`. The helper inherits the environment and standard error, and no other open descriptor.
// Whatever way it ends (its own exit, its time, a stop), every process of its group has ended and been
// waited for when this returns.
std::optional<std::string> RunHelper(const std::filesystem::path& program, std::string_view input,
                                     const HelperLimits& limits, std::string& failure);

}  // namespace filebridge

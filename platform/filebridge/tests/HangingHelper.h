// A test double of a decoder's helper that hangs: a shell script that, once started, writes a report
// (its own process id, that of the child it started, 0 for none, and that of its keeper) and sleeps. The
// tests of stopping an import wait for the report, then stop the import and look for what is left of the
// helper's group.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace filebridge::testing {

struct HangingHelper {
    enum class Child {
        kNone,
        kSleeping,        // a child of its own that sleeps too, holding nothing of the helper's
        kHoldingChannel,  // that child keeps the helper's standard output open
    };

    std::filesystem::path program;
    std::filesystem::path report;

    // Writes the helper into `folder` under `name`.
    static HangingHelper Write(const std::filesystem::path& folder, const std::string& name, Child child) {
        HangingHelper helper{folder / name, folder / (name + ".report")};
        const std::string sleeper = child == Child::kNone       ? ""
                                    : child == Child::kSleeping ? "sleep 300 </dev/null >/dev/null 2>&1 &\n"
                                                                : "sleep 300 </dev/null &\n";
        // The report is renamed into place, so that whoever sees it sees it whole.
        std::ofstream(helper.program)
            << "#!/bin/sh\n"
            << sleeper << "child=" << (child == Child::kNone ? "0" : "$!") << "\n"
            << "echo \"$$ $child $PPID\" > '" << helper.report.string() << ".part'\n"
            << "mv '" << helper.report.string() << ".part' '" << helper.report.string()
            << "'\nexec sleep 300\n";
        ::chmod(helper.program.c_str(), 0700);
        return helper;
    }

    bool Started() const { return std::filesystem::exists(report); }

    struct Report {
        pid_t helper = 0;
        pid_t child = 0;
        pid_t keeper = 0;
    };
    Report Read() const {
        Report read;
        std::ifstream(report) >> read.helper >> read.child >> read.keeper;
        return read;
    }
};

// No process of the group is left, running or unreaped.
inline bool GroupGone(pid_t group) {
    return ::kill(-group, 0) == -1 && errno == ESRCH;
}

inline bool ProcessGone(pid_t process) {
    return ::kill(process, 0) == -1 && errno == ESRCH;
}

}  // namespace filebridge::testing

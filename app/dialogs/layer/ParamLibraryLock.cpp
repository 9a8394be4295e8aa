// The lock file beside the shared parameter library; see the header.
#include "ParamLibraryLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "AtomicFile.h"
#include "SafeFiles.h"

namespace {

// How often a busy lock is looked at again: a save holds it for the few writes of one library.
constexpr std::chrono::milliseconds kLookAgainAfter{20};
// Left-behind locks cleared by one taking: each clearing is another machine's stopped save, so a lock
// that keeps coming back is someone's, not left behind.
constexpr int kMostClearings = 3;

std::string TextOf(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool WriteWhole(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ThisComputer() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "?";
    }
    return name;
}

// The installation of the system, which tells this computer from another of the same name.
std::string ThisMachine() {
    std::string id = TextOf(platform::ReadWholeFile("/etc/machine-id"));
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) {
        id.pop_back();
    }
    return id;
}

std::string RandomToken() {
    std::random_device source;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string token;
    for (int index = 0; index < 16; ++index) {
        token += "0123456789abcdef"[digit(source)];
    }
    return token;
}

// The value of a "key=value" line of a lock's text; empty when it has none.
std::string LockValue(std::string_view text, std::string_view key) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
            return std::string(line.substr(key.size() + 1));
        }
        start = end + 1;
    }
    return {};
}

// A lock this computer's program made, whose program no longer runs.
bool OfAProgramGoneFromHere(std::string_view lock) {
    if (LockValue(lock, "machine") != ThisMachine() || LockValue(lock, "computer") != ThisComputer()) {
        return false;
    }
    const std::string process = LockValue(lock, "process");
    char* end = nullptr;
    const long pid = std::strtol(process.c_str(), &end, 10);
    if (process.empty() || *end != '\0' || pid <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The lock's time is the share's, set as it was made, and is compared with this computer's clock: one
// that differs from the share's by more than kLeftBehindAfter would take a lock in use for one left
// behind, so the bound is minutes, far beyond what the clocks of one shop's computers differ by.
bool OlderThanAnySave(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return false;
    }
    const auto age = std::chrono::seconds(std::time(nullptr) - info.st_mtime);
    return age > SharedLibraryLock::kLeftBehindAfter;
}

}  // namespace

std::filesystem::path SharedLibraryLock::FileOf(const std::filesystem::path& shared) {
    std::filesystem::path lock = shared;
    lock += ".lock";
    return lock;
}

SharedLibraryLock::SharedLibraryLock(const std::filesystem::path& shared, std::chrono::milliseconds wait)
    : file_(FileOf(shared)),
      content_("computer=" + ThisComputer() + "\nmachine=" + ThisMachine() +
               "\nprocess=" + std::to_string(::getpid()) + "\ntoken=" + RandomToken() + "\n") {
    const auto giveUpAt = std::chrono::steady_clock::now() + wait;
    int clearings = 0;
    for (;;) {
        switch (TryOnce()) {
            case Attempt::Taken:
                held_ = true;
                holder_.clear();
                return;
            case Attempt::Failed:
                holder_.clear();
                return;
            case Attempt::LeftBehind:
                if (++clearings <= kMostClearings && ClearLeftBehind()) {
                    continue;
                }
                break;
            case Attempt::HeldElsewhere:
                break;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            return;
        }
        std::this_thread::sleep_for(kLookAgainAfter);
    }
}

SharedLibraryLock::~SharedLibraryLock() {
    if (held_ && TextOf(platform::ReadWholeFile(file_)) == content_) {
        platform::RemoveFile(file_);
    }
}

// The lock is made with an exclusive create of its own name, which every share decides for one machine
// alone; a second name given to a whole temporary (as the writers publish a new file) is not made on
// every share (SMB to a server without links). Its text follows at once: a lock found empty is one being
// made, or one whose program stopped as it made it, which only its age clears.
SharedLibraryLock::Attempt SharedLibraryLock::TryOnce() {
    const int made = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (made >= 0) {
        const bool written = WriteWhole(made, content_);
        ::close(made);
        if (!written) {
            platform::RemoveFile(file_);
            return Attempt::Failed;
        }
        return Attempt::Taken;
    }
    if (errno != EEXIST) {
        return Attempt::Failed;  // a folder that cannot be written, or no folder at all
    }
    seen_ = TextOf(platform::ReadWholeFile(file_));
    holder_ = LockValue(seen_, "computer");
    if (holder_.empty()) {
        holder_ = "?";  // a lock of no program of this kind, or one whose program stopped as it made it
    }
    return OfAProgramGoneFromHere(seen_) || OlderThanAnySave(file_) ? Attempt::LeftBehind
                                                                    : Attempt::HeldElsewhere;
}

// Only the file that still holds what was judged left behind goes: it is moved to a name of this lock's
// own first, so that a lock another machine made in the meantime is seen, and given its name back.
// (Two machines could then both think they hold the lock only if a third made one in the same instant.)
bool SharedLibraryLock::ClearLeftBehind() {
    std::filesystem::path moved = file_;
    moved += ".left-" + LockValue(content_, "token");
    if (!platform::RenameFile(file_, moved)) {
        return false;
    }
    if (TextOf(platform::ReadWholeFile(moved)) == seen_) {
        platform::RemoveFile(moved);
        return true;
    }
    platform::LinkFile(moved, file_);
    platform::RemoveFile(moved);
    return false;
}

// The lock file beside the shared parameter library; see the header.
#include "ParamLibraryLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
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

// A file's first line, for the system's own small files (/etc, /proc), which report no size.
std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// The installation of the system, which tells this computer from another of the same name.
std::string ThisMachine() {
    return FirstLineOf("/etc/machine-id");
}

// The run of the system since it last started: no process of an earlier one runs.
std::string ThisBoot() {
    return FirstLineOf("/proc/sys/kernel/random/boot_id");
}

// When a process started, in clock ticks after the system's start (the 22nd field of its stat, counted
// after the name in brackets, which may hold blanks): with the process number, it names one program's
// run, since a number is given again to another program once its process has ended. Empty when the
// process runs no more or cannot be looked at.
std::string StartOf(pid_t process) {
    const std::string stat = FirstLineOf("/proc/" + std::to_string(process) + "/stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return {};
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) {
            return {};
        }
    }
    return field;
}

// The name of the program a process runs; empty when it runs no more or cannot be looked at.
std::string ProgramOf(pid_t process) {
    return FirstLineOf("/proc/" + std::to_string(process) + "/comm");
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

// Whether a lock's text names this computer: its name and its installation.
bool NamesThisComputer(std::string_view lock) {
    return LockValue(lock, "machine") == ThisMachine() && LockValue(lock, "computer") == ThisComputer();
}

// A lock this computer's program made, whose program no longer runs: its process is gone, the system has
// started again since, or its number has been given to another program since (another start time; a
// lock of an earlier version, which names no start, to a program of another name).
bool OfAProgramGoneFromHere(std::string_view lock) {
    if (!NamesThisComputer(lock)) {
        return false;
    }
    const std::string process = LockValue(lock, "process");
    char* end = nullptr;
    const long pid = std::strtol(process.c_str(), &end, 10);
    if (process.empty() || *end != '\0' || pid <= 0) {
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        return true;
    }
    const std::string boot = LockValue(lock, "boot");
    if (!boot.empty() && boot != ThisBoot()) {
        return true;
    }
    const std::string started = LockValue(lock, "started");
    const std::string runs =
        started.empty() ? ProgramOf(static_cast<pid_t>(pid)) : StartOf(static_cast<pid_t>(pid));
    const std::string made = started.empty() ? ProgramOf(::getpid()) : started;
    return !runs.empty() && runs != made;
}

// Whose save a lock's text names.
LockHolder HolderOf(std::string_view lock) {
    LockHolder holder{LockValue(lock, "computer"), {}, false};
    if (!holder.computer.empty() && NamesThisComputer(lock)) {
        holder.process = LockValue(lock, "process");
        holder.thisComputer = true;
    }
    return holder;
}

std::optional<std::time_t> ModifiedAt(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info.st_mtime;
}

bool HasSecondName(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && info.st_nlink == 2;
}

// The text whole under a name of its own, before anything else sees it.
bool WriteDraft(const std::filesystem::path& draft, std::string_view text) {
    const int made = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (made < 0) {
        return false;
    }
    const bool written = WriteWhole(made, text);
    return ::close(made) == 0 && written;
}

// A share without hard links (SMB to a server without them) answers a link so.
bool NoLinksHere(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

void PauseUnlessStopped(std::chrono::milliseconds pause, const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock hold(mutex);
    woken.wait_for(hold, stop, pause, [] { return false; });
}

}  // namespace

std::filesystem::path SharedLibraryLock::FileOf(const std::filesystem::path& shared) {
    std::filesystem::path lock = shared;
    lock += ".lock";
    return lock;
}

SharedLibraryLock::SharedLibraryLock(const std::filesystem::path& shared)
    : file_(FileOf(shared)),
      content_("computer=" + ThisComputer() + "\nmachine=" + ThisMachine() + "\nboot=" + ThisBoot() +
               "\nprocess=" + std::to_string(::getpid()) + "\nstarted=" + StartOf(::getpid()) +
               "\ntoken=" + RandomToken() + "\n") {
    draft_ = file_;
    draft_ += ".new-" + LockValue(content_, "token");
    Try();
}

bool SharedLibraryLock::WaitFor(std::chrono::milliseconds wait, std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    while (!held_ && heldElsewhere_ && !stop.stop_requested()) {
        if (wait != kNoEnd && std::chrono::steady_clock::now() - start >= wait) {
            break;
        }
        PauseUnlessStopped(kLookAgainAfter, stop);
        if (stop.stop_requested()) {
            break;  // the wait was stopped while it paused: the lock is not tried again
        }
        Try();
    }
    return held_;
}

SharedLibraryLock::~SharedLibraryLock() {
    if (held_ && TextOf(platform::ReadWholeFile(file_)) == content_) {
        platform::RemoveFile(file_);
    }
}

void SharedLibraryLock::Try() {
    for (;;) {
        const Attempt attempt = TryOnce();
        held_ = attempt == Attempt::Taken;
        heldElsewhere_ = attempt == Attempt::HeldElsewhere || attempt == Attempt::LeftBehind;
        if (!heldElsewhere_) {
            holder_ = {};
        }
        if (held_) {
            ClearLeftoversOfStoppedTakings();
        }
        if (attempt != Attempt::LeftBehind || ++clearings_ > kMostClearings || !ClearLeftBehind()) {
            return;
        }
    }
}

// The lock's text is written whole under a draft name of this lock's own, and the draft is then given the
// lock's name as a second one: a link, which like an exclusive create only one machine can make and which
// never replaces a lock. So a lock of this program is never found empty, not even when its save is killed
// as it makes it. The draft's time is the share's clock now, to which a lock's age is measured: no other
// computer's clock takes part.
SharedLibraryLock::Attempt SharedLibraryLock::TryOnce() {
    if (!WriteDraft(draft_, content_)) {
        platform::RemoveFile(draft_);
        return Attempt::Failed;  // a folder that cannot be written, or no folder at all
    }
    const std::time_t shareNow = ModifiedAt(draft_).value_or(std::time(nullptr));
    const int linked = ::link(draft_.c_str(), file_.c_str());
    const int error = linked == 0 ? 0 : errno;
    // NFS may answer a link it made with an error, its first answer lost: the draft's second name tells.
    const bool taken = linked == 0 || HasSecondName(draft_);
    platform::RemoveFile(draft_);
    if (taken) {
        return Attempt::Taken;
    }
    if (error == EEXIST) {
        return JudgeHeldLock(shareNow);
    }
    return NoLinksHere(error) ? MakeWithoutLink(shareNow) : Attempt::Failed;
}

// Where the share keeps no links, the lock is made with an exclusive create of its name and its text
// follows at once: a lock found empty is one being made, or one whose save stopped as it made it.
SharedLibraryLock::Attempt SharedLibraryLock::MakeWithoutLink(std::time_t shareNow) {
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
    return errno == EEXIST ? JudgeHeldLock(shareNow) : Attempt::Failed;
}

// A lock is left behind when its program is gone from this computer, when it has stood longer than any
// save takes, or when it has stood empty longer than a lock takes to be made; its age is the share's
// clock's. A lock that names no computer is no machine's to name.
SharedLibraryLock::Attempt SharedLibraryLock::JudgeHeldLock(std::time_t shareNow) {
    seen_ = TextOf(platform::ReadWholeFile(file_));
    holder_ = HolderOf(seen_);
    const std::chrono::seconds age(shareNow - ModifiedAt(file_).value_or(shareNow));
    return LeftBehind(seen_, age) ? Attempt::LeftBehind : Attempt::HeldElsewhere;
}

bool SharedLibraryLock::LeftBehind(std::string_view lock, std::chrono::seconds age) {
    return OfAProgramGoneFromHere(lock) || age > kLeftBehindAfter ||
           (lock.empty() && age > kEmptyLeftBehindAfter);
}

// A taking killed between writing its draft and giving it the lock's name left the draft, and a clearing
// killed between moving a lock aside and removing it left the lock under the name it moved it to. Each
// holds a lock's text, and goes when that lock would be cleared as left behind: a draft of a taking
// under way stands for an instant, and its program runs. The age is the share's clock's, which gave the
// lock just taken its time.
void SharedLibraryLock::ClearLeftoversOfStoppedTakings() const {
    const std::time_t shareNow = ModifiedAt(file_).value_or(std::time(nullptr));
    const std::string lockName = file_.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file_.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(lockName + ".new-") && !name.starts_with(lockName + ".left-")) {
            continue;
        }
        const std::chrono::seconds age(shareNow - ModifiedAt(entry->path()).value_or(shareNow));
        if (LeftBehind(TextOf(platform::ReadWholeFile(entry->path())), age)) {
            platform::RemoveFile(entry->path());
        }
    }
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

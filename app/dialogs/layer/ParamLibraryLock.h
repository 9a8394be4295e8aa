// The lock beside the shop's shared parameter library: a file "NAME.lock" in the shared library's own
// folder that one machine holds while it checks that the shared library still holds what it read and
// writes it, so that no machine's save lands between another's check and write.
//
// Why a lock file given a name that must not exist yet, and not flock or fcntl locks: the shared library
// lives on a network share, where those locks are not kept by every server and client (SMB mounts
// without lease support, NFS without a lock daemon) and may be granted to both machines without a word.
// Making a name that must not exist (a link, or an exclusive create) is decided by the server itself on
// NFS from version 3 on and on SMB, so only one machine can make it. A write that is read back afterwards
// proves nothing either: another machine may write between that read and the report to the operator.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>

// Whose save a lock names: the computer (empty when the lock names none: being made, or made by no
// program of this kind), and for a lock of this computer, that it is this one's and the process number.
struct LockHolder {
    std::string computer;
    std::string process;
    bool thisComputer = false;
    bool operator==(const LockHolder&) const = default;
};

class SharedLibraryLock {
  public:
    // A lock that stood unchanged this long was left by a save that stopped (a machine switched off,
    // a program killed): the longest save of the largest library over a slow share takes seconds.
    static constexpr std::chrono::minutes kLeftBehindAfter{10};
    // A lock still empty this long was left by a save that stopped while it made it: one being made is
    // written the instant after its file is made. (This program's locks are never empty where the share
    // keeps links; an earlier version's and a share without links may leave one.)
    static constexpr std::chrono::seconds kEmptyLeftBehindAfter{30};

    // Tries once to take the lock of the shared library. A lock left behind (kLeftBehindAfter,
    // kEmptyLeftBehindAfter, or one of this computer whose program no longer runs: its process gone, or
    // its number another program's since) is cleared and taken. Once taken, what stopped takings left
    // beside it (drafts of locks, locks being cleared) is cleared where its program is gone.
    explicit SharedLibraryLock(const std::filesystem::path& shared);
    // Gives the lock back: its file goes, unless another machine has taken it as left behind meanwhile.
    ~SharedLibraryLock();
    SharedLibraryLock(const SharedLibraryLock&) = delete;
    SharedLibraryLock& operator=(const SharedLibraryLock&) = delete;

    // Tries again every little while until the lock is taken, `wait` has passed (never, for kNoEnd), it
    // cannot be made at all, or `stop` is asked (after which it is not tried again); whether it is held.
    // For one thread at a time.
    static constexpr std::chrono::milliseconds kNoEnd = std::chrono::milliseconds::max();
    bool WaitFor(std::chrono::milliseconds wait, std::stop_token stop = {});

    bool Held() const { return held_; }
    // When not held: whether another save holds it (else the lock could not be made at all, as in a
    // folder that cannot be written), and whose save its lock names.
    bool HeldElsewhere() const { return heldElsewhere_; }
    const LockHolder& Holder() const { return holder_; }

    // "NAME.lock" beside the shared library.
    static std::filesystem::path FileOf(const std::filesystem::path& shared);

  private:
    enum class Attempt { Taken, HeldElsewhere, LeftBehind, Failed };
    // One try, clearing a lock left behind as long as kMostClearings allows.
    void Try();
    Attempt TryOnce();
    Attempt MakeWithoutLink(std::time_t shareNow);
    Attempt JudgeHeldLock(std::time_t shareNow);
    bool ClearLeftBehind();
    void ClearLeftoversOfStoppedTakings() const;
    static bool LeftBehind(std::string_view lock, std::chrono::seconds age);

    std::filesystem::path file_;
    std::filesystem::path draft_;  // the lock's text, written whole before it takes the lock's name
    std::string content_;  // what this lock's file holds: the computer, the program and a token of its own
    std::string seen_;     // what the lock held when it was last found taken
    LockHolder holder_;
    int clearings_ = 0;
    bool held_ = false;
    bool heldElsewhere_ = false;
};

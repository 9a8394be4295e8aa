// The lock beside the shop's shared parameter library: a file "NAME.lock" in the shared library's own
// folder that one machine holds while it checks that the shared library still holds what it read and
// writes it, so that no machine's save lands between another's check and write.
//
// Why a lock file made with an exclusive create, and not flock or fcntl locks: the shared library lives
// on a network share, where those locks are not kept by every server and client (SMB mounts without
// lease support, NFS without a lock daemon) and may be granted to both machines without a word. Creating
// a file that must not exist is decided by the server itself on NFS from version 3 on and on SMB, so only
// one machine can make it. A write that is read back afterwards proves nothing either: another machine
// may write between that read and the report to the operator.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

class SharedLibraryLock {
  public:
    // A lock that stood unchanged this long was left by a save that stopped (a machine switched off,
    // a program killed): the longest save of the largest library over a slow share takes seconds.
    static constexpr std::chrono::minutes kLeftBehindAfter{10};

    // Tries to take the lock of the shared library for at most `wait`, and at once when `wait` is zero.
    // A lock left behind (kLeftBehindAfter, or one of this computer whose program no longer runs) is
    // cleared and taken.
    SharedLibraryLock(const std::filesystem::path& shared, std::chrono::milliseconds wait);
    // Gives the lock back: its file goes, unless another machine has taken it as left behind meanwhile.
    ~SharedLibraryLock();
    SharedLibraryLock(const SharedLibraryLock&) = delete;
    SharedLibraryLock& operator=(const SharedLibraryLock&) = delete;

    bool Held() const { return held_; }
    // When not held: whether another machine holds it (else the lock could not be made at all, as in a
    // folder that cannot be written), and the name of the computer its lock names.
    bool HeldElsewhere() const { return !holder_.empty(); }
    const std::string& Holder() const { return holder_; }

    // "NAME.lock" beside the shared library.
    static std::filesystem::path FileOf(const std::filesystem::path& shared);

  private:
    enum class Attempt { Taken, HeldElsewhere, LeftBehind, Failed };
    Attempt TryOnce();
    bool ClearLeftBehind();

    std::filesystem::path file_;
    std::string content_;  // what this lock's file holds: the computer, the program and a token of its own
    std::string seen_;     // what the lock held when it was last found taken
    std::string holder_;
    bool held_ = false;
};

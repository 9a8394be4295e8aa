// Serial ports as other programs meet them and hold them. A port another program holds, for as long as
// the object lives: a process of its own opens the device and holds it as serial programs do, opened
// exclusively (as terminal programs hold a port) or under a lock (as programs that share ports by locks
// hold one), and lets it go again when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace motionlink::testing {

class PortHeldByAnotherProcess {
  public:
    // kExclusiveLocked holds it as this program does, and as terminal programs that lock do.
    enum class How { kExclusive, kLocked, kExclusiveLocked };
    PortHeldByAnotherProcess(const std::filesystem::path& device, How how);
    ~PortHeldByAnotherProcess();
    PortHeldByAnotherProcess(const PortHeldByAnotherProcess&) = delete;
    PortHeldByAnotherProcess& operator=(const PortHeldByAnotherProcess&) = delete;

    // Whether the other process holds the port now.
    bool Holding() const { return holding_; }

  private:
    pid_t holder_ = -1;
    int release_ = -1;  // closed to let the holder go
    bool holding_ = false;
};

// A program that marked the port exclusive and ended without taking the mark back, as one killed does:
// a pseudo-terminal keeps the mark while its other side stays open. True once the program has ended so.
bool LeaveExclusiveMark(const std::filesystem::path& device);

// What an ordinary program may do with a port: `act` runs on a thread of its own without the privilege
// that opens a port held exclusively all the same (capabilities belong to a thread, so the rest of the
// test keeps them, and the check holds whether the tests run as root or not). False when the privilege
// could not be given up.
bool AsAnOrdinaryProgram(const std::function<void()>& act);

// The error an ordinary program's open of the device meets; 0 when it opens, -1 when no ordinary program
// could try.
int OrdinaryOpenError(const std::filesystem::path& device);

}  // namespace motionlink::testing

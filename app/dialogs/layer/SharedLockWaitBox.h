// The box behind which a save into the shop's shared parameter library waits for the lock that another
// save holds: it says whose save it waits for and offers Cancel, and the window behind it goes on
// answering, since the wait runs on the box's worker.
#pragma once

#include <filesystem>
#include <string>

#include "WorkerTask.h"

class SharedLibraryLock;

class SharedLockWaitBox final : public WorkerTask {
  public:
    static constexpr int kCancelButtonId = 2;

    // Waits on `lock` until it is taken or Cancel is pressed; the lock is the worker's while the box runs.
    SharedLockWaitBox(SharedLibraryLock& lock, const std::filesystem::path& shared);

    // OK once the lock is held, unless Cancel was pressed (or the box stopped otherwise) at any moment.
    int Result() const override;
    WorkerBoxLayout Layout() const override;
    int& DotCounter() override;

  private:
    void Work() override;

    SharedLibraryLock& lock_;
    std::string waitText_;
    static int dotCounter_;
};

// Runs the box for the lock (ParamLibrary::SharedLockWaiter): true when the wait ended without the lock
// or was cancelled, whatever moment the Cancel came at; the save then writes nothing.
bool WaitForSharedLockBehindBox(SharedLibraryLock& lock, const std::filesystem::path& shared);

// Each run of the program keeps its own files in the program folder's temp/: its undo snapshots, the
// layers and the place in the history that go with them, the note of changes not saved and the drawing
// kept whole at an end by a signal. Two runs on one program folder (two logins of one user, each with a
// runtime folder of its own, so that the single-instance channel does not join them) then never take,
// clear or write over each other's drawing.
//
// A run is named by its process number, the machine's boot and the moment the process began, so that a
// process number used again is never taken for the run that had it before. While it lives, the run holds
// a lock on its lock file: a start that takes that lock knows for certain that the run has ended, and
// holds it while it offers what the run kept, so that no other start offers it too.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RunFiles {
  public:
    // The files as builds before runs had files of their own named them: one set for the whole folder.
    static RunFiles Before();
    // The files of the run of this name (program_folder::IsRunName).
    static RunFiles Named(std::string name);

    const std::string& Name() const { return name_; }
    bool IsBefore() const { return name_.empty(); }

    std::filesystem::path Lock() const;
    std::filesystem::path Note() const;
    std::filesystem::path Kept() const;
    std::filesystem::path Layers() const;
    // Empty for the run before: it kept no place, its drawing was that of slot 0.
    std::filesystem::path Place() const;
    std::filesystem::path Slot(int index) const;
    // Every file of the run, its lock last.
    std::vector<std::filesystem::path> All() const;

    bool operator==(const RunFiles&) const = default;

  private:
    explicit RunFiles(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

// A lock on a run's lock file, held until it is destroyed.
class RunLock {
  public:
    // Takes the lock of the run, making its lock file first when `make`; nothing while another process,
    // or another lock of this one, holds it (the run lives), or when the file is missing and not made.
    static std::unique_ptr<RunLock> Take(const RunFiles& run, bool make);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

  private:
    explicit RunLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

// Whether the run lives: another process, or another lock of this one, holds its lock.
bool RunLives(const RunFiles& run);

// This process's run name: process number, boot and start time ("4711-3f2a9c1e-918273").
std::string ThisProcessRunName();

// The run whose files this process writes: ThisProcessRunName() unless a ScopedRun names another.
const RunFiles& ThisRun();

// Marks this run as living: its lock file made and locked, the lock held until EndThisRun. False when the
// lock could not be taken.
bool HoldThisRun();
// At an end with nothing left to offer (no note of changes not saved, no drawing kept), every file of
// this run goes; then the lock is let go.
void EndThisRun();

// Every other run whose files lie in temp/, and the run before when its files are there, by name.
std::vector<RunFiles> OtherRuns();

// For tests, which play several runs in one process: the runs of this process are named `name` while it
// lives; the name before, and its lock, come back after it.
class ScopedRun {
  public:
    explicit ScopedRun(std::string name);
    ~ScopedRun();
    ScopedRun(const ScopedRun&) = delete;
    ScopedRun& operator=(const ScopedRun&) = delete;

  private:
    std::optional<RunFiles> before_;
    std::unique_ptr<RunLock> lockBefore_;
};

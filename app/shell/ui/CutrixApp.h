// CCutrixApp: the program's start-up, single instance and shutdown. One copy runs per user and
// installation; a second start hands the running copy the hand-over files and ends.
#pragma once

#include <chrono>
#include <memory>

#include "ProgramEnd.h"

class CMainFrame;
class InstanceChannel;
class TextEngineMessageSink;
class WorkerDlgRunner;

class CCutrixApp {
  public:
    // `started` is when the process began, for the start-up probe.
    explicit CCutrixApp(std::chrono::steady_clock::time_point started);
    ~CCutrixApp();
    CCutrixApp(const CCutrixApp&) = delete;
    CCutrixApp& operator=(const CCutrixApp&) = delete;

    // Runs the program and returns its exit code: 0 at once for a second copy.
    int Run(int argc, char** argv);

  private:
    // Claims the single instance (false for a second copy, which has handed its document over), waits
    // for the start-up worker and shows the main window.
    bool InitInstance();
    // Saves the settings and closes down; returns the event loop's result as the exit code.
    int ExitInstance(int result);
    // A signal: nobody may be there to answer any more. The boxes up stop as their Stop stops them, no
    // box or message box starts, and once no box is up every event loop ends, the program closing as
    // after File > Exit without its question.
    void EndBySignal();
    // Looks, until the end allows, whether the boxes the signal found have ended.
    void ExitOnceNoBoxIsUp();
    // Only edits in memory are still running, past the end's wait for them: the process ends without
    // joining them.
    [[noreturn]] void EndWithoutDroppedBoxes();

    std::chrono::steady_clock::time_point started_;
    platform::ProgramEnd end_;
    bool endedBySignal_ = false;
    std::chrono::steady_clock::time_point endBegan_;
    std::unique_ptr<InstanceChannel> channel_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<WorkerDlgRunner> workerBoxes_;
    // The text engine's messages go over the main window while it exists.
    std::unique_ptr<TextEngineMessageSink> textEngineMessages_;
};

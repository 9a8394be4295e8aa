// The start-up worker: it loads the settings and the language texts, then asks the controller for the
// size of its work area, the axis precisions and the tube configuration, while the busy dialog waits.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class CCadMgr;
struct CVendorPara;

// 1 while the start-up worker runs, 0 once it has finished; the busy dialog polls it.
extern std::atomic<int> StartupBusy;

// Removes the temporary files that killed saves of the program's files left (WriterLeftovers.h): of the
// names it saves in the program folder and its temp/ and Vendor/, of the recent documents and of every
// file of the writer's list (job files, documents saved anywhere); a look-alike of another name stays. It
// removes the job files in temp/ that a Start, Download or send killed mid-way left, while they hold what
// the record says the program put there; finishes or drops a parameter library save cut between its two
// renames, and from then on keeps the writer's list.
void RemoveLeftoversOfKilledSaves();
// Removes what killed saves left, registers the serialisers of "lpara" and of the connection block, reads
// "VerCFG", the settings files (the drawing's origin corner then follows the machine's mirrors), the
// serial port used last (PortUsedLastFile.h) and the language, then reads the controller
// (ReadControllerSizes), and clears StartupBusy.
void StartupThread();
// Sets ProgressRatio to 0 and StartupBusy to 1, and runs StartupThread on a thread of its own; then, on
// that thread, `finished` (when given), so that a waiting window can stop waiting at once instead of at
// its next poll.
std::jthread StartStartupThread(std::function<void()> finished = {});

// With the current connection settings: axis ranges of 1 and 2 become the manager's work width and
// height, their precisions the vendor record's step lengths, and byte 7 of the system control mode its
// tube configuration; the axis ranges also become the machine's travel (MachineReach.h) that every move
// is held to. No controller, or a read that fails, leaves what has not been read yet as loaded.
void ReadControllerSizes(CCadMgr& manager, CVendorPara& vendor);

// A controller's axis range is taken as a work size only when it is above 0 and below 100000 mm.
double WorkSizeFromAxisRange(double rangeMm, double currentMm);
// A precision of 0 or less becomes 0.35.
double StepLengthFromAxisPrecision(double precision);
constexpr double kDefaultStepLength = 0.35;
constexpr double kMaxAxisRangeMm = 100000.0;

// The page starts as large as the work area that start-up read.
void CopyWorkSizeToPage(CCadMgr& manager);

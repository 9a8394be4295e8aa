// The program's end as it is asked for from outside (a logout or a shutdown sends a signal): nobody may
// be there to answer any more. From the moment it begins, every worker that has a Stop is stopped as
// its Stop stops it, no box, message box or later step of a command starts, and the program then
// closes as after File > Exit. One-way: an end that began is never taken back.
#pragma once

#include <chrono>
#include <stop_token>

namespace platform {

// The program holds one for its whole run; while it exists it is the process's end, which the free
// functions below look at. One at a time: a test makes its own to play an end.
class ProgramEnd {
  public:
    ProgramEnd();
    ~ProgramEnd();
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

    // Begins the end: every callback registered on the token runs now, on this thread, as a Stop
    // button's click would run it. A second call changes nothing.
    void Begin() { stop_.request_stop(); }
    bool Began() const { return stop_.stop_requested(); }
    std::stop_token Token() const { return stop_.get_token(); }

  private:
    std::stop_source stop_;
};

// Whether the process's end has begun; false while no end exists.
bool ProgramEnding();
// The token the process's end stops; one that is never stopped while no end exists.
std::stop_token ProgramEndToken();

// A box with a worker, up on the interface thread for as long as this lives; nested boxes count once
// each. The end closes the program's windows only once no box is up: a worker it stopped ends first,
// whichever part of the program its box belongs to, while the windows go on answering.
class BoxUp {
  public:
    // Whether the end may leave the box's worker unfinished once it has waited its time.
    enum class AtEnd {
        kWaitedFor,  // it talks to a controller, writes a file or holds a port: it ends first
        kMayDrop,    // it only changes memory and has no Stop: ended without it, it never happened
    };

    explicit BoxUp(AtEnd atEnd = AtEnd::kWaitedFor);
    ~BoxUp();
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;

  private:
    AtEnd atEnd_;
};

// Whether some box is up (BoxUp).
bool AnyBoxUp();

// How long the end waits for boxes it may drop before it ends without them: an edit of a large drawing
// may take minutes, and the process is to be gone within 5 s of the signal. The margin is for the
// interface thread, which may look late while it paints a large drawing, and for the process's memory,
// which takes the system a while to take back (a second for a million segments under the sanitizers).
inline constexpr std::chrono::milliseconds kDroppableBoxWait{3000};

// What the end does next, `waited` after it began.
enum class EndStep {
    kWaitForBoxes,            // a box is up that it waits for (or one it may drop, within its wait)
    kCloseWindows,            // no box is up: the program closes as after File > Exit
    kEndWithoutDroppedBoxes,  // only boxes it may drop are up, past their wait: the process ends now
};
EndStep NextEndStep(std::chrono::steady_clock::duration waited);

}  // namespace platform

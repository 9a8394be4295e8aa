// The program's end as it is asked for from outside (a logout or a shutdown sends a signal): nobody may
// be there to answer any more. From the moment it begins, every worker that has a Stop is stopped as
// its Stop stops it, no box, message box or later step of a command starts, and the program then
// closes as after File > Exit. One-way: an end that began is never taken back.
#pragma once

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
    BoxUp();
    ~BoxUp();
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;
};

// Whether some box is up (BoxUp).
bool AnyBoxUp();

}  // namespace platform

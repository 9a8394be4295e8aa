// An operation on the interface thread that runs events of its own before it has finished (a long loop
// that pumps so that its window repaints) while it holds the drawing or elements of it. Requests that
// would replace, save or change the drawing must not run inside it: the window's request gate counts it
// as an operation open over the window and keeps them waiting, and its end is told so that they run then.
#pragma once

#include <functional>

class InterfaceOperation {
  public:
    InterfaceOperation();
    ~InterfaceOperation();
    InterfaceOperation(const InterfaceOperation&) = delete;
    InterfaceOperation& operator=(const InterfaceOperation&) = delete;

    // Whether an operation is open on the interface thread now.
    static bool AnyOpen();

    // Hears of the end of the outermost operation for as long as it lives (the window whose requests
    // wait for it).
    class EndListener {
      public:
        explicit EndListener(std::function<void()> ended);
        ~EndListener();
        EndListener(const EndListener&) = delete;
        EndListener& operator=(const EndListener&) = delete;

      private:
        friend class InterfaceOperation;
        std::function<void()> ended_;
    };
};

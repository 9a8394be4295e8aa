// The message boxes of a road that holds a record of what the machine told (MachineAnswers.h). A box
// waits on the operator for as long as they like, and meanwhile the head may be jogged at the machine's
// keypad or a job started there: every box shown through this sink makes the record forget where the
// head stood and the machine's status, so that no step after a question judges the job by what the
// machine told before it.
#pragma once

#include "MachineAnswers.h"
#include "MessageSink.h"

class OperatorQuestions final : public platform::MessageSink {
  public:
    // Both must outlive the sink.
    OperatorQuestions(platform::MessageSink& boxes, MachineAnswers& answers)
        : boxes_(boxes), answers_(answers) {}

    void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        boxes_.PostMessage(message, wParam, lParam);
    }
    int ShowMessageBox(std::string_view text, std::string_view caption, std::uint32_t style) override {
        const int answer = boxes_.ShowMessageBox(text, caption, style);
        answers_.ForgetWhatTheMachineDoes();
        return answer;
    }

  private:
    platform::MessageSink& boxes_;
    MachineAnswers& answers_;
};

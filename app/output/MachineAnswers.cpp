#include "MachineAnswers.h"

#include "JobReach.h"
#include "MachineReach.h"
#include "Motionlink.h"

namespace {

std::optional<MachineStatusBytes> ReadStatus() {
    MachineStatusBytes status{};
    if (Zint_GetMachineStauts(status.data()) == 0 || Zint_GetMachineStauts(status.data()) == 0) {
        return status;
    }
    return std::nullopt;
}

}  // namespace

motionlink::MachineTravel MachineAnswers::TravelOrKnown() const {
    return travel.value_or(KnownMachineTravel());
}

void MachineAnswers::ForgetWhatTheMachineDoes() {
    status.reset();
    head.reset();
}

unsigned Unanswered(const MachineAnswers& answers, unsigned questions) {
    unsigned open = questions;
    const auto drop = [&open](unsigned question, bool held) { open &= held ? ~question : ~0u; };
    drop(kAskStatus, answers.status.has_value());
    drop(kAskTravel, answers.travel.has_value());
    drop(kAskHead, answers.head.has_value());
    drop(kAskUTravel, answers.uTravel.has_value());
    return open;
}

AskOutcome AskOpenMachine(MachineAnswers& answers, unsigned questions, std::stop_token stop) {
    const unsigned asked = Unanswered(answers, questions);
    bool answered = true;
    const auto ask = [&](unsigned question) {
        return (asked & question) != 0 && answered && !stop.stop_requested();
    };
    if (ask(kAskStatus)) {
        answers.status = ReadStatus();
        answered = answers.status.has_value();
    }
    if (ask(kAskTravel)) {
        answers.travel = ReadMachineTravel();
    }
    if (ask(kAskHead)) {
        answers.head = motionlink::ReadHeadPlace();
        answered = answers.head.has_value();
    }
    if (ask(kAskUTravel)) {
        answers.uTravel = ReadUTravel();
    }
    if (stop.stop_requested()) {
        return AskOutcome::kStopped;
    }
    return answered ? AskOutcome::kAnswered : AskOutcome::kNoAnswer;
}

// What the machine has told within one command of the program (one road): its status, its travel and
// where its head stands. Each is asked at most once in a road, on the worker of a box that says what it
// waits for, and every later step of the road judges by the same answers: a slow link costs each
// question once, and no step asks again under another box what an earlier one learnt. Only a question
// to the operator makes the record forget where the head stands and the status, which are asked once
// more after it. The record belongs to the road that made it and is handed along; nothing of it
// outlives the road.
#pragma once

#include "ControllerProbe.h"
#include "MachineTravel.h"

#include <optional>
#include <stop_token>

struct MachineAnswers {
    // The five status bytes (ControllerProbe.h); byte 0 non-zero: processing or paused.
    std::optional<MachineStatusBytes> status;
    // The axis ranges as the controller told them (an axis it could not tell keeps the vendor
    // parameters' breadth, MachineReach.h).
    std::optional<motionlink::MachineTravel> travel;
    std::optional<motionlink::HeadPlace> head;
    // Once asked: the U axis's travel, or none when the controller tells none (JobReach.h).
    std::optional<std::optional<double>> uTravel;

    // The travel as told, else as last known: for a refusal's words when the controller could not be
    // asked.
    motionlink::MachineTravel TravelOrKnown() const;

    // The operator was asked something within the road (OperatorQuestions.h) and may have taken as long
    // as they liked, while the head was jogged at the machine's keypad or a job started there: where the
    // head stands and the status are forgotten, and the next step that judges by them asks again. The
    // travel stays, as only the machine's parameters change it.
    void ForgetWhatTheMachineDoes();
};

// What a step asks the machine; combined with |.
enum MachineQuestion : unsigned {
    kAskStatus = 1u << 0,
    kAskTravel = 1u << 1,
    kAskHead = 1u << 2,
    kAskUTravel = 1u << 3,
};

enum class AskOutcome {
    kAnswered,  // every question asked has its answer in the record
    kNoAnswer,  // the controller did not answer one: the record keeps what it did answer
    kStopped,   // the operator stopped the asking; nothing was sent to the machine
};

// Those of `questions` that `answers` does not hold yet.
unsigned Unanswered(const MachineAnswers& answers, unsigned questions);
// On the open connection, asks those of `questions` that `answers` does not hold yet, in the order
// status, travel, head, U travel; the status a second time when its first read fails. A stop requested at any
// moment, even after the last answer came, gives kStopped: the road ends there. On any thread.
AskOutcome AskOpenMachine(MachineAnswers& answers, unsigned questions, std::stop_token stop);

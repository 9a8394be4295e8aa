// What the operator is told, and asked, when the automatic port finds no controller at the machine used
// last while another one answers, or a port picked by hand leads to another machine than the one picked
// on it (kLinkOtherMachineAnswers): the link takes none of them by itself, and the work goes to the other
// machine only once the operator has said yes to it, naming both as the port list names machines.
#pragma once

#include "MachineUsedLast.h"
#include "MessageSink.h"
#include "SerialPorts.h"
#include "SharedLink.h"

#include <cstdint>
#include <string>

// What an open of the automatic port, or of a picked port, found.
struct OtherMachineFinding {
    motionlink::link::MachineMeant meant;  // the machine used last, or the one picked on the port
    std::uint16_t held = 0;  // a port another program holds: the machine used last's, or one that may be
    motionlink::link::PortRefusal heldHow = motionlink::link::PortRefusal::kNone;
    std::uint16_t other = 0;  // where a controller answers that is not the machine used last; 0: none
};

// What the last command's open found (Zint_Open's BusyPortAtLastOpen and OtherMachineAtLastOpen).
OtherMachineFinding OtherMachineAtLastOpen();
// What a look at the machine found.
OtherMachineFinding OtherMachineOfLook(const motionlink::link::MachineStatusLook& look);

// Why the work did not go where a controller answers, and where: "The machine used last, on COM257
// (ttyUSB0), does not answer. A controller answers on COM258 (ttyUSB1)." Each machine is named with what
// tells it apart (SerialPortLongName).
std::string OtherMachineText(const OtherMachineFinding& finding);
// The same in the few words of the panel's state line, after "Machine:".
std::string OtherMachineStateText(const OtherMachineFinding& finding);

enum class OtherMachineChoice {
    kNoneFound,  // the last command's open found no other machine: nothing was asked
    kTaken,      // the operator chose it: it is the machine used last now (and the one picked on its port,
                 // where the open was of a picked port), for the command to try again
    kDeclined,   // the operator said no, or closed the question: nothing goes there
};
// After a command's open failed: when it found another machine answering, asks the operator whether to
// go on with that one, naming both machines' ports.
OtherMachineChoice AskToTakeOtherMachine(platform::MessageSink& messages);

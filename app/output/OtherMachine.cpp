#include "OtherMachine.h"

#include "LanguageTexts.h"

namespace {

using motionlink::link::MachineUsedLast;
using motionlink::link::PortRefusal;

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
}

std::string PortName(std::uint16_t comPort) {
    return motionlink::link::SerialPortLongName(comPort);
}

bool UsedLastHeld(const OtherMachineFinding& finding) {
    return finding.held != 0 &&
           finding.held == motionlink::link::PortOfMachineUsedLast(finding.meant.machine);
}

// The key of the words for a machine meant that is known by its port, the same in the messages' section
// and the panel's: it was picked on a port that leads to another machine now, it does not answer (or is
// not there), or another program holds its port.
const char* MeantAtPortKey(const OtherMachineFinding& finding) {
    if (finding.meant.picked) {
        return "PickedElsewhere";
    }
    if (!UsedLastHeld(finding)) {
        return "UsedLastSilent";
    }
    return finding.heldHow == PortRefusal::kMarkedUnlocked ? "UsedLastMarked" : "UsedLastHeld";
}

std::string MeantName(const OtherMachineFinding& finding) {
    return motionlink::link::MachineUsedLastName(finding.meant.machine);
}

// The first sentence: what became of the machine meant.
std::string MeantSentence(const OtherMachineFinding& finding) {
    switch (finding.meant.machine.known) {
        case MachineUsedLast::Known::kPort:
            return FillMarks(MsgInfoText(MeantAtPortKey(finding)), {MeantName(finding)});
        case MachineUsedLast::Known::kUnknown:
            return MsgInfoText("UsedLastUnknown");
        case MachineUsedLast::Known::kNone:
            break;
    }
    return MsgInfoText("UsedLastNone");
}

}  // namespace

OtherMachineFinding OtherMachineAtLastOpen() {
    return {motionlink::link::MachineMeantAtLastOpen(), motionlink::link::BusyPortAtLastOpen(),
            motionlink::link::BusyPortRefusalAtLastOpen(), motionlink::link::OtherMachineAtLastOpen()};
}

OtherMachineFinding OtherMachineOfLook(const motionlink::link::MachineStatusLook& look) {
    return {look.meant, look.busyPort, look.refusal, look.otherPort};
}

std::string OtherMachineText(const OtherMachineFinding& finding) {
    std::string text = MeantSentence(finding);
    // A port another program holds may be the machine meant, when the one used last is not known.
    if (finding.held != 0 && !UsedLastHeld(finding) &&
        finding.meant.machine.known != MachineUsedLast::Known::kPort) {
        text += " " + FillMarks(MsgInfoText("HeldToo"), {PortName(finding.held)});
    }
    return text + " " + FillMarks(MsgInfoText("OtherAnswers"), {PortName(finding.other)});
}

std::string OtherMachineStateText(const OtherMachineFinding& finding) {
    const std::string other = PortName(finding.other);
    switch (finding.meant.machine.known) {
        case MachineUsedLast::Known::kPort:
            return FillMarks(GetLangText("ProcessPanel", MeantAtPortKey(finding)),
                             {MeantName(finding), other});
        case MachineUsedLast::Known::kUnknown:
            return FillMarks(GetLangText("ProcessPanel", "UsedLastUnknown"), {other});
        case MachineUsedLast::Known::kNone:
            break;
    }
    return FillMarks(GetLangText("ProcessPanel", "UsedLastNone"), {other});
}

OtherMachineChoice AskToTakeOtherMachine(platform::MessageSink& messages) {
    const OtherMachineFinding finding = OtherMachineAtLastOpen();
    if (finding.other == 0) {
        return OtherMachineChoice::kNoneFound;
    }
    const std::string question =
        OtherMachineText(finding) + "\n" + FillMarks(MsgInfoText("TakeOther"), {PortName(finding.other)});
    if (messages.ShowMessageBox(question, "",
                                platform::kYesNo | platform::kIconQuestion | platform::kDefaultNo) !=
        platform::kResultYes) {
        return OtherMachineChoice::kDeclined;
    }
    if (finding.meant.picked) {
        motionlink::link::PickPort(finding.other);
    }
    motionlink::link::RememberPortUsedLast(finding.other);
    return OtherMachineChoice::kTaken;
}

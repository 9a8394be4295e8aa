#include "OtherMachine.h"

#include "LanguageTexts.h"

namespace {

using motionlink::link::MachineUsedLast;
using motionlink::link::PortRefusal;

std::string MsgInfoText(const char* key) {
    return GetLangText("MsgInfo", key);
}

// The machine used last where it stands now, else where it stood when it was reached.
std::uint16_t UsedLastPort(const MachineUsedLast& usedLast) {
    const std::uint16_t now = motionlink::link::PortOfMachineUsedLast(usedLast);
    return now != 0 ? now : usedLast.comPort;
}

std::string PortName(std::uint16_t comPort) {
    return motionlink::link::SerialPortName(comPort);
}

bool UsedLastHeld(const OtherMachineFinding& finding) {
    return finding.held != 0 && finding.held == motionlink::link::PortOfMachineUsedLast(finding.usedLast);
}

// The key of the words for a machine used last that is known by its port, the same in the messages'
// section and the panel's: it does not answer (or is not there), or another program holds its port.
const char* UsedLastAtPortKey(const OtherMachineFinding& finding) {
    if (!UsedLastHeld(finding)) {
        return "UsedLastSilent";
    }
    return finding.heldHow == PortRefusal::kMarkedUnlocked ? "UsedLastMarked" : "UsedLastHeld";
}

// The first sentence: what became of the machine used last.
std::string UsedLastSentence(const OtherMachineFinding& finding) {
    switch (finding.usedLast.known) {
        case MachineUsedLast::Known::kPort:
            return FillMarks(MsgInfoText(UsedLastAtPortKey(finding)),
                             {PortName(UsedLastPort(finding.usedLast))});
        case MachineUsedLast::Known::kUnknown:
            return MsgInfoText("UsedLastUnknown");
        case MachineUsedLast::Known::kNone:
            break;
    }
    return MsgInfoText("UsedLastNone");
}

}  // namespace

OtherMachineFinding OtherMachineAtLastOpen() {
    return {motionlink::link::TheMachineUsedLast(), motionlink::link::BusyPortAtLastOpen(),
            motionlink::link::BusyPortRefusalAtLastOpen(), motionlink::link::OtherMachineAtLastOpen()};
}

OtherMachineFinding OtherMachineOfLook(const motionlink::link::MachineStatusLook& look) {
    return {motionlink::link::TheMachineUsedLast(), look.busyPort, look.refusal, look.otherPort};
}

std::string OtherMachineText(const OtherMachineFinding& finding) {
    std::string text = UsedLastSentence(finding);
    // A port another program holds may be the machine meant, when the one used last is not known.
    if (finding.held != 0 && !UsedLastHeld(finding) &&
        finding.usedLast.known != MachineUsedLast::Known::kPort) {
        text += " " + FillMarks(MsgInfoText("HeldToo"), {PortName(finding.held)});
    }
    return text + " " + FillMarks(MsgInfoText("OtherAnswers"), {PortName(finding.other)});
}

std::string OtherMachineStateText(const OtherMachineFinding& finding) {
    const std::string other = PortName(finding.other);
    switch (finding.usedLast.known) {
        case MachineUsedLast::Known::kPort:
            return FillMarks(GetLangText("ProcessPanel", UsedLastAtPortKey(finding)),
                             {PortName(UsedLastPort(finding.usedLast)), other});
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
    motionlink::link::RememberPortUsedLast(finding.other);
    return OtherMachineChoice::kTaken;
}

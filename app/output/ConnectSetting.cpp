// The connection settings and the operations that open, test and search the controller through them.
#include "ConnectSetting.h"

#include "ConnectionBlock.h"
#include "ControllerProbe.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "OtherMachine.h"
#include "SerialPorts.h"
#include "SharedLink.h"

#include <algorithm>
#include <string_view>
#include <utility>

CConnectSetting ConnectSetting;

namespace {

constexpr std::uint16_t kResetPortNumber = 3;
constexpr std::uint16_t kOpenMismatch = 2;

}  // namespace

CConnectSetting::CConnectSetting() {
    ResetPorts();
    ResetIPs();
}

void CConnectSetting::ResetPorts() {
    portIndex = 0;
    portCount = 0;
    ports.fill(kResetPortNumber);
}

void CConnectSetting::ResetIPs() {
    addressIndex = 0;
    addressCount = 0;
    addresses.fill(DefaultAddressText());
}

std::string CConnectSetting::SubnetHostText(int host) const {
    return std::to_string(defaultAddress[0]) + "." + std::to_string(defaultAddress[1]) + "." +
           std::to_string(defaultAddress[2]) + "." + std::to_string(host);
}

std::string CConnectSetting::DefaultAddressText() const {
    return SubnetHostText(defaultAddress[3]);
}

void CConnectSetting::GetCurrent(std::uint16_t* currentKind, std::uint16_t* port, std::string* address) {
    if (portIndex > portCount) {
        portIndex = 0;
    }
    if (addressIndex > addressCount) {
        addressIndex = 0;
    }
    if (currentKind != nullptr) {
        *currentKind = kind;
    }
    if (port != nullptr) {
        *port = CurrentPort();
    }
    if (address != nullptr) {
        *address = CurrentAddress();
    }
}

std::uint16_t CConnectSetting::CurrentPort() const {
    return portIndex == 0 || portIndex > portCount ? 0 : ports[portIndex - 1];
}

std::string CConnectSetting::CurrentAddress() const {
    return addressIndex == 0 || addressIndex > addressCount ? DefaultAddressText()
                                                            : addresses[addressIndex - 1];
}

motionlink::link::ConnectionTarget CConnectSetting::CurrentTarget() const {
    if (kind == kKindSerial) {
        return {kKindSerial, CurrentPort(), DefaultAddressText()};
    }
    return {kKindNetwork, 0, CurrentAddress()};
}

void CConnectSetting::PickPort(std::uint16_t index) {
    portIndex = index;
    if (CurrentPort() != 0) {
        motionlink::link::PickPort(CurrentPort());
    }
}

std::uint16_t CConnectSetting::Open() const {
    const std::uint16_t status = kind == kKindSerial
                                     ? Zint_Open(kKindSerial, CurrentPort(), DefaultAddressText())
                                     : Zint_Open(kKindNetwork, 0, CurrentAddress());
    if (status != 0) {
        Zint_Close();
    } else if (kind == kKindSerial && CurrentPort() != 0 &&
               motionlink::link::ThePickedMachine().comPort != CurrentPort()) {
        motionlink::link::PickPort(CurrentPort());
    }
    return status;
}

std::uint16_t CConnectSetting::Close() const {
    return Zint_Close();
}

std::uint16_t CConnectSetting::CheckConnect(platform::MessageSink& messages) const {
    const std::uint16_t status = Open();
    Close();
    if (status != 0) {
        messages.ShowMessageBox(OpenFailureText(status), "", platform::kOk | platform::kIconWarning);
    }
    return status;
}

std::uint16_t CConnectSetting::SearchPorts() {
    ResetPorts();
    portsNotSearched.clear();
    std::vector<motionlink::link::ConnectionTarget> targets;
    for (const std::uint16_t port : motionlink::link::SearchedComPorts()) {
        targets.push_back({kKindSerial, port, ""});
    }
    std::vector<motionlink::link::PortRefusal> refusals;
    const std::vector<std::uint16_t> opened = ProbeControllers(targets, &refusals);
    for (std::size_t at = 0; at < targets.size(); ++at) {
        if (opened[at] == motionlink::kLinkOk && portCount < kListSlots) {
            ports[portCount++] = targets[at].port;
        } else if (refusals[at] != motionlink::link::PortRefusal::kNone) {
            portsNotSearched.push_back({targets[at].port, refusals[at]});
        }
    }
    return portCount == 0 ? 1 : 0;
}

std::uint16_t CConnectSetting::SearchIPs() {
    ResetIPs();
    std::vector<motionlink::link::ConnectionTarget> targets;
    for (int host = 0; host < 256; ++host) {
        targets.push_back({kKindNetwork, 0, SubnetHostText(host)});
    }
    const std::vector<std::uint16_t> opened = ProbeControllers(targets);
    for (std::size_t at = 0; at < targets.size() && addressCount < kListSlots; ++at) {
        if (opened[at] == motionlink::kLinkOk) {
            addresses[addressCount++] = targets[at].address;
        }
    }
    return addressCount == 0 ? 1 : 0;
}

std::uint16_t CConnectSetting::Search() {
    return kind == kKindSerial ? SearchPorts() : SearchIPs();
}

std::string CConnectSetting::NothingFoundText() const {
    const std::string notSearched = NotSearchedText();
    return GetLangText("MsgInfo", "3") + (notSearched.empty() ? "" : " " + notSearched);
}

std::string CConnectSetting::NotSearchedText() const {
    if (kind != kKindSerial || portsNotSearched.empty()) {
        return {};
    }
    std::string ports;
    for (const UnsearchedPort& port : portsNotSearched) {
        ports += (ports.empty() ? "" : "; ") + motionlink::link::SerialPortName(port.comPort) + ": " +
                 GetLangText("MsgInfo", motionlink::link::PortRefusalTextKey(port.why));
    }
    return FillMarks(GetLangText("MsgInfo", "PortsNotSearched"), {ports});
}

void CConnectSetting::Serialize(platform::Archive& archive) {
    if (archive.IsStoring()) {
        Store(archive);
    } else {
        Load(archive);
    }
}

void CConnectSetting::Store(platform::Archive& archive) const {
    archive.WriteU16(kind);
    archive.WriteU16(portIndex);
    archive.WriteU16(portCount);
    for (std::uint16_t port : ports) {
        archive.WriteU16(port);
    }
    archive.WriteU16(addressIndex);
    archive.WriteU16(addressCount);
    for (const std::string& address : addresses) {
        archive.WriteString(address);
    }
    for (std::uint8_t part : defaultAddress) {
        archive.WriteU8(part);
    }
}

void CConnectSetting::Load(platform::Archive& archive) {
    CConnectSetting loaded;  // filled whole before it replaces this, so an early end changes nothing
    loaded.kind = archive.ReadU16();
    loaded.portIndex = archive.ReadU16();
    loaded.portCount = std::min<std::uint16_t>(archive.ReadU16(), kListSlots);
    for (std::uint16_t& port : loaded.ports) {
        port = archive.ReadU16();
    }
    loaded.addressIndex = archive.ReadU16();
    loaded.addressCount = std::min<std::uint16_t>(archive.ReadU16(), kListSlots);
    for (std::string& address : loaded.addresses) {
        address = archive.ReadString();
    }
    for (std::uint8_t& part : loaded.defaultAddress) {
        part = archive.ReadU8();
    }
    *this = std::move(loaded);
}

void RegisterConnectSettingSerializer() {
    SetConnectionSerializer([](platform::Archive& archive) { ConnectSetting.Serialize(archive); });
}

std::string WithPortNames(std::string text, const std::vector<std::uint16_t>& comPorts) {
    std::string names;
    for (const std::uint16_t port : comPorts) {
        names += (names.empty() ? "" : ", ") + motionlink::link::SerialPortLongName(port);
    }
    return FillMarks(std::move(text), {names});
}

std::string OpenFailureText(std::uint16_t status) {
    switch (status) {
        case kOpenMismatch:
            return GetLangText("MsgInfo", "E");
        case motionlink::kLinkPortHeldByAnotherProgram: {
            const bool markOnly = motionlink::link::BusyPortRefusalAtLastOpen() ==
                                  motionlink::link::PortRefusal::kMarkedUnlocked;
            return WithPortNames(GetLangText("MsgInfo", markOnly ? "PortMarked" : "PortHeld"),
                                 {motionlink::link::BusyPortAtLastOpen()});
        }
        case motionlink::kLinkLineInUse:
            return WithPortNames(GetLangText("MsgInfo", "PortBusy"),
                                 {motionlink::link::BusyPortAtLastOpen()});
        case motionlink::kLinkOtherMachineAnswers:
            return OtherMachineText(OtherMachineAtLastOpen()) + " " + GetLangText("MsgInfo", "OtherNotTaken");
        default:
            return GetLangText("MsgInfo", "4");
    }
}

std::string NoAnswerText(std::uint16_t openStatus) {
    const bool portNamed = openStatus == motionlink::kLinkPortHeldByAnotherProgram ||
                           openStatus == motionlink::kLinkLineInUse ||
                           openStatus == motionlink::kLinkOtherMachineAnswers;
    return portNamed ? OpenFailureText(openStatus) : GetLangText("MsgInfo", "4");
}

std::uint16_t WritePortData(const std::uint8_t* buffer, std::uint32_t length) {
    return buffer == nullptr ? 0 : Zint_WritePort(buffer, length);
}

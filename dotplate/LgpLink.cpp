#include "LgpLink.h"

#include <algorithm>
#include <cstdio>

#include "Motionlink.h"

namespace dotplate {

namespace {

constexpr int kFirstSearchedHost = 100;
constexpr int kLastSearchedHost = 150;

void RunBetweenTries(const std::function<void()>& betweenTries) {
    if (betweenTries) {
        betweenTries();
    }
}

}  // namespace

LgpLinkCalls LgpLinkCalls::Controller() {
    return {[](std::uint16_t kind, std::uint16_t port, const std::string& address) {
                return Zint_Open(kind, port, address);
            },
            [] { return Zint_Close(); },
            [](std::uint16_t kind, std::uint16_t port, const std::string& address) {
                return motionlink::link::ProbeController({kind, port, address});
            }};
}

CLgpLink::CLgpLink(LgpLinkCalls calls) : calls_(std::move(calls)) {
    ResetUsbList();
    ResetNetworkList();
}

std::string CLgpLink::DefaultAddressText() const {
    char text[20];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", defaultAddress[0], defaultAddress[1], defaultAddress[2],
                  defaultAddress[3]);
    return text;
}

void CLgpLink::ResetUsbList() {
    usbChoice = 0;
    portCount = 0;
    ports.fill(3);
}

void CLgpLink::ResetNetworkList() {
    networkChoice = 0;
    addressCount = 0;
    addresses.fill(DefaultAddressText());
}

motionlink::link::ConnectionTarget CLgpLink::Target() const {
    if (connectionType == kNetwork) {
        const bool chosen = networkChoice != 0 && networkChoice <= addressCount;
        return {1, 0, chosen ? addresses[networkChoice - 1] : DefaultAddressText()};
    }
    const bool chosen = usbChoice != 0 && usbChoice <= portCount;
    return {0, chosen ? ports[usbChoice - 1] : std::uint16_t{0}, DefaultAddressText()};
}

std::uint16_t CLgpLink::Open() {
    const motionlink::link::ConnectionTarget target = Target();
    const std::uint16_t status = calls_.open(target.kind, target.port, target.address);
    if (status != 0) {
        calls_.close();
    }
    return status;
}

int CLgpLink::Search(const std::function<void()>& betweenTries, std::stop_token stop) {
    return connectionType == kNetwork ? SearchEthernet(betweenTries, stop) : SearchUsb(betweenTries, stop);
}

int CLgpLink::SearchUsb(const std::function<void()>& betweenTries, std::stop_token stop) {
    ResetUsbList();
    portsNotSearched.clear();
    const std::string address = DefaultAddressText();
    for (const std::uint16_t port : motionlink::link::SearchedComPorts()) {
        if (portCount >= kMaxFound || stop.stop_requested()) {
            break;
        }
        const motionlink::link::ProbeFinding found = calls_.probe(0, port, address);
        if (found.status == motionlink::kLinkOk) {
            ports[portCount++] = port;
        } else if (found.refusal != motionlink::link::PortRefusal::kNone) {
            portsNotSearched.push_back({port, found.refusal});
        }
        RunBetweenTries(betweenTries);
    }
    return portCount > 0 ? 0 : 1;
}

int CLgpLink::SearchEthernet(const std::function<void()>& betweenTries, std::stop_token stop) {
    ResetNetworkList();
    for (int host = kFirstSearchedHost;
         host <= kLastSearchedHost && addressCount < kMaxFound && !stop.stop_requested(); ++host) {
        const std::string address = "192.168.1." + std::to_string(host);
        if (calls_.probe(1, 0, address).status == motionlink::kLinkOk) {
            addresses[addressCount++] = address;
        }
        RunBetweenTries(betweenTries);
    }
    return addressCount > 0 ? 0 : 1;
}

std::array<std::uint8_t, 4> PortDialogAddress(int first, int second, int third, int last) {
    auto part = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
    return {part(first), part(second), part(third), static_cast<std::uint8_t>(std::clamp(last, 100, 149))};
}

LgpNameCheck CheckDocumentName(std::string& name) {
    if (name.empty()) {
        return LgpNameCheck::kEmpty;
    }
    // Characters, not the bytes of their UTF-8 form: a name of three Chinese characters is refused for
    // its characters, not as too long.
    const auto characters = std::count_if(name.begin(), name.end(), [](char byte) {
        constexpr unsigned char kContinuationMask = 0xC0;
        constexpr unsigned char kContinuation = 0x80;
        return (static_cast<unsigned char>(byte) & kContinuationMask) != kContinuation;
    });
    if (static_cast<std::size_t>(characters) > kLongestDocumentName) {
        return LgpNameCheck::kTooLong;
    }
    std::string upper = name;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) {
            return LgpNameCheck::kInvalidChars;
        }
    }
    name = upper;
    return LgpNameCheck::kValid;
}

const char* DocumentNameMessage(LgpNameCheck check, std::uint16_t languageIndex) {
    const bool chinese = languageIndex == 0;
    switch (check) {
        case LgpNameCheck::kEmpty:
            return chinese ? "文档名为空!" : "Document name is empty!";
        case LgpNameCheck::kTooLong:
            return chinese ? "文档名太长!" : "Document name is too long!";
        case LgpNameCheck::kInvalidChars:
            return chinese ? "文档名只能为(0-9)或(A-Z)!" : "Document name must be (0-9) or (A-Z)!";
        case LgpNameCheck::kValid:
            break;
    }
    return "";
}

}  // namespace dotplate

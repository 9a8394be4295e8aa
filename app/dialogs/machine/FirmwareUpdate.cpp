#include "FirmwareUpdate.h"

#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "Motionlink.h"

int NextUpdateBarPosition(int position) {
    const int next = position + kUpdateBarAdvance;
    return next > kUpdateBarFull ? 0 : next;
}

std::optional<std::string> FirmwareFileProblem(const std::string& path) {
    switch (Zint_IsUpdateFileValid(path, kFirmwareTarget)) {
    case 0:
        return std::nullopt;
    case motionlink::kUpdateFileUnreadable:
        return MachineMsgText("FirmwareUnreadable");
    default:
        return MachineMsgText("FirmwareWrong");
    }
}

bool CFirmwareUpdate::Start(const std::string& path) {
    if (IsRunning()) {
        return false;
    }
    Join();
    running_.store(true, std::memory_order_release);
    thread_ = std::jthread([this, path] {
        result_.store(Zint_Update(path, kFirmwareTarget), std::memory_order_release);
        running_.store(false, std::memory_order_release);
    });
    return true;
}

void CFirmwareUpdate::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string UpdateFailureText(std::uint16_t result) {
    if (result == motionlink::kLinkPortHeldByAnotherProgram || result == motionlink::kLinkLineInUse) {
        return OpenFailureText(result);
    }
    return MachineMsgText("FirmwareFailed");
}

std::string UpdateSuccessText() {
    return MachineMsgText("FirmwareSent");
}

std::string SelectUpdateFileTitle() {
    return MachineMsgText("FirmwareChoose");
}

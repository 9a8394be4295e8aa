#include "FirmwareUpdate.h"

#include "ControllerSteps.h"
#include "Motionlink.h"

int NextUpdateBarPosition(int position) {
    const int next = position + kUpdateBarAdvance;
    return next > kUpdateBarFull ? 0 : next;
}

std::string FirmwareFileProblem(const std::string& path) {
    switch (Zint_IsUpdateFileValid(path, kFirmwareTarget)) {
    case 0:
        return {};
    case motionlink::kUpdateFileUnreadable:
        return ChineseOrEnglish("打开文件失败!", "Open file failure!");
    default:
        return ChineseOrEnglish("错误的升级文件!", "Wrong update file!");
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

std::string UpdateFailureText() {
    return ChineseOrEnglish("升级文件传送失败!", "Update files download failure!");
}

std::string UpdateSuccessText() {
    return ChineseOrEnglish("升级文件传送完毕!", "Update files download success!");
}

std::string SelectUpdateFileTitle() {
    return ChineseOrEnglish("选择升级文件", "Select update file");
}

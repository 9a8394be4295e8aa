#include "SystemInfo.h"

#include "ControllerSteps.h"
#include "ConnectSetting.h"
#include "Motionlink.h"
#include "PasswordChecks.h"
#include "WorkTime.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> statisticsUnlocked{false};

// A counter read from the controller and shown as text; false when the read failed.
using CounterRead = std::uint16_t (*)(std::uint32_t*);

bool ReadCounter(CounterRead read, SystemInfoField field, std::string (*format)(std::uint32_t),
                 const std::function<void(SystemInfoField, const std::string&)>& show) {
    std::uint32_t value = 0;
    if (read(&value) != 0) {
        return false;
    }
    show(field, format(value));
    return true;
}

std::string FormatCount(std::uint32_t count) {
    return std::to_string(static_cast<long>(count));
}

}  // namespace

std::string FormatSecondsClock(std::uint32_t seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "%d:%.2d:%.2d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    return text;
}

std::string FormatMillisecondsClock(std::uint32_t milliseconds) {
    return FormatWorkTime(milliseconds);
}

bool ReadSystemInfo(const CConnectSetting& connection,
                    const std::function<void(SystemInfoField, const std::string&)>& show,
                    std::stop_token stop) {
    const OpenedController controller(connection);
    if (!controller.Opened() || stop.stop_requested()) {
        return false;
    }
    struct CounterRow {
        CounterRead read;
        SystemInfoField field;
        std::string (*format)(std::uint32_t);
    };
    static constexpr CounterRow kCounters[] = {
        {Zint_GetTotalOpenTime, SystemInfoField::kTotalOnTime, FormatSecondsClock},
        {Zint_GetTotalWorkTime, SystemInfoField::kTotalWorkTime, FormatSecondsClock},
        {Zint_GetTotalWorkLengthX, SystemInfoField::kXTravel, FormatCount},
        {Zint_GetTotalWorkLengthY, SystemInfoField::kYTravel, FormatCount},
        {Zint_GetTotalWorkNum, SystemInfoField::kWorkCount, FormatCount},
        {Zint_GetTotalCutrixTime, SystemInfoField::kLaserOnTime, FormatSecondsClock},
        {Zint_GetPreWorkTime, SystemInfoField::kPreviousWorkTime, FormatMillisecondsClock},
    };
    for (const CounterRow& row : kCounters) {
        if (stop.stop_requested() || !ReadCounter(row.read, row.field, row.format, show)) {
            return false;
        }
    }
    std::string version;
    if (stop.stop_requested() || Zint_GetManiboardVer(&version) != 0) {
        return false;
    }
    show(SystemInfoField::kBoardVersion, version);
    return true;
}

bool IsVendorAccessCode(std::string_view text) {
    return stationkeep::IsVendorAccessCode(text);
}

bool StatisticsUnlocked() {
    return statisticsUnlocked.load();
}

void UnlockStatistics() {
    statisticsUnlocked.store(true);
}

std::string SystemInfoReadFailureText() {
    return MachineMsgText("SystemInfoFailed");
}

std::string AccessCodeErrorText() {
    return MachineMsgText("WrongPassword");
}

// The controller's mainboard version and work statistics as the system information page shows them,
// and the fixed access code that unlocks the statistics for the rest of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

class CConnectSetting;

// The page's value fields, in the order they are read from the controller.
enum class SystemInfoField {
    kTotalOnTime,
    kTotalWorkTime,
    kXTravel,
    kYTravel,
    kWorkCount,
    kLaserOnTime,
    kPreviousWorkTime,
    kBoardVersion,
};
inline constexpr int kSystemInfoFieldCount = 8;

// Seconds as hours:minutes:seconds ("0:00:59").
std::string FormatSecondsClock(std::uint32_t seconds);
// Milliseconds as hours:minutes:seconds:milliseconds ("1:02:03:004"), as every time of the controller shows.
std::string FormatMillisecondsClock(std::uint32_t milliseconds);

// Opens the controller and reads the fields in order, handing each text to `show` as soon as it
// arrives; stops at the first failure, and asks nothing more once `stop` is requested. The connection
// is closed in every case. True when all were read. On any thread: `show` runs on the caller's.
bool ReadSystemInfo(const CConnectSetting& connection,
                    const std::function<void(SystemInfoField, const std::string&)>& show,
                    std::stop_token stop = {});

// Whether the text is the vendor access code, in any letter case.
bool IsVendorAccessCode(std::string_view text);

// Whether the statistics have been unlocked in this run; once set it stays set.
bool StatisticsUnlocked();
void UnlockStatistics();

// The messages of the page, in the current interface language.
std::string SystemInfoReadFailureText();
std::string AccessCodeErrorText();

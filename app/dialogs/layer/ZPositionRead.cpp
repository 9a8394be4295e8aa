#include "ZPositionRead.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "Motionlink.h"

namespace {

constexpr std::uint32_t kZAxis = 3;
constexpr double kMmPerMicrometre = 0.001;

}  // namespace

std::optional<double> ReadControllerZMm(const CConnectSetting& connection, std::stop_token stop) {
    if (connection.Open() != 0 || stop.stop_requested()) {
        connection.Close();
        return std::nullopt;
    }
    std::int32_t micrometres = 0;
    const bool read = Zint_GetAxisPrfPos(kZAxis, &micrometres) == 0;
    connection.Close();
    if (!read) {
        return std::nullopt;
    }
    return micrometres * kMmPerMicrometre;
}

BoxedRead<double> ReadControllerZBehindBox(const CConnectSetting& connection) {
    return ReadBehindBox<double>("ZPosition", [&connection](std::stop_token stop) {
        return ReadControllerZMm(connection, stop);
    });
}

std::string ZReadFailureText() {
    return GetLangText("LayerMsg", "ZReadFailed");
}

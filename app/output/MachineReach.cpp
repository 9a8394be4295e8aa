#include "MachineReach.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"

#include <cstdio>
#include <mutex>
#include <optional>

namespace {

std::mutex travelLock;
std::optional<motionlink::MachineTravel> lastRead;

std::string Millimetres(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string TravelText(const motionlink::MachineTravel& travel) {
    return " X 0 - " + Millimetres(travel.RangeMm(1)) + ", Y 0 - " + Millimetres(travel.RangeMm(2)) + ", Z " +
           Millimetres(travel.RangeMm(3)) + " mm";
}

}  // namespace

motionlink::MachineTravel VendorTravel(const CVendorPara& vendor) {
    return motionlink::MachineTravel({vendor.breadthMm[0], vendor.breadthMm[1], vendor.breadthMm[2]});
}

motionlink::MachineTravel ReadMachineTravel(const CVendorPara& vendor) {
    const motionlink::MachineTravel travel = motionlink::MachineTravel::Read(VendorTravel(vendor));
    const std::lock_guard guard(travelLock);
    lastRead = travel;
    return travel;
}

motionlink::MachineTravel ReadMachineTravel() {
    return ReadMachineTravel(gVendorPara);
}

motionlink::MachineTravel KnownMachineTravel() {
    const std::lock_guard guard(travelLock);
    return lastRead.value_or(VendorTravel(gVendorPara));
}

motionlink::MachineTravel CurrentMachineTravel() {
    if (ConnectSetting.Open() != 0) {
        return KnownMachineTravel();
    }
    const motionlink::MachineTravel travel = ReadMachineTravel();
    ConnectSetting.Close();
    return travel;
}

void ForgetMachineTravel() {
    const std::lock_guard guard(travelLock);
    lastRead.reset();
}

std::string OffMachineText(const motionlink::MachineTravel& travel) {
    return GetLangText("OutputMsg", "OffMachine") + TravelText(travel);
}

std::string JobOffMachineText(const motionlink::MachineTravel& travel, JobLaidFrom laidFrom) {
    const char* fixKey = "JobFixHead";
    switch (laidFrom) {
        case JobLaidFrom::kHead:
            break;
        case JobLaidFrom::kDrawingPlace:
            fixKey = "JobFixDrawing";
            break;
        case JobLaidFrom::kStartPoint:
            fixKey = "JobFixStartPoint";
            break;
    }
    return GetLangText("OutputMsg", "JobOffMachine") + " " + GetLangText("OutputMsg", fixKey) + " " +
           GetLangText("OutputMsg", "Travel") + TravelText(travel);
}

std::string JobNotSentOffMachineText(const motionlink::MachineTravel& travel) {
    return GetLangText("OutputMsg", "JobNotSentOffMachine") + TravelText(travel);
}

std::string JobLargerThanMachineText(const motionlink::MachineTravel& travel) {
    return GetLangText("OutputMsg", "JobLargerThanMachine") + TravelText(travel);
}

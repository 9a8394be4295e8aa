#include "MachineReach.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"

#include <cstdio>
#include <initializer_list>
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

std::string OutputText(const char* key) {
    return GetLangText("OutputMsg", key);
}

std::string FixText(JobLaidFrom laidFrom) {
    switch (laidFrom) {
        case JobLaidFrom::kHead:
            break;
        case JobLaidFrom::kDrawingPlace:
            return OutputText("JobFixDrawing");
        case JobLaidFrom::kStartPoint:
            return OutputText("JobFixStartPoint");
    }
    return OutputText("JobFixHead");
}

std::string WithheldText(JobWithheld withheld) {
    switch (withheld) {
        case JobWithheld::kNotSent:
            break;
        case JobWithheld::kNotSaved:
            return OutputText("NothingSaved");
        case JobWithheld::kNotMoved:
            return OutputText("NothingMoved");
    }
    return OutputText("NothingSent");
}

// One line each: why, what did not happen, what to do and the travel, for a box read top down.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

std::string TravelLine(const motionlink::MachineTravel& travel) {
    return OutputText("Travel") + TravelText(travel);
}

}  // namespace

motionlink::MachineTravel VendorTravel(const CVendorPara& vendor) {
    return motionlink::MachineTravel({vendor.breadthMm[0], vendor.breadthMm[1], vendor.breadthMm[2]});
}

namespace {

motionlink::MachineTravel Remember(const motionlink::MachineTravel& travel) {
    const std::lock_guard guard(travelLock);
    lastRead = travel;
    return travel;
}

}  // namespace

motionlink::MachineTravel ReadMachineTravel(const CVendorPara& vendor) {
    return Remember(motionlink::MachineTravel::Read(VendorTravel(vendor)));
}

motionlink::MachineTravel TakeMachineTravel(
    const std::array<std::optional<double>, motionlink::MachineTravel::kAxes>& rangesMm) {
    return Remember(motionlink::MachineTravel::FromRanges(rangesMm, VendorTravel(gVendorPara)));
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
    return OutputText("OffMachine") + TravelText(travel);
}

JobLaidFrom JobLaidFromPlacement(const JobPlacement& placement) {
    if (placement.absoluteCoordinate) {
        return JobLaidFrom::kDrawingPlace;
    }
    return placement.reference == JobReference::kHead ? JobLaidFrom::kHead : JobLaidFrom::kStartPoint;
}

// The drawing's box measured as a job's is: whether some place on the machine holds it whole.
std::string OutOfWorkAreaText(double widthMm, double heightMm, const motionlink::MachineTravel& travel,
                              JobWithheld withheld) {
    JobPlacement drawing;
    drawing.reference = JobReference::kMachineZero;
    drawing.absoluteCoordinate = true;
    drawing.jobBox = {0.0, 0.0, widthMm, heightMm};
    if (!JobFitsSomewhere(drawing, travel, std::nullopt)) {
        return JobLargerThanMachineText(travel, withheld);
    }
    return Lines(
        {GetLangText("ProcessCtrlDlg", "1"), WithheldText(withheld), FixText(JobLaidFrom::kDrawingPlace)});
}

std::string JobOffMachineText(const motionlink::MachineTravel& travel, JobLaidFrom laidFrom,
                              JobWithheld withheld) {
    return Lines(
        {OutputText("JobOffMachine"), WithheldText(withheld), FixText(laidFrom), TravelLine(travel)});
}

// No start point helps here: the cause itself says what does.
std::string JobLargerThanMachineText(const motionlink::MachineTravel& travel, JobWithheld withheld) {
    return Lines({OutputText("JobLargerThanMachine"), WithheldText(withheld), TravelLine(travel)});
}

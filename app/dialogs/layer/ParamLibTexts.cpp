// The parameter library dialog's summary and messages; see the header.
#include "ParamLibTexts.h"

#include "AsciiText.h"
#include "LanguageTexts.h"
#include "Numbers.h"
#include "ParamLibrary.h"
#include "ParamLibraryLock.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace {

std::string Message(const char* key) {
    return GetLangText("ParamLibMsg", key);
}

std::string MessageWith(const char* key, std::initializer_list<std::string_view> values) {
    return FillMarks(Message(key), values);
}

std::string Layer(const char* key) {
    return GetLangText("DlgLayerPara", key);
}

bool Says(const ParamLibrary& library, const std::string& name, const char* key, const char* word) {
    return platform::EqualIgnoringCase(library.Value(name, key), word);
}

// A number of the set with one decimal (0.0 for a missing key); a text that is no number is shown as it
// stands, so that the summary never shows a value the set does not hold (a speed of "12,5" is no 12.0).
std::string Number(const ParamLibrary& library, const std::string& name, const char* key) {
    const std::string text = library.Value(name, key);
    if (text.empty()) {
        return platform::FormatFixed(0.0, 1);
    }
    const std::optional<double> number = platform::ParseDouble(text);
    return number && std::isfinite(*number) ? platform::FormatFixed(*number, 1) : text;
}

std::string LaserLine(const ParamLibrary& library, const std::string& name, const char* enableKey,
                      const char* minKey, const char* maxKey) {
    if (Says(library, name, enableKey, "No")) {
        return Message("Prohibited");
    }
    if (Says(library, name, "COM_PowerDefault", "Yes")) {
        return Message("Default");
    }
    return Number(library, name, minKey) + "%--" + Number(library, name, maxKey) + "%";
}

}  // namespace

std::string ParamSetSummary(const ParamLibrary& library, const std::string& name) {
    const std::string type = library.Value(name, "COM_Type");
    const std::string mode = library.Value(name, "COM_WorkType");
    const char* modeKey = mode == "Scan" ? "D" : mode == "Dot" ? "F" : mode == "Pen" ? "G" : "E";
    const std::string speed = Says(library, name, "COM_SpeedDefault", "Yes")
                                  ? Message("Default")
                                  : Number(library, name, "COM_Speed");
    const std::string lines[] = {
        Layer("2") + Message(type == "Bmp" ? "Bitmap" : "Vector"),
        Layer("3") + Layer(Says(library, name, "COM_Output", "No") ? "4" : "5"),
        Layer("9") + Layer(Says(library, name, "COM_Blow", "No") ? "A" : "B"),
        Layer("C") + Layer(modeKey),
        Layer("6") + ":" + speed,
        Layer("P") + LaserLine(library, name, "COM_EnLaser1", "COM_Pmin1", "COM_Pmax1"),
        Layer("Q") + LaserLine(library, name, "COM_EnLaser2", "COM_Pmin2", "COM_Pmax2"),
    };
    std::string summary;
    for (const std::string& line : lines) {
        summary += line + "\r\n";
    }
    return summary;
}

std::string ParamLibLoadFailureText() {
    return Message("LoadFailed");
}

std::string ParamLibSetAsideText(const ParamLibrary& library, ParamLibrary::Opened why) {
    const char* reason = why == ParamLibrary::Opened::NotOneEncoding ? "NotOneEncoding"
                         : why == ParamLibrary::Opened::NotALibrary  ? "NotALibrary"
                                                                     : "Damaged";
    std::string text = Message(reason) + " " + library.KeptAside().string();
    if (const std::optional<std::filesystem::path> shared = library.SharedLibrary()) {
        text += "\n" + Message("SharedSetAside") + " " + shared->string();
    }
    return text;
}

std::string ParamLibCutShortText(const ParamLibrary& library) {
    return MessageWith("CutShort", {library.CutSet(), library.KeptAside().string()});
}

std::string ParamLibUsersSavingKeptText(const std::filesystem::path& kept) {
    return Message("UsersSavingKept") + " " + kept.string();
}

std::string ParamLibKeptBeforeSaveText(const std::filesystem::path& kept) {
    return Message("KeptBeforeSave") + " " + kept.string();
}

std::string ParamLibSaveFailureText() {
    return Message("SaveFailed");
}

std::string ParamLibSharedSaveFailureText(const std::filesystem::path& shared) {
    return Message("SharedSaveFailed") + " " + shared.string();
}

std::string ParamLibSharedChangedText(const std::filesystem::path& shared) {
    return Message("SharedChanged") + " " + shared.string();
}

std::string ParamLibTooLargeText() {
    return Message("TooLarge");
}

std::string ParamLibRefusedNameText() {
    return Message("RefusedName");
}

// The words for whose save holds the lock: another computer by its name, a program of this computer by
// its process (never "another computer"), or a lock that names nobody.
std::string LockHolderMessage(const char* key, const std::filesystem::path& shared,
                              const LockHolder& holder) {
    const std::string variant = holder.thisComputer ? "Here" : holder.computer.empty() ? "Unknown" : "";
    return FillMarks(
        Message((key + variant).c_str()),
        {shared.string(), holder.computer, SharedLibraryLock::FileOf(shared).string(), holder.process});
}

std::string ParamLibSharedBusyText(const std::filesystem::path& shared, const LockHolder& holder) {
    return LockHolderMessage("SharedBusy", shared, holder);
}

std::string ParamLibSharedWaitText(const std::filesystem::path& shared, const LockHolder& holder) {
    return LockHolderMessage("SharedWait", shared, holder);
}

std::string ParamLibSharedWaitCaption() {
    return Message("SharedSaveKeptTitle");
}

std::string ParamLibSetRefusedText(const std::string& name, const param_set_keys::RefusedKey& refused) {
    if (!refused.text) {
        return MessageWith("KeyMissing", {name, refused.key});
    }
    return MessageWith("ValueRefused", {name, refused.key, *refused.text});
}

std::string ParamLibDuplicateText() {
    return Message("Duplicate");
}

std::string ParamLibKindMismatchText(bool layerIsBitmap, bool setIsBitmap) {
    std::string text = Message("KindMismatch");
    text += Message(layerIsBitmap ? "TargetBitmap" : "TargetVector");
    text += Message(setIsBitmap ? "SetBitmap" : "SetVector");
    return text;
}

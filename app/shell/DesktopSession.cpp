#include "DesktopSession.h"

#include "Archive.h"
#include "BuiltInText.h"
#include "AtomicFile.h"
#include "ConfigFile.h"
#include "LanguageTexts.h"
#include "ProgramFolderNames.h"
#include "SettingsGlobals.h"
#include "SystemLanguage.h"

#include <exception>

namespace {

// The language index leads "config"; a file cut short after it still names the language.
void TakeLanguageOfConfig(const std::filesystem::path& programFolder) {
    const platform::LimitedRead read =
        platform::ReadWholeFileWithin(programFolder / program_folder::kConfigFile, kMaxConfigFileBytes);
    if (read.status != platform::ReadStatus::kRead || read.bytes.empty()) {
        LanguageIndex = LanguageOfLocale(SystemMessagesLocale());
        return;
    }
    try {
        platform::Archive archive = platform::Archive::ForLoadingView(read.bytes);
        SerializeConfig(archive);
    } catch (const std::exception&) {  // a damaged file: whatever was read before stands
    }
    if (LanguageIndex > kLastLanguageIndex) {
        LanguageIndex = LanguageOfLocale(SystemMessagesLocale());
    }
}

}  // namespace

std::string NoDesktopSessionText(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) {
        LanguageIndex = LanguageOfLocale(SystemMessagesLocale());
    } else {
        TakeLanguageOfConfig(programFolder);
    }
    WriteDefaultTexts();
    const std::string_view languageFile = LanguageFileName(LanguageIndex);
    if (!programFolder.empty() && !languageFile.empty()) {
        LoadLangFile(programFolder / languageFile);
    }
    return GetLangText("Prompt", "NoDesktop");
}

std::string ForeignFolderText(const std::filesystem::path& folder) {
    std::string text(BuiltInText("Prompt", "ForeignFolder", LanguageOfLocale(SystemMessagesLocale())));
    constexpr std::string_view kFolderMark = "%1";
    if (const std::size_t at = text.find(kFolderMark); at != std::string::npos) {
        text.replace(at, kFolderMark.size(), folder.string());
    }
    return text;
}

#include "DesktopSession.h"

#include "Archive.h"
#include "AtomicFile.h"
#include "BuiltInText.h"
#include "ConfigFile.h"
#include "LanguageTexts.h"
#include "ProgramFolder.h"
#include "ProgramFolderCheck.h"
#include "ProgramFolderNames.h"
#include "SettingsGlobals.h"
#include "SystemLanguage.h"

#include <cstdio>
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

std::string ForeignFolderText(const std::filesystem::path& folder,
                              const std::vector<std::filesystem::path>& entries) {
    std::string named;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        named += at == 0 ? "" : ", ";
        if (at == platform::kMostNamedForeignEntries) {
            named += "...";
            break;
        }
        named +=
            entries[at].generic_string() + (std::filesystem::is_directory(folder / entries[at]) ? "/" : "");
    }
    std::string text(BuiltInText("Prompt", "ForeignFolder", LanguageOfLocale(SystemMessagesLocale())));
    for (const auto& [mark, value] :
         {std::pair<std::string_view, std::string>{"%1", folder.string()}, {"%2", named}}) {
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

std::string LinksInFolderText(const std::filesystem::path& folder,
                              const std::vector<std::filesystem::path>& links) {
    if (links.empty()) {
        return {};
    }
    std::string named;
    for (const std::filesystem::path& link : links) {
        named += (named.empty() ? "" : ", ") + link.generic_string();
    }
    std::string text = GetLangText("Prompt", "LinksInFolder");
    for (const auto& [mark, value] :
         {std::pair<std::string_view, std::string>{"%1", folder.string()}, {"%2", named}}) {
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

void TellOfLinksInProgramFolder(platform::MessageSink& messages) {
    const std::filesystem::path folder = platform::ProgramFolder();
    const std::string text = folder.empty()
                                 ? std::string()
                                 : LinksInFolderText(folder, platform::LinksInTheProgramsPlaces(folder));
    if (text.empty()) {
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    messages.ShowMessageBox(text, GetLangText("Prompt", "LinksInFolderTitle"),
                            platform::kOk | platform::kIconWarning);
}

// The names the program writes in its program folder, listed once: the writers take their file names
// from here, and the uninstaller removes exactly these and nothing else, since the folder may be one the
// user shares with files of their own. Kept in the header so that the uninstaller, which must still run
// once the installed libraries are gone, holds its own copy.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace program_folder {

// The installation identifier, made at the first start. A folder without it is not the program's own.
inline constexpr std::string_view kInstallationIdFile = "softcheck";

inline constexpr std::string_view kVersionFile = "VerCFG";
inline constexpr std::string_view kConfigFile = "config";
inline constexpr std::string_view kVendorParaFile = "vpara";
inline constexpr std::string_view kUserParaFile = "upara";
inline constexpr std::string_view kLayerParaFile = "lpara";
inline constexpr std::string_view kParamLibraryFile = "Param.lib";
inline constexpr std::string_view kPreviewSettingsFile = "pfile";
inline constexpr std::string_view kDesignerConfigFile = "LGPConfig";
// The design the light-guide-plate designer hands back to the main program.
inline constexpr std::string_view kDesignHandBackFile = "lgp.ds";
// The job the preview command writes, removed once the preview closes.
inline constexpr std::string_view kPreviewJobFile = "temp.zint";
inline constexpr std::string_view kRecentFilesFile = "RecentFiles";
// The note of damaged files kept aside, told at the next start.
inline constexpr std::string_view kDamagedNoticeFile = "DamagedFiles.txt";
// Every folder the writer has made temporaries in, so that a start finds what killed saves left there.
inline constexpr std::string_view kWriterFoldersFile = "WriterFolders";

// The language files of the main program, the job preview and the designer, by language index 0..3.
inline constexpr std::array<std::string_view, 4> kLanguageFiles = {"Lang_chs.ini", "Lang_cht.ini",
                                                                   "Lang_eng.ini", "Lang_other.ini"};
inline constexpr std::array<std::string_view, 4> kPreviewLanguageFiles = {
    "Preview_chs.ini", "Preview_cht.ini", "Preview_eng.ini", "Preview_other.ini"};
inline constexpr std::array<std::string_view, 4> kDesignerLanguageFiles = {"LGP_chs.ini", "LGP_cht.ini",
                                                                           "LGP_eng.ini", "LGP_other.ini"};

// Folders the program makes and fills; nothing else is kept in them. temp/ holds the undo slots and the
// jobs made for a download.
inline constexpr std::string_view kTempFolder = "temp";
inline constexpr std::string_view kVendorFolder = "Vendor";
inline constexpr std::string_view kFontFolder = "fonts";

// A damaged file's bytes are kept as NAME + kDamagedSuffix, then with "-2", "-3" ... after it.
inline constexpr std::string_view kDamagedSuffix = ".damaged";
// A save writes "." NAME kWriterTemporaryMark and kWriterRandomLength letters or digits, then renames it
// to NAME; the parameter library saves through NAME + kSavingSuffix. A killed save leaves these.
inline constexpr std::string_view kWriterTemporaryMark = ".tmp-";
inline constexpr std::size_t kWriterRandomLength = 6;
inline constexpr std::string_view kSavingSuffix = ".saving";

inline constexpr std::array<std::string_view, 26> kWrittenFiles = {
    kInstallationIdFile,
    kVersionFile,
    kConfigFile,
    kVendorParaFile,
    kUserParaFile,
    kLayerParaFile,
    kParamLibraryFile,
    kPreviewSettingsFile,
    kDesignerConfigFile,
    kDesignHandBackFile,
    kPreviewJobFile,
    kRecentFilesFile,
    kDamagedNoticeFile,
    kWriterFoldersFile,
    kLanguageFiles[0],
    kLanguageFiles[1],
    kLanguageFiles[2],
    kLanguageFiles[3],
    kPreviewLanguageFiles[0],
    kPreviewLanguageFiles[1],
    kPreviewLanguageFiles[2],
    kPreviewLanguageFiles[3],
    kDesignerLanguageFiles[0],
    kDesignerLanguageFiles[1],
    kDesignerLanguageFiles[2],
    kDesignerLanguageFiles[3],
};
inline constexpr std::array<std::string_view, 3> kWrittenFolders = {kTempFolder, kVendorFolder, kFontFolder};

inline bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "." + target + ".tmp-" + six letters or digits: a temporary file of a save of `target`.
inline bool IsWriterTemporaryOf(std::string_view name, std::string_view target) {
    if (name.size() != 1 + target.size() + kWriterTemporaryMark.size() + kWriterRandomLength ||
        name.front() != '.' || name.substr(1, target.size()) != target ||
        name.substr(1 + target.size(), kWriterTemporaryMark.size()) != kWriterTemporaryMark) {
        return false;
    }
    return std::ranges::all_of(name.substr(name.size() - kWriterRandomLength), IsLetterOrDigit);
}

// target + ".damaged", or + ".damaged-N" with N a number from 2 on.
inline bool IsDamagedCopyOf(std::string_view name, std::string_view target) {
    if (!name.starts_with(target) || name.substr(target.size(), kDamagedSuffix.size()) != kDamagedSuffix) {
        return false;
    }
    const std::string_view rest = name.substr(target.size() + kDamagedSuffix.size());
    if (rest.empty()) {
        return true;
    }
    const std::string_view number = rest.substr(1);
    return rest.front() == '-' && !number.empty() && number.front() != '0' &&
           std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the program writes a file of this name in its folder: one of kWrittenFiles, a damaged copy of
// one, or what a killed save of one left.
inline bool IsWrittenFileName(std::string_view name) {
    if (name.ends_with(kSavingSuffix) &&
        name.substr(0, name.size() - kSavingSuffix.size()) == kParamLibraryFile) {
        return true;
    }
    return std::ranges::any_of(kWrittenFiles, [name](std::string_view file) {
        return name == file || IsDamagedCopyOf(name, file) || IsWriterTemporaryOf(name, file);
    });
}

}  // namespace program_folder

// The names the program writes in its program folder and in the folders it makes there, listed once: the
// writers take their file names from here, and the uninstaller and the start-up cleaner remove exactly
// these and nothing else, since the folder may be one the user shares with files of their own. Kept in the header so that the uninstaller, which must still run
// once the installed libraries are gone, holds its own copy.
#pragma once

#include <algorithm>
#include <string>
#include <array>
#include <cstddef>
#include <filesystem>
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
// Every file the writer has saved, wherever it lies, so that a start finds what killed saves of it left.
inline constexpr std::string_view kWriterFoldersFile = "WriterFolders";

// The language files of the main program, the job preview and the designer, by language index 0..3.
inline constexpr std::array<std::string_view, 4> kLanguageFiles = {"Lang_chs.ini", "Lang_cht.ini",
                                                                   "Lang_eng.ini", "Lang_other.ini"};
inline constexpr std::array<std::string_view, 4> kPreviewLanguageFiles = {
    "Preview_chs.ini", "Preview_cht.ini", "Preview_eng.ini", "Preview_other.ini"};
inline constexpr std::array<std::string_view, 4> kDesignerLanguageFiles = {"LGP_chs.ini", "LGP_cht.ini",
                                                                           "LGP_eng.ini", "LGP_other.ini"};

// Folders the program makes and fills. Beside what the program writes (below) they hold what the seed
// copies into them (the shipped fonts in fonts/), and the user may keep files of their own there (fonts
// of their own in fonts/): only the program's names are the program's.
inline constexpr std::string_view kTempFolder = "temp";
inline constexpr std::string_view kVendorFolder = "Vendor";
inline constexpr std::string_view kFontFolder = "fonts";

// temp/: the undo slots "0.tmp", "1.tmp" ..., and the jobs made for a download and for the designer's
// download, "download-" or "lgp-" + six letters or digits + ".zint".
inline constexpr std::string_view kUndoSlotSuffix = ".tmp";
inline constexpr std::array<std::string_view, 2> kTemporaryJobPrefixes = {"download-", "lgp-"};
inline constexpr std::string_view kTemporaryJobSuffix = ".zint";
inline constexpr std::size_t kTemporaryJobRandomLength = 6;

// Vendor/: the vendor's contact texts, by language index 0..3.
inline constexpr std::array<std::string_view, 4> kVendorInfoFiles = {"Info_SChe.txt", "Info_TChe.txt",
                                                                     "Info_En.txt", "Info_Other.txt"};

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

inline bool AllLettersOrDigits(std::string_view text) {
    return std::ranges::all_of(text, IsLetterOrDigit);
}

// The file a writer's temporary was to become: "." + target + ".tmp-" + six letters or digits gives
// target; any other name gives an empty view.
inline std::string_view WriterTemporaryTarget(std::string_view name) {
    const std::size_t tail = kWriterTemporaryMark.size() + kWriterRandomLength;
    if (name.size() <= 1 + tail || name.front() != '.' ||
        name.substr(name.size() - tail, kWriterTemporaryMark.size()) != kWriterTemporaryMark ||
        !AllLettersOrDigits(name.substr(name.size() - kWriterRandomLength))) {
        return {};
    }
    return name.substr(1, name.size() - 1 - tail);
}

// "." + target + ".tmp-" + six letters or digits: a temporary file of a save of `target`.
inline bool IsWriterTemporaryOf(std::string_view name, std::string_view target) {
    return !target.empty() && WriterTemporaryTarget(name) == target;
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

// "0.tmp", "1.tmp" ...: a number without leading zeros, then ".tmp".
inline bool IsUndoSlotName(std::string_view name) {
    if (!name.ends_with(kUndoSlotSuffix)) {
        return false;
    }
    const std::string_view number = name.substr(0, name.size() - kUndoSlotSuffix.size());
    return !number.empty() && number.size() <= 9 && (number == "0" || number.front() != '0') &&
           std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

inline bool IsTemporaryJobName(std::string_view name) {
    return std::ranges::any_of(kTemporaryJobPrefixes, [name](std::string_view prefix) {
        return name.size() == prefix.size() + kTemporaryJobRandomLength + kTemporaryJobSuffix.size() &&
               name.starts_with(prefix) && name.ends_with(kTemporaryJobSuffix) &&
               AllLettersOrDigits(name.substr(prefix.size(), kTemporaryJobRandomLength));
    });
}

// Whether the program saves a file of this name (through the writer, so that a killed save leaves its
// temporary) in `folder`: the program folder itself (an empty name), or one of its kWrittenFolders.
inline bool IsSavedFileName(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::ranges::find(kWrittenFiles, name) != kWrittenFiles.end() ||
               (name.ends_with(kSavingSuffix) &&
                name.substr(0, name.size() - kSavingSuffix.size()) == kParamLibraryFile);
    }
    if (folder == kTempFolder) {
        return IsUndoSlotName(name);
    }
    if (folder == kVendorFolder) {
        return std::ranges::find(kVendorInfoFiles, name) != kVendorInfoFiles.end();
    }
    return false;
}

// Whether the program writes a file of this name in `folder` (as for IsSavedFileName): a file it saves,
// what a killed save of one left, a kept-aside damaged copy of one of the program folder's files, or a
// job it made in temp/. What the seed copies in is not among them: which those are, the installation's
// seed says.
inline bool IsWrittenFileName(std::string_view folder, std::string_view name) {
    if (IsSavedFileName(folder, name) || IsSavedFileName(folder, WriterTemporaryTarget(name))) {
        return true;
    }
    if (folder == kTempFolder) {
        return IsTemporaryJobName(name);
    }
    return folder.empty() && std::ranges::any_of(kWrittenFiles, [name](std::string_view file) {
               return IsDamagedCopyOf(name, file);
           });
}

// The same for the program folder itself.
inline bool IsWrittenFileName(std::string_view name) {
    return IsWrittenFileName(std::string_view(), name);
}

// Whether the program may make `folder` its program folder: it is missing or empty, it holds the
// installation identifier, or it holds nothing but what the program writes (a first start that ended
// before the identifier was made). Any other folder holds someone else's files, as the user's home does
// when $CUTRIX_HOME names it: the program never writes there, since neither it nor its uninstaller could
// later tell its files from theirs (a "config" of the user's would be read as a damaged settings file).
inline bool MayBecomeProgramFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / kInstallationIdFile, error))) {
        return true;
    }
    const auto onlyTheProgramsIn = [](const std::filesystem::path& inside, std::string_view folderName) {
        std::error_code listError;
        if (!std::filesystem::is_directory(inside, listError)) {
            return true;  // nothing there, or nothing a folder could hold
        }
        for (std::filesystem::directory_iterator entry(inside, listError), end; !listError && entry != end;
             entry.increment(listError)) {
            const std::string name = entry->path().filename().string();
            const bool isFolder = entry->is_directory(listError) && !entry->is_symlink(listError);
            const bool programs = folderName.empty()
                                      ? (isFolder ? std::ranges::find(kWrittenFolders, name) != kWrittenFolders.end()
                                                  : IsWrittenFileName(name))
                                      : (folderName == kFontFolder || isFolder || IsWrittenFileName(folderName, name));
            if (!programs) {
                return false;
            }
        }
        return !listError;
    };
    if (!onlyTheProgramsIn(folder, {})) {
        return false;
    }
    // In temp/ and Vendor/ as well; the seed's fonts, and folders it brings, are not told apart here.
    return onlyTheProgramsIn(folder / kTempFolder, kTempFolder) && onlyTheProgramsIn(folder / kVendorFolder, kVendorFolder);
}

}  // namespace program_folder

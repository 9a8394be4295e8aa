// The names the program writes in its program folder and in the folders it makes there, listed once: the
// writers take their file names from here, and the start-up cleaner removes what killed saves of exactly
// these left. A name alone does not make a file the program's (OwnFilesRecord.h tells which the program
// wrote). Kept in the header so that the uninstaller, which must still run once the installed libraries
// are gone, holds its own copy.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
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
// The record of the files the program made in its program folder (OwnFilesRecord.h).
inline constexpr std::string_view kOwnFilesRecord = "OwnFiles";
// The serial port on which the program last reached a controller, kept from one run to the next.
inline constexpr std::string_view kPortUsedLastFile = "PortUsedLast";
// What tells apart the machine used last and the machine on the port picked by hand, beside the port file,
// which earlier versions read alone.
inline constexpr std::string_view kMachineIdentityFile = "MachineIdentity";
// The main window's place, size and whether it was maximised, kept from one run to the next.
inline constexpr std::string_view kWindowPlacementFile = "WindowPlace";
// The drawing kept whole for the next start when the program ended with changes not saved, and the note
// that names the document of such changes while a run has them, as builds before runs had files of their
// own (kRunFilePrefix) wrote them: read once more, never written.
inline constexpr std::string_view kKeptDrawingFile = "KeptDrawing.lcx";
inline constexpr std::string_view kUnsavedDrawingNote = "UnsavedDrawing";

// What the program reads from its folder and never writes: a shop's splash picture and window icon, and
// the folder of the add-on programs. They are the user's, put there for the program.
inline constexpr std::string_view kSplashPicture = "Splash.bmp";
inline constexpr std::string_view kWindowIcon = "logo.ico";
inline constexpr std::string_view kAddOnFolder = "CutrixV6";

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

// temp/: the undo slots "0.tmp" to "20.tmp" and the drawing settings and layers that go with them, as
// builds before runs had files of their own wrote them (read once more, so that what such a run kept is
// offered), and the jobs made for a download and for the designer's download, "download-" or "lgp-" + six
// letters or digits + ".zint".
inline constexpr std::string_view kUndoSlotSuffix = ".tmp";
inline constexpr int kLastUndoSlot = 20;
inline constexpr std::string_view kUndoLayersFile = "layers.lcx";
inline constexpr std::array<std::string_view, 2> kTemporaryJobPrefixes = {"download-", "lgp-"};
inline constexpr std::string_view kTemporaryJobSuffix = ".zint";
inline constexpr std::size_t kTemporaryJobRandomLength = 6;
// temp/ also holds each run's own files, so that two runs on one program folder never take each other's:
// "run-" + the run's name (letters, digits and "-") + "." + what it is: the lock its live process holds,
// the note of changes not saved, the drawing kept whole at an end by a signal, the layers that go with
// its snapshots, its place in the undo history, and its undo slots ("run-NAME.0.tmp" to "run-NAME.20.tmp").
inline constexpr std::string_view kRunFilePrefix = "run-";
inline constexpr std::size_t kMostRunNameBytes = 64;
inline constexpr std::string_view kRunLockFile = "lock";
inline constexpr std::string_view kRunNoteFile = "note";
inline constexpr std::string_view kRunKeptFile = "kept.lcx";
inline constexpr std::string_view kRunLayersFile = "layers.lcx";
inline constexpr std::string_view kRunPlaceFile = "place";
inline constexpr std::array<std::string_view, 5> kRunFiles = {kRunLockFile, kRunNoteFile, kRunKeptFile,
                                                              kRunLayersFile, kRunPlaceFile};

// Vendor/: the vendor's contact texts, by language index 0..3.
inline constexpr std::array<std::string_view, 4> kVendorInfoFiles = {"Info_SChe.txt", "Info_TChe.txt",
                                                                     "Info_En.txt", "Info_Other.txt"};

// A damaged file's bytes are kept as NAME + kDamagedSuffix, then with "-2", "-3" ... after it.
inline constexpr std::string_view kDamagedSuffix = ".damaged";
// A file the record did not know as the program's, found in an undo slot's place or under the name of the
// parameter library's save copy, is kept as NAME + kUnrecognisedSuffix (then "-2", "-3" ...): the undo
// slot's when the history starts afresh, the save copy's when the library opens.
inline constexpr std::string_view kUnrecognisedSuffix = ".unrecognised";
// The parameter library's bytes as they stood, kept as Param.lib + kBeforeSaveSuffix (then "-2" ...)
// before the first save that drops lines of them the library does not keep (comments, blanks).
inline constexpr std::string_view kBeforeSaveSuffix = ".before-save";
// A save writes "." NAME kWriterTemporaryMark and kWriterRandomLength letters or digits, then renames it
// to NAME; the parameter library saves through NAME + kSavingSuffix. A killed save leaves these.
inline constexpr std::string_view kWriterTemporaryMark = ".tmp-";
inline constexpr std::size_t kWriterRandomLength = 6;
inline constexpr std::string_view kSavingSuffix = ".saving";

inline constexpr std::array<std::string_view, 32> kWrittenFiles = {
    kInstallationIdFile,
    kOwnFilesRecord,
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
    kPortUsedLastFile,
    kMachineIdentityFile,
    kWindowPlacementFile,
    kKeptDrawingFile,
    kUnsavedDrawingNote,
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

// The file a copy kept aside was given a second name from: target + suffix, or + suffix + "-N" with N a
// number from 2 on, gives target; any other name gives an empty view.
inline std::string_view KeptAsideTarget(std::string_view name, std::string_view suffix) {
    const std::size_t at = name.rfind(suffix);
    if (at == std::string_view::npos || at == 0) {
        return {};
    }
    const std::string_view rest = name.substr(at + suffix.size());
    const std::string_view number = rest.empty() ? rest : rest.substr(1);
    const bool numbered = !rest.empty() && rest.front() == '-' && !number.empty() && number.front() != '0' &&
                          std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
    return rest.empty() || numbered ? name.substr(0, at) : std::string_view();
}

// target + ".damaged", or + ".damaged-N" with N a number from 2 on.
inline bool IsDamagedCopyOf(std::string_view name, std::string_view target) {
    return !target.empty() && KeptAsideTarget(name, kDamagedSuffix) == target;
}

// "0.tmp" to "20.tmp": a number of a slot without leading zeros, then ".tmp".
inline bool IsUndoSlotName(std::string_view name) {
    if (!name.ends_with(kUndoSlotSuffix)) {
        return false;
    }
    const std::string_view number = name.substr(0, name.size() - kUndoSlotSuffix.size());
    int slot = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), slot);
    return !number.empty() && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }) &&
           error == std::errc() && end == number.data() + number.size() && slot <= kLastUndoSlot &&
           (number == "0" || number.front() != '0');
}

// A run's name: 1 to kMostRunNameBytes letters, digits and "-".
inline bool IsRunName(std::string_view name) {
    return !name.empty() && name.size() <= kMostRunNameBytes &&
           std::ranges::all_of(name, [](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

// A file of a run's: "run-" + its name + "." + the file ("note", "3.tmp" ...).
struct RunFileName {
    std::string_view run;
    std::string_view file;
};
inline std::optional<RunFileName> SplitRunFileName(std::string_view name) {
    if (!name.starts_with(kRunFilePrefix)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(kRunFilePrefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !IsRunName(rest.substr(0, dot))) {
        return std::nullopt;
    }
    const std::string_view file = rest.substr(dot + 1);
    if (std::ranges::find(kRunFiles, file) == kRunFiles.end() && !IsUndoSlotName(file)) {
        return std::nullopt;
    }
    return RunFileName{rest.substr(0, dot), file};
}

inline bool IsRunFileName(std::string_view name) {
    return SplitRunFileName(name).has_value();
}

// An undo slot, of the run before runs had names of their own ("3.tmp") or of a run's ("run-NAME.3.tmp").
inline bool IsAnyUndoSlotName(std::string_view name) {
    const std::optional<RunFileName> run = SplitRunFileName(name);
    return IsUndoSlotName(name) || (run && IsUndoSlotName(run->file));
}

inline bool IsTemporaryJobName(std::string_view name) {
    return std::ranges::any_of(kTemporaryJobPrefixes, [name](std::string_view prefix) {
        return name.size() == prefix.size() + kTemporaryJobRandomLength + kTemporaryJobSuffix.size() &&
               name.starts_with(prefix) && name.ends_with(kTemporaryJobSuffix) &&
               AllLettersOrDigits(name.substr(prefix.size(), kTemporaryJobRandomLength));
    });
}

// "Param.lib.saving": the copy a save of the parameter library writes before it takes the library's place.
inline bool IsParamLibrarySavingName(std::string_view name) {
    return name.ends_with(kSavingSuffix) &&
           name.substr(0, name.size() - kSavingSuffix.size()) == kParamLibraryFile;
}

// Whether the program saves a file of this name (through the writer, so that a killed save leaves its
// temporary) in `folder`: the program folder itself (an empty name), or one of its kWrittenFolders.
inline bool IsSavedFileName(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::ranges::find(kWrittenFiles, name) != kWrittenFiles.end() ||
               IsParamLibrarySavingName(name);
    }
    if (folder == kTempFolder) {
        return IsUndoSlotName(name) || name == kUndoLayersFile || IsTemporaryJobName(name) ||
               IsRunFileName(name);
    }
    if (folder == kVendorFolder) {
        return std::ranges::find(kVendorInfoFiles, name) != kVendorInfoFiles.end();
    }
    return false;
}

// Whether the name in `folder` (as for IsSavedFileName) is that of a copy the program kept aside: a
// damaged file's bytes beside a file it saves there, the parameter library's bytes before a save, or what
// it found and did not know as its own in an undo slot's place in temp/ or under the name of the
// library's save copy.
inline bool IsKeptAsideCopyName(std::string_view folder, std::string_view name) {
    return IsSavedFileName(folder, KeptAsideTarget(name, kDamagedSuffix)) ||
           (folder == kTempFolder && IsAnyUndoSlotName(KeptAsideTarget(name, kUnrecognisedSuffix))) ||
           (folder.empty() && (KeptAsideTarget(name, kBeforeSaveSuffix) == kParamLibraryFile ||
                               IsParamLibrarySavingName(KeptAsideTarget(name, kUnrecognisedSuffix))));
}

// Whether the program writes a file of this name in `folder` (as for IsSavedFileName): a file it saves,
// what a killed save of one left, or a copy it kept aside. What the seed copies in is not among them:
// which those are, the installation's seed says.
inline bool IsWrittenFileName(std::string_view folder, std::string_view name) {
    return IsSavedFileName(folder, name) || IsSavedFileName(folder, WriterTemporaryTarget(name)) ||
           IsKeptAsideCopyName(folder, name);
}

// The same for the program folder itself.
inline bool IsWrittenFileName(std::string_view name) {
    return IsWrittenFileName(std::string_view(), name);
}

// Whether the program writes the file at this path inside its program folder, "/" between folders: a
// name of IsWrittenFileName in the folder itself, in temp/ or in Vendor/ ("config", "temp/0.tmp",
// "Vendor/.Info_En.txt.tmp-Ab12Cd").
inline bool IsWrittenPath(std::string_view inside) {
    const std::size_t slash = inside.find('/');
    if (slash == std::string_view::npos) {
        return IsWrittenFileName(inside);
    }
    const std::string_view folder = inside.substr(0, slash);
    const std::string_view name = inside.substr(slash + 1);
    return (folder == kTempFolder || folder == kVendorFolder) && name.find('/') == std::string_view::npos &&
           IsWrittenFileName(folder, name);
}

}  // namespace program_folder

// Files in a program folder as the program leaves them: written, and named in the folder's record with
// the fingerprint of their bytes, for the uninstaller's tests that need no start of the program.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "OwnFilesRecord.h"

namespace uninstall_testing {

inline std::filesystem::path WriteAsTheProgram(const std::filesystem::path& folder, const std::string& inside,
                                               const std::string& text = "written") {
    const std::filesystem::path file = folder / inside;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    const std::filesystem::path record = folder / program_folder::kOwnFilesRecord;
    const bool fresh = !std::filesystem::exists(record);
    std::ofstream lines(record, std::ios::binary | std::ios::app);
    if (fresh) {
        lines << program_folder::kWordsDigestLine << '\n';
    }
    lines << program_folder::OwnFileLine(inside, {program_folder::FingerprintOfBytes(text), {}});
    return file;
}

}  // namespace uninstall_testing

// Installing test shape fonts in the program folder.
#include "ShxFontWriter.h"

#include <fstream>
#include <string>

#include "ProgramFolder.h"

namespace letterforge::testing {

std::filesystem::path UseOnlyTestFonts() {
    // Once per program folder (each test has its own), so that a test's own fonts stay.
    static std::filesystem::path clearedFolder;
    const std::filesystem::path folder = platform::ProgramFolder() / "fonts";
    if (folder != clearedFolder) {
        std::filesystem::remove_all(folder);
        clearedFolder = folder;
    }
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path InstallFont(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path file = UseOnlyTestFonts() / std::string(name);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace letterforge::testing

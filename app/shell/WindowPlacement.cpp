// The main window's place as one line of the program folder, read strictly: a line not whole is none.
#include "WindowPlacement.h"

#include <charconv>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "OwnFilesKeeper.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"

namespace {

// Five numbers of a screen of any size and a line end: anything larger is not the program's line.
constexpr std::uintmax_t kMostBytes = 80;

// The next number of the line and the one blank after it (the line end after the last); false when
// the text there is not so.
bool TakeNumber(std::string_view& text, int& number, char after) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() + text.size() || *end != after) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

}  // namespace

std::filesystem::path WindowPlacement::File() {
    return platform::ProgramFile(program_folder::kWindowPlacementFile);
}

std::optional<WindowPlacement> WindowPlacement::Read(const std::filesystem::path& file) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file, kMostBytes);
    if (read.status != platform::ReadStatus::kRead) {
        return std::nullopt;
    }
    const std::string line(read.bytes.begin(), read.bytes.end());
    std::string_view text = line;
    WindowPlacement placement;
    int maximised = 0;
    if (!TakeNumber(text, placement.x, ' ') || !TakeNumber(text, placement.y, ' ') ||
        !TakeNumber(text, placement.width, ' ') || !TakeNumber(text, placement.height, ' ') ||
        !TakeNumber(text, maximised, '\n') || !text.empty() || placement.width < 1 || placement.height < 1 ||
        (maximised != 0 && maximised != 1)) {
        return std::nullopt;
    }
    placement.maximised = maximised == 1;
    return placement;
}

bool WindowPlacement::Write(const std::filesystem::path& file) const {
    const std::string line = std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(width) + ' ' +
                             std::to_string(height) + ' ' + (maximised ? '1' : '0') + '\n';
    return platform::MayWriteOver(file) && platform::WriteFileAtomically(file, line);
}

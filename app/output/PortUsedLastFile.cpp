#include "PortUsedLastFile.h"

#include "AtomicFile.h"
#include "ControllerConnection.h"
#include "DamagedFiles.h"
#include "FileState.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SerialPorts.h"

#include <charconv>
#include <string>

namespace {

// "768\n" and a little more: anything larger is refused from its size, unread.
constexpr std::uintmax_t kMaxReadBytes = 16;

}  // namespace

std::optional<std::uint16_t> ReadPortUsedLastFile(const std::filesystem::path& file) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file, kMaxReadBytes);
    if (read.status != platform::ReadStatus::kRead || read.bytes.size() < 2 || read.bytes.back() != '\n') {
        return std::nullopt;
    }
    const std::string text(read.bytes.begin(), read.bytes.end() - 1);
    if (text.size() > 1 && text.front() == '0') {
        return std::nullopt;
    }
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() ||
        port > motionlink::link::kHighestComPort) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

bool WritePortUsedLastFile(const std::filesystem::path& file, std::uint16_t comPort) {
    return platform::WriteFileAtomically(file, std::to_string(comPort) + '\n');
}

void KeepPortUsedLastAcrossRuns(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / program_folder::kPortUsedLastFile;
    const std::optional<std::uint16_t> kept = ReadPortUsedLastFile(file);
    if (kept) {
        motionlink::link::RememberPortUsedLast(*kept);
    } else {
        const SettingsFileState state = StateAfterFailedLoad(file);
        if (state == SettingsFileState::kUnreadable ||
            (state == SettingsFileState::kDamaged && !KeepAsideBeforeRewrite(file))) {
            return;
        }
    }
    motionlink::link::WhenPortUsedLastChanges(
        [file](std::uint16_t comPort) { WritePortUsedLastFile(file, comPort); });
}

void KeepPortUsedLastAcrossRuns() {
    const std::filesystem::path folder = platform::ProgramFolder();
    if (!folder.empty()) {
        KeepPortUsedLastAcrossRuns(folder);
    }
}

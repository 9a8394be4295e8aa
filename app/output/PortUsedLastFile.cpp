#include "PortUsedLastFile.h"

#include "AtomicFile.h"
#include "DamagedFiles.h"
#include "FileState.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SerialPorts.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace {

using motionlink::link::MachineUsedLast;

// The COM number's line, a stable name's (which the system keeps to a file name's length) and a little
// more: anything larger is refused from its size, unread.
constexpr std::uintmax_t kMaxReadBytes = 512;
constexpr std::string_view kStableNameMark = "id=";
constexpr std::string_view kUnknownLine = "unknown";

// The file's lines, each without its line end; nothing when the last one has none (cut short).
std::optional<std::vector<std::string_view>> LinesOf(std::string_view text) {
    if (text.empty() || text.back() != '\n') {
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A COM number as the writer writes it: decimal digits without a leading zero.
std::optional<std::uint16_t> ComNumberOf(std::string_view line) {
    if (line.empty() || (line.size() > 1 && line.front() == '0')) {
        return std::nullopt;
    }
    unsigned port = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), port);
    if (error != std::errc() || end != line.data() + line.size() ||
        port > motionlink::link::kHighestComPort) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

// A stable name is a file name in the system's folder of them: printable, without a slash.
std::optional<std::string> StableNameOf(std::string_view line) {
    if (!line.starts_with(kStableNameMark)) {
        return std::nullopt;
    }
    line.remove_prefix(kStableNameMark.size());
    const bool fileName =
        !line.empty() && line != "." && line != ".." && std::all_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) > ' ' && c != '/' && c != 0x7F;
        });
    return fileName ? std::optional<std::string>(line) : std::nullopt;
}

std::optional<MachineUsedLast> MachineOf(const std::vector<std::string_view>& lines) {
    if (lines.size() == 1 && lines[0] == kUnknownLine) {
        return MachineUsedLast::Unknown();
    }
    const std::optional<std::uint16_t> port = lines.empty() ? std::nullopt : ComNumberOf(lines[0]);
    if (!port) {
        return std::nullopt;
    }
    if (lines.size() == 1) {
        return *port == 0 ? MachineUsedLast() : MachineUsedLast::AtPort(*port);
    }
    const std::optional<std::string> stableName = lines.size() == 2 ? StableNameOf(lines[1]) : std::nullopt;
    if (*port == 0 || !stableName) {
        return std::nullopt;
    }
    return MachineUsedLast::AtPort(*port, *stableName);
}

std::string TextOf(const MachineUsedLast& machine) {
    switch (machine.known) {
        case MachineUsedLast::Known::kNone:
            return "0\n";
        case MachineUsedLast::Known::kUnknown:
            return std::string(kUnknownLine) + '\n';
        case MachineUsedLast::Known::kPort:
            break;
    }
    std::string text = std::to_string(machine.comPort) + '\n';
    if (!machine.stableName.empty()) {
        text += std::string(kStableNameMark) + machine.stableName + '\n';
    }
    return text;
}

}  // namespace

std::optional<MachineUsedLast> ReadPortUsedLastFile(const std::filesystem::path& file) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file, kMaxReadBytes);
    if (read.status != platform::ReadStatus::kRead) {
        return std::nullopt;
    }
    const std::string text(read.bytes.begin(), read.bytes.end());
    const std::optional<std::vector<std::string_view>> lines = LinesOf(text);
    return lines ? MachineOf(*lines) : std::nullopt;
}

bool WritePortUsedLastFile(const std::filesystem::path& file, const MachineUsedLast& machine) {
    return platform::WriteFileAtomically(file, TextOf(machine));
}

void KeepPortUsedLastAcrossRuns(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / program_folder::kPortUsedLastFile;
    if (const std::optional<MachineUsedLast> kept = ReadPortUsedLastFile(file)) {
        motionlink::link::SetMachineUsedLast(*kept);
    } else {
        const SettingsFileState state = StateAfterFailedLoad(file);
        if (state != SettingsFileState::kMissing) {
            motionlink::link::SetMachineUsedLast(MachineUsedLast::Unknown());
        }
        if (state == SettingsFileState::kUnreadable ||
            (state == SettingsFileState::kDamaged && !KeepAsideBeforeRewrite(file))) {
            return;
        }
        if (state == SettingsFileState::kDamaged) {
            WritePortUsedLastFile(file, MachineUsedLast::Unknown());
        }
    }
    motionlink::link::WhenMachineUsedLastChanges(
        [file](const MachineUsedLast& machine) { WritePortUsedLastFile(file, machine); });
}

void KeepPortUsedLastAcrossRuns() {
    const std::filesystem::path folder = platform::ProgramFolder();
    if (!folder.empty()) {
        KeepPortUsedLastAcrossRuns(folder);
    }
}

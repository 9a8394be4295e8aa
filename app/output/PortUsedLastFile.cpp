#include "PortUsedLastFile.h"

#include "AtomicFile.h"
#include "DamagedFiles.h"
#include "FileState.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SerialPorts.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using motionlink::link::MachineUsedLast;

// The COM number's line, a stable name's (which the system keeps to a file name's length) and a little
// more: anything larger is refused from its size, unread. The identity file holds six such lines at most.
constexpr std::uintmax_t kMaxReadBytes = 512;
constexpr std::uintmax_t kMaxIdentityBytes = 6 * kMaxReadBytes;
constexpr std::string_view kStableNameMark = "id=";
constexpr std::string_view kUnknownLine = "unknown";
// The identity file's last line: a file cut at a line's end is told from a whole one.
constexpr std::string_view kEndLine = "end";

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

// A device's name from the system's folders of names is a file name there: printable, without a slash.
std::optional<std::string> FileNameOf(std::string_view name) {
    const bool fileName =
        !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) > ' ' && c != '/' && c != 0x7F;
        });
    return fileName ? std::optional<std::string>(name) : std::nullopt;
}

std::optional<std::string> StableNameOf(std::string_view line) {
    if (!line.starts_with(kStableNameMark)) {
        return std::nullopt;
    }
    return FileNameOf(line.substr(kStableNameMark.size()));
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
    return std::to_string(machine.comPort) + '\n';
}

// The identity file's keys, for the machine used last and the picked one: its port, its own by-id name,
// its socket.
struct IdentityKeys {
    std::string_view port;
    std::string_view stableName;
    std::string_view place;
};
constexpr IdentityKeys kUsedLastKeys{"used", "used-id", "used-path"};
constexpr IdentityKeys kPickedKeys{"picked", "picked-id", "picked-path"};

void AddIdentity(std::string& text, const IdentityKeys& keys, const MachineUsedLast& machine) {
    if (machine.known != MachineUsedLast::Known::kPort) {
        return;
    }
    text += std::string(keys.port) + '=' + std::to_string(machine.comPort) + '\n';
    if (!machine.stableName.empty()) {
        text += std::string(keys.stableName) + '=' + machine.stableName + '\n';
    }
    if (!machine.place.empty()) {
        text += std::string(keys.place) + '=' + machine.place + '\n';
    }
}

// Takes one "key=value" line into the machine of its keys; false when it is not one of theirs, or
// repeats one, or its value is not of its kind.
bool TakeIdentityLine(std::string_view key, std::string_view value, const IdentityKeys& keys,
                      MachineUsedLast& machine, bool& taken) {
    if (key == keys.port) {
        const std::optional<std::uint16_t> port = ComNumberOf(value);
        if (machine.known == MachineUsedLast::Known::kPort || !port || *port == 0) {
            return false;
        }
        machine.known = MachineUsedLast::Known::kPort;
        machine.comPort = *port;
        taken = true;
        return true;
    }
    std::string* field = key == keys.stableName ? &machine.stableName
                         : key == keys.place    ? &machine.place
                                                : nullptr;
    if (field == nullptr) {
        return true;  // not this machine's key: the other's
    }
    const std::optional<std::string> name = FileNameOf(value);
    if (machine.known != MachineUsedLast::Known::kPort || !field->empty() || !name) {
        return false;  // a name before its port, twice, or not a name
    }
    *field = *name;
    taken = true;
    return true;
}

std::optional<std::string> ReadTextWithin(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file, maxBytes);
    if (read.status != platform::ReadStatus::kRead) {
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::optional<MachineIdentities> IdentitiesOf(const std::vector<std::string_view>& lines) {
    MachineIdentities machines;
    for (const std::string_view line : lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        bool taken = false;
        if (!TakeIdentityLine(key, value, kUsedLastKeys, machines.usedLast, taken) ||
            !TakeIdentityLine(key, value, kPickedKeys, machines.picked, taken) || !taken) {
            return std::nullopt;
        }
    }
    return machines;
}

}  // namespace

std::optional<MachineUsedLast> ReadPortUsedLastFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextWithin(file, kMaxReadBytes);
    const std::optional<std::vector<std::string_view>> lines = text ? LinesOf(*text) : std::nullopt;
    return lines ? MachineOf(*lines) : std::nullopt;
}

bool WritePortUsedLastFile(const std::filesystem::path& file, const MachineUsedLast& machine) {
    return platform::WriteFileAtomically(file, TextOf(machine));
}

std::optional<MachineIdentities> ReadMachineIdentityFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextWithin(file, kMaxIdentityBytes);
    std::optional<std::vector<std::string_view>> lines = text ? LinesOf(*text) : std::nullopt;
    if (!lines || lines->back() != kEndLine) {
        return std::nullopt;  // cut short, wherever
    }
    lines->pop_back();
    return IdentitiesOf(*lines);
}

bool WriteMachineIdentityFile(const std::filesystem::path& file, const MachineIdentities& machines) {
    std::string text;
    AddIdentity(text, kUsedLastKeys, machines.usedLast);
    AddIdentity(text, kPickedKeys, machines.picked);
    return platform::WriteFileAtomically(file, text + std::string(kEndLine) + '\n');
}

namespace {

// The machine used last as the port file keeps it, the identity beside it added where it names the same
// port. A port file of one line beside a damaged identity says too little to tell the machine apart.
MachineUsedLast WithIdentity(MachineUsedLast machine, const std::optional<MachineIdentities>& identities,
                             bool identitiesDamaged) {
    if (machine.known != MachineUsedLast::Known::kPort || !machine.stableName.empty()) {
        return machine;  // none, unknown, or written by the version before, with its by-id name
    }
    if (identities && identities->usedLast.known == MachineUsedLast::Known::kPort &&
        identities->usedLast.comPort == machine.comPort) {
        return identities->usedLast;
    }
    return identitiesDamaged ? MachineUsedLast::Unknown() : machine;
}

// What a start makes of a file it could not read: whether it is missing, unreadable, or damaged (then
// kept aside, unless that fails, which leaves it unwritten too). True when the file may be written.
bool MayWriteAfterFailedRead(const std::filesystem::path& file, SettingsFileState& state) {
    state = StateAfterFailedLoad(file);
    return state != SettingsFileState::kUnreadable &&
           (state != SettingsFileState::kDamaged || KeepAsideBeforeRewrite(file));
}

}  // namespace

void KeepPortUsedLastAcrossRuns(const std::filesystem::path& folder) {
    const std::filesystem::path portFile = folder / program_folder::kPortUsedLastFile;
    const std::filesystem::path identityFile = folder / program_folder::kMachineIdentityFile;

    const std::optional<MachineIdentities> identities = ReadMachineIdentityFile(identityFile);
    SettingsFileState identityState = SettingsFileState::kMissing;
    const bool identityWritable = identities || MayWriteAfterFailedRead(identityFile, identityState);

    const std::optional<MachineUsedLast> kept = ReadPortUsedLastFile(portFile);
    SettingsFileState portState = SettingsFileState::kMissing;
    const bool portWritable = kept || MayWriteAfterFailedRead(portFile, portState);
    MachineUsedLast usedLast;
    if (kept) {
        usedLast = WithIdentity(*kept, identities, identityState != SettingsFileState::kMissing);
    } else if (portState != SettingsFileState::kMissing) {
        usedLast = MachineUsedLast::Unknown();
    }
    const auto machines = std::make_shared<MachineIdentities>(
        MachineIdentities{usedLast, identities ? identities->picked : MachineUsedLast()});
    motionlink::link::SetMachineUsedLast(machines->usedLast);
    motionlink::link::SetPickedMachine(machines->picked);
    // A port file that gives less than the machine is now known by (unknown, for its identity was
    // damaged) says so for the next start.
    if (portWritable &&
        (portState == SettingsFileState::kDamaged || (kept && usedLast.known != kept->known))) {
        WritePortUsedLastFile(portFile, usedLast);
    }
    if (identityWritable && identityState == SettingsFileState::kDamaged) {
        WriteMachineIdentityFile(identityFile, *machines);
    }
    // Both listeners are told under the link's one lock, so the two files are written in the order of
    // the changes, each whole.
    motionlink::link::WhenMachineUsedLastChanges(
        [machines, portFile, identityFile, portWritable, identityWritable](const MachineUsedLast& machine) {
            machines->usedLast = machine;
            if (portWritable) {
                WritePortUsedLastFile(portFile, machine);
            }
            if (identityWritable) {
                WriteMachineIdentityFile(identityFile, *machines);
            }
        });
    motionlink::link::WhenPickedMachineChanges(
        [machines, identityFile, identityWritable](const MachineUsedLast& machine) {
            machines->picked = machine;
            if (identityWritable) {
                WriteMachineIdentityFile(identityFile, *machines);
            }
        });
}

void KeepPortUsedLastAcrossRuns() {
    const std::filesystem::path folder = platform::ProgramFolder();
    if (!folder.empty()) {
        KeepPortUsedLastAcrossRuns(folder);
    }
}

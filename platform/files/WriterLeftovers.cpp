#include "WriterLeftovers.h"
#include "ProgramFolderNames.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>

#include "AtomicFile.h"

namespace platform {

namespace {

constexpr std::string_view kTemporaryMark = program_folder::kWriterTemporaryMark;
constexpr std::size_t kRandomLength = program_folder::kWriterRandomLength;

// Seconds since the epoch when the machine booted ("btime" of /proc/stat); 0 when unknown.
long long BootTimeSeconds() {
    std::ifstream stat("/proc/stat");
    std::string key;
    long long value = 0;
    while (stat >> key) {
        if (key == "btime" && stat >> value) {
            return value;
        }
        stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// Clock ticks after boot when this process started: field 22 of /proc/self/stat, counted after the
// command name, which may itself hold spaces and ends at the last ')'.
long long StartTicksAfterBoot() {
    std::ifstream file("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) {
        return -1;
    }
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            return std::stoll(field);
        }
    }
    return -1;
}

// The list's file and the folders in it, shared by every thread that writes.
struct FolderRecord {
    std::mutex mutex;
    std::filesystem::path listFile;
    std::vector<std::filesystem::path> folders;  // noted by this process: the list holds them already
};

FolderRecord& Record() {
    static FolderRecord record;
    return record;
}

// Writing the list is itself a write through a temporary: that write must not note its folder again.
thread_local bool writingTheList = false;

std::string ListText(const std::vector<std::filesystem::path>& folders) {
    std::string text;
    for (const std::filesystem::path& folder : folders) {
        text += folder.string();
        text += '\n';
    }
    return text;
}

}  // namespace

void RecordWriterFoldersIn(const std::filesystem::path& listFile) {
    FolderRecord& record = Record();
    const std::lock_guard lock(record.mutex);
    record.listFile = listFile;
    record.folders.clear();
}

std::vector<std::filesystem::path> RecordedWriterFolders(const std::filesystem::path& listFile) {
    constexpr std::uintmax_t kMostListBytes = 1u << 20;
    const LimitedRead read = ReadWholeFileWithin(listFile, kMostListBytes);
    std::vector<std::filesystem::path> folders;
    if (read.status != ReadStatus::kRead) {
        return folders;
    }
    std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() == '/') {
            folders.emplace_back(line);
        }
    }
    return folders;
}

void NoteWriterFolder(const std::filesystem::path& folder) {
    if (writingTheList) {
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error).lexically_normal();
    const std::string name = absolute.string();
    if (error || name.find('\n') != std::string::npos) {
        return;  // a name the list cannot hold on one line
    }
    FolderRecord& record = Record();
    const std::lock_guard lock(record.mutex);
    if (record.listFile.empty() ||
        std::find(record.folders.begin(), record.folders.end(), absolute) != record.folders.end()) {
        return;  // noted already by this process
    }
    record.folders.push_back(absolute);
    // The list on disk is taken afresh, so that what another process listed since is kept.
    std::vector<std::filesystem::path> listed = RecordedWriterFolders(record.listFile);
    if (std::find(listed.begin(), listed.end(), absolute) != listed.end()) {
        return;
    }
    listed.push_back(absolute);
    if (listed.size() > kMostRecordedFolders) {
        listed.erase(listed.begin(), listed.end() - static_cast<std::ptrdiff_t>(kMostRecordedFolders));
    }
    writingTheList = true;
    WriteFileAtomically(record.listFile, std::string_view(ListText(listed)));
    writingTheList = false;
}

bool IsWriterLeftoverName(std::string_view name) {
    if (name.size() < 1 + 1 + kTemporaryMark.size() + kRandomLength || name.front() != '.') {
        return false;
    }
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view mark = name.substr(name.size() - kRandomLength - kTemporaryMark.size(), kTemporaryMark.size());
    return mark == kTemporaryMark &&
           std::all_of(random.begin(), random.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::size_t RemoveWriterLeftovers(const std::filesystem::path& folder, std::filesystem::file_time_type writtenBefore) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::size_t removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        std::error_code entryError;
        if (!IsWriterLeftoverName(entry.path().filename().string()) || !entry.is_regular_file(entryError) ||
            entry.last_write_time(entryError) >= writtenBefore || entryError) {
            continue;
        }
        removed += std::filesystem::remove(entry.path(), entryError) ? 1 : 0;
    }
    return removed;
}

std::filesystem::file_time_type ProcessStartTime() {
    const long long boot = BootTimeSeconds();
    const long long ticks = StartTicksAfterBoot();
    const long long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (boot <= 0 || ticks < 0 || ticksPerSecond <= 0) {
        return std::filesystem::file_time_type::min();  // unknown: nothing counts as older
    }
    const auto started = std::chrono::system_clock::time_point(std::chrono::seconds(boot)) +
                         std::chrono::milliseconds(ticks * 1000 / ticksPerSecond);
    return std::chrono::file_clock::from_sys(started);
}

}  // namespace platform

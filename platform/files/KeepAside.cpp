#include "KeepAside.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "SafeFiles.h"

namespace platform {
namespace {

// Names tried before giving up: enough for every start of years of damaged files.
constexpr int kMaxNamesTried = 1000;

std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view suffix, int attempt) {
    std::string name = file.filename().string();
    name.append(suffix);
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    return file.parent_path() / name;
}

// A second link to the same bytes where the file system has links, else the file moves to the name
// (and the rewrite that follows creates it again). Neither replaces an existing file nor follows a link:
// 1 done, 0 the name is taken, -1 failed.
int GiveName(const EntryPlace& place, const std::string& aside) {
    const int folder = place.folder.Get();
    if (::linkat(folder, place.name.c_str(), folder, aside.c_str(), 0) == 0) {
        return 1;
    }
    if (errno == EEXIST) {
        return 0;
    }
    if (::renameat2(folder, place.name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) == 0) {
        return 1;
    }
    return errno == EEXIST ? 0 : -1;
}

}  // namespace

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view suffix,
                                               int firstNumber) {
    const std::optional<EntryPlace> place = OpenEntryPlace(file);
    // Only a file's bytes are kept: a link there is the user's, and its second name would be a link too.
    if (!place || folder_walk::KindOf(place->folder.Get(), place->name) != folder_walk::EntryKind::kFile) {
        return std::nullopt;
    }
    const folder_walk::Descriptor bytes(
        ::openat(place->folder.Get(), place->name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!bytes.Valid()) {
        return std::nullopt;
    }
    const int first = std::clamp(firstNumber, 1, std::numeric_limits<int>::max() - kMaxNamesTried);
    for (int attempt = first; attempt < first + kMaxNamesTried; ++attempt) {
        const std::filesystem::path aside = AsideName(file, suffix, attempt);
        const std::string asideName = aside.filename().string();
        if (folder_walk::KindOf(place->folder.Get(), asideName) != folder_walk::EntryKind::kMissing) {
            continue;
        }
        // Told before the name is given, as every writer tells: the copy holds the bytes as they are, not
        // as the program last wrote them.
        TellWritten(aside, bytes.Get());
        const int given = GiveName(*place, asideName);
        if (given > 0) {
            return aside;
        }
        if (given < 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, std::string_view bytes,
                                                   std::string_view suffix) {
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    for (int attempt = 1; attempt <= kMaxNamesTried; ++attempt) {
        const std::filesystem::path aside = AsideName(file, suffix, attempt);
        if (WriteNewFileAtomically(aside, content)) {
            return aside;
        }
        std::error_code error;
        if (std::filesystem::symlink_status(aside, error).type() == std::filesystem::file_type::not_found) {
            return std::nullopt;  // the name was free and still nothing could be written
        }
        // Only a copy of the program's own counts, not what a link at the name leads to.
        const std::optional<std::vector<std::uint8_t>> held =
            std::filesystem::is_symlink(aside, error) ? std::nullopt : ReadWholeFile(aside);
        if (held && std::ranges::equal(*held, content)) {
            return aside;
        }
    }
    return std::nullopt;
}

}  // namespace platform

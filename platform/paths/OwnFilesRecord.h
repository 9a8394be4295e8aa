// The program folder's record of the files the program made there, read back. A name alone does not
// make a file the program's: the user may keep a "config" or a "temp/0.tmp" of their own. The record
// lists what the program wrote, and what the seed copied in with the bytes it copied, so that the start,
// the writers and the uninstaller can tell the program's files from the user's. Kept in a header so that
// the uninstaller, which must still run once the installed libraries are gone, holds its own copy.
//
// One entry a line, its path inside the program folder with "/" between folders, then, for a file the
// seed copied in, a tab, its size and a tab and the hexadecimal fingerprint of its bytes. A later line of
// a path takes the place of an earlier one: a seeded file the program rewrote becomes a written one.
#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ProgramFolderNames.h"

namespace program_folder {

// A file's size and the 64-bit FNV-1a hash of its bytes: what tells the bytes the seed copied in from
// the user's own under the same name.
struct Fingerprint {
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;

    bool operator==(const Fingerprint&) const = default;
};

// Nothing when the file cannot be read; a link is not followed.
inline std::optional<Fingerprint> FingerprintOf(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037u;
    constexpr std::uint64_t kPrime = 1099511628211u;
    Fingerprint print{0, kOffsetBasis};
    char buffer[1 << 16];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        const auto count = static_cast<std::size_t>(stream.gcount());
        for (std::size_t at = 0; at < count; ++at) {
            print.hash = (print.hash ^ static_cast<unsigned char>(buffer[at])) * kPrime;
        }
        print.size += count;
    }
    return stream.bad() ? std::nullopt : std::optional<Fingerprint>(print);
}

// The record's line of an entry.
inline std::string OwnFileLine(std::string_view inside, const std::optional<Fingerprint>& seeded) {
    std::string line(inside);
    if (seeded) {
        std::string hash(16, '0');
        for (std::size_t digit = 0; digit < hash.size(); ++digit) {
            hash[hash.size() - 1 - digit] = "0123456789abcdef"[(seeded->hash >> (4 * digit)) & 0xF];
        }
        line += '\t' + std::to_string(seeded->size) + '\t' + hash;
    }
    return line + '\n';
}

class OwnFiles {
  public:
    // The record of the program folder; an empty one, that Exists() tells apart, when there is none.
    static OwnFiles Read(const std::filesystem::path& programFolder) {
        OwnFiles record;
        std::ifstream stream(programFolder / kOwnFilesRecord, std::ios::binary);
        record.exists_ = static_cast<bool>(stream);
        for (std::string line; std::getline(stream, line);) {
            record.Take(line);
        }
        return record;
    }

    bool Exists() const { return exists_; }

    // Whether the record names the path (inside the program folder), whatever its bytes.
    bool Lists(const std::filesystem::path& inside) const {
        return entries_.contains(inside.generic_string());
    }

    // Whether the file at the path inside the program folder is the program's: the record names it and,
    // when the seed copied it in, it still holds the bytes the seed brought.
    bool IsOwn(const std::filesystem::path& programFolder, const std::filesystem::path& inside) const {
        const auto entry = entries_.find(inside.generic_string());
        if (entry == entries_.end()) {
            return false;
        }
        return !entry->second || FingerprintOf(programFolder / inside) == entry->second;
    }

    // Whether the record holds the entry as given: the path, as seeded with these bytes or as written.
    bool Holds(std::string_view inside, const std::optional<Fingerprint>& seeded) const {
        const auto entry = entries_.find(std::string(inside));
        return entry != entries_.end() && entry->second == seeded;
    }

    // Every entry: its path inside the program folder, with the seed's bytes when the seed copied it.
    const std::map<std::string, std::optional<Fingerprint>>& Entries() const { return entries_; }

    // Takes an entry as a line of the record would give it.
    void Note(std::string_view inside, const std::optional<Fingerprint>& seeded) {
        exists_ = true;
        entries_[std::string(inside)] = seeded;
    }

  private:
    // A line cut short by a write that died is no entry.
    void Take(std::string_view line) {
        const std::size_t tab = line.find('\t');
        const std::string inside(line.substr(0, tab));
        if (inside.empty() || inside.front() == '/') {
            return;
        }
        if (tab == std::string_view::npos) {
            entries_[inside] = std::nullopt;
            return;
        }
        const std::string_view print = line.substr(tab + 1);
        const std::size_t second = print.find('\t');
        Fingerprint seeded;
        if (second == std::string_view::npos ||
            std::from_chars(print.data(), print.data() + second, seeded.size).ec != std::errc() ||
            std::from_chars(print.data() + second + 1, print.data() + print.size(), seeded.hash, 16).ec !=
                std::errc() ||
            print.size() - second - 1 != 16) {
            return;
        }
        entries_[inside] = seeded;
    }

    bool exists_ = false;
    std::map<std::string, std::optional<Fingerprint>> entries_;
};

}  // namespace program_folder

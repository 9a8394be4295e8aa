// The program folder's record of the files the program made there, read back. A name alone does not
// make a file the program's: the user may keep a "config" or a "temp/0.tmp" of their own. The record
// lists what the program wrote, and what the seed copied in, each with the size and fingerprint of the
// bytes the program put there: a file is the program's only while it still holds exactly those bytes, so
// that the start, the writers and the uninstaller can tell the program's files from the user's even when
// the user wrote over one of them. Kept in a header so that the uninstaller, which must still run once the
// installed libraries are gone, holds its own copy.
//
// The first line says how the fingerprints were hashed (kWordsDigestLine). Then one entry a line, its
// path inside the program folder with "/" between folders, a tab, the size, a tab and the hexadecimal
// fingerprint of its bytes, and for a text the program wrote in a known encoding a tab and the encoding's
// name ("UTF-8", "GBK"). A later line of a path takes the place of an earlier one, and the line before it
// still counts for the bytes it named: a writer adds its line before the rename that brings the bytes in,
// so that a crash between the two leaves the file holding what the line before named. A writer's
// temporary is named by its path alone before it is made, so that what a killed save leaves is known for
// the program's. Records of the version before had no first line, fingerprinted only what the seed copied
// in, and hold a written file's path alone: such a line still says the program wrote a file of that name,
// but never that the file there now holds what it wrote.
//
// An entry counts only for a name the program writes (ProgramFolderNames.h) or a file the seed copies in:
// a record names no file of the user's, whatever its lines say. Any other path is damage. The record is
// read in bounded memory: a line longer than any path the program writes, a line that does not end (a
// write cut short) and anything past kMostRecordBytes is damage and names nothing; a damaged first line
// leaves the hashing untold, and the entries after it still count.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "FolderWalk.h"
#include "ProgramFolderNames.h"

namespace program_folder {

// The longest line of a record: a path as long as the system allows, and its size and fingerprint.
inline constexpr std::size_t kMostRecordLineBytes = 4096 + 64;
// What of a record is read at most; the program compacts its record long before it grows so large.
inline constexpr std::size_t kMostRecordBytes = 8u << 20;
// The longest name of a text encoding a line may carry.
inline constexpr std::size_t kMostEncodingNameBytes = 32;

// A file's size and a 64-bit hash of its bytes: what tells the bytes the program wrote from the user's
// own under the same name.
struct Fingerprint {
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;

    bool operator==(const Fingerprint&) const = default;
};

// How a record's fingerprints were hashed. The records before fingerprints of written files hashed the
// seed's copies a byte at a time (64-bit FNV-1a); hashing every snapshot the undo store writes so would
// cost as much as writing it, so the record now hashes eight bytes at a time and says so in its first line.
enum class Digest { kBytes, kWords };
inline constexpr std::string_view kWordsDigestLine = "#digest words64";

// A fingerprint taken a piece at a time.
class FingerprintHasher {
  public:
    explicit FingerprintHasher(Digest digest) : digest_(digest) {}

    void Add(const unsigned char* bytes, std::size_t count) {
        print_.size += count;
        if (digest_ == Digest::kBytes) {
            for (std::size_t at = 0; at < count; ++at) {
                print_.hash = (print_.hash ^ bytes[at]) * kPrime;
            }
            return;
        }
        while (count > 0) {
            if (pending_ == 0 && count >= 8) {
                std::uint64_t word = 0;
                for (std::size_t at = 0; at < 8; ++at) {
                    word |= std::uint64_t{bytes[at]} << (8 * at);  // little-endian on every machine
                }
                AddWord(word);
                bytes += 8;
                count -= 8;
                continue;
            }
            word_ |= std::uint64_t{*bytes} << (8 * pending_);
            ++bytes;
            --count;
            if (++pending_ == 8) {
                AddWord(word_);
                word_ = 0;
                pending_ = 0;
            }
        }
    }

    Fingerprint Finish() {
        if (digest_ == Digest::kWords && pending_ > 0) {
            AddWord(word_ ^ (std::uint64_t{pending_} << 59));
            pending_ = 0;
        }
        return print_;
    }

  private:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037u;
    static constexpr std::uint64_t kPrime = 1099511628211u;
    static constexpr std::uint64_t kWordPrime = 0x9E3779B97F4A7C15u;

    // A multiply carries each bit of the word up only; the shift brings the high bits down again.
    void AddWord(std::uint64_t word) {
        print_.hash = (print_.hash ^ word) * kWordPrime;
        print_.hash ^= print_.hash >> 29;
    }

    Digest digest_;
    Fingerprint print_{0, kOffsetBasis};
    std::uint64_t word_ = 0;
    std::size_t pending_ = 0;
};

inline Fingerprint FingerprintOfBytes(std::string_view bytes, Digest digest = Digest::kWords) {
    FingerprintHasher hasher(digest);
    hasher.Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return hasher.Finish();
}

// The fingerprint of the whole file the descriptor reads, from its start; nothing on a read error.
inline std::optional<Fingerprint> FingerprintOfDescriptor(int descriptor, Digest digest = Digest::kWords) {
    FingerprintHasher hasher(digest);
    static constexpr std::size_t kChunk = 1 << 16;
    unsigned char buffer[kChunk];
    off_t offset = 0;
    for (;;) {
        const ssize_t count = ::pread(descriptor, buffer, kChunk, offset);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (count == 0) {
            return hasher.Finish();
        }
        hasher.Add(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
}

// The fingerprint of the regular file at `inside` below `root`, reached without following a link (a link
// is no file the program wrote); nothing when there is no such file or it cannot be read.
inline std::optional<Fingerprint> FingerprintBelow(const std::filesystem::path& root,
                                                   const std::filesystem::path& inside,
                                                   Digest digest = Digest::kWords) {
    const platform::folder_walk::Descriptor file = platform::folder_walk::OpenFileBelow(root, inside);
    return file.Valid() ? FingerprintOfDescriptor(file.Get(), digest) : std::nullopt;
}

// The same for a file outside any program folder (the seed's copy); a link at its name is not followed.
inline std::optional<Fingerprint> FingerprintOf(const std::filesystem::path& file,
                                                Digest digest = Digest::kWords) {
    return file.has_filename() ? FingerprintBelow(file.parent_path(), file.filename(), digest) : std::nullopt;
}

// A name of a text encoding as a line carries it: a short word of letters, digits, "-", "_", "." or ":".
inline bool IsEncodingName(std::string_view name) {
    return !name.empty() && name.size() <= kMostEncodingNameBytes && std::ranges::all_of(name, [](char c) {
        return IsLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == ':';
    });
}

// What the record says of one path.
struct OwnFileEntry {
    // The bytes the program put there; nothing in a line of a record before fingerprints.
    std::optional<Fingerprint> print;
    // The text encoding it was written in, when the writer named one.
    std::string encoding;

    bool operator==(const OwnFileEntry&) const = default;
};

// The record's line of an entry.
inline std::string OwnFileLine(std::string_view inside, const OwnFileEntry& entry) {
    std::string line(inside);
    if (entry.print) {
        std::string hash(16, '0');
        for (std::size_t digit = 0; digit < hash.size(); ++digit) {
            hash[hash.size() - 1 - digit] = "0123456789abcdef"[(entry.print->hash >> (4 * digit)) & 0xF];
        }
        line += '\t' + std::to_string(entry.print->size) + '\t' + hash;
        if (!entry.encoding.empty()) {
            line += '\t' + entry.encoding;
        }
    }
    return line + '\n';
}

// Whether a path inside a program folder is one of the files the installation's seed copies in; the
// program and the uninstaller each know their seed.
using SeededPath = std::function<bool(std::string_view inside)>;

class OwnFiles {
  public:
    // An empty record hashing as given; a record read says itself how it hashed.
    explicit OwnFiles(Digest digest = Digest::kWords) : digest_(digest) {}

    // The record of the program folder, read without following a link; an empty one, that Exists()
    // tells apart, when there is none. An entry counts only for a path the program writes there
    // (IsWrittenPath) or one `seeded` names; any other is damage, kept in ForeignPaths.
    static OwnFiles Read(const std::filesystem::path& programFolder, const SeededPath& seeded = {}) {
        OwnFiles record(Digest::kBytes);
        record.seeded_ = seeded;
        const platform::folder_walk::Descriptor file =
            platform::folder_walk::OpenFileBelow(programFolder, std::string(kOwnFilesRecord));
        record.exists_ = file.Valid();
        if (file.Valid()) {
            record.ReadLines(file.Get());
        }
        record.seeded_ = nullptr;
        return record;
    }

    bool Exists() const { return exists_; }
    // Whether any of it could not be read as entries: a line too long, malformed or cut short, a path
    // the program never writes, or more than is ever read.
    bool Damaged() const { return damaged_; }

    // Whether the record names the path (inside the program folder), whatever its bytes.
    bool Lists(const std::filesystem::path& inside) const {
        return entries_.contains(inside.generic_string());
    }

    // Whether the file at the path inside the program folder is the program's: the record names it with
    // the bytes the program put there, and it still holds exactly those, or the bytes its line before
    // named (a crash between a writer's line and its rename leaves those).
    bool IsOwn(const std::filesystem::path& programFolder, const std::filesystem::path& inside) const {
        const std::string path = inside.generic_string();
        const auto entry = entries_.find(path);
        if (entry == entries_.end() || !entry->second.print) {
            return false;
        }
        const auto before = previous_.find(path);
        for (const Digest digest : {Digest::kWords, Digest::kBytes}) {
            if (digest_ && digest != *digest_) {
                continue;
            }
            const std::optional<Fingerprint> print = FingerprintBelow(programFolder, inside, digest);
            if (print &&
                (print == entry->second.print || (before != previous_.end() && print == before->second))) {
                return true;
            }
        }
        return false;
    }

    // How the record's fingerprints were hashed: a record that does not say hashed a byte at a time;
    // nothing tells it when its first line is damaged, and either hashing is then tried.
    std::optional<Digest> HashedBy() const { return digest_; }

    // Whether a record from before fingerprints names the path: the program wrote a file of that name
    // once, and nothing tells whether the file there now is that one.
    bool ClaimsWithoutBytes(const std::filesystem::path& inside) const {
        const auto entry = entries_.find(inside.generic_string());
        return entry != entries_.end() && !entry->second.print;
    }

    // Whether the record names the file as a writer's temporary: a writer names its temporary before it
    // makes it, so that what a killed save leaves is known for the program's, and nothing else of that
    // pattern is.
    bool NamesWritersTemporary(const std::filesystem::path& inside) const {
        return !WriterTemporaryTarget(inside.filename().string()).empty() && Lists(inside);
    }

    // The fingerprint the line before the newest line of the path named, when it named another.
    std::optional<Fingerprint> PreviousPrint(std::string_view inside) const {
        const auto before = previous_.find(std::string(inside));
        return before == previous_.end() ? std::nullopt : std::optional(before->second);
    }

    const OwnFileEntry* Find(std::string_view inside) const {
        const auto entry = entries_.find(std::string(inside));
        return entry == entries_.end() ? nullptr : &entry->second;
    }

    // Every entry by its path inside the program folder.
    const std::map<std::string, OwnFileEntry>& Entries() const { return entries_; }
    // The paths the record named that the program never writes: damage, and no proof of anything.
    const std::set<std::string>& ForeignPaths() const { return foreign_; }

    // Takes an entry as a line of the record would give it: the newest line of a path, the one before
    // kept as its previous print.
    void Note(std::string_view inside, const OwnFileEntry& entry) {
        exists_ = true;
        const std::string path(inside);
        const auto held = entries_.find(path);
        if (held != entries_.end() && held->second.print && held->second.print != entry.print) {
            previous_[path] = *held->second.print;
        }
        entries_[path] = entry;
    }

    void Forget(std::string_view inside) {
        entries_.erase(std::string(inside));
        previous_.erase(std::string(inside));
    }

    // Takes the entries of a record hashed otherwise as this one hashes: those whose files still hold the
    // bytes it fingerprinted, with their fingerprints taken anew, and those without fingerprints as they
    // are. The rest names files that are no longer what the program put there.
    void TakeRehashed(const OwnFiles& other, const std::filesystem::path& programFolder) {
        exists_ = true;
        for (const auto& [inside, entry] : other.Entries()) {
            if (!entry.print) {
                entries_[inside] = entry;
            } else if (other.IsOwn(programFolder, inside)) {
                entries_[inside] =
                    OwnFileEntry{FingerprintBelow(programFolder, inside, digest_.value_or(Digest::kWords)),
                                 entry.encoding};
            }
        }
    }

    // The whole record as its lines, a new record's first line saying how it hashed; an entry whose line
    // before named other bytes keeps that line before its own.
    std::string Text() const {
        std::string text = digest_ == Digest::kWords ? std::string(kWordsDigestLine) + '\n' : std::string();
        for (const auto& [inside, entry] : entries_) {
            if (const auto before = previous_.find(inside); before != previous_.end() && entry.print) {
                text += OwnFileLine(inside, OwnFileEntry{before->second, {}});
            }
            text += OwnFileLine(inside, entry);
        }
        return text;
    }

  private:
    // Line by line through a buffer of its own size: however long a line the file holds, no more than
    // kMostRecordLineBytes of it is ever kept.
    void ReadLines(int descriptor) {
        std::string line;
        bool overlong = false;
        std::size_t total = 0;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                if (count < 0 || !line.empty() || overlong) {  // a last line without its end
                    TakeDamage();
                }
                return;
            }
            total += static_cast<std::size_t>(count);
            std::string_view chunk(buffer, static_cast<std::size_t>(count));
            while (!chunk.empty()) {
                const std::size_t end = chunk.find('\n');
                const std::string_view piece = chunk.substr(0, end);
                if (!overlong && line.size() + piece.size() <= kMostRecordLineBytes) {
                    line.append(piece);
                } else {
                    overlong = true;
                    line.clear();
                }
                if (end == std::string_view::npos) {
                    break;
                }
                chunk.remove_prefix(end + 1);
                if (overlong) {
                    TakeDamage();
                } else {
                    Take(line);
                }
                line.clear();
                overlong = false;
            }
            if (total >= kMostRecordBytes) {
                TakeDamage();
                return;
            }
        }
    }

    // A line that names nothing. As the first line it leaves the hashing untold: a damaged first line
    // costs no entry the rest of the record names.
    void TakeDamage() {
        if (!firstLineSeen_) {
            digest_ = std::nullopt;
        }
        firstLineSeen_ = true;
        damaged_ = true;
    }

    void Take(std::string_view line) {
        if (!firstLineSeen_ && line == kWordsDigestLine) {
            digest_ = Digest::kWords;
        } else if (!TakeEntry(line)) {
            TakeDamage();
        }
        firstLineSeen_ = true;
    }

    // Takes the line as an entry; false when it is damage.
    bool TakeEntry(std::string_view line) {
        std::string_view fields[4];
        std::size_t count = 0;
        for (;;) {
            const std::size_t tab = line.find('\t');
            if (count == std::size(fields)) {
                return false;
            }
            fields[count++] = line.substr(0, tab);
            if (tab == std::string_view::npos) {
                break;
            }
            line.remove_prefix(tab + 1);
        }
        const std::string inside(fields[0]);
        if (!platform::folder_walk::NamesInside(inside) || inside.ends_with('/') ||
            inside.find("//") != std::string::npos) {
            return false;
        }
        if (!IsWrittenPath(inside) && !(seeded_ && seeded_(inside))) {
            foreign_.insert(inside);
            return false;
        }
        if (count == 1) {
            Note(inside, OwnFileEntry{});
            return true;
        }
        Fingerprint print;
        const std::string_view size = fields[1];
        const std::string_view hash = count >= 3 ? fields[2] : std::string_view();
        if (count == 2 || size.empty() || hash.size() != 16 ||
            std::from_chars(size.data(), size.data() + size.size(), print.size).ptr !=
                size.data() + size.size() ||
            std::from_chars(hash.data(), hash.data() + hash.size(), print.hash, 16).ptr !=
                hash.data() + hash.size() ||
            (count == 4 && !IsEncodingName(fields[3]))) {
            return false;
        }
        Note(inside, OwnFileEntry{print, count == 4 ? std::string(fields[3]) : std::string()});
        return true;
    }

    bool exists_ = false;
    bool damaged_ = false;
    bool firstLineSeen_ = false;
    std::optional<Digest> digest_;
    SeededPath seeded_;
    std::map<std::string, OwnFileEntry> entries_;
    std::map<std::string, Fingerprint> previous_;
    std::set<std::string> foreign_;
};

}  // namespace program_folder

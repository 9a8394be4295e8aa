#include "DxfGroupCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "CutShort.h"

namespace filebridge {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Every line of the file passes here: a set search per character would cost more than the rest of the
// check together.
inline std::string_view Trimmed(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) {
        ++first;
    }
    std::size_t end = line.size();
    while (end > first && IsBlank(line[end - 1])) {
        --end;
    }
    return line.substr(first, end - first);
}

bool IsCountGroup(std::string_view entity, unsigned code) {
    if (entity == "LWPOLYLINE") {
        return code == 90;
    }
    if (entity == "SPLINE") {
        return code == 72 || code == 73 || code == 74;
    }
    if (entity == "LEADER") {
        return code == 76;
    }
    return false;
}

bool IsRealGroup(unsigned code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with at most one point among them and at least one digit, as most coordinates are written:
// with fewer digits than kShortestOverflow no such number reaches a double's limit.
bool IsPlainDecimal(std::string_view value) {
    constexpr std::size_t kShortestOverflow = 300;
    if (value.empty() || value.size() >= kShortestOverflow) {
        return false;
    }
    std::size_t at = value.front() == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (; at < value.size(); ++at) {
        if (IsDigit(value[at])) {
            digit = true;
        } else if (value[at] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Every real value of the file passes here: the full conversion is kept for what is not a plain decimal.
bool IsFiniteNumber(std::string_view value) {
    // The conversion takes no plus sign, so it is taken off first; a sign after it makes no number.
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
        if (!value.empty() && value.front() == '-') {
            return false;
        }
    }
    if (IsPlainDecimal(value)) {
        return true;
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    return error == std::errc() && end == value.data() + value.size() && std::isfinite(number);
}

// The parser holds each line as a C string: it ends at its first zero byte.
std::string_view UpToZero(std::string_view line) {
    return line.substr(0, line.find('\0'));
}

// The group code the parser takes from a code line: strtol's reading (blanks, a sign, digits; 0 when no
// digit comes; saturated beyond a long), narrowed to int and then to unsigned. So a line that is no
// number, "X" or "SECTI", is code 0 and starts an entity, and so is "4294967296". A line of a few digits,
// as every code is written, is read here without a copy.
}  // namespace

unsigned DxfParserGroupCode(std::string_view line) {
    constexpr std::size_t kMostDigitsRead = 9;
    line = UpToZero(line);
    if (!line.empty() && line.size() <= kMostDigitsRead) {
        unsigned value = 0;
        std::size_t at = 0;
        while (at < line.size() && IsDigit(line[at])) {
            value = value * 10 + static_cast<unsigned>(line[at] - '0');
            ++at;
        }
        if (at == line.size()) {
            return value;
        }
    }
    const std::string terminated(line);
    return static_cast<unsigned>(static_cast<int>(std::strtol(terminated.c_str(), nullptr, 10)));
}

namespace {

// The parser reads a line of at most this many bytes before its end; on a longer one its stream fails,
// and it goes on reading nothing without end.
constexpr std::size_t kLongestParserLine = 1023;

class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Lines are mostly a few bytes long: a byte loop finds their ends sooner than a library search.
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) {
            return false;
        }
        std::size_t stop = at_;
        while (stop < text_.size() && text_[stop] != '\n') {
            ++stop;
        }
        tooLong_ = tooLong_ || stop - at_ > kLongestParserLine;
        line = Trimmed(text_.substr(at_, stop - at_));
        at_ = stop + 1;
        return true;
    }
    std::size_t Remaining() const { return at_ >= text_.size() ? 0 : text_.size() - at_; }
    bool TooLong() const { return tooLong_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool tooLong_ = false;
};

// What the counts read so far claim of the file. Each counted item is a group of its own after its
// count, so the counts of a sound file together claim no more than the file holds. The parser hands on
// every declared item, present or not: repeated counts could otherwise make it hand on the file's worth
// again and again.
struct CountBudget {
    std::size_t fileBytes = 0;
    std::uint64_t claimedItems = 0;

    bool Claim(long long count, std::size_t bytesLeft) {
        if (count < 0 || static_cast<unsigned long long>(count) > bytesLeft / kMinBytesPerDxfItem) {
            return false;
        }
        claimedItems += static_cast<std::uint64_t>(count);
        return claimedItems <= fileBytes / kMinBytesPerDxfItem;
    }
};

// Whether one group's value is sound; if not, `refusal` says why. Every group passes here, so a sound
// one costs no string.
bool CheckGroupValue(std::string_view entity, unsigned code, std::string_view value, std::size_t bytesLeft,
                     CountBudget& budget, std::string& refusal) {
    if (IsRealGroup(code) && !IsFiniteNumber(value)) {
        refusal = "value " + std::string(value.substr(0, 32)) + " of group " + std::to_string(code) +
                  " is not a finite number";
        return false;
    }
    if (!IsCountGroup(entity, code)) {
        return true;
    }
    long long count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error != std::errc() || !budget.Claim(count, bytesLeft)) {
        refusal = DxfCountRefusal(value, entity);
        return false;
    }
    return true;
}

}  // namespace

std::string DxfCountRefusal(std::string_view count, std::string_view entity) {
    constexpr std::size_t kShownCharacters = 32;
    return "count " + std::string(count.substr(0, kShownCharacters)) + " of a " +
           std::string(entity.substr(0, kShownCharacters)) + " larger than the file can hold";
}

// A cut file often ends inside a number or after a count it cannot hold; its missing end is the reason
// given, since that is what a user can act on. The parser reads on past the EOF group, and so do the
// counts here; a group code 9 starts an entity for it as 0 does.
std::string CheckDxfGroups(std::string_view text) {
    LineReader lines(text);
    std::string_view codeLine, value, entity;
    std::string refusal;
    CountBudget budget{text.size()};
    bool inSection = false;
    bool ended = false;
    while (lines.Next(codeLine) && lines.Next(value)) {
        const unsigned code = DxfParserGroupCode(codeLine);
        if (code != 0 && code != 9) {
            if (refusal.empty()) {
                CheckGroupValue(entity, code, value, lines.Remaining(), budget, refusal);
            }
            continue;
        }
        entity = UpToZero(value);
        if (code != 0 || ended) {
            continue;
        }
        if (value == "SECTION" && inSection) {
            return CutShortReason("a section never ends");
        }
        inSection = value == "SECTION" || (inSection && value != "ENDSEC");
        ended = value == "EOF";
    }
    if (lines.TooLong()) {
        return "a line longer than " + std::to_string(kLongestParserLine) + " characters";
    }
    if (inSection) {
        return CutShortReason("a section never ends");
    }
    return ended ? refusal : CutShortReason("no EOF group");
}

}  // namespace filebridge

#include "DxfGroupCheck.h"

#include <charconv>
#include <cmath>

#include "CutShort.h"

namespace filebridge {

namespace {

// The fewest bytes one counted item takes: a group code line and a value line.
constexpr std::size_t kMinBytesPerItem = 4;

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

bool IsCountGroup(std::string_view entity, long long code) {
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

bool IsRealGroup(long long code) {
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

// The group code at the start of a line, as std::from_chars reads it: a line of a few digits, as every
// code is written, is read here.
bool ReadGroupCode(std::string_view line, long long& code) {
    constexpr std::size_t kMostDigitsRead = 9;
    if (!line.empty() && line.size() <= kMostDigitsRead) {
        long long value = 0;
        std::size_t at = 0;
        while (at < line.size() && IsDigit(line[at])) {
            value = value * 10 + (line[at] - '0');
            ++at;
        }
        if (at == line.size()) {
            code = value;
            return true;
        }
    }
    return std::from_chars(line.data(), line.data() + line.size(), code).ec == std::errc();
}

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
        line = Trimmed(text_.substr(at_, stop - at_));
        at_ = stop + 1;
        return true;
    }
    std::size_t Remaining() const { return at_ >= text_.size() ? 0 : text_.size() - at_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Whether one group's value is sound; if not, `refusal` says why. Every group passes here, so a sound
// one costs no string.
bool CheckGroupValue(std::string_view entity, long long code, std::string_view value, std::size_t bytesLeft,
                     std::string& refusal) {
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
    if (error != std::errc() || count < 0 ||
        static_cast<unsigned long long>(count) > bytesLeft / kMinBytesPerItem) {
        refusal = "count " + std::string(value.substr(0, 32)) + " of a " + std::string(entity.substr(0, 32)) +
                  " larger than the file can hold";
        return false;
    }
    return true;
}

}  // namespace

// A cut file often ends inside a number or after a count it cannot hold; its missing end is the reason
// given, since that is what a user can act on.
std::string CheckDxfGroups(std::string_view text) {
    LineReader lines(text);
    std::string_view codeLine, value, entity;
    std::string refusal;
    bool inSection = false;
    bool ended = false;
    while (!ended && lines.Next(codeLine) && lines.Next(value)) {
        long long code = 0;
        if (!ReadGroupCode(codeLine, code)) {
            continue;
        }
        if (code != 0) {
            if (refusal.empty()) {
                CheckGroupValue(entity, code, value, lines.Remaining(), refusal);
            }
            continue;
        }
        entity = value;
        if (value == "SECTION" && inSection) {
            return CutShortReason("a section never ends");
        }
        inSection = value == "SECTION" || (inSection && value != "ENDSEC");
        ended = value == "EOF";
    }
    if (inSection) {
        return CutShortReason("a section never ends");
    }
    return ended ? refusal : CutShortReason("no EOF group");
}

}  // namespace filebridge

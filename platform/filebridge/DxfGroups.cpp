#include "DxfGroups.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace filebridge {

namespace {

constexpr int kLayerCode = 8, kColourCode = 62, kTrueColourCode = 420, kPaperSpaceCode = 67, kHandleCode = 5,
              kVisibilityCode = 60;

// The kinds whose every group is read here rather than by the parser.
bool IsKeptWhole(std::string_view kind) {
    return kind == "HATCH" || kind == "ATTRIB" || kind == "ATTDEF" || kind == "BLOCK" || kind == "SOLID" ||
           kind == "TRACE" || kind == "3DFACE" || kind == "MTEXT";
}

std::string_view WithoutBlanks(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
        value.remove_suffix(1);
    }
    return value;
}

}  // namespace

double GroupReal(std::string_view value) {
    std::string_view text = WithoutBlanks(value);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && std::isfinite(number) ? number : 0.0;
}

long long GroupInteger(std::string_view value) {
    std::string_view text = WithoutBlanks(value);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? number : 0;
}

double DxfGroupCursor::Real() const {
    return GroupReal(groups_[at_].value);
}

long long DxfGroupCursor::Integer() const {
    return GroupInteger(groups_[at_].value);
}

bool DxfGroupRecorder::Take(unsigned code, std::string_view value) {
    // Code 9 starts a record for the parser as 0 does.
    if (code == 0 || code == 9) {
        const bool endsEntity = isEntity_;
        if (endsEntity) {
            ended_ = std::move(current_);
        }
        Begin(code, value);
        return endsEntity;
    }
    if (namingSection_ && code == 2) {
        section_ = value == "BLOCKS"     ? Section::kBlocks
                   : value == "ENTITIES" ? Section::kEntities
                                         : Section::kOther;
        namingSection_ = false;
        return false;
    }
    if (!isEntity_) {
        return false;
    }
    NoteCommon(static_cast<int>(code), value);
    if (keepsGroups_) {
        if (current_.groups.size() >= groupLimit_) {
            current_.tooLarge = true;
            keepsGroups_ = false;
            current_.groups.clear();
            return false;
        }
        current_.groups.push_back({static_cast<int>(code), std::string(value)});
    }
    return false;
}

void DxfGroupRecorder::Begin(unsigned code, std::string_view value) {
    current_ = DxfEntityGroups{};
    namingSection_ = code == 0 && value == "SECTION";
    if (code != 0 || value == "SECTION" || value == "ENDSEC" || value == "EOF") {
        if (value == "ENDSEC") {
            section_ = Section::kOther;
        }
        isEntity_ = false;
        return;
    }
    isEntity_ = (section_ == Section::kEntities || section_ == Section::kBlocks) && value != "ENDBLK";
    current_.kind.assign(value);
    keepsGroups_ = isEntity_ && IsKeptWhole(value);
}

void DxfGroupRecorder::NoteCommon(int code, std::string_view value) {
    switch (code) {
        case kLayerCode:
            current_.colour.layer.assign(value);
            break;
        case kColourCode:
            current_.colour.index = static_cast<int>(GroupInteger(value));
            break;
        case kTrueColourCode:
            current_.colour.trueColour = static_cast<int>(GroupInteger(value) & 0xFFFFFF);
            break;
        case kPaperSpaceCode:
            current_.colour.paperSpace = GroupInteger(value) == 1;
            break;
        case kVisibilityCode:
            current_.invisible = GroupInteger(value) != 0;
            break;
        case kHandleCode:
            if (current_.handle.empty()) {
                current_.handle.assign(value);
            }
            break;
        default:
            break;
    }
}

}  // namespace filebridge

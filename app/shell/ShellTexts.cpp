// The status bar, caption and prompt texts.
#include "ShellTexts.h"

#include <cmath>
#include <cstdio>

#include "CadGroup.h"
#include "CadMgr.h"
#include "LanguageTexts.h"

namespace {

std::string StatusText(const char* key) {
    return GetLangText("StatusText", key);
}

std::string Format(const char* format, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string SingleElementText(const SelectionSummary& selection) {
    switch (selection.singleType) {
        case 1:
            return StatusText("Curve");
        case 2:
            return StatusText("Bitmap");
        case 3:
            return StatusText("Point");
        case 4:
            return std::to_string(selection.groupChildren) + StatusText("InGroup");
        case 5:
            return StatusText("Text");
        case 6:
            return StatusText("Array");
        default:
            return StatusText("OneElement");
    }
}

// Truncates at the last character boundary within the limit, so UTF-8 text is never cut mid-character.
std::string CutBetweenCharacters(std::string text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

}  // namespace

std::string StatusPositionText(double xMm, double yMm) {
    return Format("X:%.3lfmm,Y:%.3lfmm", xMm, yMm);
}

SelectionSummary SummarizeSelection(const CCadMgr& manager) {
    SelectionSummary summary;
    summary.count = manager.selectionList.GetCount();
    if (summary.count == 0) {
        return summary;
    }
    const CCadElement* first = manager.selectionList.head->next->value;
    summary.singleType = first->typeCode;
    if (const auto* group = dynamic_cast<const CCadGroup*>(first)) {
        summary.groupChildren = group->children.GetCount();
    }
    const CCadRect rect = manager.GetSelectionRect();
    summary.width = std::fabs(rect.x2 - rect.x1);
    summary.height = std::fabs(rect.y2 - rect.y1);
    return summary;
}

std::string SelectionInfoText(const SelectionSummary& selection) {
    if (selection.count <= 0) {
        return std::string(9, '\t');
    }
    std::string text = selection.count == 1 ? SingleElementText(selection)
                                            : std::to_string(selection.count) + StatusText("Elements");
    text += StatusText("Size");
    text += Format("X%.3lf,Y%.3lf", selection.width, selection.height);
    return text;
}

std::string FrameCaption(std::string_view softwareTitle, std::string_view documentTitle) {
    std::string caption(softwareTitle.empty() ? kFallbackSoftwareTitle : softwareTitle);
    caption += "-[";
    if (documentTitle.empty()) {
        caption += StatusText("Untitled");
    } else {
        caption += documentTitle;
    }
    return caption + "]";
}

std::string CommandStatusPrompt(const std::string& key) {
    const std::string prompt = GetLangText("MenuPrompt", key);
    return prompt.substr(0, prompt.find('\\'));
}

std::string CommandToolTip(const std::string& key) {
    const std::string prompt = GetLangText("MenuPrompt", key);
    const std::size_t backslash = prompt.find('\\');
    if (backslash == std::string::npos) {
        return {};
    }
    return CutBetweenCharacters(prompt.substr(backslash + 1), kToolTipMaxBytes);
}

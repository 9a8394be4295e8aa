#include "ScanMessages.h"

#include "LanguageTexts.h"

std::string ScanFailureText(ScanError error, const std::string& status) {
    switch (error) {
        case ScanError::kNoLibrary:
            return GetLangText("Scanner", "NoLibrary");
        case ScanError::kNoDevice:
            return GetLangText("Scanner", "NoDevice");
        case ScanError::kNoDocuments:
            return GetLangText("Scanner", "NoDocuments");
        case ScanError::kDeviceFailed:
            return GetLangText("Scanner", "DeviceFailed") + status;
        case ScanError::kBadPage:
            return GetLangText("Scanner", "BadPage");
        case ScanError::kNone:
        case ScanError::kCancelled:
            break;
    }
    return {};
}

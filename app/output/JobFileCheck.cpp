#include "JobFileCheck.h"

#include "AtomicFile.h"
#include "LanguageTexts.h"
#include "WholeJob.h"

std::optional<std::vector<std::uint8_t>> ReadWholeJobFile(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(path);
    if (!bytes || !jobscan::IsWholeJob(*bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::string NotWholeJobText(const std::string& path) {
    return GetLangText("OutputMsg", "NotWholeJob") + "\n" + path;
}

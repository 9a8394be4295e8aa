#include "SaveStartFolder.h"

#include <system_error>

#include "RecentFileList.h"

namespace {

bool IsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

std::filesystem::path SaveStartFolder(const std::filesystem::path& documentFile,
                                      const CRecentFileList& recent, const std::filesystem::path& fallback) {
    if (IsFolder(documentFile.parent_path())) {
        return documentFile.parent_path();
    }
    const std::filesystem::path lastUsed =
        recent.Entries().empty() ? std::filesystem::path() : recent.Entries().front().parent_path();
    return IsFolder(lastUsed) ? lastUsed : fallback;
}

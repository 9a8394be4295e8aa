#include "SavedDocument.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "AtomicFile.h"
#include "CadMgr.h"
#include "CutrixDoc.h"

std::unique_ptr<CCadMgr> LoadSavedDocument(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(file);
    auto manager = std::make_unique<CCadMgr>();  // large: not on the stack
    CCutrixDoc doc(*manager);
    if (!bytes || doc.LoadDocument(*bytes) != CCutrixDoc::LoadResult::kOpened) {
        return nullptr;
    }
    return manager;
}

#include "SavedDocument.h"

#include <cstdint>
#include <cstdio>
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

int CheckSavedDocument(int argc, char** argv, const char* name,
                       const std::function<bool(const CCadMgr&)>& check) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DOCUMENT.lcx\n", name);
        return 2;
    }
    const std::unique_ptr<CCadMgr> manager = LoadSavedDocument(argv[1]);
    if (manager == nullptr) {
        std::printf("%s cannot be loaded\n", argv[1]);
        return 1;
    }
    return check(*manager) ? 0 : 1;
}

// The folder the save chooser starts in. A document belongs beside its own file; a new one where the
// operator last opened or saved a document, which the recent files remember across runs; the folder the
// program happened to be started from is no place to keep documents.
#pragma once

#include <filesystem>

class CRecentFileList;

// The folder of `documentFile` (empty for a new document) while it exists; else the folder of the newest
// recent file while it exists; else `fallback`, the user's documents folder.
std::filesystem::path SaveStartFolder(const std::filesystem::path& documentFile,
                                      const CRecentFileList& recent, const std::filesystem::path& fallback);

// The real-window checkers read the document the program saved as the program itself opens one.
#pragma once

#include <filesystem>
#include <memory>

class CCadMgr;

// The drawing of the document file in a manager of its own; null when the file cannot be read or is no
// document the program opens.
std::unique_ptr<CCadMgr> LoadSavedDocument(const std::filesystem::path& file);

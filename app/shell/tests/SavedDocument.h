// The real-window checkers read the document the program saved as the program itself opens one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

class CCadMgr;

// The drawing of the document file in a manager of its own; null when the file cannot be read or is no
// document the program opens.
std::unique_ptr<CCadMgr> LoadSavedDocument(const std::filesystem::path& file);

// The whole main of a checker of one saved document ("usage: NAME DOCUMENT.lcx"): 2 with the usage line
// for any other argument count, 1 when the document does not load or `check` finds it wrong, else 0.
int CheckSavedDocument(int argc, char** argv, const char* name,
                       const std::function<bool(const CCadMgr&)>& check);

// A file of a name no other file has, made in a folder for one piece of work (the controller job a
// download sends) and removed when that is done. Made and removed as every file of the program is
// (SafeFiles.h): below the program folder no link is followed, so a linked folder in its place is left
// alone and no scratch file is made. It is made through the writer, so that the program folder's record
// knows it, empty, before it bears its name: what a kill leaves is the program's, not the user's.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

class ScratchFile {
  public:
    // Makes `folder` when missing, then the empty file prefix + six letters or digits + suffix in it. An
    // empty folder makes nothing.
    ScratchFile(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Empty when the file could not be made.
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace platform

// The hidden temporary sibling a whole-file write goes through: made beside its target in the target's
// folder, held open by the writer, then renamed over the target, or removed when the write does not
// finish. The folder is held by its descriptor from the making to the rename, so a folder swapped for a
// link meanwhile changes nothing; below a confined folder (SafeFiles.h) a link at the target is never
// replaced or written through.
#pragma once

#include <filesystem>
#include <string>

#include "FolderWalk.h"

namespace platform {

// Letters and digits drawn at random, for names no other file has.
std::string RandomLettersOrDigits(std::size_t count);

class TemporarySibling {
  public:
    // Makes ".NAME.tmp-XXXXXX" beside the target, readable by others like any file the program writes,
    // locked as a running writer's. Invalid when it cannot be made, or when the target is a folder or a
    // device (never replaced by a file), or, below a confined folder, a link.
    explicit TemporarySibling(const std::filesystem::path& target);
    // Removes the temporary unless it was published.
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    bool Valid() const { return file_.Valid(); }
    int Descriptor() const { return file_.Get(); }
    std::filesystem::path TemporaryPath() const;

    // The publishing rename: over the target, or with `replace` false only while the target is missing.
    // Tells what the target now holds (SafeFiles.h). False, the temporary removed, when it fails.
    bool Publish(bool replace = true);
    // Makes the rename durable.
    void SyncFolder() const;
    // Hands the descriptor over (the caller closes it), keeping the temporary on the disk: what a writer
    // killed before its rename leaves.
    int Abandon();

  private:
    void Discard();
    bool Rename() const;
    bool RenameUnlessTaken() const;

    std::filesystem::path target_;
    folder_walk::Descriptor folder_;
    std::string targetName_;
    std::string name_;
    bool confined_ = false;
    bool published_ = false;
    folder_walk::Descriptor file_;
};

}  // namespace platform

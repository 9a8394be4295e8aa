// The drawing's job written into a file of its own in the program's temp/ folder, as Start and the
// download of the drawing as a controller document both need it before anything goes to the controller.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class MessageSink;
}

// A job file with a name no other file has, in temp/, removed when the object goes.
class TemporaryJobFile {
  public:
    TemporaryJobFile();
    ~TemporaryJobFile();
    TemporaryJobFile(const TemporaryJobFile&) = delete;
    TemporaryJobFile& operator=(const TemporaryJobFile&) = delete;

    // Empty when temp/ could not hold a new file.
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// How writing the drawing's job ended.
enum class DrawingJobOutcome {
    kWritten,  // whole in the file, and the operator agreed to what the job cuts in place of a kerf
    kFailed,   // the job could not be written (nothing to output, a full disk ...)
    kHeld,     // the road's check refused it, or the operator stopped it; either has said why
};

// The drawing's job in a temporary job file: the processing box writes it, `mayGo` (may be empty) holds
// the written file to what the road needs and says why when it refuses, and only then is the operator
// asked about curves cut resized in place of their kerf, so that a job that cannot go asks nothing.
class DrawingJobFile {
  public:
    DrawingJobOutcome Write(platform::MessageSink& messages,
                            const std::function<bool(const std::string& path)>& mayGo = {});
    std::string Path() const { return file_.Path().string(); }

  private:
    TemporaryJobFile file_;
};

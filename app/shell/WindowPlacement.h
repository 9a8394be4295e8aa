// Where the main window stood when the program last closed, kept in the program folder for the next
// start: its place and size as a window of its own (its size while maximised is the screen's), and
// whether it was maximised. One line of five whole numbers: "x y width height maximised".
#pragma once

#include <filesystem>
#include <optional>

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;

    static std::filesystem::path File();
    // Nothing when there is no such file (a first start), or it does not hold one whole line of the
    // form with a size of at least one pixel each way.
    static std::optional<WindowPlacement> Read(const std::filesystem::path& file = File());
    // False when it could not be written; a file of the user's under the name is never written over.
    bool Write(const std::filesystem::path& file = File()) const;
};

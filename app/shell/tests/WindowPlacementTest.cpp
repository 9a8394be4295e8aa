// The main window's place kept for the next start: what is written is read back, and a line that is
// not whole (cut by a byte, a number too many, a size of nothing) is no placement, so that the start
// maximises the window as a first start does rather than open it at a size nobody chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "WindowPlacement.h"

namespace {

TEST(WindowPlacementTest, WhatIsKeptIsReadBackAndALineNotWholeIsNone) {
    const std::filesystem::path file = WindowPlacement::File();
    for (const WindowPlacement kept : {WindowPlacement{-1280, 24, 693, 559, false},
                                       WindowPlacement{10, 20, 1920, 1080, true}}) {
        ASSERT_TRUE(kept.Write(file));
        EXPECT_EQ(WindowPlacement::Read(file), kept);
    }
    struct Case {
        const char* name;
        std::string text;
        std::optional<WindowPlacement> read;
    };
    const Case cases[] = {
        {"whole", "4 5 800 600 1\n", WindowPlacement{4, 5, 800, 600, true}},
        {"cut by one byte", "4 5 800 600 1", std::nullopt},
        {"a number short", "4 5 800 600\n", std::nullopt},
        {"a number too many", "4 5 800 600 1 7\n", std::nullopt},
        {"two lines", "4 5 800 600 1\n4 5 800 600 1\n", std::nullopt},
        {"no width", "4 5 0 600 0\n", std::nullopt},
        {"maximised neither 0 nor 1", "4 5 800 600 2\n", std::nullopt},
        {"a word", "4 5 wide 600 0\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(WindowPlacement::Read(file), c.read) << c.name;
    }
    std::filesystem::remove(file);
    EXPECT_EQ(WindowPlacement::Read(file), std::nullopt) << "no file";
}

}  // namespace

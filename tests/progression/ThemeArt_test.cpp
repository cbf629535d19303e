// The theme pictures and the theme list under assets/ are exactly what tools/make_themes.py writes
// (so an edit of the tool is never left without its pictures), and the tool's own checks pass: text
// reads on every tint and the white header text reads on every sky.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ThemeArt, TheShippedPicturesAndListAreTheToolsOutput) {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path assets = WS_ASSETS_DIR;
    const fs::path tool = assets.parent_path() / "tools" / "make_themes.py";
    testsupport::TempDir temp("ws_theme_art");
    const fs::path pictures = temp.path() / "themes";
    const fs::path list = temp.path() / "themes.json";
    const std::string command = "python3 -B '" + tool.string() + "' '" + pictures.string() + "' '" +
                                list.string() + "' > '" + (temp.path() / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(temp.path() / "log.txt");

    EXPECT_EQ(Read(list), Read(assets / "themes.json"));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(pictures)) {
        ++files;
        const fs::path shipped = assets / "sprites" / "themes" / entry.path().filename();
        ASSERT_TRUE(fs::exists(shipped)) << shipped;
        EXPECT_EQ(Read(entry.path()), Read(shipped)) << entry.path().filename() << " differs from the tool's";
    }
    EXPECT_EQ(files, 18);  // nine themes, a background and a preview card each
}

}  // namespace

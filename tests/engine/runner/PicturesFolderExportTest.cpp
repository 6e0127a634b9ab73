/*
 * Checks where exported pictures are stored and that storing one never overwrites what is already
 * there. Each test gets a temporary home folder through the HOME variable, so the code under test
 * reads a user-dirs file written here and leaves the real home alone. The first test covers
 * finding the pictures folder, the second the numbering of files and the failures. Since the
 * environment belongs to the whole process, these tests must not run in parallel threads.
 */
#include "engine/desktop/PicturesFolderExport.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using gc::PicturesFolderExport;
namespace fs = std::filesystem;

// A home folder of its own, with the user-dirs file a case writes.
class PicturesFolderExportTest : public ::testing::Test {
protected:
    // The old HOME is saved before it is replaced, because TearDown puts it back. XDG_CONFIG_HOME
    // is removed since it would take precedence over the .config folder created here.
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) {
            m_home = home;
        }
        setenv("HOME", home().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        fs::create_directories(home() + "/.config");
    }
    void TearDown() override { setenv("HOME", m_home.c_str(), 1); }
    std::string home() const { return m_work.file("home"); }
    void userDirs(const std::string& text) const {
        std::ofstream(home() + "/.config/user-dirs.dirs") << text;
    }

    gc::test::TempDir m_work{"gc-pictures"};
    std::string m_home;
};

TEST_F(PicturesFolderExportTest, FindsThePicturesFolderAsXdgUserDirDoes) {
    const struct {
        const char* file; // null: no user-dirs file
        std::string expected;
    } cases[] = {
        {nullptr, "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n",
         "/My Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "ABS/srv/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/Pictures"},     // the home folder itself: kept apart
        {"XDG_PICTURES_DIR=\"pictures\"\n", "/Pictures"},   // relative: not usable
        {"XDG_PICTURES_DIR=$HOME/Unquoted\n", "/Pictures"}, // not as xdg-user-dirs writes it
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", "/Pictures"},  // another variable
    };
    for (const auto& c : cases) {
        // Removing the file first keeps one case's setting from leaking into the next, and gives
        // the null case a home without any file.
        fs::remove(home() + "/.config/user-dirs.dirs");
        if (c.file) {
            userDirs(c.file);
        }
        // Expected paths are relative to the temporary home unless marked: "/Bilder" becomes
        // home() + "/Bilder", while "ABS/srv/pictures" loses its first three characters and stays
        // "/srv/pictures".
        const std::string expected =
            c.expected.rfind("ABS", 0) == 0 ? c.expected.substr(3) : home() + c.expected;
        EXPECT_EQ(PicturesFolderExport::picturesDirectory(), expected) << (c.file ? c.file : "no file");
    }
    // XDG_CONFIG_HOME, when set, is where the file is read.
    fs::create_directories(m_work.file("config"));
    std::ofstream(m_work.file("config") + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n";
    // The file under .config still holds the last case, which leads to /Pictures, so the result
    // tells which of the two files was read. $HOME in the value still means the home folder, not
    // the config folder.
    setenv("XDG_CONFIG_HOME", m_work.file("config").c_str(), 1);
    EXPECT_EQ(PicturesFolderExport::picturesDirectory(), home() + "/Elsewhere");
}

TEST_F(PicturesFolderExportTest, EachPictureIsANewFileAndNothingKeptBeforeIsReplaced) {
    PicturesFolderExport pictures;
    const fs::path folder = home() + "/Pictures/Gear Colors";
    EXPECT_EQ(PicturesFolderExport::folder(), folder.string());
    EXPECT_EQ(pictures.place(), "~/Pictures/Gear Colors") << "as a person writes it";
    fs::create_directories(folder);
    std::ofstream(folder / "robot-1.png") << "kept before";
    fs::create_directory(folder / "robot-2.png"); // whatever is there, even a folder, stays

    // Number 1 is taken by a file and number 2 by a folder, so the first free name is robot-3, and
    // the next call moves on to robot-4.
    EXPECT_EQ(pictures.keep("robot", {1, 2, 3}), (folder / "robot-3.png").string());
    EXPECT_EQ(pictures.keep("robot", {4, 5}), (folder / "robot-4.png").string());
    std::ifstream before(folder / "robot-1.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "kept before");
    // The sizes match the three and two bytes passed in, so each file holds its own picture's data
    // and no more.
    EXPECT_EQ(fs::file_size(folder / "robot-3.png"), 3u);
    EXPECT_EQ(fs::file_size(folder / "robot-4.png"), 2u);
    EXPECT_EQ(pictures.keep("robot", {}), "") << "nothing to keep";

    // A file where the folder should be: nothing can be kept, and nothing is lost.
    fs::remove_all(home() + "/Pictures");
    std::ofstream(home() + "/Pictures") << "a file";
    // An empty path is how keep reports failure, here because no folder can be created beneath a
    // regular file.
    EXPECT_EQ(pictures.keep("robot", {1}), "");
    EXPECT_TRUE(fs::is_regular_file(home() + "/Pictures"));
}

} // namespace

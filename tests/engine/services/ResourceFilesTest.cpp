/*
 * Builds throwaway folder trees and checks how a resource name becomes a path, how a file's bytes
 * are read and where the writable directory lies. The fixture puts some names in several places
 * and adds the search folders in a fixed order, so the path that wins shows which place was tried
 * first. The writable directory tests make their own objects, and the one for the default changes
 * environment variables for the length of a scope.
 */
#include "engine/services/ResourceFiles.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace gc {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, because an output stream does not create them. The unnamed
// stream is closed when the statement ends, so the file is complete on return.
void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before the change below, since setenv and unsetenv may invalidate the text
            // that getenv points to.
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; a string literal does.
    const char* m_name;
    // Without a value the variable was not set at all, which differs from being set to an empty
    // text: the destructor then unsets it.
    std::optional<std::string> m_old;
};

// A root with the game's folders, where some names exist in more than one place.
class ResourceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(m_root.file("shared.txt"), "root");
        writeFile(m_root.file("game/shared.txt"), "game");
        writeFile(m_root.file("game/twice.txt"), "game");
        writeFile(m_root.file("res/twice.txt"), "res");
        writeFile(m_root.file("res/only_res.txt"), "res");
        writeFile(m_root.file("sound/pressed.mp3"), "sound");
        writeFile(m_root.file("game/empty.txt"), "");
        // A folder with a file-like name, to show that a name has to lead to a regular file to be
        // found.
        fs::create_directories(m_root.file("res/folder.png"));
        writeFile(m_outside.file("outside.txt"), "outside");
        m_files.setRoot(m_root.path());
        for (const char* folder : {"game", "res", "sound"}) {
            m_files.addSearchPath(folder);
        }
        // An absolute folder stands beside the relative ones and is not joined to the root.
        m_files.addSearchPath(m_outside.path());
    }

    test::TempDir m_root;
    test::TempDir m_outside;
    ResourceFiles m_files;
};

TEST_F(ResourceFilesTest, TheRootComesFirstThenTheFoldersInTheOrderTheyWereAdded) {
    struct Case {
        const char* name;
        std::string expected; // empty when not found
    };
    // "shared.txt" lies in the root and in "game", and the root wins; "twice.txt" lies in "game"
    // and "res", and "game" wins as the one added first. "game" itself is a folder and so is not
    // found.
    const Case cases[] = {
        {"shared.txt", m_root.file("shared.txt")},
        {"twice.txt", m_root.file("game/twice.txt")},
        {"only_res.txt", m_root.file("res/only_res.txt")},
        {"sound/pressed.mp3", m_root.file("sound/pressed.mp3")},
        {"pressed.mp3", m_root.file("sound/pressed.mp3")},
        {"outside.txt", m_outside.file("outside.txt")},
        {"missing.txt", ""},
        {"folder.png", ""},
        {"game", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_files.fullPath(c.name), c.expected) << c.name;
        EXPECT_EQ(m_files.exists(c.name), !c.expected.empty()) << c.name;
    }
    // Folders come back as they were given: relative ones stay relative, and the root is not in
    // the list.
    const std::vector<std::string> expectedOrder = {"game", "res", "sound", m_outside.path()};
    EXPECT_EQ(m_files.searchPaths(), expectedOrder);
}

TEST_F(ResourceFilesTest, AbsoluteNamesAreTakenAsTheyAre) {
    EXPECT_EQ(m_files.fullPath(m_outside.file("outside.txt")), m_outside.file("outside.txt"));
    EXPECT_EQ(m_files.fullPath(m_outside.file("absent.txt")), "");
}

TEST_F(ResourceFilesTest, ClearingTheFoldersLeavesOnlyTheRoot) {
    m_files.clearSearchPaths();
    EXPECT_EQ(m_files.fullPath("shared.txt"), m_root.file("shared.txt"));
    EXPECT_EQ(m_files.fullPath("twice.txt"), "");
    // A name with its folder spelled out still resolves, because it is relative to the root.
    EXPECT_EQ(m_files.fullPath("res/twice.txt"), m_root.file("res/twice.txt"));
}

TEST_F(ResourceFilesTest, ReadAllGivesTheBytesOfTheFileFound) {
    EXPECT_EQ(m_files.readAll("twice.txt"), (std::vector<uint8_t>{'g', 'a', 'm', 'e'}));
    // An empty file gives an empty vector, while a missing file or a folder gives no value, so
    // callers can tell them apart.
    EXPECT_EQ(m_files.readAll("empty.txt"), std::vector<uint8_t>{});
    EXPECT_EQ(m_files.readAll("missing.txt"), std::nullopt);
    EXPECT_EQ(m_files.readAll("folder.png"), std::nullopt);
}

TEST_F(ResourceFilesTest, FileExistsIsTrueForRegularFilesOnly) {
    EXPECT_TRUE(ResourceFiles::fileExists(m_root.file("shared.txt")));
    EXPECT_TRUE(ResourceFiles::fileExists(m_root.file("game/empty.txt")));
    EXPECT_FALSE(ResourceFiles::fileExists(m_root.file("res/folder.png")));
    EXPECT_FALSE(ResourceFiles::fileExists(m_root.file("nothing")));
    EXPECT_FALSE(ResourceFiles::fileExists(""));
}

TEST(ResourceFilesWritableDirTest, SettingItCreatesTheFolderAndEndsItWithASlash) {
    test::TempDir dir;
    ResourceFiles files;
    const std::string nested = dir.file("a/b/c");
    ASSERT_TRUE(files.setWritableDir(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(files.writableDir(), nested + "/");

    // A folder that cannot be made leaves the one that was set.
    writeFile(dir.file("plain"), "a file, not a folder");
    EXPECT_FALSE(files.setWritableDir(dir.file("plain/sub")));
    EXPECT_FALSE(files.setWritableDir(""));
    EXPECT_EQ(files.writableDir(), nested + "/");
}

TEST(ResourceFilesWritableDirTest, TheDefaultFollowsTheUsersDataFolder) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(ResourceFiles().writableDir(), "/data/home/gearcolors/");
    }
    {
        // Unset so that HOME decides; a value from the user's session would otherwise win, as the
        // block above shows.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(ResourceFiles().writableDir(), "/home/player/.local/share/gearcolors/");
    }
}

} // namespace
} // namespace gc

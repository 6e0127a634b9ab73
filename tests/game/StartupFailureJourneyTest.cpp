#include "GameRun.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kOneFrame = "wait 0.02\n";

// A start that cannot show the first scene ends at once, names what it lacked, and shows nothing.
void expectCannotStart(const GameRun& run, const std::vector<std::string>& named) {
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    for (const std::string& text : named) {
        EXPECT_NE(run.errors.find(text), std::string::npos) << "'" << text << "' not in: " << run.errors;
    }
    EXPECT_TRUE(run.eventsNamed("scene").empty());
}

class StartupFailureJourneyTest : public ::testing::Test {
protected:
    fs::path data() const { return m_work.file("data"); }
    fs::path file(const std::string& name) const { return m_work.file(name); }
    // A copy of the shipped resources that a test may take files out of.
    fs::path copyOfAssets() {
        const fs::path copy = file("assets");
        fs::copy(fs::path(GC_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
        return copy;
    }

    gc::test::TempDir m_work{"gc-startup"};
};

TEST_F(StartupFailureJourneyTest, TheProgramAloneSaysWhereItLookedAndInstalledBesideItsResourcesStarts) {
    const fs::path bin = file("prefix/bin");
    fs::create_directories(bin);
    fs::copy_file(GameRun::program(), bin / "gearcolors");

    const GameRun alone = GameRun::playProgram((bin / "gearcolors").string(), data(), kOneFrame);
    expectCannotStart(alone, {file("prefix/share/gearcolors/assets").string(), "--assets"});

    // Laid out as an install is, the same program finds its resources beside it.
    fs::create_directories(file("prefix/share/gearcolors"));
    fs::create_directory_symlink(fs::path(GC_SOURCE_DIR) / "assets", file("prefix/share/gearcolors/assets"));
    const GameRun installed = GameRun::playProgram((bin / "gearcolors").string(), data(), kOneFrame);
    EXPECT_EQ(installed.exitCode, 0) << installed.errors;
    ASSERT_EQ(installed.eventsNamed("scene").size(), 1u);
    EXPECT_EQ(installed.eventsNamed("scene")[0]["name"], "HomeScene");
}

TEST_F(StartupFailureJourneyTest, AResourceFolderThatDoesNotExistIsNamed) {
    const GameRun run = GameRun::play(data(), kOneFrame, {"--assets", "/nonexistent/gearcolors"});
    expectCannotStart(run, {"/nonexistent/gearcolors", "does not exist"});
}

TEST_F(StartupFailureJourneyTest, EachFileTheStartNeedsIsNamedWhenMissing) {
    const fs::path assets = copyOfAssets();
    const GameRun complete = GameRun::play(data(), kOneFrame, {"--assets", assets.string()});
    ASSERT_EQ(complete.exitCode, 0) << complete.errors;

    for (const char* needed : {"game/scene_home.csb", "game/background.jpg", "res/Coalition.ttf"}) {
        SCOPED_TRACE(needed);
        fs::rename(assets / needed, file("aside"));
        const GameRun run = GameRun::play(data(), kOneFrame, {"--assets", assets.string()});
        expectCannotStart(run, {assets.string(), needed});
        fs::rename(file("aside"), assets / needed);
    }
}

TEST_F(StartupFailureJourneyTest, ADataFolderThatCannotBeMadeOrWrittenIsNamed) {
    std::ofstream(file("taken")) << "a file where the folder should be";
    std::vector<std::string> unusable = {
        file("taken"),            // a file in its place
        file("taken/gearcolors"), // under a file
        "/proc/self/gearcolors",  // in a folder where nobody, not even root, may make one
        "/proc/self",             // a folder nobody may write in
    };
    if (geteuid() != 0) {
        // Root writes in a read-only folder all the same; anyone else may not.
        fs::create_directory(file("read-only"));
        fs::permissions(file("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
        unusable.push_back(file("read-only"));
        unusable.push_back(file("read-only/gearcolors"));
    }
    for (const std::string& folder : unusable) {
        SCOPED_TRACE(folder);
        // The later --data-dir is the one taken.
        const GameRun run = GameRun::play(data(), kOneFrame, {"--data-dir", folder});
        expectCannotStart(run, {"data folder " + folder, "--data-dir"});
    }
    // Writable again, so that the work folder can be removed.
    std::error_code ignored;
    fs::permissions(file("read-only"), fs::perms::owner_all, ignored);
}

} // namespace

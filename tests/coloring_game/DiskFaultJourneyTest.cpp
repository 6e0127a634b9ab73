// The disk misbehaves under a child who colors: the game starts, says what is wrong, lets the child
// play and leave the coloring, and never reports a picture or a setting as saved that is not.

#include "ColoringJourney.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using picture::Area;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int linesWith(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class DiskFaultJourneyTest : public ColoringJourney {
protected:
    void SetUp() override {
        ColoringJourney::SetUp();
        ASSERT_NO_FATAL_FAILURE(findRobotChest(m_chest, m_tap));
    }

    // Colors the chest of picture 2 and leaves by the back key.
    std::string colorAndLeave() const {
        return std::string(kEnterPictureTwo) + "wait 0.2\n" + tapAt(m_tap) + "wait 0.2\nkey back\nwait 0.5\n";
    }

    Area m_chest;
    gc::Vec2 m_tap;
};

TEST_F(DiskFaultJourneyTest, ASaveThatCannotBeWrittenKeepsTheOldPictureAndStillLeaves) {
    // A picture saved on an earlier visit.
    const GameRun first = play(colorAndLeave());
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.eventsNamed("file").size(), 1u);
    const std::string before = contentOf(data() / "pavo_image_1.png");
    ASSERT_FALSE(before.empty());

    // Where the new file is written first, something the game cannot replace.
    fs::create_directory(data() / "pavo_image_1.png.tmp");
    const GameRun run = play(colorAndLeave());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.eventsNamed("file").empty()) << "no save reported that did not happen";
    const std::string path = (data() / "pavo_image_1.png").string();
    EXPECT_EQ(linesWith(run.errors, "cannot save the coloring " + path), 1) << run.errors;
    EXPECT_NE(run.errors.find("pavo_image_1.png.tmp"), std::string::npos) << run.errors;
    EXPECT_EQ(contentOf(path), before) << "the picture saved before is kept";
    const auto scenes = sceneNames(run);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "SelectGameScene") << "the child is not held in the coloring";
}

// A file-size limit below the settings store's shared-memory file and the coloring file: without
// care the first write past it ends the game with SIGXFSZ before anything shows.
TEST_F(DiskFaultJourneyTest, UnderASmallFileSizeLimitTheGameStartsPlaysAndSaysWhatItCouldNotSave) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // The trace and the error output of the run stay below the limit; the settings files and a
    // colored picture do not.
    rlimit small = saved;
    small.rlim_cur = 8 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const GameRun run = play(colorAndLeave());
    setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string settingsPath = (data() / "settings.sqlite").string();
    EXPECT_EQ(linesWith(run.errors, "SettingsStore: cannot open " + settingsPath), 1) << run.errors;
    EXPECT_EQ(linesWith(run.errors, "SettingsStore:"), 1) << run.errors;
    EXPECT_EQ(linesWith(run.errors, "cannot save the coloring " + (data() / "pavo_image_1.png").string()), 1)
        << run.errors;
    EXPECT_NE(run.errors.find("File too large"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.eventsNamed("file").empty());
    const auto settings = run.eventsNamed("setting");
    ASSERT_FALSE(settings.empty());
    for (const auto& write : settings) {
        EXPECT_EQ(write["ok"], false) << write.dump();
    }
    // The progress given at start lives in memory: the coloring entry was there to be tapped.
    const auto scenes = sceneNames(run);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "GameScene"), scenes.end());
    EXPECT_EQ(scenes.back(), "SelectGameScene");
    EXPECT_FALSE(fs::exists(data() / "pavo_image_1.png"));
    EXPECT_FALSE(fs::exists(data() / "pavo_image_1.png.tmp"));
}

TEST_F(DiskFaultJourneyTest, ADamagedSettingsFileIsKeptAsideAndTheNewProgressLasts) {
    fs::create_directories(data());
    std::ofstream(data() / "settings.sqlite", std::ios::binary) << std::string(3000, '\x5a');
    const GameRun run = play(colorAndLeave());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string settingsPath = (data() / "settings.sqlite").string();
    EXPECT_EQ(linesWith(run.errors, "SettingsStore: " + settingsPath + " is damaged"), 1) << run.errors;
    EXPECT_EQ(linesWith(run.errors, "kept it as " + settingsPath + ".damaged-1"), 1) << run.errors;
    EXPECT_EQ(contentOf(data() / "settings.sqlite.damaged-1"), std::string(3000, '\x5a'));
    EXPECT_EQ(run.eventsNamed("file").size(), 1u);

    // The next start: no word, the progress of the run before is there (the coloring entry opens).
    const GameRun next = play(std::string(kEnterPictureTwo) + "wait 0.2\nkey back\nwait 0.5\n", {});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors.find("SettingsStore"), std::string::npos) << next.errors;
    EXPECT_TRUE(holdsOnly(savedPicture(), m_chest, paletteColor(0)));
}

} // namespace

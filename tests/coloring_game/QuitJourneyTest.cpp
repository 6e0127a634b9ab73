#include "ColoringJourney.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using picture::Area;

// The program asked to end from outside (a signal here; closing the window takes the same road in
// the runner) while a script still runs.
class QuitJourneyTest : public ColoringJourney {
protected:
    void SetUp() override {
        ColoringJourney::SetUp();
        ASSERT_NO_FATAL_FAILURE(findRobotChest(m_chest, m_tap));
    }

    // Runs the script, waits until it has dumped 'marker', sends the signal and collects the run.
    GameRun playAndSignal(const std::string& script, const std::string& marker, int signal) {
        return play(script, allOpen(), [&](pid_t child) {
            // A bound on waiting for the marker, so that a broken run fails instead of hanging.
            for (int i = 0; i < 3000 && !std::filesystem::exists(marker); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_TRUE(std::filesystem::exists(marker)) << "the script never reached the marker";
            kill(child, signal);
        });
    }

    Area m_chest;
    gc::Vec2 m_tap;
};

TEST_F(QuitJourneyTest, QuittingWhileColoringSavesThePictureFirst) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::remove_all(data());
        const std::string marker = file("colored.json");
        std::filesystem::remove(marker);
        // The long wait stands for a player who is still coloring when the program is told to end.
        const GameRun run = playAndSignal(std::string(kEnterPictureTwo) + "wait 0.2\n" + tapAt(m_tap) +
                                              "wait 0.1\ndump " + marker + "\nwait 300\n",
                                          marker, signal);
        EXPECT_EQ(run.exitCode, 0);
        const auto files = run.eventsNamed("file");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0]["path"], "pavo_image_1.png");
        EXPECT_TRUE(holdsOnly(savedPicture(), m_chest, paletteColor(0)));
        // Nothing else about leaving: no picture selection comes up on the way out.
        EXPECT_EQ(sceneNames(run).back(), "GameScene");
    }
}

// A phone's system may end a game in the background without a word: the picture is on disk by then.
TEST_F(QuitJourneyTest, GoingToTheBackgroundWritesThePictureBeforeTheProcessIsKilled) {
    const std::string marker = file("back.json");
    const GameRun run = playAndSignal(std::string(kEnterPictureTwo) + "wait 0.2\n" + tapAt(m_tap) +
                                          "wait 0.1\nbackground\ndump " + marker + "\nwait 300\n",
                                      marker, SIGKILL);
    EXPECT_EQ(run.exitCode, 128 + SIGKILL);
    const auto files = run.eventsNamed("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["path"], "pavo_image_1.png");
    EXPECT_TRUE(holdsOnly(savedPicture(), m_chest, paletteColor(0)));
    EXPECT_FALSE(std::filesystem::exists(data() / "pavo_image_1.png.tmp"));
}

TEST_F(QuitJourneyTest, QuittingElsewhereEndsAtOnceWithoutWriting) {
    const std::string marker = file("home.json");
    const GameRun run = playAndSignal("wait 0.3\ndump " + marker + "\nwait 300\n", marker, SIGTERM);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.eventsNamed("file").empty());
    EXPECT_FALSE(std::filesystem::exists(data() / "pavo_image_1.png"));
}

} // namespace

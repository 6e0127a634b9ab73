// The game killed at random moments while a child colors and saves (the back key, going to the
// background, being told to quit): every coloring file left behind decodes and is a picture the child
// saved, no leftover breaks the next start, and the settings keep their committed progress.
//
// GC_KILL_POINTS sets the number of kills (40 by default, 12 in the sanitizer build); the long run is
//   GC_KILL_POINTS=1000 build/tests/coloring_game_tests --gtest_filter='KillDuringSave*'
// and prints its figures.

#include "ColoringJourney.h"

#include "engine/services/SettingsStore.h"
#include "tests/engine/services/StderrCapture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using picture::Area;

// The sanitizer build runs the same journeys three times slower and finds nothing more in the files: it
// kills fewer times by default, to keep the test command's time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKillPoints = 12;
#else
constexpr int kDefaultKillPoints = 40;
#endif

int killPoints() {
    const char* given = std::getenv("GC_KILL_POINTS");
    const int points = given ? std::atoi(given) : 0;
    return points > 0 ? points : kDefaultKillPoints;
}

// The saves are drawn off screen at the picture's size whatever the frame: a small frame of the same
// shape keeps the layout and spends less time drawing.
const std::vector<std::string> kSmallFrame = {"--frame-size", "128x96"};

class KillDuringSaveJourneyTest : public ColoringJourney {
protected:
    void SetUp() override {
        ColoringJourney::SetUp();
        ASSERT_NO_FATAL_FAILURE(findThreeRobotAreas(m_areas, m_taps));
    }

    // A visit that saves in every way the game saves: going to the background, the back key, and
    // (when a quit is asked) quitting. Each save holds the areas tapped so far, on top of the file of
    // the run before: always the first one, two or three areas in the first pencil's color.
    // The dump on entering the coloring marks where the saves begin: the kills come after it.
    std::string journey() const {
        return std::string(kEnterPictureTwo) + "dump " + marker() + "\nwait 0.1\n" + tapAt(m_taps[0]) +
               "background\n" + tapAt(m_taps[1]) + "wait 0.1\nkey back\nwait 0.8\ntap button_2\nwait 0.7\n" +
               tapAt(m_taps[2]) + "background\nwait 0.1\nkey back\nwait 0.5\n";
    }

    // How many of the areas, in tapping order, the saved picture holds (none: a quit before the first
    // tap saves the empty picture); -1 when it is none of the pictures the child saved (or does not
    // decode).
    int areasHeld(const gc::Image& saved) const {
        if (saved.width() != picture::kWidth || saved.height() != picture::kHeight) {
            return -1;
        }
        const gc::Color3B color = paletteColor(0);
        for (int held = 0; held <= 3; ++held) {
            bool same = true;
            for (int y = 0; y < picture::kHeight && same; ++y) {
                for (int x = 0; x < picture::kWidth && same; ++x) {
                    bool inside = false;
                    for (int a = 0; a < held; ++a) {
                        inside = inside || m_areas[std::size_t(a)].contains({x, y});
                    }
                    const gc::Color4B seen = saved.pixel(x, y);
                    same = inside ? seen.a == 255 && seen.rgb() == color : seen.a == 0;
                }
            }
            if (same) {
                return held;
            }
        }
        return -1;
    }

    std::string marker() const { return file("coloring.json"); }

    // Waits (within a bound) until the running game has reached the coloring; the moment it did.
    std::chrono::steady_clock::time_point awaitColoring() const {
        for (int i = 0; i < 60000 && !fs::exists(marker()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::chrono::steady_clock::now();
    }

    int leftoverTemporaryFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(data())) {
            count += entry.path().extension() == ".tmp" ? 1 : 0;
        }
        return count;
    }

    std::vector<Area> m_areas;
    std::vector<gc::Vec2> m_taps;
};

TEST_F(KillDuringSaveJourneyTest, EveryKillLeavesAPictureTheChildSavedAndTheProgress) {
    // The first start records the progress, uninterrupted, and gives the length of the saving part of
    // a journey, from entering the coloring to the end.
    std::chrono::steady_clock::time_point entered;
    std::vector<std::string> firstStart = allOpen();
    firstStart.insert(firstStart.end(), kSmallFrame.begin(), kSmallFrame.end());
    const GameRun whole = play(journey(), firstStart, [&](pid_t) { entered = awaitColoring(); });
    const auto journeyTime = std::chrono::steady_clock::now() - entered;
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;
    ASSERT_EQ(whole.eventsNamed("file").size(), 4u);
    ASSERT_EQ(areasHeld(savedPicture()), 3);

    std::mt19937 random(20261225);
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(journeyTime).count();
    std::uniform_int_distribution<long> moment(0, microseconds);
    std::uniform_int_distribution<int> graceMicroseconds(0, 40000);
    const int points = killPoints();
    int missing = 0;
    int held[4] = {0, 0, 0, 0}; // files holding no area, one, two, three
    int broken = 0;
    int quitFirst = 0;
    int leftovers = 0;
    for (int point = 0; point < points; ++point) {
        SCOPED_TRACE("kill point " + std::to_string(point));
        // Every third kill comes while the game saves on its way out after being asked to quit.
        const bool asQuit = point % 3 == 2;
        quitFirst += asQuit ? 1 : 0;
        // Every other run starts without a coloring file, so that kills meet each save of the journey
        // replacing the one before; the others start over what the run before left.
        if (point % 2 == 0) {
            fs::remove(data() / "pavo_image_1.png");
        }
        const long at = moment(random);
        const int grace = graceMicroseconds(random);
        fs::remove(marker());
        const GameRun run = play(journey(), kSmallFrame, [&](pid_t child) {
            awaitColoring();
            std::this_thread::sleep_for(std::chrono::microseconds(at));
            if (asQuit) {
                kill(child, SIGTERM);
                std::this_thread::sleep_for(std::chrono::microseconds(grace));
            }
            kill(child, SIGKILL);
        });
        // A quit asked before the game has set up its handler ends it at once, as the system would.
        EXPECT_TRUE(run.exitCode == 128 + SIGKILL || run.exitCode == 0 ||
                    (asQuit && run.exitCode == 128 + SIGTERM))
            << run.exitCode << run.errors;
        EXPECT_EQ(run.errors.find("SettingsStore"), std::string::npos) << run.errors;

        const fs::path file = data() / "pavo_image_1.png";
        const int areas = fs::exists(file) ? areasHeld(savedPicture()) : 4;
        if (areas == 4) {
            ++missing;
        } else if (areas < 0) {
            ++broken;
            ADD_FAILURE() << "the coloring file is not a picture the child saved";
            fs::remove(file);
        } else {
            ++held[areas];
        }
        const int temporary = leftoverTemporaryFiles();
        EXPECT_LE(temporary, 1);
        leftovers += temporary;

        gc::test::StderrCapture errors;
        {
            gc::SettingsStore settings((data() / "settings.sqlite").string());
            EXPECT_TRUE(settings.isPersistent());
            EXPECT_EQ(settings.getInt("assemble_completed_index"), 3);
            EXPECT_TRUE(settings.getBool("is_assemble_completed"));
            EXPECT_EQ(settings.getInt("pavo_image_1_bg_color_r", 255), 255);
        }
        EXPECT_EQ(errors.text(), "") << "the settings file is whole";
        if (::testing::Test::HasFatalFailure() || broken > 0) {
            break;
        }
    }
    std::printf("kill points: %d (%d while quitting), broken files: %d, no file: %d, files holding 0/1/2/3 "
                "areas: %d/%d/%d/%d, temporary files left: %d, saving part of the journey %.0f ms\n",
                points, quitFirst, broken, missing, held[0], held[1], held[2], held[3], leftovers,
                std::chrono::duration<double, std::milli>(journeyTime).count());
    EXPECT_EQ(broken, 0);
    EXPECT_GT(held[1] + held[2] + held[3], 0) << "no kill came after a save";

    // What the kills left does not get in the way of the next start: a whole journey saves as usual.
    const GameRun after = play(journey(), kSmallFrame);
    EXPECT_EQ(after.exitCode, 0) << after.errors;
    EXPECT_EQ(after.eventsNamed("file").size(), 4u);
    EXPECT_EQ(areasHeld(savedPicture()), 3);
    EXPECT_EQ(leftoverTemporaryFiles(), 0);
}

} // namespace

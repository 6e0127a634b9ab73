/*
 * Plays the real game from scripts of taps, drags and waits, then judges each run by its event
 * log, by scene dumps taken on the way and by the picture files it leaves. The home and config
 * folders reach the game through environment variables, which SetUp therefore sets before a run
 * starts, while the data folder is handed to play directly. The scripts get to the corner by
 * holding its button, and the tests of what lies inside switch the parents' check off so that the
 * hold leads straight there.
 */
#include "../game/GameRun.h"
#include "../game/SceneDump.h"

#include "engine/image/Image.h"
#include "engine/image/PngEncoder.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A press on the corner button long enough to open it, and one way out of the game.
constexpr const char* kHold = "drag parents_corner parents_corner 2.2\nwait 0.4\n";
// Passed after "--setting", this makes kHold end in the corner itself instead of in front of a
// ParentCheckLayer.
constexpr const char* kOneTap = "bool:PARENT_GATE=false";

// The real program from the home scene, with its own home folder for the pictures it keeps.
class ParentsCornerJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", m_work.file("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_work.file("config").c_str(), 1);
        fs::create_directories(m_work.file("config"));
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        if (m_home) {
            setenv("HOME", m_home->c_str(), 1);
        }
    }

    fs::path data() const { return m_work.file("data"); }
    std::string file(const std::string& name) const { return m_work.file(name); }
    // The switch events and the sounds, in order, from the first press in the corner on.
    static std::vector<std::string> audio(const GameRun& run) {
        std::vector<std::string> seen;
        bool open = false;
        for (const auto& e : run.events) {
            const std::string name = e.value("event", "");
            // The corner button is silent, so the first effect belongs to the first switch
            // pressed, and any settings or music reported before it are dropped. A script read
            // this way has to begin with a switch whose press is heard.
            open = open || name == "effect";
            if (!open) {
                continue;
            }
            if (name == "effect") {
                seen.push_back("effect " + e["file"].get<std::string>());
            } else if (name == "music") {
                seen.push_back("music " + e["action"].get<std::string>());
            } else if (name == "setting") {
                seen.push_back(e["key"].get<std::string>() + (e["value"] == true ? " on" : " off"));
            }
        }
        return seen;
    }

    gc::test::TempDir m_work{"gc-parents-corner"};
    // Read while the fixture is being built, before SetUp replaces HOME, so that TearDown can put
    // the old value back. It stays empty when HOME was not set.
    std::optional<std::string> m_home =
        std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
};

// Three taps and a hold of 1.8 seconds all fall short of two seconds, so the first dump must show
// nothing open. The 2.2 seconds of kHold then bring up the check, which is on here because the run
// passes no setting against it.
TEST_F(ParentsCornerJourneyTest, OnlyAPressHeldForTwoSecondsAsksForTheCorner) {
    const std::string script =
        "wait 1\ntap parents_corner\nwait 0.1\ntap parents_corner\ntap parents_corner\nwait 0.1\n"
        "drag parents_corner parents_corner 1.8\nwait 0.4\ndump " +
        file("tapped.json") + "\n" + kHold + "dump " + file("held.json") + "\n";
    const GameRun run = GameRun::play(data(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const SceneDump tapped = SceneDump::read(file("tapped.json"));
    EXPECT_NE(tapped.findClass("ParentsCornerButton"), nullptr);
    EXPECT_EQ(tapped.findClass("ParentCheckLayer"), nullptr);
    EXPECT_EQ(tapped.findClass("ParentsCornerLayer"), nullptr);
    EXPECT_TRUE(run.eventsNamed("effect").empty()) << "the button makes no sound a child could enjoy";
    const SceneDump held = SceneDump::read(file("held.json"));
    EXPECT_NE(held.findClass("ParentCheckLayer"), nullptr) << "the corner, too, is behind the check";
    EXPECT_EQ(held.findClass("ParentsCornerLayer"), nullptr);
}

// Each switch is a pair of buttons named after the state they show, so tapping music_on_btn turns
// the music off and brings up music_off_btn. The script turns music off and on, effects off, music
// off and effects on. It therefore ends with music off and effects on, which is what the dump has
// to show.
TEST_F(ParentsCornerJourneyTest, TheSwitchesFollowTheAudioRules) {
    const std::string script =
        std::string("wait 1\n") + kHold + "tap music_on_btn\nwait 0.1\ntap music_off_btn\n" +
        "wait 0.1\ntap sound_on_btn\nwait 0.1\ntap music_on_btn\nwait 0.1\ntap sound_off_btn\n" +
        "wait 0.1\ndump " + file("corner.json") + "\n";
    const GameRun run = GameRun::play(data(), script, {"--setting", kOneTap});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(audio(run),
              (std::vector<std::string>{// Music off: the press sounds, then the music stops.
                                        "effect sound/pressed.mp3", "IS_MUSIC_ENABLE off", "music stop",
                                        // Music on: it starts again.
                                        "effect sound/pressed.mp3", "IS_MUSIC_ENABLE on", "music start",
                                        // Effects off: silent from this press on.
                                        "IS_SOUND_ENABLE off",
                                        // Music off without a sound.
                                        "IS_MUSIC_ENABLE off", "music stop",
                                        // Effects on: the press that turns them on is heard.
                                        "IS_SOUND_ENABLE on", "effect sound/pressed.mp3"}));
    const SceneDump corner = SceneDump::read(file("corner.json"));
    for (const auto& [name, shown] : std::vector<std::pair<const char*, bool>>{{"music_on_btn", false},
                                                                               {"music_off_btn", true},
                                                                               {"sound_on_btn", true},
                                                                               {"sound_off_btn", false}}) {
        ASSERT_NE(corner.find(name), nullptr) << name;
        EXPECT_EQ((*corner.find(name))["visible"], shown) << name;
    }
}

TEST_F(ParentsCornerJourneyTest, KeepsEachColoringOverItsLineArtInTheUsersPicturesFolderANewFileEachTime) {
    // The user's pictures folder as xdg-user-dirs names it.
    std::ofstream(file("config") + "/user-dirs.dirs")
        << "# written by a test\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The dinosaur's coloring: its white areas red on the left half, as a coloring file has them.
    const std::string lineArtFile = std::string(GC_SOURCE_DIR) + "/assets/pavo_image/pavo_image_0.png";
    const auto lineArt = gc::Image::decodeFile(lineArtFile);
    ASSERT_TRUE(lineArt);
    const int w = lineArt->width(), h = lineArt->height();
    // Zeroes make every pixel fully transparent, so only the areas painted below carry a colour.
    std::vector<uint8_t> fills(std::size_t(w) * std::size_t(h) * 4, 0);
    const auto isRed = [&](int x, int y) {
        const gc::Color4B l = lineArt->pixel(x, y);
        return x < w / 2 && l.a == 255 && l.r > 250 && l.g > 250 && l.b > 250;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isRed(x, y)) {
                // Rows lie one after the other with four bytes to a pixel: at a width of 10, pixel
                // (2, 1) would begin at byte (1 * 10 + 2) * 4 = 48.
                uint8_t* p = &fills[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
                p[0] = 230, p[1] = 30, p[2] = 40, p[3] = 255;
            }
        }
    }
    fs::create_directories(data());
    const std::vector<uint8_t> png = gc::PngEncoder::encodeRgba(fills.data(), w, h);
    // The coloring goes into the data folder under the file name of its line art. The stream is a
    // temporary that closes at the end of this statement, so the file is complete before the game
    // starts.
    std::ofstream(data() / "pavo_image_0.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    // Each tap keeps three pictures, although the test has written a coloring for the dinosaur
    // alone. The wait of two seconds gives the second round time to finish before the dump.
    const std::string script = std::string("wait 1\n") + kHold +
                               "tap keep_btn\nwait 0.3\ntap keep_btn\nwait 2\ndump " + file("kept.json") +
                               "\n";
    const GameRun run = GameRun::play(data(), script, {"--setting", kOneTap});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const fs::path folder = fs::path(m_work.file("home")) / "Bilder" / "Gear Colors";
    std::vector<std::string> kept;
    for (const auto& e : run.eventsNamed("picture")) {
        // Relative to the expected folder a picture shows as its bare file name; one kept
        // elsewhere would show a path leading out of the folder and fail the comparison.
        kept.push_back(fs::path(e["path"].get<std::string>()).lexically_relative(folder).string());
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"gear-colors-dinosaur-1.png", "gear-colors-robot-1.png",
                                              "gear-colors-fighter-1.png", "gear-colors-dinosaur-2.png",
                                              "gear-colors-robot-2.png", "gear-colors-fighter-2.png"}));

    const auto exported = gc::Image::decodeFile((folder / "gear-colors-dinosaur-1.png").string());
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->width(), w);
    ASSERT_EQ(exported->height(), h);
    int wrong = 0, red = 0, lines = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const gc::Color4B l = lineArt->pixel(x, y);
            const gc::Color4B seen = exported->pixel(x, y);
            gc::Color4B expected{255, 255, 255, 255}; // the background, untinted
            // Asked first because these pixels are opaque in the line art too, and the next branch
            // would expect them to be white.
            if (isRed(x, y)) {
                expected = {230, 30, 40, 255};
                ++red;
            } else if (l.a == 255) {
                expected = l;
                lines += l.r < 64 ? 1 : 0;
            } else if (l.a != 0) {
                continue; // an edge of the picture, blended
            }
            // Allows a channel to be off by up to 2: for an expected 230, 232 passes and 233 does
            // not.
            const auto off = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 2; };
            // The alternatives join into one true or false, so a pixel counts once however many of
            // its channels are off.
            wrong += off(seen.r, expected.r) || off(seen.g, expected.g) || off(seen.b, expected.b) ||
                     seen.a != 255;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Having no wrong pixels proves little unless enough filled areas and dark lines were
    // compared, so both must be plentiful.
    EXPECT_GT(red, 10000);
    EXPECT_GT(lines, 5000);

    // The second keeping wrote the same picture again, beside the first.
    std::ifstream first(folder / "gear-colors-dinosaur-1.png", std::ios::binary);
    std::ifstream second(folder / "gear-colors-dinosaur-2.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}),
              std::string(std::istreambuf_iterator<char>(second), {}));
    // The adult reads where they went.
    const SceneDump corner = SceneDump::read(file("kept.json"));
    const auto* where = corner.find("kept_path");
    ASSERT_NE(where, nullptr);
    // The label shortens the home folder to a tilde, here the temporary one that SetUp put into
    // HOME.
    EXPECT_EQ((*where)["text"], "~/Bilder/Gear Colors");
    EXPECT_EQ((*where)["visible"], true);
}

} // namespace

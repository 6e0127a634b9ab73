#include "ColoringJourney.h"

namespace {

using picture::Area;
using picture::Cell;

// Three areas of the robot and a cell of its transparent surroundings.
class DialogJourneyTest : public ColoringJourney {
protected:
    void SetUp() override {
        ColoringJourney::SetUp();
        ASSERT_NO_FATAL_FAILURE(findThreeRobotAreas(m_areas, m_taps));
        ASSERT_TRUE(picture::isBlank(picture::lineArt("pavo_image_1.png").pixel(2, 2)));
        m_blank = picture::kHomeBox.over({2, 2});
    }

    std::vector<Area> m_areas;
    std::vector<gc::Vec2> m_taps;
    gc::Vec2 m_blank;
};

// The second undo finds nothing and shows the notice; under it the canvas, the menu and the back key
// do nothing until the notice is closed.
TEST_F(DialogJourneyTest, SecondUndoShowsTheNoticeAndEverythingUnderItWaits) {
    const std::string script =
        std::string(kEnterPictureTwo) + "wait 0.2\n" + tapAt(m_taps[0]) + tapAt(m_taps[1]) +
        "tap menu_cancel\ntap menu_cancel\nwait 0.5\ndump " + file("notice.json") + "\n" + tapAt(m_taps[2]) +
        "tap menu_save\ntap menu_clear\nkey back\nwait 0.3\ndump " + file("still.json") +
        "\ntap cancel\nwait 0.1\ndump " + file("closed.json") + "\nkey back\nwait 0.3\n";
    const GameRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const SceneDump notice = SceneDump::read(file("notice.json"));
    EXPECT_NE(notice.findClass("TopCleanLastLayer"), nullptr);
    const SceneDump still = SceneDump::read(file("still.json"));
    EXPECT_NE(still.findClass("TopCleanLastLayer"), nullptr);
    EXPECT_EQ(still.findClass("TopCleanAllLayer"), nullptr) << "the clear button was frozen";
    EXPECT_EQ(SceneDump::read(file("closed.json")).findClass("TopCleanLastLayer"), nullptr);

    // Sounds: the home entry, two undo presses and the notice's button; the frozen buttons made none.
    EXPECT_EQ(run.eventsNamed("effect").size(), 1u + 1u + 2u + 1u);
    const auto files = run.eventsNamed("file");
    ASSERT_EQ(files.size(), 1u) << "only the back key after the notice saved";
    EXPECT_EQ(sceneNames(run).back(), "SelectGameScene");
    // The first fill stays, the second was undone, the tap under the notice colored nothing.
    EXPECT_TRUE(holdsOnly(savedPicture(), m_areas[0], paletteColor(0)));
}

TEST_F(DialogJourneyTest, ClearAsksFirstAndThenBackSavesATransparentPictureOnWhite) {
    // A fill and a tinted background, saved.
    const GameRun colored = play(std::string(kEnterPictureTwo) + "wait 0.2\n" + tapAt(m_taps[0]) +
                                 tapAt(m_blank) + "key back\nwait 0.3\n");
    ASSERT_EQ(colored.exitCode, 0) << colored.errors;
    ASSERT_TRUE(holdsOnly(savedPicture(), m_areas[0], paletteColor(0)));

    // Cancel keeps everything.
    const GameRun kept = play(std::string(kEnterPictureTwo) +
                              "wait 0.2\ntap menu_clear\nwait 0.5\ntap cancel\nkey back\nwait 0.3\n");
    ASSERT_EQ(kept.exitCode, 0) << kept.errors;
    EXPECT_TRUE(holdsOnly(savedPicture(), m_areas[0], paletteColor(0)));

    const GameRun cleared = play(std::string(kEnterPictureTwo) + "wait 0.2\ntap menu_clear\nwait 0.5\ndump " +
                                 file("asking.json") + "\ntap go\nwait 0.1\nkey back\nwait 0.3\n");
    ASSERT_EQ(cleared.exitCode, 0) << cleared.errors;
    EXPECT_NE(SceneDump::read(file("asking.json")).findClass("TopCleanAllLayer"), nullptr);
    ASSERT_EQ(cleared.eventsNamed("file").size(), 1u);
    EXPECT_TRUE(holdsOnly(savedPicture(), Area{}, {}));
    std::map<std::string, int> background;
    for (const auto& e : cleared.eventsNamed("setting")) {
        const std::string key = e["key"];
        if (key.rfind("pavo_image_1_bg_color_", 0) == 0) {
            background[key] = e["value"].get<int>();
        }
    }
    EXPECT_EQ(background, (std::map<std::string, int>{{"pavo_image_1_bg_color_r", 255},
                                                      {"pavo_image_1_bg_color_g", 255},
                                                      {"pavo_image_1_bg_color_b", 255}}));
    // The colored run stored the pencil's color as the background.
    const gc::Color3B pencil = paletteColor(0);
    int seen = 0;
    for (const auto& e : colored.eventsNamed("setting")) {
        if (e["key"] == "pavo_image_1_bg_color_r") {
            EXPECT_EQ(e["value"], pencil.r);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 1);
}

} // namespace

#include "ColoringJourney.h"

#include <cmath>

namespace {

// The color pages through the real program: the panel opens on the page of the current pencil's
// color, a color tap gives that color to the pencil, stores it and closes the panel, and the pencils
// keep their colors across a restart.
class ColorPagesJourneyTest : public ColoringJourney {
protected:
    static std::vector<std::string> withPencilZero(int colorId) {
        std::vector<std::string> args = allOpen();
        args.insert(args.end(), {"--setting", "int:pencil_0_colorid=" + std::to_string(colorId)});
        return args;
    }
    // The page whose left edge lies at the panel's left edge, the one on screen; -1 when none.
    static int pageOnScreen(const SceneDump& dump) {
        for (int page = 0; page < 5; ++page) {
            const auto* node = dump.find("color_page_" + std::to_string(page));
            if (node && std::abs((*node)["box"][0].get<float>()) < 1.0f) {
                return page;
            }
        }
        return -1;
    }
};

TEST_F(ColorPagesJourneyTest, PanelOpensOnThePageOfTheCurrentPencilsColor) {
    const struct {
        int colorId;
        int page;
    } cases[] = {{23, 0}, {24, 1}, {50, 2}, {119, 4}};
    for (const auto& c : cases) {
        const std::string dumpFile = file("open_" + std::to_string(c.colorId) + ".json");
        const GameRun run = play(std::string(kEnterPictureTwo) + "wait 0.2\ntap rgb_button\nwait 0.8\ndump " +
                                     dumpFile + "\n",
                                 withPencilZero(c.colorId));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const SceneDump dump = SceneDump::read(dumpFile);
        const auto* panel = dump.find("rgb_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE((*panel)["visible"].get<bool>()) << c.colorId;
        EXPECT_EQ(pageOnScreen(dump), c.page) << "color " << c.colorId;
    }
}

TEST_F(ColorPagesJourneyTest, ColorTapGivesItToThePencilStoresItClosesThePanelAndLastsARestart) {
    const std::string afterTap = file("after_tap.json");
    const GameRun first = play(std::string(kEnterPictureTwo) +
                                   "wait 0.2\ntap rgb_button\nwait 0.8\ntap color_57\n"
                                   "wait 0.3\ndump " +
                                   afterTap + "\n",
                               withPencilZero(50));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    bool stored = false;
    for (const auto& e : first.eventsNamed("setting")) {
        stored = stored || (e["key"] == "pencil_0_colorid" && e["value"] == 57);
    }
    EXPECT_TRUE(stored) << "the new color id is written to the settings";
    const SceneDump dump = SceneDump::read(afterTap);
    const auto* panel = dump.find("rgb_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE((*panel)["visible"].get<bool>());
    const auto* pencil = dump.find("pencil_0");
    ASSERT_NE(pencil, nullptr);
    const gc::Color3B expected = paletteColor(57);
    EXPECT_EQ((*pencil)["color"], nlohmann::json::array({expected.r, expected.g, expected.b}));

    // A restart, with no setting given this time: the pencil still has the color it was given.
    const std::string restarted = file("restarted.json");
    const GameRun second = play(std::string(kEnterPictureTwo) + "dump " + restarted + "\n", allOpen());
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const SceneDump again = SceneDump::read(restarted);
    const auto* pencilAgain = again.find("pencil_0");
    ASSERT_NE(pencilAgain, nullptr);
    EXPECT_EQ((*pencilAgain)["color"], nlohmann::json::array({expected.r, expected.g, expected.b}));
}

} // namespace

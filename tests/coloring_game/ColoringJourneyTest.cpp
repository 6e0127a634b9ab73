/*
 * Plays the real program through choosing a picture, tapping an area, leaving and restarting, then
 * checks the event log, the saved file and the rendered frame. The fixture computes the expected
 * area from the line art and picks a cell inside it; a canvas box turns that cell into the design
 * point to tap, and the saved picture is compared with the area cell by cell. Runs in one test
 * share a data folder, so a later run continues from the earlier save unless the folder is removed
 * in between.
 */
#include "ColoringJourney.h"
#include "engine/app/FixedStep.h"

#include <cmath>

namespace {

using picture::Area;
using picture::Cell;

// One name serves the line art, the saved coloring and the analytics label.
constexpr const char* kPicture = "pavo_image_1.png";

class ColoringJourneyTest : public ColoringJourney {
protected:
    // The base set-up runs first because it points the resource files at the shipped assets. A
    // fatal failure here keeps the test body from running, so the tests can dereference
    // m_otherCell without checking it.
    void SetUp() override {
        ColoringJourney::SetUp();
        m_art = picture::lineArt(kPicture);
        ASSERT_EQ(m_art.width(), picture::kWidth);
        // The robot's chest panel, and another area of the picture to compare with.
        m_chest = picture::areaOf(m_art, {173, 304});
        ASSERT_GT(m_chest.size, 400u);
        // The cell has to be clear of the lines for the frame check: at a preview scale of 0.55
        // and half a pixel per unit, one frame pixel spans about 3.6 picture cells, so a line
        // nearby would tint it.
        const auto deep = picture::deepCell(m_chest, 6);
        ASSERT_TRUE(deep);
        m_tapCell = *deep;
        // Samples every tenth cell and stops both loops at the first usable area. A large area in
        // which deepCell finds nothing leaves m_otherCell empty, and the search goes on.
        for (int y = 20; y < picture::kHeight && !m_otherCell; y += 10) {
            for (int x = 20; x < picture::kWidth && !m_otherCell; x += 10) {
                if (picture::isBorder(m_art.pixel(x, y)) || m_chest.contains({x, y})) {
                    continue;
                }
                const Area other = picture::areaOf(m_art, {x, y});
                if (other.size > 400) {
                    m_otherCell = picture::deepCell(other, 6);
                }
            }
        }
        ASSERT_TRUE(m_otherCell);
    }

    // The frame shows the preview of picture 2 with the chest in pencil 0's color and the other area
    // still white.
    void expectPreviewShowsTheChest(const std::string& shotFile, const std::string& dumpFile) {
        // An ASSERT that fails in this helper returns from the helper alone; the calling test
        // carries on.
        const SceneDump dump = SceneDump::read(dumpFile);
        const nlohmann::json* preview = findBelow(dump, "button_2", "ColorSprite");
        ASSERT_NE(preview, nullptr);
        const picture::CanvasBox box = boxOf(*preview);
        // 491 * 0.55 is about 270 design units. The box maps picture cells to the frame, so its
        // scale is checked before any color is read through it.
        EXPECT_NEAR(box.box.size.width, picture::kWidth * 0.55f, 0.01f);
        const auto shot = gc::Image::decodeFile(shotFile);
        ASSERT_TRUE(shot);
        const gc::Color4B chest = frameAt(*shot, box.over(m_tapCell));
        const gc::Color3B pencil = paletteColor(0);
        // The preview is drawn scaled down, so the color is compared with a small tolerance, not
        // exactly.
        EXPECT_NEAR(chest.r, pencil.r, 6);
        EXPECT_NEAR(chest.g, pencil.g, 6);
        EXPECT_NEAR(chest.b, pencil.b, 6);
        const gc::Color4B other = frameAt(*shot, box.over(*m_otherCell));
        EXPECT_GT(std::min({other.r, other.g, other.b}), 240) << "the rest of the picture stays white";
    }

    gc::Image m_art;
    Area m_chest;
    // In picture cells, not design units; a canvas box has to convert it before it can be tapped
    // or looked up in a frame.
    Cell m_tapCell;
    std::optional<Cell> m_otherCell;
};

TEST_F(ColoringJourneyTest, ChosenPictureIsColoredUnderTheFingerSavedByTheBackKeyAndShownAfterARestart) {
    const std::string script =
        std::string(kEnterPictureTwo) + "wait 0.2\n" + tapAt(picture::kHomeBox.over(m_tapCell)) +
        "wait 0.1\nkey back\nwait 1.0\nshot " + file("select.png") + "\ndump " + file("select.json") + "\n";
    const GameRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The order matters below, where scenes[2] is the opening of the coloring scene and scenes[3]
    // the return to the selection.
    EXPECT_EQ(sceneNames(run),
              (std::vector<std::string>{"HomeScene", "SelectGameScene", "GameScene", "SelectGameScene"}));
    std::vector<nlohmann::json> coloring;
    for (const auto& e : run.eventsNamed("analytics")) {
        if (e["category"] == "pavo") {
            coloring.push_back(e);
        }
    }
    ASSERT_EQ(coloring.size(), 1u);
    EXPECT_EQ(coloring[0]["action"], "pavo_draw");
    EXPECT_EQ(coloring[0]["label"], kPicture);
    EXPECT_EQ(coloring[0]["value"], 0);

    // The card zooms for half a second before the coloring scene opens.
    double chosen = -1;
    // The start of the zoom is taken from its sound; chosen stays at -1 if the sound was never
    // played, which the assertion after the loop catches.
    for (const auto& e : run.eventsNamed("effect")) {
        if (e["file"] == "sound/select_game.mp3") {
            chosen = e["t"].get<double>();
        }
    }
    ASSERT_GE(chosen, 0);
    const auto scenes = run.eventsNamed("scene");
    // Allows one fixed step of lateness or earliness, plus a little for rounding.
    EXPECT_NEAR(scenes[2]["t"].get<double>() - chosen, 0.5, gc::kFixedStep + 1e-6);

    // One write of the picture's file, before the picture selection comes back.
    const auto files = run.eventsNamed("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["path"], kPicture);
    EXPECT_LE(files[0]["t"].get<double>(), scenes[3]["t"].get<double>());
    // The file holds the coloring alone: cells outside the chest, the lines included, must be
    // transparent.
    EXPECT_TRUE(holdsOnly(savedPicture(), m_chest, paletteColor(0)));

    expectPreviewShowsTheChest(file("select.png"), file("select.json"));

    // This run taps nothing on a canvas, so the colored preview can only come from what the first
    // run saved.
    const GameRun restart = play("wait 0.5\ntap menu_battle\nwait 1.0\nshot " + file("again.png") +
                                 "\ndump " + file("again.json") + "\n");
    ASSERT_EQ(restart.exitCode, 0) << restart.errors;
    expectPreviewShowsTheChest(file("again.png"), file("again.json"));
}

TEST_F(ColoringJourneyTest, AfterZoomingAndPanningATapColorsTheAreaUnderTheFinger) {
    // Open the fingers over the canvas for half a second, then drag it right and up.
    const std::string gestures =
        std::string(kEnterPictureTwo) +
        "wait 0.2\npinch 472 384 100 300 0.5\nwait 0.1\ndrag 472 384 552 444 0.5\nwait 0.1\n";
    // The first run only measures where the gestures leave the canvas; the second replays them and
    // taps there.
    const GameRun measure = play(gestures + "dump " + file("zoomed.json") + "\n");
    ASSERT_EQ(measure.exitCode, 0) << measure.errors;
    const SceneDump dump = SceneDump::read(file("zoomed.json"));
    const nlohmann::json* canvas = dump.find("canvas");
    ASSERT_NE(canvas, nullptr);
    const picture::CanvasBox zoomed = boxOf(*canvas);
    // Without a real zoom and pan, the tap below would prove nothing about converting a moved
    // canvas back to picture cells.
    ASSERT_GT(zoomed.box.size.width, picture::kWidth * 2.0f) << "the pinch zoomed in";
    ASSERT_NE(zoomed.box.midX(), picture::kHomeBox.box.midX()) << "the drag panned";

    // The same gestures again from a fresh start, then a tap where the chest now is.
    std::filesystem::remove_all(data());
    const gc::Vec2 finger = zoomed.over(m_tapCell);
    // If the chest were still under its starting point, a game that ignored the zoom would pass as
    // well.
    ASSERT_NE(finger.x, picture::kHomeBox.over(m_tapCell).x);
    const GameRun run = play(gestures + tapAt(finger) + "wait 0.1\nkey back\nwait 0.3\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.eventsNamed("file").size(), 1u);
    EXPECT_TRUE(holdsOnly(savedPicture(), m_chest, paletteColor(0)));
}

// The back key and the back button pressed again while the first save that leaves is under way: one
// write, one return to the picture selection.
TEST_F(ColoringJourneyTest, LeavingTwiceInARowSavesAndLeavesOnce) {
    // The presses follow each other with no wait, so the later ones arrive while leaving is under
    // way, whether it began with the key or with the button.
    for (const char* presses : {"key back\nkey back\nkey back\n", "tap menu_back\nkey back\n"}) {
        // Each round starts with no saved picture, so the check at its end can't be met by the
        // previous round's file.
        std::filesystem::remove_all(data());
        const GameRun run = play(std::string(kEnterPictureTwo) + "wait 0.2\n" +
                                 tapAt(picture::kHomeBox.over(m_tapCell)) + presses + "wait 0.5\n");
        ASSERT_EQ(run.exitCode, 0) << presses << run.errors;
        EXPECT_EQ(run.eventsNamed("file").size(), 1u) << presses;
        // The whole list is compared, so a second return, or a further step back to the home
        // scene, would fail as an extra entry.
        EXPECT_EQ(sceneNames(run),
                  (std::vector<std::string>{"HomeScene", "SelectGameScene", "GameScene", "SelectGameScene"}))
            << presses;
        EXPECT_TRUE(holdsOnly(savedPicture(), m_chest, paletteColor(0))) << presses;
    }
}

} // namespace

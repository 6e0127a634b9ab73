/*
 * Plays the whole coloring screen through touches, keys and direct calls: menu, dialogs, back,
 * save and quitting, up to the picture selection that follows. A case acts, steps frames because
 * the notice, the scene change and the confirmed quit arrive on a later update, and then compares
 * the scene tree, the frame's pixels or the traced events. The helpers find buttons by name and
 * count paused nodes below the dialogs. They start at m_scene, so a case that replaces the scene
 * has to assign the new one before it uses them.
 */
#include "ColoringSceneFixture.h"

#include "common/BRIOManager.h"
#include "coloring/PencilButton.h"
#include "coloring/SelectGameScene.h"
#include "coloring/TopCleanAllLayer.h"
#include "coloring/TopCleanLastLayer.h"
#include "coloring/TopMenuLayer.h"
#include "engine/app/Application.h"
#include "engine/input/KeyCode.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/GlFixture.h"

#include <functional>

namespace {

using gc::Vec2;

class GameSceneTest : public ColoringSceneFixture {
protected:
    void SetUp() override {
        ColoringSceneFixture::SetUp();
        // Registered and installed before the scene opens, because opening already reports the
        // picture. Each call's arguments are kept as one entry.
        m_bridge.registerMethod(BRIOManager::kActivityClass, "analytics",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                [this](const auto& args) { m_analytics.push_back(args); });
        gc::JavaBridge::install(&m_bridge);
        m_scene = openColoring();
        ASSERT_NE(m_scene, nullptr);
        step(10);
        m_canvas = m_scene->colorSprite();
        ASSERT_NE(m_canvas, nullptr);
    }
    void TearDown() override {
        // The base takes the engine down while the bridge is still installed. The bridge is
        // uninstalled after that, before m_bridge is destroyed with the fixture.
        ColoringSceneFixture::TearDown();
        gc::JavaBridge::install(nullptr);
    }

    // Searches direct children only and gives the first match or null. A base type matches too:
    // childOfScene<TopDialogLayer>() finds whichever dialog is open.
    template <typename T> T* childOfScene() const {
        for (const auto& child : m_scene->children()) {
            if (auto* found = dynamic_cast<T*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Stops at the first node of that name, as returning true ends the search. The result is null
    // if nothing bears the name or if the node is no Button.
    gc::Button* menuButton(const char* name) const {
        gc::Button* found = nullptr;
        m_scene->enumerateChildren("//" + std::string(name), [&](gc::Node* n) {
            found = dynamic_cast<gc::Button*>(n);
            return true;
        });
        return found;
    }
    // Goes through the input dispatcher rather than calling the button, so a frozen button stays
    // silent as it would under a finger. The button must not be null.
    static void click(const gc::Node* button) { tap(centreOf(*button)); }
    // A button of an open dialog, once its entrance has settled.
    void clickDialogButton(gc::Node* dialog, const char* name) {
        // 30 frames are half a second. The button's centre is read after them, since a tap aimed
        // while the dialog still moves could miss.
        step(30);
        gc::Node* found = nullptr;
        dialog->enumerateChildren("//" + std::string(name), [&](gc::Node* n) {
            found = n;
            return true;
        });
        ASSERT_NE(found, nullptr) << name;
        click(found);
    }
    // Every node of the scene but the open dialogs.
    std::vector<gc::Node*> nodesUnderTheDialogs() const {
        std::vector<gc::Node*> nodes;
        std::function<void(gc::Node*)> walk = [&](gc::Node* n) {
            // Returning here skips the dialog with all nodes below it, so its running buttons are
            // not taken for unfrozen ones.
            if (dynamic_cast<TopDialogLayer*>(n)) {
                return;
            }
            nodes.push_back(n);
            for (const auto& child : n->children()) {
                walk(child.get());
            }
        };
        walk(m_scene);
        return nodes;
    }
    // Compared with nodesUnderTheDialogs().size(): equal means the whole screen is frozen, 0 that
    // all of it runs.
    std::size_t pausedUnderTheDialogs() const {
        std::size_t paused = 0;
        for (gc::Node* n : nodesUnderTheDialogs()) {
            paused += n->isPaused() ? 1 : 0;
        }
        return paused;
    }

    gc::DesktopJavaBridge m_bridge;
    std::vector<std::vector<gc::DesktopJavaBridge::Argument>> m_analytics;
    GameScene* m_scene = nullptr;
    // Canvas of the scene opened in SetUp; not to be used once a case has replaced that scene.
    gc::ColorSprite* m_canvas = nullptr;
};

TEST_F(GameSceneTest, LayersStackCanvasMenuPencilsAndTheSceneReportsThePicture) {
    ASSERT_NE(m_scene->gameLayer(), nullptr);
    EXPECT_EQ(m_scene->gameLayer()->localZOrder(), GameScene::kGameLayerZOrder);
    TopMenuLayer* menu = childOfScene<TopMenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->localZOrder(), GameScene::kTopMenuZOrder);
    EXPECT_EQ(menu->m_gameScene, m_scene);
    // From the bottom up: back, clear, undo, save.
    const float heights[] = {menuButton("menu_back")->position().y, menuButton("menu_clear")->position().y,
                             menuButton("menu_cancel")->position().y, menuButton("menu_save")->position().y};
    // The design height is 768, so the lowest button stands at 153.6 and the highest at 614.4.
    EXPECT_FLOAT_EQ(heights[0], 0.2f * 768);
    EXPECT_FLOAT_EQ(heights[3], 0.8f * 768);
    EXPECT_LT(heights[1], heights[2]);
    using Arg = gc::DesktopJavaBridge::Argument;
    ASSERT_EQ(m_analytics.size(), 1u);
    EXPECT_EQ(m_analytics[0],
              (std::vector<Arg>{std::string("pavo"), std::string("pavo_draw"), std::string(kPicture), 0}));
}

// Undo goes back one tap only; with nothing left the notice comes on the next update, and while it is
// open nothing under it moves or listens: canvas, menu, pencils, back key.
TEST_F(GameSceneTest, NothingToUndoShowsTheNoticeOnTheNextUpdateOverAFrozenScreen) {
    const Vec2 chest = over(*m_canvas, m_chestCell);
    tap(chest);
    ASSERT_EQ(labelledCells(*m_canvas), m_chest.size);
    click(menuButton("menu_cancel"));
    EXPECT_EQ(labelledCells(*m_canvas), 0u);
    step();
    EXPECT_EQ(childOfScene<TopCleanLastLayer>(), nullptr) << "there was a tap to undo";

    click(menuButton("menu_cancel"));
    EXPECT_EQ(childOfScene<TopCleanLastLayer>(), nullptr) << "not during the press";
    step();
    TopCleanLastLayer* notice = childOfScene<TopCleanLastLayer>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->localZOrder(), GameScene::kDialogZOrder);
    EXPECT_FALSE(notice->isPaused());
    EXPECT_EQ(pausedUnderTheDialogs(), nodesUnderTheDialogs().size());

    // On a running screen each of these would leave a mark: a further coloring, a second dialog, a
    // saved file or another scene. The two frames give a deferred one time to appear.
    const int32_t operations = m_canvas->dyeingCount();
    tap(chest);
    click(menuButton("menu_clear"));
    input().keyReleased(gc::KeyCode::Back);
    step(2);
    EXPECT_EQ(m_canvas->dyeingCount(), operations);
    EXPECT_EQ(childOfScene<TopCleanAllLayer>(), nullptr);
    EXPECT_TRUE(eventsNamed("file").empty());
    EXPECT_EQ(runningGameScene(), m_scene);

    clickDialogButton(notice, "cancel");
    EXPECT_EQ(childOfScene<TopCleanLastLayer>(), nullptr);
    EXPECT_EQ(pausedUnderTheDialogs(), 0u);
    tap(chest);
    EXPECT_EQ(labelledCells(*m_canvas), m_chest.size);
}

// Whichever dialog opens and closes, the pan, the zoom and the coloring stay as they were; only the
// clear dialog's "go" clears.
TEST_F(GameSceneTest, DialogsLeavePanZoomAndColoringAsTheyWereUnlessClearIsConfirmed) {
    // The cases run in order on one canvas, so each begins with the coloring, zoom and shift left
    // by the one before. From x 472 the canvas goes to 412, 352 and 292.
    const struct {
        const char* name;
        std::function<void(GameScene&)> open;
        const char* button;
        bool clears;
    } cases[] = {
        {"clear, cancelled", [](GameScene& s) { s.showCleanImageDialog(); }, "cancel", false},
        {"nothing to undo",
         [](GameScene& s) {
             // The first call takes back this case's tap, the second has nothing to go back to and
             // brings the notice. The chest stays labelled all the same, since the case before had
             // already filled it.
             s.backDraw();
             s.backDraw();
         },
         "cancel", false},
        {"clear, confirmed", [](GameScene& s) { s.showCleanImageDialog(); }, "go", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tap(over(*m_canvas, m_chestCell));
        // Set after the tap, so that a dialog which brought the canvas home would be noticed.
        m_canvas->setScale(2.5f);
        m_canvas->setPosition(m_canvas->position() + Vec2(-60, 35));
        const Vec2 position = m_canvas->position();
        const std::size_t labelled = labelledCells(*m_canvas);
        const std::size_t children = m_canvas->children().size();
        ASSERT_GT(labelled, 0u);

        c.open(*m_scene);
        step();
        gc::Node* dialog = nullptr;
        for (const auto& child : m_scene->children()) {
            dialog = dynamic_cast<TopDialogLayer*>(child.get()) ? child.get() : dialog;
        }
        ASSERT_NE(dialog, nullptr);
        clickDialogButton(dialog, c.button);
        EXPECT_EQ(childOfScene<TopDialogLayer>(), nullptr);
        EXPECT_EQ(pausedUnderTheDialogs(), 0u);
        EXPECT_EQ(m_canvas->position(), position);
        EXPECT_FLOAT_EQ(m_canvas->scale(), 2.5f);
        if (c.clears) {
            EXPECT_EQ(labelledCells(*m_canvas), 0u);
            EXPECT_EQ(m_canvas->dyeingCount(), 0);
            EXPECT_EQ(m_canvas->background()->color(), gc::Color3B::white());
        } else {
            EXPECT_EQ(labelledCells(*m_canvas), labelled);
            EXPECT_EQ(m_canvas->children().size(), children);
        }
    }
}

// The veil dims what is under it to 75/255, and the panel above it keeps its own colors.
TEST_F(GameSceneTest, DialogVeilDimsTheSceneButNotItsPanel) {
    step();
    const gc::Image before = gc::test::frameOf(*m_view);
    m_scene->showCleanImageDialog();
    step(30);
    const gc::Image with = gc::test::frameOf(*m_view);
    ASSERT_FALSE(with.empty());
    // Top right of the canvas area: the gradient under the veil only.
    const int x = 400, y = 10;
    const gc::Color4B bare = before.pixel(x, y);
    const gc::Color4B veiled = with.pixel(x, y);
    // A channel of 200 should come out as 200 * 75 / 255 = 58; the margin of 2 takes up rounding.
    EXPECT_NEAR(veiled.r, bare.r * 75 / 255, 2);
    EXPECT_NEAR(veiled.g, bare.g * 75 / 255, 2);
    EXPECT_NEAR(veiled.b, bare.b * 75 / 255, 2);

    TopCleanAllLayer* dialog = childOfScene<TopCleanAllLayer>();
    ASSERT_NE(dialog, nullptr);
    gc::Node* panel = dialog->panelRoot()->childByName("panel_bg");
    ASSERT_NE(panel, nullptr);
    const auto image =
        gc::Image::decodeFile(std::string(GC_SOURCE_DIR) + "/assets/res/dialog_panel_blue.png");
    ASSERT_TRUE(image);
    // A point of the panel's own picture, clear of its buttons and texts: its middle column, low down.
    const Vec2 local(panel->contentSize().width / 2, 40);
    const Vec2 world = panel->toWorld(local);
    // Design units are halved to frame pixels and rows are turned over: world y 100 falls in row
    // 384 - 1 - 50 = 333.
    const gc::Color4B seen = with.pixel(int(world.x / 2), with.height() - 1 - int(world.y / 2));
    const gc::Color4B art = image->pixel(int(local.x), image->height() - 1 - int(local.y));
    // A translucent pixel would mix with the veil behind it and could not be compared with the
    // picture.
    ASSERT_EQ(art.a, 255);
    EXPECT_NEAR(seen.r, art.r, 12);
    EXPECT_NEAR(seen.g, art.g, 12);
    EXPECT_NEAR(seen.b, art.b, 12);
}

// However the back key and the back button follow each other within one frame, one save and one
// return to the picture selection.
TEST_F(GameSceneTest, BackPressedAgainWhileTheSaveLeavesCountsOnce) {
    const struct {
        const char* name;
        bool firstKey;
        bool secondKey;
    } cases[] = {{"key, key", true, true},
                 {"button, key", false, true},
                 {"key, button", true, false},
                 {"button, button", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gc::Stage::instance().replaceScene(GameScene::createScene());
        step(10);
        m_scene = runningGameScene();
        ASSERT_NE(m_scene, nullptr);
        tap(over(*m_scene->colorSprite(), m_chestCell));
        // Drops the events of opening and coloring, so that the counts below cover leaving alone.
        m_events.clear();
        // No frame runs between the two presses, so the second one meets a scene that is already
        // leaving but still there.
        for (const bool key : {c.firstKey, c.secondKey}) {
            if (key) {
                input().keyReleased(gc::KeyCode::Back);
            } else {
                click(menuButton("menu_back"));
            }
        }
        EXPECT_TRUE(m_scene->isLeaving());
        step(3);
        EXPECT_EQ(eventsNamed("file").size(), 1u);
        const auto scenes = eventsNamed("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["name"], "SelectGameScene");
    }
}

TEST_F(GameSceneTest, SaveButtonWritesAndBringsTheCanvasHomeWhileBackLeaves) {
    tap(over(*m_canvas, m_chestCell));
    // Zoom and place are both moved away from home so that the return can be seen. The menu does
    // not move with the canvas, so its buttons can still be clicked.
    m_canvas->setScale(3.0f);
    m_canvas->setPosition(100, 100);
    click(menuButton("menu_save"));
    step();
    ASSERT_EQ(eventsNamed("file").size(), 1u);
    EXPECT_FLOAT_EQ(m_canvas->scale(), 1.0f);
    EXPECT_NEAR(m_canvas->position().x, gc::ColorSprite::homePosition().x, 1e-3f);
    EXPECT_EQ(runningGameScene(), m_scene);
    EXPECT_EQ(labelledCells(*m_canvas), m_chest.size) << "the coloring and its undo stay";

    click(menuButton("menu_back"));
    step(2);
    EXPECT_EQ(eventsNamed("file").size(), 2u);
    EXPECT_EQ(eventsNamed("scene").back()["name"], "SelectGameScene");
}

// A request to end the program while coloring: the picture is written first, then the quit confirmed;
// a save that already leaves is not repeated; elsewhere the program may end at once.
TEST_F(GameSceneTest, QuitRequestSavesThePictureBeforeConfirming) {
    for (const bool leavingAlready : {false, true}) {
        SCOPED_TRACE(leavingAlready ? "while leaving" : "while coloring");
        gc::Application app;
        gc::Stage::instance().replaceScene(GameScene::createScene());
        step(10);
        m_scene = runningGameScene();
        tap(over(*m_scene->colorSprite(), m_chestCell));
        m_events.clear();
        // Without this the second pass could decode the file written by the first and succeed with
        // no new save.
        std::filesystem::remove(m_dataDir / kPicture);
        if (leavingAlready) {
            m_scene->saveAndLeave();
        }
        // False means not yet: the quit is held back until the step below has written the picture.
        EXPECT_FALSE(app.onQuitRequested());
        EXPECT_FALSE(app.isQuitConfirmed());
        step();
        EXPECT_TRUE(app.isQuitConfirmed());
        // One write in both passes, so the request joins a save under way instead of adding its
        // own.
        EXPECT_EQ(eventsNamed("file").size(), 1u);
        const auto saved = gc::Image::decodeFile((m_dataDir / kPicture).string());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->pixel(m_chestCell.x, m_chestCell.y).a, 255);
    }
    step();
    ASSERT_NE(dynamic_cast<SelectGameScene*>(gc::Stage::instance().runningScene()->children().front().get()),
              nullptr);
    gc::Application app;
    EXPECT_TRUE(app.onQuitRequested()) << "nothing to save outside the coloring scene";
}

TEST_F(GameSceneTest, PausingLeavesNodesOutsideTheRunningSceneAlone) {
    gc::Node* loose = gc::Node::create();
    gc::Node* child = gc::Node::create();
    loose->addChild(child);
    GameScene::operateAllSchedulerAndActions(loose, OperateFlag::Pause);
    EXPECT_FALSE(loose->isPaused());
    EXPECT_FALSE(child->isPaused());
    GameScene::operateAllSchedulerAndActions(nullptr, OperateFlag::Pause);

    // No dialog is open here, so the counts cover the scene node and everything below it.
    m_scene->mPause();
    EXPECT_EQ(pausedUnderTheDialogs(), nodesUnderTheDialogs().size());
    m_scene->mResume();
    EXPECT_EQ(pausedUnderTheDialogs(), 0u);
}

// Coming to the coloring without a picture selection before it (as after a build), the picture of the
// save file read at the start is still cached when the back key leaves; the selection must still show
// the coloring just saved.
TEST_F(GameSceneTest, PreviewAfterLeavingShowsTheNewColoringWithNoSelectionBefore) {
    tap(over(*m_canvas, m_chestCell));
    input().keyReleased(gc::KeyCode::Back);
    step(2);
    // An empty scene takes the selection's place, so the coloring opened below does not come from
    // a selection.
    gc::Stage::instance().replaceScene(gc::Scene::create());
    step(2);

    // Another area of the robot, well inside it.
    std::optional<picture::Cell> other;
    // Samples every tenth cell in both directions until one is found. Lines, the chest and areas
    // of 400 cells or fewer are passed over, and when deepCell finds nothing the search goes on.
    for (int y = 20; y < picture::kHeight && !other; y += 10) {
        for (int x = 20; x < picture::kWidth && !other; x += 10) {
            if (!picture::isBorder(m_art.pixel(x, y)) && !m_chest.contains({x, y})) {
                const picture::Area area = picture::areaOf(m_art, {x, y});
                other = area.size > 400 ? picture::deepCell(area, 8) : std::nullopt;
            }
        }
    }
    ASSERT_TRUE(other);
    GameLayer::s_imageName = kPicture;
    gc::Stage::instance().replaceScene(GameScene::createScene());
    step(10);
    m_scene = runningGameScene();
    ASSERT_NE(m_scene->colorSprite()->savedSprite(), nullptr) << "the first visit's coloring is loaded";
    ASSERT_NE(PencilButton::s_currentPencil, nullptr);
    // Copied now, because the pencils go with the scene when the back key leaves.
    const gc::Color3B pencil = PencilButton::s_currentPencil->getPencilColor();
    // Every card open, so that none is darkened.
    gc::SettingsStore::instance().setInt("assemble_completed_index", 3);
    tap(over(*m_scene->colorSprite(), *other));
    input().keyReleased(gc::KeyCode::Back);
    step(60);

    gc::Scene* selection = gc::Stage::instance().runningScene();
    ASSERT_NE(dynamic_cast<SelectGameScene*>(selection->children().front().get()), nullptr);
    gc::Node* card = nullptr;
    selection->enumerateChildren("//button_2", [&](gc::Node* n) {
        card = n;
        return true;
    });
    ASSERT_NE(card, nullptr);
    gc::ColorSprite* preview = nullptr;
    for (const auto& child : card->children()) {
        preview = preview ? preview : dynamic_cast<gc::ColorSprite*>(child.get());
    }
    ASSERT_NE(preview, nullptr);
    const gc::Image frame = gc::test::frameOf(*m_view);
    // The chest was colored on the first visit, the other cell on the second. A preview drawn from
    // the picture cached at the start would show the chest's color but not the other's, so the
    // second cell is the one that tells them apart.
    for (const picture::Cell cell : {m_chestCell, *other}) {
        const Vec2 world = over(*preview, cell);
        const gc::Color4B seen = frame.pixel(int(world.x / 2), frame.height() - 1 - int(world.y / 2));
        EXPECT_NEAR(seen.r, pencil.r, 6) << cell.x << ", " << cell.y;
        EXPECT_NEAR(seen.g, pencil.g, 6) << cell.x << ", " << cell.y;
        EXPECT_NEAR(seen.b, pencil.b, 6) << cell.x << ", " << cell.y;
    }
}

} // namespace

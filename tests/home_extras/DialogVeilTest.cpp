/*
 * Draws four dialogs through a headless GL view and compares pixels of the result with known
 * colours. Each case lays a dialog over plain white, lets it spring in, captures one frame and
 * samples two spots: a corner that only the veil covers and a point of the panel's picture. The
 * panel's colour is checked against the picture file itself, which shows that the veil does not
 * dim the panel.
 */
#include "HomeExtrasFixture.h"

#include "home/CommentLayer.h"
#include "home/MoreGameLayer.h"
#include "timed/GameOverLayer.h"
#include "timed/PauseLayer.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/ColorLayer.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/GlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The dialogs drawn for real, on a white scene: a 512 x 384 frame showing the 1024 x 768 design units.
class DialogVeilTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(512, 384);
        ASSERT_TRUE(view) << "no headless GL view";
        view->setDesignResolution({1024, 768}, gc::ResolutionPolicy::FixedHeight);
        // Kept as a plain pointer for reading frames, since release() below hands the view itself
        // to the stage.
        m_view = view.get();
        gc::Stage::instance().setView(view.release());
    }
    void TearDown() override {
        HomeExtrasFixture::TearDown();
        // The cached textures were made for this test's GL view, so they are dropped before
        // another test creates its own.
        gc::TextureCache::instance().clear();
    }

    gc::SdlView* m_view = nullptr;
};

TEST_F(DialogVeilTest, VeilDimsTheSceneToSeventyFiveOf255AndThePanelKeepsItsOwnColors) {
    const struct {
        const char* name;
        std::function<VeiledDialogLayer*()> create;
        const char* panel;
        const char* picture;
    } cases[] = {
        {"rating", [] { return CommentLayer::create(); }, "panel_bg", "dialog_panel_orange.png"},
        {"more games", [] { return MoreGameLayer::create(); }, "panel_bg", "dialog_panel_purple.png"},
        {"pause", [] { return PauseLayer::create(); }, "panel_bg_2", "dialog_panel_blue.png"},
        {"game over", [] { return GameOverLayer::create(); }, "panel_bg_2", "dialog_panel_green.png"},
    };
    for (const auto& c : cases) {
        gc::Scene* scene = gc::Scene::create();
        scene->addChild(gc::ColorLayer::create({255, 255, 255, 255}));
        VeiledDialogLayer* dialog = c.create();
        ASSERT_NE(dialog, nullptr) << c.name;
        scene->addChild(dialog);
        gc::Stage::instance().runScene(scene);
        step(20);
        const gc::Image frame = gc::test::frameOf(*m_view);
        ASSERT_FALSE(frame.empty()) << c.name;

        // A corner: white under the veil only (255 * (255 - 180) / 255).
        EXPECT_TRUE(gc::test::near(frame.pixel(4, 4), {75, 75, 75, 255}, 2)) << c.name;

        // The panel's own picture, clear of its buttons and texts: its middle column, low down.
        gc::Node* panel = dialog->panelRoot()->childByName(c.panel);
        ASSERT_NE(panel, nullptr) << c.name;
        const auto art = gc::Image::decodeFile(std::string(GC_SOURCE_DIR) + "/assets/res/" + c.picture);
        ASSERT_TRUE(art) << c.picture;
        const gc::Vec2 local(panel->contentSize().width / 2, 40);
        const gc::Vec2 world = panel->toWorld(local);
        // The frame has half the design size, hence the division by 2. Image rows count from the
        // top while world y counts from the bottom, so the row is flipped: y = 200 reads row 384 -
        // 1 - 100 = 283.
        const gc::Color4B seen = frame.pixel(int(world.x / 2), frame.height() - 1 - int(world.y / 2));
        const gc::Color4B drawn = art->pixel(int(local.x), art->height() - 1 - int(local.y));
        // The comparison needs an opaque pixel; through a translucent one the veiled white would
        // mix in.
        ASSERT_EQ(drawn.a, 255) << c.picture;
        // Wider than the tolerance of 2 in the flat corner, because drawing the picture at half
        // size blends neighbouring pixels.
        EXPECT_TRUE(gc::test::near(seen, {drawn.r, drawn.g, drawn.b, 255}, 12)) << c.name;
    }
}

} // namespace

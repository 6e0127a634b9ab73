/*
 * Draws a step's layer in an off-screen GL view and reads pixels back to see how a part and its
 * outline look while waiting, held and placed. The fixture adds the view to the base setup, and
 * seenAt() turns a design position into a pixel of the latest frame. The test drives one part
 * through touches and compares colours within a small tolerance, since blending rounds.
 */
#include "AssemblyCoreFixture.h"

#include "assembly/AssembleLayer.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/ColorLayer.h"
#include "engine/image/Image.h"
#include "tests/engine/render/GlFixture.h"

#include <memory>

namespace assembly_test {
namespace {

// The board drawn for real on black: a 512 x 384 frame showing the 1024 x 768 design units.
class AssembleLayerDrawTest : public AssemblyCoreFixture {
protected:
    void SetUp() override {
        AssemblyCoreFixture::SetUp();
        std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(512, 384);
        ASSERT_TRUE(view) << "no headless GL view";
        view->setDesignResolution({1024, 768}, gc::ResolutionPolicy::FixedHeight);
        m_view = view.get();
        // The stage receives the view; m_view remains a plain pointer for reading frames.
        gc::Stage::instance().setView(view.release());
    }
    void TearDown() override {
        AssemblyCoreFixture::TearDown();
        gc::TextureCache::instance().clear();
    }

    // Two design units make one pixel, and image rows count from the top while world y points up.
    // World (200, 300) is read at column 100, row 384 - 1 - 150 = 233.
    gc::Color4B seenAt(gc::Vec2 world) const {
        const gc::Image frame = gc::test::frameOf(*m_view);
        return frame.pixel(int(world.x / 2), frame.height() - 1 - int(world.y / 2));
    }

    gc::SdlView* m_view = nullptr;
};

TEST_F(AssembleLayerDrawTest, OutlineShowsFaintUntilItsPartIsHeldOrPlacedAndAPlacedPartIsGone) {
    const auto art = gc::Image::decodeFile(std::string(GC_SOURCE_DIR) + "/assets/pavo_image/image_base.png");
    ASSERT_TRUE(art);
    const gc::Color4B white = art->pixel(art->width() / 2, art->height() / 2);
    // The sampled pixel must be opaque, or the colours computed from it would be wrong.
    ASSERT_EQ(white.a, 255);
    // Over black, blending leaves colour * opacity / 255: a channel of 200 at opacity 128 gives
    // 100.
    const auto faded = [&](int opacity) {
        return gc::Color4B{uint8_t(white.r * opacity / 255), uint8_t(white.g * opacity / 255),
                           uint8_t(white.b * opacity / 255), 255};
    };

    runBuild();
    m_build->addChild(gc::ColorLayer::create({0, 0, 0, 255}), -1);
    // Both use the same picture, so one sampled colour serves for part and outline.
    nlohmann::json part = sprite("part_a", {700, 300});
    nlohmann::json outline = sprite("part_a_dest", {200, 300});
    part["image"] = outline["image"] = "image_base.png";
    AssembleLayer* layer = AssembleLayer::create(
        writeScene("drawn.csb",
                   root({group("node_dest", {outline}), part, group("deco", nlohmann::json::array())}),
                   timeline(20, 40))
            .c_str(),
        m_build);
    m_build->addChild(layer);
    const gc::Vec2 outlineAt{200, 300}, partAt{700, 300}, between{450, 300};

    step(25);
    EXPECT_TRUE(gc::test::near(seenAt(outlineAt), faded(AssembleLayer::kWaitingOpacity), 3));
    EXPECT_TRUE(gc::test::near(seenAt(partAt), faded(255), 3));

    input().touchBegan(0, partAt);
    input().touchMoved(0, between);
    step();
    EXPECT_TRUE(gc::test::near(seenAt(outlineAt), faded(255), 3)) << "shown in full while its part is held";
    EXPECT_TRUE(gc::test::near(seenAt(partAt), {0, 0, 0, 255}, 3)) << "the part left its place";
    EXPECT_TRUE(gc::test::near(seenAt(between), faded(255), 3)) << "and follows the finger";

    input().touchMoved(0, outlineAt);
    input().touchEnded(0, outlineAt);
    // One frame more than the half second, 30 frames, that a dropped part takes to land.
    step(31);
    EXPECT_TRUE(gc::test::near(seenAt(outlineAt), faded(255), 3)) << "placed: the outline stays in full";
    EXPECT_TRUE(gc::test::near(seenAt(between), {0, 0, 0, 255}, 3));
    EXPECT_TRUE(gc::test::near(seenAt({310, 300}), {0, 0, 0, 255}, 3))
        << "nothing of the part is left over it";
}

} // namespace
} // namespace assembly_test

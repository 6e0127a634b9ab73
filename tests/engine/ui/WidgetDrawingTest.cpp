/*
 * Checks the colors that buttons and text labels end up with by reading back single pixels. The
 * fixture first gives the stage a headless view; its cases then build a node, draw it to an image,
 * pick pixels by world position and compare them within a small tolerance. The last case stays
 * outside the fixture because its label has to exist before there is any view.
 */
#include "engine/desktop/SdlView.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace gc {
namespace {

// Pixels of widgets drawn by the real renderer into an off-screen target of 64 x 48, where world
// units are its pixels.
class WidgetDrawingTest : public test::UiFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no case draws without a view.
    void SetUp() override {
        UiFixture::SetUp();
        std::unique_ptr<SdlView> view = SdlView::createHeadless(64, 48);
        ASSERT_TRUE(view) << "no headless GL view";
        Stage::instance().setView(view.release());
    }

    // The picture of 'node' alone, rows top first.
    static Image draw(Node& node) {
        Handle<RenderTarget> target = RenderTarget::create(64, 48);
        EXPECT_TRUE(target->render(node));
        return target->readImage();
    }
    // A pixel by its position in world units (y up).
    static Color4B at(const Image& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }

    // The tolerance holds for each channel separately, alpha included: with 2, an expected 128
    // accepts 126 to 130. The message lists all four channels, not just the one that failed.
    static ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
        // Signed differences, so that a channel that is too dark counts as much as one that is too
        // bright.
        const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                          actual.a - expected.a};
        for (int v : d) {
            if (std::abs(v) > tolerance) {
                return ::testing::AssertionFailure()
                       << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                       << int(actual.a) << ") instead of (" << int(expected.r) << ", " << int(expected.g)
                       << ", " << int(expected.b) << ", " << int(expected.a) << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(WidgetDrawingTest, ButtonTintsItsOwnImagesButNotItsChildren) {
    files().writePng("white.png", 20, 20);
    files().writePng("blue.png", 20, 20, {0, 0, 255, 255});
    Handle<Node> holder = Node::create();
    Button* button = Button::create("white.png", "blue.png");
    button->setPosition(20, 20);
    holder->addChild(button);
    Sprite* overlay = Sprite::create("white.png");
    overlay->setAnchor({0, 0});
    // 20 pixels times 0.25 gives 5, so the overlay spans 10..15 and the sample at (12, 12) falls
    // inside it.
    overlay->setScale(0.25f);
    button->addChild(overlay);
    button->setColor({255, 0, 0});

    Image picture = draw(*holder);
    // The button covers 10..30 on both axes; the overlay its lower-left 5 x 5.
    EXPECT_TRUE(near(at(picture, 25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(picture, 12, 12), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(picture, 40, 20), {0, 0, 0, 0}));

    // The touch goes through the stage's input, so the button has to be part of the running scene
    // first.
    scene()->addChild(holder.get());
    touchDown({25, 25});
    picture = draw(*holder);
    // The pressed picture, tinted alike: blue times red is black.
    EXPECT_TRUE(near(at(picture, 25, 25), {0, 0, 0, 255}));
    // Black alone would not prove which picture is showing; a white tint multiplies by one and
    // lets the blue through.
    button->setColor({255, 255, 255});
    picture = draw(*holder);
    EXPECT_TRUE(near(at(picture, 25, 25), {0, 0, 255, 255}));
    touchUp({25, 25});
}

TEST_F(WidgetDrawingTest, LabelInkTakesTextColorTimesTint) {
    // A full block covers the middle of its cell completely.
    TextLabel* label = TextLabel::create("\u2588", "", 30);
    label->setPosition(32, 24);
    label->setTextColor({255, 128, 255});
    label->setColor({0, 255, 255});
    label->setOpacity(255);
    const Image picture = draw(*label);
    // Per channel, text color times tint: 255 x 0 = 0, 128 x 255 / 255 = 128, 255 x 255 / 255 =
    // 255.
    EXPECT_TRUE(near(at(picture, 32, 24), {0, 128, 255, 255}));
    EXPECT_TRUE(near(at(picture, 2, 2), {0, 0, 0, 0}));
}

TEST(WidgetDrawingBeforeContext, LabelMadeWithoutAContextShowsOnceThereIsOne) {
    test::FreshEngine engine;
    Handle<TextLabel> label = TextLabel::create("\u2588", "", 30);
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_FALSE(label->texture()->isUsable());
    // Kept to show that gaining a context does not change the layout.
    const Size size = label->contentSize();

    std::unique_ptr<SdlView> view = SdlView::createHeadless(64, 48);
    ASSERT_TRUE(view) << "no headless GL view";
    Stage::instance().setView(view.release());
    label->setPosition(32, 24);
    Handle<RenderTarget> target = RenderTarget::create(64, 48);
    ASSERT_TRUE(target->render(*label.get()));
    const Image picture = target->readImage();
    // Read without the y flip: row 24 from the top is y = 23, still inside the block.
    EXPECT_EQ(picture.pixel(32, 24), Color4B(255, 255, 255, 255));
    EXPECT_TRUE(label->texture()->isUsable());
    EXPECT_EQ(label->contentSize(), size);
}

} // namespace
} // namespace gc

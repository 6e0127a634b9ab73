/*
 * Draws sprites into small offscreen targets and compares the pixels read back with the source
 * picture, so texture upload, tint, opacity, flipping and texture rects are checked from end to
 * end. The shared fixture writes a six-pixel PNG to a temporary folder, loads it through the
 * sprite's usual path, and renders any node tree to an image. The targets are as large as the
 * sprite, so one picture pixel lands on one target pixel and the comparisons need no filtering
 * allowance.
 */
#include "tests/engine/render/GlFixture.h"

#include "engine/image/PngFileWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace gc::test {
namespace {

// 3 x 2, rows top first, every pixel different.
Image picture() {
    Image image(3, 2);
    image.setPixel(0, 0, {200, 100, 50, 255});
    image.setPixel(1, 0, {10, 220, 90, 255});
    image.setPixel(2, 0, {255, 255, 255, 255});
    image.setPixel(0, 1, {0, 0, 0, 255});
    image.setPixel(1, 1, {128, 64, 255, 255});
    image.setPixel(2, 1, {60, 180, 30, 255});
    return image;
}

struct TintCase {
    const char* name;
    Color3B tint;
    uint8_t opacity;       // the sprite's own
    uint8_t parentOpacity; // cascades into it
    bool flipped;
};

class SpriteFixture : public GlFixture {
protected:
    // Goes through a real PNG file, so decoding and the texture load are part of what each test
    // covers. The expectations here do not stop the test, so callers still assert the pointer
    // before using it.
    Sprite* spriteFromFile() {
        const std::string path = m_dir.file("picture.png");
        EXPECT_TRUE(PngFileWriter::write(path, picture()));
        // Without a path resolver the texture cache takes the name as the path.
        Sprite* sprite = Sprite::create(path);
        EXPECT_TRUE(sprite && sprite->texture());
        return sprite;
    }

    // Falls back to an empty image when no target could be made, so the failure is reported by the
    // expectation rather than by a null dereference.
    Image drawn(Node& root, int w, int h) {
        RenderTarget* target = RenderTarget::create(w, h);
        EXPECT_TRUE(target && target->render(root));
        return target ? target->readImage() : Image();
    }

private:
    TempDir m_dir;
};

class SpriteTintTest : public SpriteFixture, public ::testing::WithParamInterface<TintCase> {};
class SpriteTest : public SpriteFixture {};

TEST_P(SpriteTintTest, ShowsThePictureUprightTintedAndFaded) {
    const TintCase& c = GetParam();
    Node* parent = Node::create();
    parent->setOpacity(c.parentOpacity);
    Sprite* sprite = spriteFromFile();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(3.0f, 2.0f));
    EXPECT_EQ(sprite->anchor(), Vec2(0.5f, 0.5f));
    // With the anchor in the middle, half of 3 x 2 is (1.5, 1), which makes the sprite cover the
    // target exactly.
    sprite->setPosition(1.5f, 1.0f);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    sprite->setFlippedY(c.flipped);
    parent->addChild(sprite);

    const Image read = drawn(*parent, 3, 2);
    const Image source = picture();
    // The two opacities multiply: a parent at 102 gives 102 / 255 = 0.4, which rounds back to an
    // expected alpha of 102. The two faded cases, about 0.5 and 0.4, are the ones that get the
    // wider tolerance below.
    const float alpha = (c.opacity / 255.0f) * (c.parentOpacity / 255.0f);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Color4B p = source.pixel(x, c.flipped ? 1 - y : y);
            // Colours are expected as straight alpha, so opacity changes the alpha alone. The
            // division truncates: under the tint {255, 128, 0} the pixel {200, 100, 50} becomes
            // {200, 50, 0}, since 100 * 128 / 255 is 50.19.
            const Color4B expected{
                static_cast<uint8_t>(p.r * c.tint.r / 255), static_cast<uint8_t>(p.g * c.tint.g / 255),
                static_cast<uint8_t>(p.b * c.tint.b / 255), static_cast<uint8_t>(alpha * 255.0f + 0.5f)};
            // Straight alpha read back from premultiplied pixels loses a little at low alpha.
            EXPECT_TRUE(near(read.pixel(x, y), expected, alpha < 0.6f ? 3 : 1)) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteTintTest,
                         ::testing::Values(TintCase{"Untinted", {255, 255, 255}, 255, 255, false},
                                           TintCase{"Tinted", {255, 128, 0}, 255, 255, false},
                                           TintCase{"FadedByItsOwnOpacity", {255, 255, 255}, 128, 255, false},
                                           TintCase{"FadedByItsParent", {0, 255, 255}, 255, 102, false},
                                           TintCase{"Flipped", {255, 255, 255}, 255, 255, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SpriteTest, TextureRectShowsThatPartAtItsSize) {
    Sprite* sprite = spriteFromFile();
    ASSERT_TRUE(sprite);
    // The rect is measured from the picture's top left, so this selects columns 1 and 2 of the
    // bottom row.
    sprite->setTextureRect(Rect(1.0f, 1.0f, 2.0f, 1.0f));
    EXPECT_EQ(sprite->contentSize(), Size(2.0f, 1.0f));
    sprite->setAnchor({0.0f, 0.0f});
    const Image read = drawn(*sprite, 2, 1);
    EXPECT_EQ(read.pixel(0, 0), picture().pixel(1, 1));
    EXPECT_EQ(read.pixel(1, 0), picture().pixel(2, 1));
}

TEST_F(SpriteTest, MissingFileGivesAnEmptySpriteThatDrawsNothing) {
    Sprite* sprite = Sprite::create("/nonexistent/picture.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), nullptr);
    // Gives the sprite the size of the whole target, so anything it did draw would show up in the
    // comparison.
    sprite->setContentSize({4.0f, 4.0f});
    sprite->setAnchor({0.0f, 0.0f});
    RenderTarget* target = RenderTarget::create(4, 4);
    ASSERT_TRUE(target && target->render(*sprite));
    EXPECT_TRUE(samePixels(target->readImage(), Image(4, 4)));
}

} // namespace
} // namespace gc::test

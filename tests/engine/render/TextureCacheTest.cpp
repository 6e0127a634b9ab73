#include "tests/engine/render/GlFixture.h"

#include "engine/image/Image.h"
#include "engine/image/PngFileWriter.h"
#include "engine/image/PremultipliedAlpha.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace gc::test {
namespace {

// A picture with opaque, translucent and clear pixels, so premultiplying matters.
Image translucentPicture(uint8_t shade) {
    Image image(6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            image.setPixel(x, y, Color4B(shade, uint8_t(40 * x), uint8_t(60 * y), uint8_t(x * 50)));
        }
    }
    return image;
}

class TextureCacheTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        TextureCache::instance().clear();
    }
    void TearDown() override {
        TextureCache::instance().clear();
        GlFixture::TearDown();
    }
    std::string write(const std::string& name, const Image& image) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(PngFileWriter::write(path, image));
        return path;
    }
    Image shown(Texture* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchor({0, 0});
        RenderTarget* target = RenderTarget::create(6, 4);
        EXPECT_TRUE(target->render(*sprite));
        return target->readImage();
    }

    TempDir m_dir;
};

// Pictures read side by side end up in the cache exactly as one read at a time would make them.
TEST_F(TextureCacheTest, PreloadCachesEveryPictureAsAPlainLoadWould) {
    const std::string first = write("first.png", translucentPicture(200));
    const std::string second = write("second.png", translucentPicture(90));
    const std::string missing = m_dir.file("missing.png");

    TextureCache::instance().preload({first, second, first, missing, ""});
    EXPECT_TRUE(TextureCache::instance().contains(first));
    EXPECT_TRUE(TextureCache::instance().contains(second));
    EXPECT_FALSE(TextureCache::instance().contains(missing));
    EXPECT_EQ(TextureCache::instance().size(), 2u);
    const Image preloaded = shown(TextureCache::instance().get(second));

    TextureCache::instance().clear();
    const Image loadedAlone = shown(TextureCache::instance().get(second));
    EXPECT_TRUE(samePixels(preloaded, loadedAlone));

    // What is cached already is left as it is.
    Texture* cached = TextureCache::instance().get(first);
    TextureCache::instance().preload({first});
    EXPECT_EQ(TextureCache::instance().get(first), cached);
}

// Every colour value under every alpha: rounded as (c * a + 127) / 255, alpha kept.
TEST(TexturePremultiplyTest, RoundsEveryColourAndAlphaExactly) {
    Image image(256, 256);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            image.setPixel(c, a, Color4B(uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)));
        }
    }
    premultiplyAlpha(image);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            const auto expected = [a](int v) { return uint8_t((v * a + 127) / 255); };
            ASSERT_EQ(image.pixel(c, a), Color4B(expected(c), expected(255 - c), expected(c / 2), uint8_t(a)))
                << "colour " << c << " alpha " << a;
        }
    }
}

} // namespace
} // namespace gc::test

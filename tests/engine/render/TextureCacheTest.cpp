/*
 * Checks that loading several pictures at once through the texture cache gives the same entries
 * and pixels as loading them one by one. Each picture is written to a temporary PNG, fetched from
 * the cache and drawn by a sprite into a target of its own size. The cache is a single shared
 * instance, so it is emptied before and after each test, while the graphics fixture is still set
 * up.
 */
#include "tests/engine/render/GlFixture.h"

#include "engine/image/Image.h"
#include "engine/image/PngFileWriter.h"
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
            // The highest products are 200 for green, 180 for blue and 250 for alpha, so nothing
            // wraps in a byte.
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
    // Returns pixels rather than the texture, so the result can still be compared after the cache
    // has been cleared.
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

    // The repeated path must not add a second entry, and the missing file and the empty name must
    // add none, which leaves a size of 2.
    TextureCache::instance().preload({first, second, first, missing, ""});
    EXPECT_TRUE(TextureCache::instance().contains(first));
    EXPECT_TRUE(TextureCache::instance().contains(second));
    EXPECT_FALSE(TextureCache::instance().contains(missing));
    EXPECT_EQ(TextureCache::instance().size(), 2u);
    const Image preloaded = shown(TextureCache::instance().get(second));

    // Without this clear, get would return the preloaded texture and the comparison would prove
    // nothing.
    TextureCache::instance().clear();
    const Image loadedAlone = shown(TextureCache::instance().get(second));
    EXPECT_TRUE(samePixels(preloaded, loadedAlone));

    // What is cached already is left as it is.
    Texture* cached = TextureCache::instance().get(first);
    TextureCache::instance().preload({first});
    // Comparing pointers shows that the texture was kept; equal pixels would also pass after a
    // reload.
    EXPECT_EQ(TextureCache::instance().get(first), cached);
}

} // namespace
} // namespace gc::test

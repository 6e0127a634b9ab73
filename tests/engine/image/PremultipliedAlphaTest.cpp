#include "engine/image/Image.h"
#include "engine/image/PremultipliedAlpha.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gc::test {
namespace {

// Colour c in column c, alpha a in row a, for every pair.
Image everyColourUnderEveryAlpha() {
    Image image(256, 256);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            image.setPixel(c, a, Color4B(uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)));
        }
    }
    return image;
}

// Every colour value under every alpha: rounded as (c * a + 127) / 255, alpha kept.
TEST(PremultipliedAlphaTest, RoundsEveryColourAndAlphaExactly) {
    Image image = everyColourUnderEveryAlpha();
    premultiplyAlpha(image);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            const auto expected = [a](int v) { return uint8_t((v * a + 127) / 255); };
            ASSERT_EQ(image.pixel(c, a), Color4B(expected(c), expected(255 - c), expected(c / 2), uint8_t(a)))
                << "colour " << c << " alpha " << a;
        }
    }
}

// Pictures read back from GL come back to straight alpha within what the rounding lost: exactly when
// opaque, more coarsely the more transparent; clear pixels stay as they are.
TEST(PremultipliedAlphaTest, StraighteningGivesTheColourBackWithinTheRounding) {
    const Image original = everyColourUnderEveryAlpha();
    Image image = original;
    premultiplyAlpha(image);
    straightenAlpha(image);
    for (int a = 1; a < 256; ++a) {
        const int slack = 255 / (2 * a) + 1;
        for (int c = 0; c < 256; ++c) {
            const Color4B got = image.pixel(c, a);
            const Color4B want = original.pixel(c, a);
            ASSERT_EQ(got.a, want.a);
            const int differences[] = {got.r - want.r, got.g - want.g, got.b - want.b};
            for (const int d : differences) {
                ASSERT_LE(std::abs(d), a == 255 ? 0 : slack) << "colour " << c << " alpha " << a;
            }
        }
    }
    for (int c = 0; c < 256; ++c) {
        ASSERT_EQ(image.pixel(c, 0), Color4B(0, 0, 0, 0)) << "colour " << c;
    }
}

} // namespace
} // namespace gc::test

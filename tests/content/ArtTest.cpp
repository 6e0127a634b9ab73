// The pictures whose look the code relies on: tinted pictures white where the tint shows, overlays the
// size of what they cover, buttons that fit the strips they sit in, backgrounds that cover the widest
// and the tallest screens.
#include "tests/content/ContentFixture.h"

#include "engine/image/Image.h"

#include <optional>
#include <string>

namespace gc {
namespace {

std::optional<Image> picture(const std::string& name) {
    const std::string path = ResourceFiles::instance().fullPath(name);
    return path.empty() ? std::nullopt : Image::decodeFile(path);
}

class ArtTest : public test::ContentFixture {};

TEST_F(ArtTest, PencilBodyIsWhiteWhereverItShowsAndTheOverlayCoversItExactly) {
    const std::optional<Image> body = picture("pencil_color.png");
    const std::optional<Image> overlay = picture("pencil.png");
    ASSERT_TRUE(body && overlay);
    EXPECT_EQ(body->width(), overlay->width());
    EXPECT_EQ(body->height(), overlay->height());
    int shown = 0, tinted = 0;
    for (int y = 0; y < body->height(); ++y) {
        for (int x = 0; x < body->width(); ++x) {
            const Color4B p = body->pixel(x, y);
            if (p.a == 255) {
                ++shown;
                tinted += p.r == 255 && p.g == 255 && p.b == 255;
            }
        }
    }
    EXPECT_GT(shown, body->width() * body->height() / 2);
    EXPECT_EQ(tinted, shown) << "opaque body pixels that are not pure white";
}

TEST_F(ArtTest, PencilsFitTheirSlotsAndThePaletteButtonFitsTheStrip) {
    const std::optional<Image> pencil = picture("pencil_color.png");
    const std::optional<Image> rgb = picture("rgb_btn.png");
    ASSERT_TRUE(pencil && rgb);
    // Turned a quarter, a pencil is as tall as the picture is wide; slots are 0.13 of 768 apart.
    EXPECT_LT(pencil->width(), 100);
    // Only the half left of the strip's edge shows, and it must show the point and some body.
    EXPECT_LE(pencil->height(), 2 * 200);
    EXPECT_LE(rgb->width(), 2 * (200 - 108));
}

TEST_F(ArtTest, ColorSwatchIsWhiteInTheMiddle) {
    const std::optional<Image> swatch = picture("color_btn.png");
    ASSERT_TRUE(swatch);
    const Color4B middle = swatch->pixel(swatch->width() / 2, swatch->height() / 2);
    EXPECT_EQ(middle, (Color4B{255, 255, 255, 255}));
    // Eight to a row across 824 units: about 91 apart.
    EXPECT_LT(swatch->width(), 91);
    EXPECT_LT(swatch->height(), 70);
}

TEST_F(ArtTest, MenuButtonsFitTheLeftStrip) {
    for (const char* name :
         {"menu_back_btn.png", "menu_clear_btn.png", "menu_cancel_btn.png", "menu_save_btn.png"}) {
        const std::optional<Image> button = picture(name);
        ASSERT_TRUE(button) << name;
        EXPECT_LE(button->width(), 120) << name;
        // Spaced 0.2 of the height apart: 153 units in a 768 high view.
        EXPECT_LT(button->height(), 153) << name;
    }
}

TEST_F(ArtTest, BackgroundsCoverTheWidestAndTheTallestView) {
    // 21:9 at 768 units high, and a 1080 x 1920 portrait frame at 1024 units wide.
    for (const char* name : {"background.jpg", "bg_equipments.jpg", "bg_equipments1.jpg"}) {
        const std::optional<Image> background = picture(name);
        ASSERT_TRUE(background) << name;
        EXPECT_GE(background->width(), 1792) << name;
        EXPECT_GE(background->height(), 1821) << name;
    }
}

TEST_F(ArtTest, PortalAndPictureCardsAreThere) {
    const std::optional<Image> portal = picture("alien.png");
    ASSERT_TRUE(portal);
    EXPECT_GT(portal->width(), 0);
    for (const char* card : {"pick_card_1.png", "pick_card_2.png", "pick_card_3.png"}) {
        const std::optional<Image> image = picture(card);
        ASSERT_TRUE(image) << card;
        // The game centres the live picture, scaled to 0.55, at (141, 213.5) of the card.
        EXPECT_EQ(image->width(), 282) << card;
        EXPECT_EQ(image->height(), 427) << card;
    }
}

} // namespace
} // namespace gc

// The three pictures to color, held to what the game's flood fill and a small child's finger need:
// exactly three pixel classes, lines at least 3 pixels thick, nothing inside touching the blank
// space, and at least 30 closed areas, none too small to hit at scale 1.
#include "tests/content/ContentFixture.h"
#include "tests/content/LineArtSurvey.h"

#include "engine/image/Image.h"

#include <optional>
#include <string>

namespace gc {
namespace {

constexpr int kWidth = 491;
constexpr int kHeight = 640;
constexpr std::size_t kMinAreas = 30;
// A five-year-old's fingertip covers about 40 design units; a tap aimed at the middle of an area lands
// inside when the area holds a circle of 20 pixels and some 600 pixels in all.
constexpr float kMinWidest = 20.0f;
constexpr int kMinPixels = 600;

std::optional<Image> picture(const std::string& name) {
    const std::string path = ResourceFiles::instance().fullPath(name);
    return path.empty() ? std::nullopt : Image::decodeFile(path);
}

class LineArt : public test::ContentFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineArt, HasExactlyTheThreePixelClassesAtTheCanvasSize) {
    const std::optional<Image> image = picture(GetParam());
    ASSERT_TRUE(image) << GetParam();
    ASSERT_EQ(image->width(), kWidth);
    ASSERT_EQ(image->height(), kHeight);
    const test::LineArtSurvey survey(*image);
    EXPECT_EQ(survey.count(test::LineArtSurvey::Other), 0)
        << "pixels that are neither line, inside nor outside";
    EXPECT_GT(survey.count(test::LineArtSurvey::Line), 0);
    EXPECT_GT(survey.count(test::LineArtSurvey::Outside), 0) << "the surroundings must stay blank";
}

TEST_P(LineArt, KeepsEveryAreaClosedByLinesThreePixelsThick) {
    const std::optional<Image> image = picture(GetParam());
    ASSERT_TRUE(image);
    const test::LineArtSurvey survey(*image);
    EXPECT_EQ(survey.leaks(), 0) << "inside pixels on the edge or next to the blank space";
    EXPECT_EQ(survey.thinLinePixels(), 0);
}

TEST_P(LineArt, OffersThirtyAreasEachBigEnoughForAFingertip) {
    const std::optional<Image> image = picture(GetParam());
    ASSERT_TRUE(image);
    const test::LineArtSurvey survey(*image);
    EXPECT_GE(survey.areas().size(), kMinAreas);
    for (const test::LineArtSurvey::Area& area : survey.areas()) {
        EXPECT_GE(area.pixels, kMinPixels) << "area around (" << area.x << ", " << area.y << ")";
        EXPECT_GE(area.widest, kMinWidest) << "area around (" << area.x << ", " << area.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Content, LineArt,
                         ::testing::Values("pavo_image_0.png", "pavo_image_1.png", "pavo_image_2.png"),
                         [](const auto& param) {
                             std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });

class SheetTest : public test::ContentFixture {};

TEST_F(SheetTest, IsOpaqueWhiteSoTheBackgroundColorShowsExactly) {
    const std::optional<Image> sheet = picture("image_base.png");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->width(), kWidth);
    ASSERT_EQ(sheet->height(), kHeight);
    int other = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            other += !(sheet->pixel(x, y) == Color4B{255, 255, 255, 255});
        }
    }
    EXPECT_EQ(other, 0);
}

} // namespace
} // namespace gc

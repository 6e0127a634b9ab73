// The palette and the page titles as the coloring screens read them: five pages of 24 different
// six-digit colors, the five pencils starting on five different bright ones, and a short title per page.
#include "tests/content/ContentFixture.h"

#include "engine/services/PropertyList.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace gc {
namespace {

constexpr std::size_t kPages = 5;
constexpr std::size_t kPerPage = 24;
constexpr int kPencils = 5;

struct Hsv {
    float hue;
    float saturation;
    float value;
};

// Turns six hex digits into hue in degrees from 0 up to 360 and saturation and value from 0 to 1.
// For FF8000 the red channel is 1, green about 0.502 and blue 0, so the hue is 60 * 0.502, about
// 30, with saturation and value both 1. strtol reports no error here: text without hex digits
// reads as black, which the brightness check on the pencils then rejects.
Hsv hsvOf(const std::string& hex) {
    const long rgb = std::strtol(hex.c_str(), nullptr, 16);
    const float r = float((rgb >> 16) & 255) / 255, g = float((rgb >> 8) & 255) / 255,
                b = float(rgb & 255) / 255;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    float hue = 0;
    if (span > 0) {
        if (hi == r) {
            // When blue exceeds green the quotient is negative, so 6 is added before fmod wraps
            // it: FF0080 gives 5.498 and a hue near 330 instead of -30.
            hue = 60 * std::fmod((g - b) / span + 6, 6.0f);
        } else if (hi == g) {
            hue = 60 * ((b - r) / span + 2);
        } else {
            hue = 60 * ((r - g) / span + 4);
        }
    }
    // Black has hi 0, and the test on hi keeps it from dividing by zero.
    return {hue, hi > 0 ? span / hi : 0, hi};
}

class PaletteTest : public test::ContentFixture {};

TEST_F(PaletteTest, OffersFivePagesOfTwentyFourDifferentHexColors) {
    const PlistValue palette = PropertyList::readFile("pencil_config.xml");
    ASSERT_EQ(palette.type(), PlistValue::Type::Array);
    // The loop below reads 120 entries by index, so a shorter list has to stop the test here. A
    // longer one passes, and its extra entries are not looked at.
    ASSERT_GE(palette.size(), kPages * kPerPage);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kPages * kPerPage; ++i) {
        const std::string color = palette.at(i).asString();
        EXPECT_EQ(color.size(), 6u) << "entry " << i;
        EXPECT_EQ(color.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos) << "entry " << i;
        EXPECT_TRUE(seen.insert(color).second) << color << " appears twice";
    }
}

TEST_F(PaletteTest, StartsThePencilsOnFiveDifferentBrightColors) {
    const PlistValue palette = PropertyList::readFile("pencil_config.xml");
    ASSERT_GE(palette.size(), std::size_t(kPencils));
    std::array<Hsv, kPencils> pencils{};
    for (int i = 0; i < kPencils; ++i) {
        pencils[i] = hsvOf(palette.at(std::size_t(i)).asString());
        EXPECT_GE(pencils[i].saturation, 0.7f) << "pencil " << i;
        EXPECT_GE(pencils[i].value, 0.7f) << "pencil " << i;
    }
    for (int i = 0; i < kPencils; ++i) {
        // Starting j after i compares each pair once, ten pairs for five pencils, and never a
        // pencil with itself.
        for (int j = i + 1; j < kPencils; ++j) {
            const float apart = std::abs(pencils[i].hue - pencils[j].hue);
            // Hue is a circle, so the shorter way round counts. Hues 350 and 10 differ by 340 as
            // plain numbers but lie only 20 degrees apart, too close for the limit of 25.
            EXPECT_GE(std::min(apart, 360 - apart), 25.0f)
                << "pencils " << i << " and " << j << " look alike";
        }
    }
}

TEST_F(PaletteTest, NamesEveryPageWithATitleThatFitsAboveItsColors) {
    const PlistValue table = PropertyList::readFile("text_config.xml");
    ASSERT_EQ(table.type(), PlistValue::Type::Array);
    const PlistValue& titles = table.at(0);
    ASSERT_EQ(titles.type(), PlistValue::Type::Dict);
    const std::shared_ptr<const Font> systemFont = Font::find("");
    ASSERT_NE(systemFont, nullptr);
    std::set<std::string> seen;
    for (std::size_t page = 0; page < kPages; ++page) {
        const std::string key = "color_type_" + std::to_string(page);
        ASSERT_TRUE(titles.contains(key)) << key;
        const std::string title = titles.get(key).asString();
        EXPECT_FALSE(title.empty()) << key;
        EXPECT_TRUE(seen.insert(title).second) << title << " names two pages";
        // The page is as wide as the visible area less the pencil strip: 824 units in a 4:3 frame.
        EXPECT_LT(systemFont->lineWidth(title, 30.0f), 824.0f - 2 * 91.0f) << title;
    }
}

} // namespace
} // namespace gc

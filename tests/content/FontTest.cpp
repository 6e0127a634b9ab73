// The font the timed game's countdown asks for by name, with the license it is shipped under, and the
// resource search list resolving names the way the game writes them.
#include "tests/content/ContentFixture.h"

#include "engine/ui/Font.h"

#include <memory>
#include <string>

namespace gc {
namespace {

class FontTest : public test::ContentFixture {};

TEST_F(FontTest, CoalitionDrawsDigitsAndWords) {
    const std::shared_ptr<const Font> font = Font::find("Coalition.ttf");
    ASSERT_NE(font, nullptr);
    for (const char* text : {"3", "2", "1", "Score 120", "Well done!"}) {
        const Font::Bitmap bitmap = font->render(text, 32.0f, TextAlign::Center);
        EXPECT_TRUE(bitmap.hasInk()) << text;
    }
    EXPECT_GT(font->lineWidth("Score 120", 32.0f), font->lineWidth("3", 32.0f));
}

TEST_F(FontTest, IsShippedWithItsLicenseBesideIt) {
    const std::string font = ResourceFiles::instance().fullPath("Coalition.ttf");
    ASSERT_FALSE(font.empty());
    const std::optional<std::vector<uint8_t>> license = ResourceFiles::readFile(font + ".LICENSE.txt");
    ASSERT_TRUE(license);
    const std::string text(license->begin(), license->end());
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

TEST_F(FontTest, SearchListResolvesNamesWithAndWithoutTheirFolder) {
    for (const char* name : {"sound/pressed.mp3", "equipments/sjl.xml", "equipments/five2one.xml",
                             "pavo_image_0.png", "pencil_config.xml", "text_config.xml", "background.jpg",
                             "Coalition.ttf", "scene_home.csb", "step_sjl_1.csb"}) {
        EXPECT_TRUE(ResourceFiles::instance().exists(name)) << name;
    }
}

} // namespace
} // namespace gc

/*
 * Checks that a label's texture and content size follow what its font renders. Expected sizes are
 * mostly obtained by rendering the same text directly through Font, so they hold for whichever
 * face is in use. A parameterised test applies one change to a label and compares texture pointers
 * to see whether it was rendered again.
 */
#include "engine/ui/TextLabel.h"

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace gc {
namespace {

// An absolute system path: the tests that copy this file need the DejaVu fonts installed there.
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Renders the text without a label to get the size a label should have. A missing font is recorded
// as a failure and gives an empty size; ASSERT can't be used here because it needs a function that
// returns void.
Size renderedSize(const std::string& font, const std::string& text, float size, TextAlign align) {
    std::shared_ptr<const Font> face = Font::find(font);
    if (!face) {
        ADD_FAILURE() << "no font " << font;
        return {};
    }
    const Font::Bitmap bitmap = face->render(text, size, align);
    return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
}

class TextLabelTest : public test::UiFixture {};

TEST_F(TextLabelTest, IsAsLargeAsItsRenderedText) {
    TextLabel* label = TextLabel::create("Hello,\nwörld", "", 30);
    ASSERT_NE(label->texture(), nullptr);
    const Size expected = renderedSize("", "Hello,\nwörld", 30, TextAlign::Center);
    // Two lines of 30.
    EXPECT_GE(expected.height, 60.0f);
    EXPECT_EQ(label->contentSize(), expected);
    EXPECT_EQ(label->texture()->size(), expected);
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
}

TEST_F(TextLabelTest, ShowsNothingWithoutTextOrFont) {
    TextLabel* empty = TextLabel::create("", "", 30);
    EXPECT_EQ(empty->texture(), nullptr);
    EXPECT_EQ(empty->contentSize(), Size());

    // An unknown font name does not fall back to the face that the empty name gives: the label
    // stays without a texture and has no size.
    TextLabel* noFont = TextLabel::create("Hello", "missing.ttf", 30);
    EXPECT_EQ(noFont->texture(), nullptr);
    EXPECT_EQ(noFont->contentSize(), Size());
}

TEST_F(TextLabelTest, UsesATrueTypeFontByResourceName) {
    // The copy comes before the label is created, so that the name leads to a file when the label
    // first renders.
    files().copyFile(kMonoFile, "fonts/Mono.ttf");
    TextLabel* mono = TextLabel::create("iiiiWWWW", "fonts/Mono.ttf", 20);
    TextLabel* sans = TextLabel::create("iiiiWWWW", "", 20);
    EXPECT_EQ(mono->contentSize(), renderedSize("fonts/Mono.ttf", "iiiiWWWW", 20, TextAlign::Center));
    // A monospaced face sets the narrow letters as wide as the broad ones.
    EXPECT_NE(mono->contentSize().width, sans->contentSize().width);
}

// One change to a label and whether it must lead to a new texture.
struct Change {
    const char* name;
    std::function<void(TextLabel&)> apply;
    bool rasterisesAgain;
};
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class TextLabelChange : public TextLabelTest, public ::testing::WithParamInterface<Change> {};

TEST_P(TextLabelChange, RasterisesAgainOnlyWhenTheLookChanges) {
    files().copyFile(kMonoFile, "Mono.ttf");
    TextLabel* label = TextLabel::create("one\nthree", "", 20);
    // The handle keeps the old texture alive. Otherwise a new one could be placed at the same
    // address, and the pointers would compare equal although the text had been rendered again.
    Handle<Texture> before = label->texture();
    ASSERT_TRUE(before);
    GetParam().apply(*label);
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(label->texture() != before.get(), GetParam().rasterisesAgain);
    EXPECT_EQ(label->contentSize(), label->texture()->size());
}

// The "Same" cases set a value the label already has, and colour, tint and placement leave the
// rendered picture as it is. The text has two lines of different length, so that alignment makes a
// visible difference.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextLabelChange,
    ::testing::Values(Change{"SameText", [](TextLabel& l) { l.setText("one\nthree"); }, false},
                      Change{"SameFont", [](TextLabel& l) { l.setFontName(""); }, false},
                      Change{"SameSize", [](TextLabel& l) { l.setFontSize(20); }, false},
                      Change{"TextColor",
                             [](TextLabel& l) {
                                 l.setTextColor({255, 0, 0});
                             },
                             false},
                      Change{"Tint",
                             [](TextLabel& l) {
                                 l.setColor({0, 0, 255});
                             },
                             false},
                      Change{"Placement",
                             [](TextLabel& l) {
                                 l.setPosition(5, 5);
                                 l.setScale(2);
                                 l.setOpacity(10);
                             },
                             false},
                      Change{"Text", [](TextLabel& l) { l.setText("two"); }, true},
                      Change{"Font", [](TextLabel& l) { l.setFontName("Mono.ttf"); }, true},
                      Change{"Size", [](TextLabel& l) { l.setFontSize(21); }, true},
                      Change{"Alignment", [](TextLabel& l) { l.setAlignment(TextAlign::Left); }, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TextLabelTest, NewTextGivesTheNewSize) {
    TextLabel* label = TextLabel::create("0", "", 32);
    const float narrow = label->contentSize().width;
    label->setText("1000");
    EXPECT_EQ(label->contentSize(), renderedSize("", "1000", 32, TextAlign::Center));
    // Four digits are expected to be wider than three times one digit, which leaves room for
    // spacing at the edges instead of asking for exactly four times.
    EXPECT_GT(label->contentSize().width, narrow * 3);
    // Clearing the text must drop the old texture and size too, not just skip rendering.
    label->setText("");
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size());
}

} // namespace
} // namespace gc

/*
 * Puts color pages by themselves on a headless scene and checks the grid they lay out, the title
 * they show and what a tap on a button does. A tap reaches the pencil through the static
 * PencilButton::s_currentPencil, so a test either brings a pencil fully out first or leaves that
 * pointer null to see the tap ignored. Color ids run on across the pages: page times 24 plus the
 * button's place. Trace recorders start after the pencil exists, because creating a pencil already
 * writes its color id.
 */
#include "coloring/ColorPanel.h"

#include "coloring/TextConfig.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/palette/PaletteFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gc::game;

namespace {

using gc::Vec2;
using palette_test::PaletteFixture;

constexpr float kPageWidth = 1024.0f - 200.0f;
// Eight columns make nine gaps, so the outer margins equal the distance between button centres:
// 824 / 9 is about 91.56.
constexpr float kSpacing = kPageWidth / 9.0f;

class ColorPanelTest : public PaletteFixture {
protected:
    // A page on its own on the scene, sized as the page view sizes its pages.
    ColorPanel* addPage(int page) {
        ColorPanel* colors = ColorPanel::createColorPage(page);
        EXPECT_NE(colors, nullptr);
        colors->setContentSize({kPageWidth, 320.0f});
        scene()->addChild(colors);
        return colors;
    }
    // Keeps the order of the children, which the tests rely on when they take entry i for color
    // page * 24 + i. The title label is a child too and is dropped by the cast.
    static std::vector<gc::Button*> buttonsOf(const ColorPanel& page) {
        std::vector<gc::Button*> buttons;
        for (const auto& child : page.children()) {
            if (auto* button = dynamic_cast<gc::Button*>(child.get())) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
    // A pencil that is out and current.
    PencilButton* currentPencil() {
        PencilButton* pencil = PencilButton::createPencil(0, {900, 100});
        scene()->addChild(pencil);
        pencil->setPencilSelected();
        // The pencil becomes current only when its slide ends, so the whole slide must run before
        // a color button can reach it.
        step(kSlideFrames);
        EXPECT_EQ(PencilButton::s_currentPencil, pencil);
        return pencil;
    }
};

class ColorPage : public ColorPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ColorPage, OffersItsTwentyFourColorsInEightColumnsAndThreeRows) {
    const int page = GetParam();
    ColorPanel* colors = addPage(page);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->pageNumber(), page);
    EXPECT_EQ(colors->columns(), 8);
    EXPECT_EQ(colors->rows(), 3);
    EXPECT_FLOAT_EQ(colors->columnSpacing(), kSpacing);

    const std::vector<gc::Button*> buttons = buttonsOf(*colors);
    ASSERT_EQ(buttons.size(), 24u);
    gc::Texture* image = gc::TextureCache::instance().get(ColorPanel::kButtonImage);
    for (int i = 0; i < 24; ++i) {
        const gc::Button& button = *buttons[static_cast<std::size_t>(i)];
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_EQ(button.color(), palette().getRGB(page * 24 + i));
        EXPECT_EQ(button.normalTexture(), image);
        // Columns and rows count from 1: button 23 sits in column 8 and row 3, at x 732.44 and y
        // 210.
        EXPECT_FLOAT_EQ(button.position().x, kSpacing * static_cast<float>(i % 8 + 1));
        EXPECT_FLOAT_EQ(button.position().y, 70.0f * static_cast<float>(i / 8 + 1));
        EXPECT_EQ(button.anchor(), Vec2(0.5f, 0.5f));
    }

    gc::TextLabel* title = colors->titleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parent(), colors);
    EXPECT_EQ(title->text(), TextConfig::getInstance()->getTextByKey("color_type_" + std::to_string(page)));
    EXPECT_FALSE(title->text().empty());
    EXPECT_EQ(title->fontName(), "");
    EXPECT_FLOAT_EQ(title->fontSize(), 30.0f);
    EXPECT_EQ(title->position(), Vec2(412.0f, 280.0f));
    EXPECT_EQ(title->textColor(), gc::Color3B::black());
}

TEST_P(ColorPage, EachButtonGivesItsColorToTheCurrentPencil) {
    const int page = GetParam();
    ColorPanel* colors = addPage(page);
    PencilButton* pencil = currentPencil();
    const std::vector<gc::Button*> buttons = buttonsOf(*colors);
    ASSERT_EQ(buttons.size(), 24u);
    gc::test::TraceRecorder trace;
    for (int i = 0; i < 24; ++i) {
        tap(centreOf(*buttons[static_cast<std::size_t>(i)]));
        EXPECT_EQ(pencil->getColorId(), page * 24 + i);
        EXPECT_EQ(pencil->color(), palette().getRGB(page * 24 + i));
    }
    // The taps all write the same key, so the last one is what remains: on page 4 that is 4 * 24 +
    // 23 = 119.
    EXPECT_EQ(storedInNextRun("pencil_0_colorid"), page * 24 + 23);
    EXPECT_EQ(trace.of("setting").size(), 24u);
    // A page on its own has no panel to close; the buttons never change color and play nothing.
    EXPECT_TRUE(colors->isVisible());
    EXPECT_TRUE(trace.of("effect").empty());
    EXPECT_EQ(buttons[0]->color(), palette().getRGB(page * 24));
}

INSTANTIATE_TEST_SUITE_P(Pages, ColorPage, ::testing::Range(0, 5));

TEST_F(ColorPanelTest, ButtonNineOfPageTwoIsColorFiftySeven) {
    ColorPanel* colors = addPage(2);
    PencilButton* pencil = currentPencil();
    // Column 9 % 8 + 1 = 2, row 9 / 8 + 1 = 2, color 2 * 24 + 9 = 57.
    const gc::Button& button = *buttonsOf(*colors)[9];
    EXPECT_FLOAT_EQ(button.position().x, 2.0f * kSpacing);
    EXPECT_FLOAT_EQ(button.position().y, 140.0f);
    EXPECT_NEAR(colors->buttonPosition(0).x, 91.56f, 0.01f);
    EXPECT_NEAR(colors->buttonPosition(7).x, 732.44f, 0.01f);
    tap(centreOf(button));
    EXPECT_EQ(pencil->getColorId(), 57);
}

TEST_F(ColorPanelTest, TapWithoutACurrentPencilDoesNothing) {
    ColorPanel* colors = addPage(1);
    PencilButton* pencil = PencilButton::createPencil(0, {900, 100});
    scene()->addChild(pencil);
    gc::test::TraceRecorder trace;
    // This button offers color 1 * 24 + 5 = 29, so an id still at 0 shows that the tap changed
    // nothing.
    tap(centreOf(*buttonsOf(*colors)[5]));
    EXPECT_EQ(pencil->getColorId(), 0);
    EXPECT_TRUE(trace.of("setting").empty());
}

} // namespace

/*
 * Drives a PencilLayer with simulated taps and frame steps, then checks its layout, the choice of
 * pencil, the pages of the color panel, the stored colors and the drawn pixels. A typical color
 * test stores a color, builds the layer, steps until pencil 0 is out, taps the rgb button to open
 * the panel and taps a color button on the page shown. The tests also watch state that is not held
 * by one layer: the settings store and PencilButton's static current pencil and pencil list. Order
 * matters, because colors are stored before the layer is built and a pencil becomes current only
 * when its slide ends.
 */
#include "coloring/PencilLayer.h"

#include "coloring/ColorPanel.h"
#include "engine/input/TouchListener.h"
#include "engine/image/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"
#include "tests/palette/PaletteFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using gc::Rect;
using gc::Vec2;
using palette_test::PaletteFixture;

// Expected both as the strip's background and as the lower end of the panel's gradient. It is
// written out here, so a change of the layer's own color makes the checks fail.
constexpr gc::Color3B kStripColor{248, 164, 51};

class PencilLayerTest : public PaletteFixture {
protected:
    // Z-order 4 puts the layer above the canvas that one test adds at 2. On return no pencil is
    // current yet: pencil 0 is still sliding out and needs kSlideFrames steps.
    PencilLayer* addLayer() {
        PencilLayer* layer = PencilLayer::create();
        EXPECT_NE(layer, nullptr);
        scene()->addChild(layer, 4);
        return layer;
    }
    // A layer whose pencil 0 is out and current, with the given color.
    PencilLayer* addLayerWithCurrentColor(int32_t colorId) {
        // Stored first, because the pencils have their stored colors as soon as the layer is
        // built; a later write would come too late for the page tests.
        store().setInt(PencilButton::colorIdKey(0), colorId);
        PencilLayer* layer = addLayer();
        step(kSlideFrames);
        EXPECT_EQ(PencilButton::s_currentPencil, layer->pencil(0));
        return layer;
    }
    static void tapRgbButton(const PencilLayer& layer) { tap(centreOf(*layer.rgbButton())); }
    static ColorPanel* page(const PencilLayer& layer, int index) {
        return dynamic_cast<ColorPanel*>(layer.rgbPanel()->page(static_cast<std::size_t>(index)));
    }
    // Finds a button by its place among the page's buttons. The counter moves only when the cast
    // succeeds, so other children, such as the title, do not shift the index. Button n of page p
    // stands for color p * 24 + n, so button 9 of page 2 is color 57. The result is null when the
    // page has fewer buttons.
    static gc::Button* colorButton(const PencilLayer& layer, int pageIndex, int button) {
        int seen = 0;
        for (const auto& child : page(layer, pageIndex)->children()) {
            if (auto* b = dynamic_cast<gc::Button*>(child.get()); b && seen++ == button) {
                return b;
            }
        }
        return nullptr;
    }
    // Steps once before reading the view, so that changes made by the last tap are drawn in the
    // image.
    gc::Image frame() {
        step();
        return gc::test::frameOf(view());
    }
    // The frame's pixel under a world point (frame rows run from the top).
    static gc::Color4B pixelAt(const gc::Image& image, Vec2 world) {
        // World y grows upwards while rows grow downwards, so y is flipped: at a height of 768, y
        // 766 is row 1 and y 449 is row 318.
        return image.pixel(static_cast<int>(std::floor(world.x)),
                           palette_test::kHeight - 1 - static_cast<int>(std::floor(world.y)));
    }
};

TEST_F(PencilLayerTest, StripAlongTheRightEdgeAndPanelAcrossTheTop) {
    PencilLayer* layer = addLayer();
    gc::Panel* strip = layer->pencilPanel();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->parent(), layer);
    // The strip ends at 824 + 200 = 1024, the right edge of the screen.
    EXPECT_EQ(strip->boundingBox(), Rect(824, 0, 200, 768));
    EXPECT_TRUE(strip->isClippingEnabled());
    EXPECT_EQ(strip->background(), gc::Panel::Background::Solid);
    EXPECT_EQ(strip->backgroundColor(), kStripColor);

    gc::Button* rgb = layer->rgbButton();
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->parent(), strip);
    EXPECT_EQ(rgb->anchor(), Vec2(0.5f, 1.0f));
    // With the anchor at the top centre, 748 is the button's upper edge, 20 below the top of the
    // strip.
    EXPECT_EQ(rgb->position(), Vec2(108, 748));

    // The heights start at a tenth of 768 and rise by 99.84, which is 13 percent of it. The sums
    // are not exact in float, hence the tolerance below.
    const float heights[] = {76.8f, 176.64f, 276.48f, 376.32f, 476.16f};
    for (int i = 0; i < PencilLayer::kPencilCount; ++i) {
        const PencilButton* pencil = layer->pencil(i);
        ASSERT_NE(pencil, nullptr);
        EXPECT_EQ(pencil->parent(), strip);
        EXPECT_EQ(pencil->pencilIndex(), i);
        EXPECT_FLOAT_EQ(pencil->homePosition().x, 200.0f);
        EXPECT_NEAR(pencil->homePosition().y, heights[i], 0.001f) << "pencil " << i;
    }

    gc::PageView* panel = layer->rgbPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), layer);
    // The panel touches the top, 448 + 320 = 768, and ends at x 824 where the strip begins, so the
    // two do not overlap.
    EXPECT_EQ(panel->boundingBox(), Rect(0, 448, 824, 320));
    EXPECT_EQ(panel->background(), gc::Panel::Background::Gradient);
    EXPECT_EQ(panel->gradientTop(), gc::Color3B::white());
    EXPECT_EQ(panel->gradientBottom(), kStripColor);
    EXPECT_FALSE(panel->isVisible());
    // Five pages of 24 buttons cover the color ids 0 to 119. This must hold before the loop asks
    // for each page.
    ASSERT_EQ(panel->pageCount(), 5u);
    for (int p = 0; p < 5; ++p) {
        ASSERT_NE(page(*layer, p), nullptr);
        EXPECT_EQ(page(*layer, p)->pageNumber(), p);
        EXPECT_EQ(page(*layer, p)->contentSize(), gc::Size(824, 320));
    }
    // The pages come before the strip, so the palette and texts are read before any pencil.
    EXPECT_EQ(layer->children().front().get(), panel);
}

TEST_F(PencilLayerTest, BuildingClearsTheCurrentPencilAndSendsPencilZeroOut) {
    // A pencil from outside the layer is made current first; otherwise the null check after
    // building could pass without anything having been cleared.
    PencilButton* stale = PencilButton::createPencil(3, {500, 100});
    scene()->addChild(stale);
    stale->setPencilSelected();
    step(kSlideFrames);
    ASSERT_EQ(PencilButton::s_currentPencil, stale);

    PencilLayer* layer = addLayer();
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    // Stopping one frame short and then stepping once pins the exact frame in which pencil 0
    // becomes current.
    step(kSlideFrames - 1);
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    step();
    EXPECT_EQ(PencilButton::s_currentPencil, layer->pencil(0));
    // Out means 15 to the left of the home position, 200 - 15 = 185, at an unchanged height.
    EXPECT_EQ(layer->pencil(0)->position(), Vec2(185, layer->pencil(0)->homePosition().y));
    for (int i = 1; i < PencilLayer::kPencilCount; ++i) {
        EXPECT_EQ(layer->pencil(i)->position(), layer->pencil(i)->homePosition());
    }
}

TEST_F(PencilLayerTest, TappedPencilOnTheStripBecomesCurrent) {
    PencilLayer* layer = addLayer();
    step(kSlideFrames);
    tap(visiblePartOf(*layer->pencil(3)));
    // The same number of frames covers both moves, pencil 3 coming out and pencil 0 going home.
    step(kSlideFrames);
    EXPECT_EQ(PencilButton::s_currentPencil, layer->pencil(3));
    EXPECT_EQ(layer->pencil(0)->position(), layer->pencil(0)->homePosition());
}

TEST_F(PencilLayerTest, RgbButtonTogglesThePanelWithAClickEach) {
    PencilLayer* layer = addLayerWithCurrentColor(0);
    // Created after the setup, so it holds only the effects of the two taps that follow.
    gc::test::TraceRecorder trace;
    tapRgbButton(*layer);
    EXPECT_TRUE(layer->rgbPanel()->isVisible());
    tapRgbButton(*layer);
    EXPECT_FALSE(layer->rgbPanel()->isVisible());
    const auto effects = trace.of("effect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]["file"], PencilLayer::kClickSound);
    EXPECT_EQ(effects[1]["file"], PencilLayer::kClickSound);
}

TEST_F(PencilLayerTest, PanelOpensOnItsCurrentPageBeforeAnyPencilIsCurrent) {
    PencilLayer* layer = addLayer();
    // The slide has not been waited for, so there is no current color to choose a page by, and the
    // panel has to keep page 3.
    layer->rgbPanel()->scrollToPage(3);
    tapRgbButton(*layer);
    EXPECT_TRUE(layer->rgbPanel()->isVisible());
    EXPECT_EQ(layer->rgbPanel()->currentPage(), 3);
}

// For ids 0 to 119 the expected page is the id divided by 24, rounded down.
struct PageCase {
    int32_t colorId;
    int before; // where the panel was left when it was last open
    int page;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << "color " << c.colorId;
}

class PanelPage : public PencilLayerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PanelPage, OpensOnThePageOfTheCurrentColor) {
    PencilLayer* layer = addLayerWithCurrentColor(GetParam().colorId);
    layer->rgbPanel()->scrollToPage(GetParam().before);
    tapRgbButton(*layer);
    ASSERT_TRUE(layer->rgbPanel()->isVisible());
    EXPECT_EQ(layer->rgbPanel()->currentPage(), GetParam().page);
    // The page shows at once, not after a scroll.
    EXPECT_FALSE(layer->rgbPanel()->isSettling());
    // Page n shows when the container is shifted left by n page widths, for example -2472 for page
    // 3.
    EXPECT_FLOAT_EQ(layer->rgbPanel()->container()->position().x,
                    -824.0f * static_cast<float>(GetParam().page));
}

// Ids 23 and 24 sit on either side of a page border, 95 and 119 are the last of their pages, and
// 120 / 24 = 5 is one past the last page. In each case with a page, the panel is left on a
// different one, so staying put would fail.
INSTANTIATE_TEST_SUITE_P(Ids, PanelPage,
                         ::testing::Values(PageCase{0, 3, 0}, PageCase{23, 3, 0}, PageCase{24, 3, 1},
                                           PageCase{50, 0, 2}, PageCase{95, 1, 3}, PageCase{119, 0, 4},
                                           // No page for it: the panel stays where it was.
                                           PageCase{120, 3, 3}, PageCase{600, 1, 1}));

// The start color decides which page opens, and the button counts within that page. Color 50 opens
// page 2, whose first color is 48, so button 9 chooses 57.
struct ChoiceCase {
    int32_t startColor;
    int button;
    int32_t chosen;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << "color " << c.chosen;
}

class ColorChoice : public PencilLayerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ColorChoice, GivesTheColorToTheCurrentPencilStoresItAndClosesThePanel) {
    const ChoiceCase& c = GetParam();
    PencilLayer* layer = addLayerWithCurrentColor(c.startColor);
    tapRgbButton(*layer);
    const int shown = layer->rgbPanel()->currentPage();
    // Started after the panel was opened, so the click of the rgb button is not counted and an
    // empty effect list means that choosing a color is silent.
    gc::test::TraceRecorder trace;
    tap(centreOf(*colorButton(*layer, shown, c.button)));

    PencilButton* pencil = layer->pencil(0);
    EXPECT_EQ(pencil->getColorId(), c.chosen);
    EXPECT_EQ(pencil->getPencilColor(), palette().getRGB(c.chosen));
    EXPECT_EQ(pencil->color(), palette().getRGB(c.chosen));
    EXPECT_FALSE(layer->rgbPanel()->isVisible());
    // The key is spelled out, so renaming it in the code, which would lose colors already saved,
    // fails here.
    EXPECT_EQ(storedInNextRun("pencil_0_colorid"), c.chosen);
    EXPECT_EQ(trace.of("setting").size(), 1u);
    EXPECT_TRUE(trace.of("effect").empty());
    // The other pencils keep theirs.
    EXPECT_EQ(layer->pencil(1)->getColorId(), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, ColorChoice,
                         ::testing::Values(ChoiceCase{23, 0, 0}, ChoiceCase{50, 9, 57},
                                           ChoiceCase{24, 23, 47},
                                           // The color it already has: written again, panel closed.
                                           ChoiceCase{119, 23, 119}));

TEST_F(PencilLayerTest, ChosenColorGoesToTheCurrentPencilOnly) {
    PencilLayer* layer = addLayerWithCurrentColor(0);
    tap(visiblePartOf(*layer->pencil(2)));
    step(kSlideFrames);
    ASSERT_EQ(PencilButton::s_currentPencil, layer->pencil(2));
    tapRgbButton(*layer);
    // Pencil 2 has its default color, id 2, which is on page 0, so button 17 there is color 17.
    EXPECT_EQ(layer->rgbPanel()->currentPage(), 0);
    tap(centreOf(*colorButton(*layer, 0, 17)));
    EXPECT_EQ(layer->pencil(2)->getColorId(), 17);
    EXPECT_EQ(layer->pencil(0)->getColorId(), 0);
    EXPECT_EQ(storedInNextRun("pencil_2_colorid"), 17);
    EXPECT_EQ(storedInNextRun("pencil_0_colorid"), 0);
}

TEST_F(PencilLayerTest, ColorTapWithoutACurrentPencilLeavesThePanelOpen) {
    PencilLayer* layer = addLayer();
    tapRgbButton(*layer);
    ASSERT_TRUE(layer->rgbPanel()->isVisible());
    // This button would give color 4, so an id that stays 0 shows that nothing was assigned.
    tap(centreOf(*colorButton(*layer, 0, 4)));
    EXPECT_TRUE(layer->rgbPanel()->isVisible());
    EXPECT_EQ(layer->pencil(0)->getColorId(), 0);
    EXPECT_EQ(storedInNextRun("pencil_0_colorid"), 0);
}

TEST_F(PencilLayerTest, HiddenPanelTakesNoTaps) {
    PencilLayer* layer = addLayerWithCurrentColor(30);
    tap(centreOf(*colorButton(*layer, 0, 4)));
    EXPECT_EQ(layer->pencil(0)->getColorId(), 30);
    // Pages other than the one shown are clipped away while it is open.
    tapRgbButton(*layer);
    // Color 30 is on page 1. Page 2 then lies one page width to the right, outside the panel's
    // box.
    ASSERT_EQ(layer->rgbPanel()->currentPage(), 1);
    tap(centreOf(*colorButton(*layer, 2, 4)));
    EXPECT_EQ(layer->pencil(0)->getColorId(), 30);
    EXPECT_TRUE(layer->rgbPanel()->isVisible());
}

TEST_F(PencilLayerTest, PencilsKeepTheirColorsIntoTheNextVisit) {
    PencilLayer* first = addLayerWithCurrentColor(0);
    tapRgbButton(*first);
    tap(centreOf(*colorButton(*first, 0, 11)));
    first->removeFromParent();
    step();
    // Only the pencils that exist are listed: the first visit's went with their layer.
    EXPECT_TRUE(PencilButton::s_pencilList.empty());

    PencilLayer* second = addLayer();
    // Five and not ten: the list must hold nothing from the first layer.
    EXPECT_EQ(PencilButton::s_pencilList.size(), 5u);
    EXPECT_EQ(second->pencil(0)->getColorId(), 11);
    EXPECT_EQ(second->pencil(0)->color(), palette().getRGB(11));
    // No color was ever stored for these, so each falls back to its own index.
    for (int i = 1; i < PencilLayer::kPencilCount; ++i) {
        EXPECT_EQ(second->pencil(i)->getColorId(), i);
    }
    step(kSlideFrames);
    EXPECT_EQ(PencilButton::s_currentPencil, second->pencil(0));
}

// What lies under the layer (the canvas) hears the touches that the strip and an open panel do not take.
TEST_F(PencilLayerTest, CanvasBelowHearsTouchesOutsideTheStripAndTheOpenPanel) {
    std::vector<Vec2> heard;
    gc::Node* canvas = gc::Node::create();
    scene()->addChild(canvas, 2);
    gc::TouchListener* listener = gc::TouchListener::create();
    // Returning true claims the touch. The lambda refers to the local vector, so taps must not
    // outlive this test body.
    listener->onBegan = [&heard](gc::Touch& touch) {
        heard.push_back(touch.location());
        return true;
    };
    canvas->addInputListener(listener);
    PencilLayer* layer = addLayerWithCurrentColor(0);

    // Between the color buttons, left of the first column.
    const Vec2 underPanel{30, 600};
    const Vec2 onStripBackground{840, 560};
    const Vec2 belowPanel{400, 300};
    for (Vec2 at : {underPanel, onStripBackground, belowPanel}) {
        tap(at);
    }
    // With the panel hidden, only the strip, from x 824 on, keeps a touch from the canvas.
    EXPECT_EQ(heard, (std::vector<Vec2>{underPanel, belowPanel}));

    heard.clear();
    tapRgbButton(*layer);
    for (Vec2 at : {underPanel, onStripBackground, belowPanel}) {
        tap(at);
    }
    // The open panel also takes touches that fall between its buttons, and such a tap does not
    // close it.
    EXPECT_EQ(heard, std::vector<Vec2>{belowPanel});
    EXPECT_TRUE(layer->rgbPanel()->isVisible());
}

// Drawn on real GL: the strip, the pencils in their colors under their overlay, and the open panel.
TEST_F(PencilLayerTest, DrawsTheStripPencilsAndOpenPanel) {
    // Gives one pencil a color other than its index, so the drawing must follow the stored id.
    store().setInt(PencilButton::colorIdKey(1), 40);
    PencilLayer* layer = addLayer();
    step(kSlideFrames);
    const gc::Image closed = frame();
    EXPECT_TRUE(gc::test::near(pixelAt(closed, {840, 560}), gc::Color4B(kStripColor, 255), 1));
    // Left of the strip nothing is drawn while the panel is hidden.
    EXPECT_EQ(pixelAt(closed, {400, 600}).a, closed.pixel(0, 0).a);
    // The second point is given in image rows and lies in an empty area, so it serves as the plain
    // background.
    EXPECT_TRUE(gc::test::near(pixelAt(closed, {400, 600}), closed.pixel(10, 700), 0));

    for (int i = 0; i < PencilLayer::kPencilCount; ++i) {
        const PencilButton& pencil = *layer->pencil(i);
        SCOPED_TRACE("pencil " + std::to_string(i));
        // A part of the body that the overlay leaves bare, near the tip, and the overlay's wood.
        const Vec2 body = pencil.toWorld({24.5f, 250.0f - 100.5f});
        // The frame is 1024 wide, so a point further right has no pixel to read.
        ASSERT_LT(body.x, 1024.0f);
        EXPECT_TRUE(gc::test::near(pixelAt(closed, body),
                                   gc::Color4B(palette().getRGB(pencil.getColorId()), 255), 2));
        // Points are counted from the top of a picture 250 high: 62.5 down is 187.5 up in the
        // pencil's own coordinates. The wood has one expected color for all pencils, because the
        // overlay is not tinted with theirs.
        const Vec2 wood = pencil.toWorld({38.5f, 250.0f - 62.5f});
        EXPECT_TRUE(gc::test::near(pixelAt(closed, wood), gc::Color4B(243, 201, 139, 255), 2));
    }

    tapRgbButton(*layer);
    const gc::Image open = frame();
    const int shown = layer->rgbPanel()->currentPage();
    for (int i : {0, 7, 9, 23}) {
        const gc::Button& button = *colorButton(*layer, shown, i);
        EXPECT_TRUE(gc::test::near(pixelAt(open, centreOf(button)),
                                   gc::Color4B(palette().getRGB(shown * 24 + i), 255), 1))
            << "button " << i;
    }
    // The gradient runs from white at the top to the strip color at the bottom, behind the buttons.
    EXPECT_TRUE(gc::test::near(pixelAt(open, {4, 766}), {255, 255, 255, 255}, 2));
    EXPECT_TRUE(gc::test::near(pixelAt(open, {4, 449}), gc::Color4B(kStripColor, 255), 2));
    // The title is written in black.
    const gc::TextLabel& title = *page(*layer, shown)->titleLabel();
    const Rect box = title.boundingBox();
    // Starts at the sum for pure white, the highest possible, so any darker pixel lowers it.
    int darkest = 255 * 3;
    for (float y = box.origin.y; y < box.origin.y + box.size.height; y += 1.0f) {
        for (float x = box.origin.x; x < box.origin.x + box.size.width; x += 1.0f) {
            // The title's box is in the coordinates of its page, so the page converts each point
            // to world coordinates.
            const gc::Color4B c = pixelAt(open, page(*layer, shown)->toWorld({x, y}));
            darkest = std::min(darkest, c.r + c.g + c.b);
        }
    }
    EXPECT_LT(darkest, 30);
}

} // namespace

/*
 * Checks that undo takes back exactly one tap, whether that tap made a new fill, a retint or a
 * background tint. The table covers each kind, the tests after it cover the callback, which runs a
 * frame later and only when there is nothing to undo, and the last one plays a long random mix
 * against a small model of its own. Taps and undos share one counter, and as tags come from that
 * counter, the numbers expected here depend on counting both.
 */
#include "tests/coloring/CanvasFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace gc {
namespace {

using test::CanvasFixture;
using test::kH;
using test::kW;

constexpr Color3B kRed{200, 30, 40};
constexpr Color3B kBlue{20, 60, 210};

// One row of the table: the taps to play, then the state that a single undo must leave.
struct UndoCase {
    std::string name;
    std::vector<std::pair<Vec2, Color3B>> taps;
    int regionSprites;  // after the undo
    Color3B background; // after the undo
    // Points inside the regions that remain, each with the color its sprite must have. Left empty
    // when no region survives.
    std::vector<std::pair<Vec2, Color3B>> regionColors;
};

class ColorSpriteUndoTest : public CanvasFixture, public ::testing::WithParamInterface<UndoCase> {};

// Undo reverts the last tap of each kind, advances the counter and runs no callback.
TEST_P(ColorSpriteUndoTest, RevertsTheLastTap) {
    const UndoCase& c = GetParam();
    ColorSprite* canvas = makeCanvas();
    for (const auto& [point, color] : c.taps) {
        canvas->dyeingArea(point, color);
    }
    int callbacks = 0;
    canvas->cancelDyeing([&] { ++callbacks; });
    // A callback would come on a later update and not during the call, so frames have to pass
    // before its absence means anything.
    step(3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(canvas->dyeingCount(), static_cast<int32_t>(c.taps.size()) + 1);
    EXPECT_EQ(regionSprites(*canvas), c.regionSprites);
    EXPECT_EQ(canvas->background()->color(), c.background);
    for (const auto& [point, color] : c.regionColors) {
        // The tag is read from the cell because it depends on the taps before. After an undone
        // retint the region has its old color back but keeps the newer tag.
        const int32_t label = canvas->labelAt(static_cast<int>(point.x), static_cast<int>(point.y));
        ASSERT_NE(canvas->childByTag(label), nullptr);
        EXPECT_EQ(canvas->childByTag(label)->color(), color);
    }
    save(*canvas);
    EXPECT_TRUE(test::samePixels(savedPicture(), expectedFills(*canvas)));
}

// The two background cases differ in what was there before: undoing the first tint gives white,
// undoing the second gives the red of the tap before it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ColorSpriteUndoTest,
    ::testing::Values(
        UndoCase{"NewFill", {{{60, 60}, kRed}}, 0, Color3B::white(), {}},
        UndoCase{"NewFillAfterAnother",
                 {{{300, 100}, kBlue}, {{60, 60}, kRed}},
                 1,
                 Color3B::white(),
                 {{{300, 100}, kBlue}}},
        UndoCase{"Retint", {{{60, 60}, kRed}, {{61, 61}, kBlue}}, 1, Color3B::white(), {{{60, 60}, kRed}}},
        UndoCase{"FirstBackgroundTint", {{{5, 5}, kRed}}, 0, Color3B::white(), {}},
        UndoCase{"BackgroundRetint", {{{5, 5}, kRed}, {{6, 6}, kBlue}}, 0, kRed, {}}),
    [](const ::testing::TestParamInfo<UndoCase>& p) { return p.param.name; });

TEST_F(CanvasFixture, UndoneFillLeavesItsCellsUnlabelledForTheNextTap) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60, 60}, kRed);
    canvas->cancelDyeing([] {});
    EXPECT_EQ(canvas->labelAt(60, 60), 0);
    EXPECT_EQ(canvas->labelAt(21, 31), 0);
    canvas->dyeingArea({60, 60}, kBlue);
    EXPECT_EQ(regionSprites(*canvas), 1) << "fills anew rather than recoloring";
    // The fill took 1 and the undo took 2, so the new fill labels its cells with 3.
    EXPECT_EQ(canvas->labelAt(21, 31), 3);
}

TEST_F(CanvasFixture, UndoWithNothingToUndoRunsTheCallbackOnTheNextUpdate) {
    ColorSprite* canvas = makeCanvas();
    int callbacks = 0;
    canvas->cancelDyeing([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 0) << "not during the call";
    // The counter moves on even when the undo finds nothing to revert.
    EXPECT_EQ(canvas->dyeingCount(), 1);
    step();
    EXPECT_EQ(callbacks, 1);
    step(3);
    EXPECT_EQ(callbacks, 1) << "once";
}

TEST_F(CanvasFixture, SecondUndoInARowRunsTheCallback) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60, 60}, kRed);
    canvas->dyeingArea({60, 60}, kBlue);
    std::vector<int> calls;
    canvas->cancelDyeing([&] { calls.push_back(1); });
    // Only one step back is kept. The first undo used it up on the retint, so this one finds
    // nothing and its callback is the one that runs.
    canvas->cancelDyeing([&] { calls.push_back(2); });
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(calls, std::vector<int>{2});
    // Undo restores the color but not the tag, so the sprite is still found under 2, the number of
    // the retint.
    EXPECT_EQ(canvas->childByTag(2)->color(), kRed) << "the first undo reverted the retint";
    // Two taps and two undos, the second of which changed nothing, make 4.
    EXPECT_EQ(canvas->dyeingCount(), 4);
    // A tap after an undo can be undone again.
    canvas->dyeingArea({5, 5}, kRed);
    canvas->cancelDyeing([&] { calls.push_back(3); });
    step();
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(canvas->background()->color(), Color3B::white());
}

TEST_F(CanvasFixture, UndoRightAfterASaveStillUndoesTheLastTap) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60, 60}, kRed);
    // Saving between the tap and the undo must not use up the step that can be undone.
    save(*canvas);
    int callbacks = 0;
    canvas->cancelDyeing([&] { ++callbacks; });
    step();
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(regionSprites(*canvas), 0);
}

// The sprites of a long visit, checked step by step against what the operations must leave: which
// children exist with which tags and colors, and in the end the saved picture.
TEST_F(CanvasFixture, ThousandMixedOperationsKeepTheExpectedSprites) {
    // Many small areas, so that taps often start new fills.
    Image grid(kW, kH);
    // Boxes of 40 every 44 pixels leave strips of 4 transparent pixels between them, so taps also
    // hit blank space. The first box covers 4..43 and the next starts at 48. About a third of them
    // get the grey rim.
    for (int y = 4; y + 40 <= kH; y += 44) {
        for (int x = 4; x + 40 <= kW; x += 44) {
            test::box(grid, x, y, 40, 40, (x + y) % 3 == 0);
        }
    }
    ASSERT_TRUE(PngFileWriter::write(m_resources.file("grid.png"), grid));
    ColorSprite* canvas = makeCanvas("grid.png");
    // What the test remembers of a fill. The cells are noted once, when the fill is made, so they
    // still hold if a later fill relabels some of them.
    struct Region {
        Color3B color;
        std::vector<bool> cells; // row-major
    };
    std::map<int32_t, Region> regions; // by tag
    Color3B background = Color3B::white();
    // Mirrors the single undo step: the kind of the last tap, or nothing once it has been undone.
    enum class Last { None, Background, Retint, NewRegion } last = Last::None;
    int32_t lastTag = 0;
    Color3B undoColor;
    // The fixed seed repeats the same run each time, though the distributions may give other
    // values with another standard library.
    std::mt19937 random(99);
    // Both ranges start below zero, so some taps miss the picture and must count as blank space.
    std::uniform_real_distribution<float> column(-3.0f, 494.0f);
    std::uniform_real_distribution<float> row(-3.0f, 643.0f);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    int32_t counter = 0;
    int undos = 0;
    int fills = 0;
    // The loop variable hides the fixture's step() in here, and no frame runs between operations.
    // What is checked is the state right after each call.
    for (int step = 0; step < 1000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (percent(random) < 25) {
            canvas->cancelDyeing([] {});
            if (last == Last::NewRegion) {
                regions.erase(lastTag);
            } else if (last == Last::Retint) {
                // A retint moved its region to the newest number, so the last tag finds it. The
                // tag stays and only the color goes back.
                regions.at(lastTag).color = undoColor;
            } else if (last == Last::Background) {
                background = undoColor;
            }
            undos += last != Last::None ? 1 : 0;
            last = Last::None;
            ++counter;
        } else {
            const Vec2 p(column(random), row(random));
            const Color3B color(static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                                static_cast<uint8_t>(channel(random)));
            // Tested on the floats, because a cast would turn -0.5 into 0 and take a tap outside
            // for one in column 0.
            const bool onPicture = p.x >= 0 && p.y >= 0 && p.x < kW && p.y < kH;
            // Must be read before the tap, which puts its own number on the cell and would make
            // every fill look like a retint.
            const int32_t label =
                onPicture ? canvas->labelAt(static_cast<int>(p.x), static_cast<int>(p.y)) : 0;
            canvas->dyeingArea(p, color);
            lastTag = ++counter;
            if (canvas->isBlankSpace(p)) {
                undoColor = background;
                background = color;
                last = Last::Background;
            } else if (label != 0) {
                Region region = regions.at(label);
                regions.erase(label);
                undoColor = region.color;
                region.color = color;
                // The region is stored again under the new number, just as the canvas gives the
                // sprite a new tag, while its cells stay the same.
                regions[counter] = region;
                last = Last::Retint;
            } else {
                Region region{color, std::vector<bool>(static_cast<std::size_t>(kW * kH))};
                for (int y = 0; y < kH; ++y) {
                    for (int x = 0; x < kW; ++x) {
                        // The cells come from the canvas itself, so the loop checks tags, colors
                        // and undo. The exact shape of a fill is not tested here.
                        region.cells[static_cast<std::size_t>(y * kW + x)] = canvas->labelAt(x, y) == counter;
                    }
                }
                regions[counter] = region;
                last = Last::NewRegion;
                ++fills;
            }
        }
        // These stop the test at the first difference, since every later step would build on a
        // model that no longer fits.
        ASSERT_EQ(canvas->dyeingCount(), counter);
        ASSERT_EQ(regionSprites(*canvas), static_cast<int>(regions.size()));
        ASSERT_EQ(canvas->background()->color(), background);
        for (const auto& [tag, region] : regions) {
            const Node* sprite = canvas->childByTag(tag);
            ASSERT_NE(sprite, nullptr) << "tag " << tag;
            ASSERT_EQ(sprite->color(), region.color);
        }
    }
    // Each step adds one, so the counter ends at 1000 and the tags go well past what one byte can
    // hold.
    EXPECT_GT(counter, 255);
    EXPECT_GT(fills, 50);
    EXPECT_GT(undos, 50);
    // Later fills paint over earlier ones, as the sprites are drawn in the order of their tags.
    Image expected(kW, kH);
    // The map hands out regions by rising tag, so where two share a cell the newer color is
    // written last. Index i is the cell at column i % kW and row i / kW.
    for (const auto& [tag, region] : regions) {
        for (int i = 0; i < kW * kH; ++i) {
            if (region.cells[static_cast<std::size_t>(i)]) {
                expected.setPixel(i % kW, i / kW, Color4B(region.color, 255));
            }
        }
    }
    save(*canvas);
    EXPECT_TRUE(test::samePixels(savedPicture("grid.png"), expected));
}

} // namespace
} // namespace gc

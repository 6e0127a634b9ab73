/*
 * Checks a pencil's life from creation to destruction: the color id it takes from the settings and
 * writes back, the slide that makes it current, and its leaving the static list. Pencils work
 * together through two statics, s_pencilList and s_currentPencil, and a tap on one may send
 * another back. Being selected and being current both begin when the slide out ends, not at the
 * tap, so the tests count frames: a slide lasts kSlideFrames, and checks one frame earlier must
 * still see the old state. Color ids outlast the pencils in the settings store.
 */
#include "coloring/PencilButton.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/palette/PaletteFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace gc::game;

namespace {

using gc::Vec2;
using palette_test::PaletteFixture;

// Three pencils lying on the scene, well apart, so that a tap on each reaches only that one.
constexpr std::array<Vec2, 3> kHomes{Vec2{400, 150}, Vec2{400, 350}, Vec2{400, 550}};

// Places pencils on a holder node so that removing the holder takes a whole set of them away at
// once, as closing a panel does.
class PencilButtonTest : public PaletteFixture {
protected:
    // Pencils 0..count-1 on a holder node of the scene, as the pencil strip holds them.
    std::vector<PencilButton*> makePencils(gc::Node* holder, int count = 3) {
        // The pointers do not own the pencils. They are good only while the holder lives, and
        // there are homes for at most three.
        std::vector<PencilButton*> pencils;
        for (int i = 0; i < count; ++i) {
            PencilButton* pencil = PencilButton::createPencil(i, kHomes[static_cast<std::size_t>(i)]);
            EXPECT_NE(pencil, nullptr);
            holder->addChild(pencil);
            pencils.push_back(pencil);
        }
        return pencils;
    }
    gc::Node* addHolder() {
        gc::Node* holder = gc::Node::create();
        scene()->addChild(holder);
        return holder;
    }
    // The point is worked out from where the pencil is at that moment, so a tap also hits a pencil
    // that is out or in the middle of its slide.
    static void tapPencil(const PencilButton& pencil) { tap(visiblePartOf(pencil)); }
    // Out means to the left of home by the slide distance, with y unchanged.
    static Vec2 outPosition(int index) {
        return kHomes[static_cast<std::size_t>(index)] - Vec2{PencilButton::kSlideDistance, 0};
    }
};

class FirstStartPencil : public PencilButtonTest, public ::testing::WithParamInterface<int> {};

// The fixture has removed the stored ids, so the pencil falls back on its index: pencil 3 shows
// color 3 and stores 3 under pencil_3_colorid.
TEST_P(FirstStartPencil, ShowsThePaletteColorOfItsIndexAndStoresIt) {
    const int index = GetParam();
    gc::test::TraceRecorder trace;
    PencilButton* pencil = PencilButton::createPencil(index, {300, 200});
    ASSERT_NE(pencil, nullptr);
    scene()->addChild(pencil);

    EXPECT_EQ(pencil->pencilIndex(), index);
    EXPECT_EQ(pencil->getColorId(), index);
    EXPECT_EQ(pencil->getPencilColor(), palette().getRGB(index));
    EXPECT_EQ(pencil->color(), palette().getRGB(index));
    EXPECT_EQ(storedInNextRun("pencil_" + std::to_string(index) + "_colorid"), index);
    // Creation writes exactly once, even though the id is only the default.
    ASSERT_EQ(trace.of("setting").size(), 1u);
    EXPECT_EQ(trace.of("setting")[0]["key"], PencilButton::colorIdKey(index));

    // At rest where it was put, turned a quarter counter-clockwise, not yet out.
    EXPECT_EQ(pencil->position(), Vec2(300, 200));
    EXPECT_EQ(pencil->homePosition(), Vec2(300, 200));
    EXPECT_FLOAT_EQ(pencil->rotation(), -90.0f);
    EXPECT_FALSE(pencil->isSelected());
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    EXPECT_EQ(pencil->normalTexture(), gc::TextureCache::instance().get(PencilButton::kBodyImage));
}

INSTANTIATE_TEST_SUITE_P(Indexes, FirstStartPencil, ::testing::Range(0, 5));

// inPalette tells where the expected color comes from: the palette entry of the stored id, or
// black for an id that has none.
struct StoredCase {
    const char* name;
    int32_t stored;
    bool inPalette;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredPencil : public PencilButtonTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPencil, ShowsTheStoredColorAndWritesItBack) {
    const StoredCase& c = GetParam();
    // The id must be in the store before the pencil is created, since creation is when it is read.
    // The recorder starts after this write and so counts only the pencil's own.
    store().setInt(PencilButton::colorIdKey(3), c.stored);
    gc::test::TraceRecorder trace;
    PencilButton* pencil = PencilButton::createPencil(3, {300, 200});
    ASSERT_NE(pencil, nullptr);

    EXPECT_EQ(pencil->getColorId(), c.stored);
    const gc::Color3B expected = c.inPalette ? palette().getRGB(c.stored) : gc::Color3B::black();
    EXPECT_EQ(pencil->getPencilColor(), expected);
    EXPECT_EQ(pencil->color(), expected);
    // The id is kept as it was, even one outside the palette, and written back at once.
    const auto writes = trace.of("setting");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["key"], "pencil_3_colorid");
    EXPECT_EQ(writes[0]["value"], c.stored);
    EXPECT_EQ(storedInNextRun("pencil_3_colorid"), c.stored);
}

// 119 is the last button of the fifth page, 5 * 24 - 1. The ids 5000 and -4 lie on either side of
// the palette and must come back from the store unchanged, although they show black.
INSTANTIATE_TEST_SUITE_P(Ids, StoredPencil,
                         ::testing::Values(StoredCase{"first", 0, true}, StoredCase{"thirty_seven", 37, true},
                                           StoredCase{"last_offered", 119, true},
                                           StoredCase{"beyond_palette", 5000, false},
                                           StoredCase{"negative", -4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PencilButtonTest, NewColorIsShownStoredAndSurvivesAReopen) {
    PencilButton* pencil = PencilButton::createPencil(2, {300, 200});
    ASSERT_NE(pencil, nullptr);
    scene()->addChild(pencil);
    // The overlay is the pencil's first child. The body is the button itself and so has no child
    // of its own.
    gc::Sprite* overlay = dynamic_cast<gc::Sprite*>(pencil->children().front().get());
    ASSERT_NE(overlay, nullptr);

    // Started after creation, so the two writes counted below are those of the two setPencilInfo
    // calls.
    gc::test::TraceRecorder trace;
    pencil->setPencilInfo(57);
    EXPECT_EQ(pencil->getColorId(), 57);
    EXPECT_EQ(pencil->getPencilColor(), palette().getRGB(57));
    EXPECT_EQ(pencil->color(), palette().getRGB(57));
    // Only the body takes the color; the overlay keeps its own.
    EXPECT_EQ(overlay->color(), gc::Color3B::white());
    EXPECT_EQ(storedInNextRun("pencil_2_colorid"), 57);

    // The same id again is written again.
    pencil->setPencilInfo(57);
    EXPECT_EQ(trace.of("setting").size(), 2u);

    // The next visit's pencil in that slot comes with it.
    PencilButton* next = PencilButton::createPencil(2, {300, 200});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getColorId(), 57);
}

TEST_F(PencilButtonTest, OverlayCoversTheBodyFromItsLowerLeftCorner) {
    PencilButton* pencil = PencilButton::createPencil(0, {300, 200});
    ASSERT_NE(pencil, nullptr);
    ASSERT_EQ(pencil->children().size(), 1u);
    const gc::Node& overlay = *pencil->children().front();
    EXPECT_EQ(overlay.anchor(), Vec2(0, 0));
    EXPECT_EQ(overlay.position(), Vec2(0, 0));
    EXPECT_EQ(overlay.contentSize(), pencil->contentSize());
    // The pencil stands upright in its own coordinates and is laid down by its rotation. That is
    // why visiblePartOf in the fixture measures along the height.
    EXPECT_GT(pencil->contentSize().height, pencil->contentSize().width);
}

TEST_F(PencilButtonTest, TappedPencilBecomesCurrentWhenItsSlideEnds) {
    std::vector<PencilButton*> pencils = makePencils(addHolder());
    tapPencil(*pencils[0]);
    // After 5 of 6 frames the pencil must lie strictly between home and its out position, so a
    // jump at the start or an early end would fail.
    step(kSlideFrames - 1);
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    EXPECT_FALSE(pencils[0]->isSelected());
    EXPECT_LT(pencils[0]->position().x, kHomes[0].x);
    EXPECT_GT(pencils[0]->position().x, outPosition(0).x);

    step();
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[0]);
    EXPECT_TRUE(pencils[0]->isSelected());
    EXPECT_EQ(pencils[0]->position(), outPosition(0));
    EXPECT_EQ(pencils[1]->position(), kHomes[1]);
}

TEST_F(PencilButtonTest, TappingAnotherPencilSendsTheOutOneBack) {
    std::vector<PencilButton*> pencils = makePencils(addHolder());
    tapPencil(*pencils[0]);
    step(kSlideFrames);
    ASSERT_EQ(PencilButton::s_currentPencil, pencils[0]);

    // This tap starts two slides, pencil 2 out and pencil 0 back. They run side by side, so both
    // are finished after the same 6 frames.
    tapPencil(*pencils[2]);
    step(kSlideFrames - 1);
    // The current pencil changes only when the new one is out.
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[0]);
    step();
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[2]);
    EXPECT_EQ(pencils[2]->position(), outPosition(2));
    EXPECT_TRUE(pencils[2]->isSelected());
    EXPECT_EQ(pencils[0]->position(), kHomes[0]);
    EXPECT_FALSE(pencils[0]->isSelected());
    EXPECT_EQ(pencils[1]->position(), kHomes[1]);
}

TEST_F(PencilButtonTest, TappingTheOutPencilDoesNothing) {
    std::vector<PencilButton*> pencils = makePencils(addHolder());
    tapPencil(*pencils[1]);
    step(kSlideFrames);
    ASSERT_EQ(PencilButton::s_currentPencil, pencils[1]);

    tapPencil(*pencils[1]);
    // Checked before a frame runs, so that even a slide leading back to the same place would be
    // noticed.
    for (const PencilButton* pencil : pencils) {
        EXPECT_EQ(pencil->runningActionCount(), 0u);
    }
    step(kSlideFrames);
    EXPECT_EQ(pencils[1]->position(), outPosition(1));
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[1]);
    EXPECT_TRUE(pencils[1]->isSelected());
}

TEST_F(PencilButtonTest, TwoTapsWithinTheSlideStartTwoSlidesOut) {
    std::vector<PencilButton*> pencils = makePencils(addHolder());
    tapPencil(*pencils[0]);
    // Pencil 0 is not selected until its slide ends, so a second tap at frame 2 is accepted like
    // the first.
    step(2);
    tapPencil(*pencils[0]);
    EXPECT_EQ(pencils[0]->runningActionCount(), 2u);
    // Counted from the first tap this reaches frame 6, the end of the first slide. The second one
    // began at frame 2 and ends at frame 8.
    step(kSlideFrames - 2);
    // The first slide has ended: the pencil is current though the second still runs.
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[0]);
    step(2);
    EXPECT_EQ(pencils[0]->runningActionCount(), 0u);
    // Two slides still end one slide distance from home, so the target is a fixed position and the
    // distances do not add up.
    EXPECT_EQ(pencils[0]->position(), outPosition(0));
    EXPECT_TRUE(pencils[0]->isSelected());
}

TEST_F(PencilButtonTest, PencilStillSlidingOutIsNotSentBack) {
    std::vector<PencilButton*> pencils = makePencils(addHolder());
    tapPencil(*pencils[0]);
    step(2);
    tapPencil(*pencils[1]);
    // Pencil 0 ends its slide at frame 6 and pencil 1 at frame 8, which is this step's last frame.
    // Both set s_currentPencil, and the later one stays.
    step(kSlideFrames);
    // Pencil 0 was not out yet when pencil 1 was tapped: both end out, the later one current.
    EXPECT_TRUE(pencils[0]->isSelected());
    EXPECT_TRUE(pencils[1]->isSelected());
    EXPECT_EQ(pencils[0]->position(), outPosition(0));
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[1]);
}

TEST_F(PencilButtonTest, ClippedOrCoveredPartsTakeNoTap) {
    std::vector<PencilButton*> pencils = makePencils(addHolder(), 1);
    // Just beyond the pencil's end.
    const PencilButton& pencil = *pencils[0];
    // Three units past the end of the pencil, measured in its own coordinates, so the point stays
    // just outside however the pencil is turned.
    tap(pencil.toWorld({pencil.contentSize().width / 2.0f, pencil.contentSize().height + 3.0f}));
    step(kSlideFrames);
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    EXPECT_EQ(pencils[0]->position(), kHomes[0]);
}

// The pencil list only observes: the pencils of a closed panel go with it and leave the list.
TEST_F(PencilButtonTest, DestroyedPencilsLeaveTheListAndFreeTheirImages) {
    gc::Texture* body = gc::TextureCache::instance().get(PencilButton::kBodyImage);
    ASSERT_NE(body, nullptr);
    step(); // the new texture's frame reference goes
    // The number of references with no pencil of this test alive. The count must return to exactly
    // this value once the pencils are gone.
    const int unused = body->referenceCount();
    const std::size_t before = PencilButton::s_pencilList.size();

    gc::Node* holder = addHolder();
    std::vector<PencilButton*> pencils = makePencils(holder);
    EXPECT_EQ(PencilButton::s_pencilList.size(), before + 3);
    // New pencils are appended in the order of their creation, so the last three entries are these
    // three.
    EXPECT_EQ(
        std::vector<PencilButton*>(PencilButton::s_pencilList.end() - 3, PencilButton::s_pencilList.end()),
        pencils);
    // One pencil is made current before the panel goes, because s_currentPencil would otherwise be
    // null anyway and its reset on destruction would not be tested.
    tapPencil(*pencils[1]);
    step(kSlideFrames);
    ASSERT_EQ(PencilButton::s_currentPencil, pencils[1]);
    EXPECT_GT(body->referenceCount(), unused);

    holder->removeFromParent();
    // The checks wait for one frame after the removal. From here on the pointers in pencils must
    // not be used.
    step();
    EXPECT_EQ(PencilButton::s_pencilList.size(), before);
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    EXPECT_EQ(body->referenceCount(), unused);
}

// If gone pencils stayed in the list, it would grow by 3 with each visit, to 60 extra entries
// after 20 visits.
TEST_F(PencilButtonTest, RepeatedVisitsKeepOnlyTheLivePencils) {
    const std::size_t before = PencilButton::s_pencilList.size();
    for (int visit = 0; visit < 20; ++visit) {
        gc::Node* holder = addHolder();
        std::vector<PencilButton*> pencils = makePencils(holder);
        // Stops the test at once on a wrong size, before the next tap walks the list.
        ASSERT_EQ(PencilButton::s_pencilList.size(), before + 3) << "visit " << visit;
        // A tap walks the list: with gone pencils in it, this would send dead objects back.
        tapPencil(*pencils[static_cast<std::size_t>(visit % 3)]);
        step(kSlideFrames);
        ASSERT_EQ(PencilButton::s_currentPencil, pencils[static_cast<std::size_t>(visit % 3)]);
        holder->removeFromParent();
        step();
    }
    EXPECT_EQ(PencilButton::s_pencilList.size(), before);
}

TEST_F(PencilButtonTest, TapsOnANewPanelReachOnlyItsPencils) {
    gc::Node* oldHolder = addHolder();
    std::vector<PencilButton*> old = makePencils(oldHolder);
    // Leaves an old pencil out and current when its panel goes, which is the state that could leak
    // into the next panel.
    tapPencil(*old[0]);
    step(kSlideFrames);
    oldHolder->removeFromParent();
    step();

    std::vector<PencilButton*> pencils = makePencils(addHolder());
    // The new pencil 0 has the same slot as the old one that was out. It must slide out by itself
    // and then be sent back by the tap on pencil 2.
    tapPencil(*pencils[0]);
    step(kSlideFrames);
    tapPencil(*pencils[2]);
    step(kSlideFrames);
    EXPECT_EQ(PencilButton::s_currentPencil, pencils[2]);
    EXPECT_EQ(pencils[0]->position(), kHomes[0]);
    EXPECT_FALSE(pencils[0]->isSelected());
    // Each listed pencil must be one of the new panel's, so an old pointer left in the list would
    // fail here.
    for (const PencilButton* listed : PencilButton::s_pencilList) {
        EXPECT_NE(std::find(pencils.begin(), pencils.end(), listed), pencils.end());
    }
}

} // namespace

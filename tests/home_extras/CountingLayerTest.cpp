/*
 * Follows the 3-2-1 countdown frame by frame: when each number appears, how it grows and fades,
 * what is reported at the end and how the layer shields the scene beneath. A recording delegator
 * is handed to the layer at creation and stamps each report with a frame number that the test
 * itself must set before stepping. The numbers are labels among the layer's direct children and
 * stay there after fading, so their count also tells how far the countdown has come.
 */
#include "HomeExtrasFixture.h"

#include "timed/BRIODelegator.h"
#include "timed/CountingLayer.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace gc::game;

namespace {

// Remembers every report with the frame it came in.
struct RecordingDelegator : BRIODelegator {
    void onDialogAction(int32_t layerTag, int32_t actionTag) override {
        reports.push_back({layerTag, actionTag, frame});
    }
    struct Report {
        int32_t layer;
        int32_t action;
        int frame;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    // Stays 0 unless a test sets it, so the stamp means something only where the test keeps it up
    // to date.
    int frame = 0;
};

class CountingLayerTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        m_scene = runSceneWithFloor();
    }
    // Keeps the order of the children, so the last label is the newest number.
    static std::vector<gc::TextLabel*> numbersOf(const CountingLayer& layer) {
        std::vector<gc::TextLabel*> labels;
        for (const auto& child : layer.children()) {
            if (auto* label = dynamic_cast<gc::TextLabel*>(child.get())) {
                labels.push_back(label);
            }
        }
        return labels;
    }

    gc::Scene* m_scene = nullptr;
    RecordingDelegator m_delegator;
};

TEST_F(CountingLayerTest, ThreeTwoOneASecondEachThenTheDelegatorHearsTheEndAtThreeSeconds) {
    CountingLayer* counting = CountingLayer::create(&m_delegator);
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->getBRIODelagator(), &m_delegator);
    counting->setTag(7);
    m_scene->addChild(counting);

    std::vector<std::pair<int, std::string>> shown;
    // Runs past the end at frame 180, so that a fourth number or a second report would show up.
    for (int frame = 0; frame <= 200; ++frame) {
        const auto labels = numbersOf(*counting);
        if (labels.size() > shown.size()) {
            shown.emplace_back(frame, labels.back()->text());
        }
        // The step made at loop value 179 is the 180th, so a report it causes is stamped 180,
        // three seconds in.
        m_delegator.frame = frame + 1;
        step();
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{0, "3"}, {60, "2"}, {120, "1"}}));
    EXPECT_EQ(m_delegator.reports,
              (std::vector<RecordingDelegator::Report>{{7, CountingLayer::kFinished, 180}}));

    const gc::Size visible = gc::Stage::instance().visibleSize();
    for (gc::TextLabel* label : numbersOf(*counting)) {
        EXPECT_EQ(label->fontName(), "Coalition.ttf");
        EXPECT_FLOAT_EQ(label->fontSize(), 32.0f);
        EXPECT_EQ(label->position(), (gc::Vec2{visible.width / 2, visible.height / 2}));
        EXPECT_FLOAT_EQ(label->scaleX(), 2.0f) << label->text();
        EXPECT_EQ(label->opacity(), 0) << label->text() << " stays, faded";
    }
}

TEST_F(CountingLayerTest, GrowthEasesInAndTheFadeComesAfterIt) {
    CountingLayer* counting = CountingLayer::create();
    m_scene->addChild(counting);
    gc::TextLabel* three = numbersOf(*counting).front();
    step(24); // half of the growth: a sine-in curve is below half way
    EXPECT_GT(three->scaleX(), 1.0f);
    EXPECT_LT(three->scaleX(), 1.5f);
    EXPECT_EQ(three->opacity(), 255);
    // Growth is complete after 24 + 24 = 48 frames with the opacity untouched; three more frames
    // are enough for the whole fade.
    step(24);
    EXPECT_FLOAT_EQ(three->scaleX(), 2.0f);
    EXPECT_EQ(three->opacity(), 255);
    step(3);
    EXPECT_EQ(three->opacity(), 0);
}

TEST_F(CountingLayerTest, WithoutADelegatorTheCountdownEndsSilentlyAndAnUntaggedLayerReportsMinusOne) {
    CountingLayer* silent = CountingLayer::create();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getBRIODelagator(), nullptr);
    m_scene->addChild(silent);
    CountingLayer* untagged = CountingLayer::create(&m_delegator);
    m_scene->addChild(untagged);
    step(240);
    EXPECT_EQ(numbersOf(*silent).size(), 3u);
    ASSERT_EQ(m_delegator.reports.size(), 1u);
    EXPECT_EQ(m_delegator.reports[0].layer, -1);
    // The two values of -1 have different sources: the layer's is the tag of one that was given
    // none, the action's is the end report itself.
    EXPECT_EQ(m_delegator.reports[0].action, -1);
}

TEST_F(CountingLayerTest, NothingBeneathCanBeTouchedWhileTheCountdownIsThere) {
    gc::Handle<CountingLayer> counting(CountingLayer::create());
    m_scene->addChild(counting.get());
    for (const gc::Vec2 at : {gc::Vec2{10, 10}, gc::Vec2{512, 384}, gc::Vec2{1000, 700}}) {
        tap(at);
    }
    step(240);
    tap({512, 384});
    EXPECT_EQ(m_floorTouches, 0) << "not even after the end";
    // The same tap now reaches the floor, so the zero before it was the layer's doing and not a
    // deaf floor.
    counting->removeFromParent();
    tap({512, 384});
    EXPECT_EQ(m_floorTouches, 1);
}

} // namespace

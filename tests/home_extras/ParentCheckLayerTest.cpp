/*
 * Checks the multiplication question that stands in front of the ways out of the game, first the
 * questions by themselves and then the layer that asks them. SetUp switches the check on, because
 * that setting decides whether guard asks or runs its callback at once. When it asks, guard adds
 * the layer to the running scene, and a tap on the right answer runs the callback and takes the
 * layer away.
 */
#include "HomeExtrasFixture.h"

#include "home/ParentCheckLayer.h"
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using namespace gc::game;

namespace {

class ParentCheckLayerTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        gc::SettingsStore::instance().setBool(ParentCheckLayer::kGateKey, true);
        m_scene = runSceneWithFloor();
    }
    int checksOpen() const {
        return int(
            std::count_if(m_scene->children().begin(), m_scene->children().end(),
                          [](const auto& child) { return dynamic_cast<ParentCheckLayer*>(child.get()); }));
    }

    gc::Scene* m_scene = nullptr;
};

TEST_F(ParentCheckLayerTest, FourDifferentAnswersOneOfThemRightAndAnywhereInTheRow) {
    std::array<int, ParentCheckLayer::kAnswerCount> rightAt{};
    std::set<int32_t> products;
    gc::Random::setSeed(3);
    for (int i = 0; i < 4000; ++i) {
        const ParentCheckLayer::Question q = ParentCheckLayer::ask();
        const auto& answers = q.answers;
        EXPECT_EQ(std::set<int32_t>(answers.begin(), answers.end()).size(), answers.size()) << i;
        EXPECT_EQ(std::count(answers.begin(), answers.end(), q.product()), 1) << i;
        EXPECT_TRUE(std::all_of(answers.begin(), answers.end(), [](int32_t a) { return a > 0; })) << i;
        // The product's place in the row is the index, so a right answer standing third adds one
        // to rightAt[2].
        ++rightAt[std::size_t(std::find(answers.begin(), answers.end(), q.product()) - answers.begin())];
        products.insert(q.product());
    }
    for (int times : rightAt) {
        // 4000 questions spread over four places make about 1000 for each.
        EXPECT_NEAR(times, 1000, 150) << "a child who always taps the same place passes one time in four";
    }
    EXPECT_GE(products.size(), 20u);
    EXPECT_GE(*products.begin(), 9);
    EXPECT_LE(*products.rbegin(), 81);
}

TEST_F(ParentCheckLayerTest, TheDoorRunsItsWayOutOnlyForTheRightAnswerAndNeverOpensTwice) {
    int passed = 0;
    ParentCheckLayer::guard([&] { ++passed; });
    // Adding 10 instead of 1 lets the count tell which callback ran: 1 means only the first, 10
    // only the second and 11 both.
    ParentCheckLayer::guard([&] { passed += 10; });
    EXPECT_EQ(checksOpen(), 1) << "a second way out while one check is open adds none";
    step(20);
    auto* check = dynamic_cast<ParentCheckLayer*>(m_scene->children().back().get());
    ASSERT_NE(check, nullptr);
    const auto& answers = check->question().answers;
    const auto right =
        std::find(answers.begin(), answers.end(), check->question().product()) - answers.begin();
    tap(centreOf(*findIn(check, "answer_" + std::to_string(right))));
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(checksOpen(), 0);

    gc::SettingsStore::instance().setBool(ParentCheckLayer::kGateKey, false);
    ParentCheckLayer::guard([&] { ++passed; });
    EXPECT_EQ(passed, 2) << "switched off, the way out opens at once";
    EXPECT_EQ(checksOpen(), 0);
}

} // namespace

#pragma once

#include "common/VeiledDialogLayer.h"

#include <array>
#include <cstdint>
#include <functional>

// Stands in front of every way out of the game (the store's rating page, the maker's web page) and in
// front of the parents' corner: two numbers to multiply, shown as numerals, and four large answers.
// An adult answers in a few seconds; a young child tapping by chance is stopped three times in four,
// and a wrong answer, the close button or the back key closes the check with nothing opened. The
// setting "PARENT_GATE" = false switches it off: what it guards then happens at once.
class ParentCheckLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_parent_check.csb";
    static constexpr const char* kPanel = "panel_bg";
    static constexpr const char* kGateKey = "PARENT_GATE";
    static constexpr int kAnswerCount = 4;
    static constexpr int kLowestFactor = 3;
    static constexpr int kHighestFactor = 9;

    // The one door out: runs 'passed' once an adult has answered the check, shown on top of the running
    // scene, or at once while the check is switched off. A check already open is not stacked twice.
    static void guard(std::function<void()> passed);
    static bool isSwitchedOn();

    // Two factors and four answers in the order they are shown, one of them the product.
    struct Question {
        int32_t left = 0;
        int32_t right = 0;
        std::array<int32_t, kAnswerCount> answers{};
        int32_t product() const { return left * right; }
    };
    // A new question from the game's random numbers.
    static Question ask();

    static ParentCheckLayer* create(std::function<void()> passed);
    using VeiledDialogLayer::init;
    bool init(std::function<void()> passed);
    const char* className() const override { return "ParentCheckLayer"; }

    const Question& question() const { return m_question; }

private:
    void showQuestion();
    void answer(int32_t given);
    void close();

    std::function<void()> m_passed;
    Question m_question;
    bool m_answered = false;
};

/*
 * Puts a multiplication question between a request and the action it wants, and runs that action
 * only after the right answer. Callers enter through guard, which either runs the action at once
 * or hands it to a new layer on the running scene. That layer draws its question in init, shows
 * it, and ends through answer or close; m_answered lets just one of these take effect. The action
 * is dropped with the layer when the check is not passed.
 */
#include "home/ParentCheckLayer.h"

#include "common/BRIOManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// Above every layer and dialog of the scene it is shown on.
constexpr int kOnTop = std::numeric_limits<int>::max() - 1;

// Both ends are included. For pick(3, 9) the span is 7, so a random 0.5 gives 3 + 3 = 6. A random
// value of exactly 1 would give 10, which the min brings back to 9.
int32_t pick(int32_t lowest, int32_t highest) {
    const auto span = static_cast<float>(highest - lowest + 1);
    return std::min(highest, lowest + static_cast<int32_t>(gc::Random::uniform01() * span));
}

std::string answerName(int i) {
    return "answer_" + std::to_string(i);
}

} // namespace

void ParentCheckLayer::guard(std::function<void()> passed) {
    if (!isSwitchedOn()) {
        // The callback runs before guard returns here, but later, from a button press, when a
        // check is shown. It is called without a test for emptiness, so it must hold a function.
        passed();
        return;
    }
    gc::Scene* scene = gc::Stage::instance().runningScene();
    if (!scene) {
        // Without a running scene there is nowhere to ask, so the request is dropped rather than
        // let through.
        return;
    }
    for (const gc::Handle<gc::Node>& child : scene->children()) {
        if (dynamic_cast<ParentCheckLayer*>(child.get())) {
            // The new request is dropped, not queued: the open check keeps the action it was
            // created with.
            return;
        }
    }
    if (ParentCheckLayer* check = create(std::move(passed))) {
        scene->addChild(check, kOnTop);
    }
}

bool ParentCheckLayer::isSwitchedOn() {
    // Defaults to true, so a store that has never held the key keeps the check on.
    return BRIOManager::getInstance()->getBoolForKey(kGateKey, true);
}

ParentCheckLayer* ParentCheckLayer::create(std::function<void()> passed) {
    return gc::makeShared<ParentCheckLayer>(std::move(passed));
}

bool ParentCheckLayer::init(std::function<void()> passed) {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    m_passed = std::move(passed);
    // The question has to exist before showQuestion writes it to the labels and buttons.
    m_question = ask();
    showQuestion();
    for (int i = 0; i < kAnswerCount; ++i) {
        onButtonClick(kPanel, answerName(i).c_str(),
                      [this, i] { answer(m_question.answers[static_cast<std::size_t>(i)]); });
    }
    onButtonClick(kPanel, "back_btn", [this] { close(); });
    gc::KeyListener* keys = gc::KeyListener::create();
    keys->onReleased = [this](int keyCode) {
        if (keyCode == gc::KeyCode::Back) {
            close();
        }
    };
    addInputListener(keys);
    return true;
}

// Draws two factors, gathers plausible wrong products, picks three of them without repeats and
// slips the right one in at a random place.
ParentCheckLayer::Question ParentCheckLayer::ask() {
    Question q;
    q.left = pick(kLowestFactor, kHighestFactor);
    q.right = pick(kLowestFactor, kHighestFactor);
    const int32_t right = q.product();
    // Wrong answers near the right one, so that neither size nor shape gives it away.
    const std::vector<int32_t> near = {(q.left + 1) * q.right,
                                       q.left * (q.right + 1),
                                       (q.left - 1) * q.right,
                                       q.left * (q.right - 1),
                                       right + 10,
                                       right - 10,
                                       (q.left + 1) * (q.right + 1)};
    std::vector<int32_t> wrong;
    for (int32_t n : near) {
        // Drops repeats, the product itself and anything not positive. For 3 × 3 the list 12, 12,
        // 6, 6, 19, -1, 16 shrinks to 12, 6, 19, 16. At least three always remain: the product
        // plus 'right', plus 10 and minus 'right' differ from each other, as a factor is at most
        // 9, and the last is at least 6. A wider factor range needs this checked again, because
        // the loop below relies on it.
        if (n > 0 && n != right && std::find(wrong.begin(), wrong.end(), n) == wrong.end()) {
            wrong.push_back(n);
        }
    }
    std::vector<int32_t> chosen;
    while (chosen.size() + 1 < kAnswerCount) {
        const auto at = static_cast<std::size_t>(pick(0, static_cast<int32_t>(wrong.size()) - 1));
        chosen.push_back(wrong[at]);
        // Taking the number out keeps it from being drawn twice.
        wrong.erase(wrong.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Three wrong answers are in place, so positions 0 to 3 are all valid; 3 inserts at the end.
    chosen.insert(chosen.begin() + pick(0, kAnswerCount - 1), right);
    std::copy(chosen.begin(), chosen.end(), q.answers.begin());
    return q;
}

void ParentCheckLayer::showQuestion() {
    const std::string question =
        std::to_string(m_question.left) + " \u00d7 " + std::to_string(m_question.right) + " = ?";
    if (gc::Node* panel = panelRoot() ? panelRoot()->childByName(kPanel) : nullptr) {
        // The question and the copies of it that draw its outline.
        for (const gc::Handle<gc::Node>& child : panel->children()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (child->name().rfind("question", 0) == 0) {
                if (auto* label = dynamic_cast<gc::TextLabel*>(child.get())) {
                    label->setText(question);
                }
            }
        }
    }
    for (int i = 0; i < kAnswerCount; ++i) {
        if (gc::Button* button = panelButton(kPanel, answerName(i).c_str())) {
            button->setTitleText(std::to_string(m_question.answers[static_cast<std::size_t>(i)]));
        }
    }
}

void ParentCheckLayer::answer(int32_t given) {
    if (m_answered) {
        return;
    }
    m_answered = true;
    // The check goes first, so that whatever the way out does next finds the scene as it was.
    gc::Handle<ParentCheckLayer> self(this);
    removeFromParent(true);
    // The value is compared, not the button's position, so the order of the answers doesn't
    // matter. A wrong answer ends here with the check already closed.
    if (given == m_question.product() && m_passed) {
        m_passed();
    }
}

// Shared by the close button and the back key. It sets the same flag as answer, so a press
// arriving after it can't run the action.
void ParentCheckLayer::close() {
    if (m_answered) {
        return;
    }
    m_answered = true;
    removeFromParent(true);
}

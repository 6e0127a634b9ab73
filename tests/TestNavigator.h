#pragma once

#include "common/Navigator.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"

#include <functional>

namespace gc::test {

// A navigator for the time of a test, installed while it lives: every way leads nowhere, except the
// picture selection when the test says which scene stands for it.
class TestNavigator : public game::Navigator {
public:
    TestNavigator() : m_before(&Navigator::current()) { install(this); }
    ~TestNavigator() override { install(m_before); }
    TestNavigator(const TestNavigator&) = delete;
    TestNavigator& operator=(const TestNavigator&) = delete;

    // The scene that the picture selection is, for this test; unset or null: no switch.
    std::function<Scene*()> pictureSelection;

    bool goHome() override { return false; }
    bool goToBuildSelection() override { return false; }
    bool goToBuild(int) override { return false; }
    bool goToCombinedBuild() override { return false; }
    bool goToPictureSelection() override {
        Scene* scene = pictureSelection ? pictureSelection() : nullptr;
        if (!scene) {
            return false;
        }
        Stage::instance().replaceScene(scene);
        return true;
    }
    bool goToPicture(int) override { return false; }
    int lastPicture() const override { return 0; }
    void showBuildPrompt(Node*) override {}
    Node* showPromptAfterBuild(Node*) override { return nullptr; }
    std::vector<game::KeptPicture> keepPictures() override { return {}; }

private:
    Navigator* m_before;
};

} // namespace gc::test

#pragma once

#include "common/Navigator.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"

#include <functional>
#include <string>
#include <vector>

using namespace gc::game;

namespace gc::test {

// A navigator for the time of a test, installed while it lives: it notes every way asked for and
// leads nowhere, except to the picture selection when the test says which scene stands for it.
class TestNavigator : public game::Navigator {
public:
    TestNavigator() : m_before(&Navigator::current()) { install(this); }
    ~TestNavigator() override { install(m_before); }
    TestNavigator(const TestNavigator&) = delete;
    TestNavigator& operator=(const TestNavigator&) = delete;

    // The scene that the picture selection is, for this test; unset or null: no switch.
    std::function<Scene*()> pictureSelection;
    // The ways asked for, in order: "home", "build selection", "build 2", "combined build",
    // "picture selection", "picture 3".
    std::vector<std::string> asked;

    bool goHome() override { return note("home"); }
    bool goToBuildSelection() override { return note("build selection"); }
    bool goToBuild(int n) override { return note("build " + std::to_string(n)); }
    bool goToCombinedBuild() override { return note("combined build"); }
    bool goToPictureSelection() override {
        note("picture selection");
        Scene* scene = pictureSelection ? pictureSelection() : nullptr;
        if (!scene) {
            return false;
        }
        Stage::instance().replaceScene(scene);
        return true;
    }
    bool goToPicture(int n) override { return note("picture " + std::to_string(n)); }
    int lastPicture() const override { return 0; }
    void showBuildPrompt(Node*) override {}
    Node* showPromptAfterBuild(Node*) override { return nullptr; }
    std::vector<game::KeptPicture> keepPictures() override { return {}; }

private:
    bool note(std::string way) {
        asked.push_back(std::move(way));
        return false;
    }

    Navigator* m_before;
};

} // namespace gc::test

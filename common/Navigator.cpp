#include "common/Navigator.h"

namespace gc::game {

namespace {

// Before the game installs its own, and in tests that build a screen alone: every way leads nowhere.
class NowhereNavigator : public Navigator {
public:
    bool goHome() override { return false; }
    bool goToBuildSelection() override { return false; }
    bool goToBuild(int) override { return false; }
    bool goToCombinedBuild() override { return false; }
    bool goToPictureSelection() override { return false; }
    bool goToPicture(int) override { return false; }
    int lastPicture() const override { return 0; }
    void showBuildPrompt(gc::Node*) override {}
    gc::Node* showPromptAfterBuild(gc::Node*) override { return nullptr; }
    std::vector<KeptPicture> keepPictures() override { return {}; }
};

NowhereNavigator nowhere;
// Constant-initialised, so that an install during another file's static initialisation holds.
Navigator* installed = nullptr;

} // namespace

Navigator::~Navigator() = default;

Navigator& Navigator::current() {
    return installed ? *installed : nowhere;
}

void Navigator::install(Navigator* navigator) {
    installed = navigator;
}

} // namespace gc::game

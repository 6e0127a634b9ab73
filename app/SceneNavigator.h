#pragma once

#include "common/Navigator.h"

namespace gc::game {

// The game's navigator: the one place that knows the scene and dialog classes of every part of the
// game. Installed at library load, as the services object is created.
class SceneNavigator : public Navigator {
public:
    bool goHome() override;
    bool goToBuildSelection() override;
    bool goToBuild(int n) override;
    bool goToCombinedBuild() override;
    bool goToPictureSelection() override;
    bool goToPicture(int n) override;
    int lastPicture() const override;

    void showBuildPrompt(gc::Node* owner) override;
    gc::Node* showPromptAfterBuild(gc::Node* owner) override;
    std::vector<KeptPicture> keepPictures() override;
};

} // namespace gc::game

#pragma once

#include "common/VeiledDialogLayer.h"

// Shown over the build selection or the picture selection when the player taps a build or a picture
// that is not open yet. Its one button ("go_btn") opens the build to complete next.
class PromptLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_prompt.csb";
    static constexpr const char* kGoSound = "sound/select_assemble.mp3";

    static PromptLayer* create();
    bool init() override;
    const char* className() const override { return "PromptLayer"; }

    // The build to complete next for a stored progress (0 to 2), or 0 when every build is done.
    static int nextBuildFor(int completedIndex);

    void goToNextBuild();

private:
    // The scene switch happens at the next frame: one press opens the build.
    bool m_chosen = false;
};

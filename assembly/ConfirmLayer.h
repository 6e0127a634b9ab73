#pragma once

#include "common/VeiledDialogLayer.h"

// Shown when a regular build is finished: build the next machine ("newform_btn"; after the third one
// that leads home), or color the picture of the machine just built ("battle_btn"), straight into the
// coloring scene. Both ways leave the assembly scene, so the dialog never closes by itself.
class ConfirmLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_confirm.csb";
    static constexpr const char* kBuildSound = "sound/select_assemble.mp3";
    static constexpr const char* kColorSound = "sound/select_game.mp3";

    static ConfirmLayer* create();
    bool init() override;
    const char* className() const override { return "ConfirmLayer"; }

    void buildNextMachine();
    void colorThisMachine();

private:
    // The scene switch happens at the next frame: a second press before it must not choose again
    // (it would skip a machine).
    bool m_chosen = false;
};

#pragma once

#include "common/VeiledDialogLayer.h"

class GameScene;

// What the coloring scene's two dialogs share beyond the game's veiled dialog: their buttons sit on
// the panel "panel_bg", and closing one resumes the paused coloring scene under it.
class TopDialogLayer : public VeiledDialogLayer {
protected:
    static constexpr const char* kPanel = "panel_bg";

    // The coloring scene the dialog sits on (its parent), or null.
    GameScene* gameScene() const;
    // Resumes the scene under the dialog, then removes the dialog: the screen reacts again at once.
    void close();
};

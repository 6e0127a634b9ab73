#pragma once

#include "coloring/OperateFlag.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace gc {
class Scene;
} // namespace gc

namespace gc::game {

class ColorSprite;

class GameLayer;

// The screen on which a picture is colored: the canvas layer, the top menu and the pencil layer, the
// back key, and the two dialogs (clear all, nothing to undo) over a paused screen. Every way out saves
// the picture first: the back button and the back key (the first press only; a save that leaves is
// already under way after it), and a request to quit the program.
class GameScene : public gc::Layer {
public:
    static constexpr int kGameLayerZOrder = 2;
    static constexpr int kTopMenuZOrder = 3;
    static constexpr int kPencilLayerZOrder = 4;
    static constexpr int kDialogZOrder = 5;

    static gc::Scene* createScene();
    static GameScene* create();
    bool init() override;
    const char* className() const override { return "GameScene"; }

    void onEnter() override;
    void onExit() override;

    void showCleanImageDialog();
    // Undoes the last operation; when there is nothing to undo, shows the notice on the next update.
    void backDraw();
    void mPause();
    void mResume();
    // Pauses or resumes the node's callbacks, actions and listeners and those of everything below it.
    // Nodes outside the running scene are left alone.
    static void operateAllSchedulerAndActions(gc::Node* node, OperateFlag flag);
    void onKeyReleased(int keyCode);

    // Saves, then opens the picture selection. Only the first call counts.
    void saveAndLeave();
    // Saves; the canvas returns to its home placement. Ignored once leaving.
    void saveAndStay();
    // The answer to a request to quit the program: the picture is saved first (unless a save that
    // leaves is already under way) and the quit confirmed right after the file is written.
    bool saveBeforeQuit();
    // The application goes to the background, where the system may end it unasked: the picture is
    // written there and then, without waiting for a frame, and the canvas stays as the child left it.
    void saveBeforeBackground();

    bool isLeaving() const { return m_leaving; }
    GameLayer* gameLayer() const { return m_gameLayer; }
    ColorSprite* colorSprite() const;

private:
    void saveCanvas(bool leave);
    // Runs once the save asked for in this frame has been written.
    static void afterSaveWritten(std::function<void()> task);

    GameLayer* m_gameLayer = nullptr; // child of this layer
    bool m_leaving = false;
};

} // namespace gc::game

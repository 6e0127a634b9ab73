#pragma once

#include "common/VeiledDialogLayer.h"

#include <cstdint>

class BRIODelegator;

// What the pause dialog reports to its delegator.
enum PauseLayerTags : int32_t {
    kPauseResume = 100,
    kPauseRestart = 101,
};

// The pause dialog of a timed game: resume and restart go back down and then tell the delegator
// (which decides what becomes of the dialog), the sound switch turns music and effects off or on
// together, and home leaves the game at once.
class PauseLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_game_pause.csb";
    static constexpr const char* kPanel = "panel_bg_2";
    static constexpr const char* kMusicFile = "sound/game_music.mp3";

    static PauseLayer* create();
    static PauseLayer* createPauseLayer(BRIODelegator* delegator);
    bool init() override;
    const char* className() const override { return "PauseLayer"; }

    // Not owned; the owner outlives the dialog or removes it first.
    void setDelegator(BRIODelegator* delegator) { m_delegator = delegator; }
    // The way out has ended: the delegator hears this dialog's tag and the action.
    void onActionEnded(int32_t actionTag);

private:
    void leaveWith(int32_t actionTag);
    void showSoundSwitch(bool soundOn);

    BRIODelegator* m_delegator = nullptr;
};

#pragma once

#include "common/VeiledDialogLayer.h"

#include <cstdint>
#include <string>

namespace gc {
class TextLabel;
}

class BRIODelegator;

// What the result dialog reports to its delegator.
enum GameOverLayerTags : int32_t {
    kGameOverRestart = 100,
};

// The result of a timed game: the score and the best score of the picture being played, which it
// keeps; restart goes back down and then tells the delegator, home leaves the game at once.
class GameOverLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_game_over.csb";
    static constexpr const char* kPanel = "panel_bg_2";
    // Formatted with the number of the picture chosen last.
    static constexpr const char* kBestScoreKey = "GAME_HIGH_SCORE_%d";

    static GameOverLayer* create();
    static GameOverLayer* createGameOverLayer(BRIODelegator* delegator);
    bool init() override;
    const char* className() const override { return "GameOverLayer"; }

    // Not owned; the owner outlives the dialog or removes it first.
    void setDelegator(BRIODelegator* delegator) { m_delegator = delegator; }
    // Shows the score and the best so far, storing the score when it beats the best.
    void setScore(int32_t score, const std::string& board);
    // The way out has ended: the delegator hears this dialog's tag and the action.
    void onActionEnded(int32_t actionTag);

    static std::string bestScoreKey(int32_t picture);

private:
    BRIODelegator* m_delegator = nullptr;
    gc::TextLabel* m_scoreText = nullptr; // in the panel
    gc::TextLabel* m_bestText = nullptr;  // in the panel
};

#include "timed/GameOverLayer.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "engine/app/Stage.h"
#include "engine/ui/TextLabel.h"
#include "timed/BRIODelegator.h"

#include <cstdio>

namespace gc::game {

GameOverLayer* GameOverLayer::create() {
    return gc::makeShared<GameOverLayer>();
}

GameOverLayer* GameOverLayer::createGameOverLayer(BRIODelegator* delegator) {
    GameOverLayer* layer = create();
    if (layer) {
        layer->setDelegator(delegator);
    }
    return layer;
}

bool GameOverLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    m_scoreText = dynamic_cast<gc::TextLabel*>(panelChild(kPanel, "text_score"));
    m_bestText = dynamic_cast<gc::TextLabel*>(panelChild(kPanel, "text_best"));
    // Home leaves the whole scene, so it works while the panel goes down too.
    onButtonClick(
        kPanel, "home_btn", [] { Navigator::current().goHome(); }, WhileLeaving::Run);
    // Nothing once the panel goes down: a second press would report and count twice.
    onButtonClick(kPanel, "restart_btn", [this] {
        springOut([this] { onActionEnded(kGameOverRestart); });
        // Sent now, so that it counts even when the owner removes the dialog before it is down.
        BRIOManager::getInstance()->analytics("GAME_OVER", "RESTART", "", 0);
    });
    return true;
}

std::string GameOverLayer::bestScoreKey(int32_t picture) {
    char key[32];
    std::snprintf(key, sizeof key, kBestScoreKey, picture);
    return key;
}

void GameOverLayer::setScore(int32_t score, const std::string& board) {
    BRIOManager* services = BRIOManager::getInstance();
    const std::string key = bestScoreKey(Navigator::current().lastPicture());
    int32_t best = services->getIntegerForKey(key.c_str());
    if (best < score) {
        best = score;
        services->setIntegerForKey(key.c_str(), best);
    }
    if (m_scoreText) {
        m_scoreText->setText(std::to_string(score));
    }
    if (m_bestText) {
        m_bestText->setText(std::to_string(best));
    }
    services->reportScore(score, board);
    services->analytics("GAME_OVER", "ENTER", "SCORE", score);
}

void GameOverLayer::onActionEnded(int32_t actionTag) {
    if (m_delegator) {
        m_delegator->onDialogAction(tag(), actionTag);
    }
}

} // namespace gc::game

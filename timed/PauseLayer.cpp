/*
 * Sets up the pause dialog's buttons from its scene file. Resume and restart go through leaveWith,
 * which springs the panel out and lets onActionEnded tell the delegator only when it is down. The
 * sound buttons set the switches in BRIOManager and swap places, while home leaves through the
 * Navigator without a report.
 */
#include "timed/PauseLayer.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "engine/app/Stage.h"
#include "engine/ui/Button.h"
#include "timed/BRIODelegator.h"

namespace gc::game {

PauseLayer* PauseLayer::create() {
    return gc::makeShared<PauseLayer>();
}

PauseLayer* PauseLayer::createPauseLayer(BRIODelegator* delegator) {
    PauseLayer* layer = create();
    if (layer) {
        layer->setDelegator(delegator);
    }
    return layer;
}

bool PauseLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    // A button that the scene file lacks is skipped, and the dialog still opens without that
    // action.
    if (gc::Button* resume = panelButton(kPanel, "resume_btn")) {
        resume->setClickCallback([this](gc::Button*) { leaveWith(kPauseResume); });
    }
    if (gc::Button* restart = panelButton(kPanel, "restart_btn")) {
        restart->setClickCallback([this](gc::Button*) { leaveWith(kPauseRestart); });
    }
    if (gc::Button* soundOn = panelButton(kPanel, "sound_on_btn")) {
        soundOn->setClickCallback([this](gc::Button*) {
            if (isLeaving()) {
                return;
            }
            BRIOManager* services = BRIOManager::getInstance();
            services->setMusicEnable(false);
            services->setSoundEnable(false);
            showSoundSwitch(false);
        });
    }
    if (gc::Button* soundOff = panelButton(kPanel, "sound_off_btn")) {
        soundOff->setClickCallback([this](gc::Button*) {
            if (isLeaving()) {
                return;
            }
            BRIOManager* services = BRIOManager::getInstance();
            // The switches go on before the music and the click are requested, so both requests
            // are made with sound enabled.
            services->setMusicEnable(true);
            services->setSoundEnable(true);
            services->playBackgroundMusic(kMusicFile);
            showSoundSwitch(true);
            services->playEffect(kClickSound);
        });
    }
    // Home leaves the whole scene, so it works while the panel goes down too.
    onButtonClick(
        kPanel, "home_btn", [] { Navigator::current().goHome(); }, WhileLeaving::Run);
    // The music switch alone decides what the dialog shows; its buttons always set both switches.
    showSoundSwitch(BRIOManager::getInstance()->isMusicEnable());
    return true;
}

// The visible button shows the present state, not what a press does: with sound on, sound_on_btn
// is visible and pressing it turns the sound off.
void PauseLayer::showSoundSwitch(bool soundOn) {
    if (gc::Node* on = panelChild(kPanel, "sound_on_btn")) {
        on->setVisible(soundOn);
    }
    if (gc::Node* off = panelChild(kPanel, "sound_off_btn")) {
        off->setVisible(!soundOn);
    }
}

void PauseLayer::leaveWith(int32_t actionTag) {
    // A second press while the panel goes down would report twice.
    if (isLeaving()) {
        return;
    }
    BRIOManager::getInstance()->playEffect(kClickSound);
    // The tag is captured by value because the callback can run after this method has returned.
    springOut([this, actionTag] { onActionEnded(actionTag); });
}

void PauseLayer::onActionEnded(int32_t actionTag) {
    // Without a delegator the dialog still goes down, but nobody is told.
    if (m_delegator) {
        m_delegator->onDialogAction(tag(), actionTag);
    }
}

} // namespace gc::game

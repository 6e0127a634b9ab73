/*
 * Shows the parents' sound switches and exports the pictures, with a small animation of them
 * dropping into a folder. The switches keep no state here: a press changes the setting in
 * BRIOManager, and showSwitches then redraws both pairs from it. Keeping pictures is done by the
 * navigator first; the animation afterwards only illustrates the result, and the line of text
 * reports the folder or the failure.
 */
#include "home/ParentsCornerLayer.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseAction.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/render/Sprite.h"
#include "engine/services/PictureExport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"

#include <cmath>

ParentsCornerLayer* ParentsCornerLayer::create() {
    return gc::makeShared<ParentsCornerLayer>();
}

bool ParentsCornerLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    BRIOManager* services = BRIOManager::getInstance();
    // Each button shows the present state, so pressing the "on" one switches the music off.
    onButtonClick(kPanel, "music_on_btn", [this, services] {
        services->setMusicEnable(false);
        showSwitches();
    });
    onButtonClick(kPanel, "music_off_btn", [this, services] {
        services->setMusicEnable(true);
        // Follows the switch, so that the music is already enabled when it is asked to play.
        services->playBackgroundMusic(kMusicFile);
        showSwitches();
    });
    // The effects' own buttons sound after the switch: silent when turned off, a click when turned on.
    if (gc::Button* soundOn = panelButton(kPanel, "sound_on_btn")) {
        soundOn->setClickCallback([this, services](gc::Button*) {
            services->setSoundEnable(false);
            showSwitches();
        });
    }
    if (gc::Button* soundOff = panelButton(kPanel, "sound_off_btn")) {
        soundOff->setClickCallback([this, services](gc::Button*) {
            services->setSoundEnable(true);
            showSwitches();
            services->playEffect(kClickSound);
        });
    }
    onButtonClick(kPanel, "keep_btn", [this] { keepPictures(); });
    onButtonClick(kPanel, "back_btn", [this] { removeFromParent(true); });
    gc::KeyListener* keys = gc::KeyListener::create();
    keys->onReleased = [this](int keyCode) {
        if (keyCode == gc::KeyCode::Back) {
            removeFromParent(true);
        }
    };
    addInputListener(keys);
    // Sets the right button of each pair before the layer is first seen.
    showSwitches();
    return true;
}

void ParentsCornerLayer::showSwitches() {
    BRIOManager* services = BRIOManager::getInstance();
    showBoth("music_on_btn", "music_off_btn", services->isMusicEnable());
    showBoth("sound_on_btn", "sound_off_btn", services->isSoundEnable());
}

// Gives the two buttons opposite visibility, so with both present exactly one of the pair can be
// seen.
void ParentsCornerLayer::showBoth(const char* on, const char* off, bool isOn) {
    if (gc::Node* shownOn = panelChild(kPanel, on)) {
        shownOn->setVisible(isOn);
    }
    if (gc::Node* shownOff = panelChild(kPanel, off)) {
        shownOff->setVisible(!isOn);
    }
}

void ParentsCornerLayer::keepPictures() {
    // The list stays in this local for the whole method, so the pictures are still held while the
    // sprites are made from them.
    const std::vector<gc::game::KeptPicture> keptPictures = gc::game::Navigator::current().keepPictures();
    gc::Node* panel = panelRoot() ? panelRoot()->childByName(kPanel) : nullptr;
    gc::Node* from = panelChild(kPanel, "keep_btn");
    gc::Node* folder = panelChild(kPanel, "kept_folder");
    bool any = false;
    for (const gc::game::KeptPicture& kept : keptPictures) {
        // One kept picture is enough to count as success; an empty 'where' marks one that was not
        // kept.
        any = any || !kept.where.empty();
    }
    // Two cases leave here: nothing was kept, which shows the failure text, or the panel lacks a
    // node the animation needs, which still names the folder.
    if (!any || !panel || !from || !folder) {
        sayWhere(any ? gc::PictureExport::installed()->place() : "The pictures could not be kept.");
        return;
    }
    folder->setVisible(true);
    // Starting from zero lets the folder pop up anew on each press, even if it is still showing
    // from the last one.
    folder->setScale(0.0f);
    folder->runAction(gc::EaseAction::create(gc::ScaleTo::create(0.3f, 0.8f), gc::EaseCurve::BackOut));
    // Equals the folder's own 0.3 seconds, so the first card sets off once the folder has finished
    // growing.
    float delay = 0.3f;
    float fan = -1.0f; // left, middle, right
    for (const gc::game::KeptPicture& kept : keptPictures) {
        gc::Sprite* picture = kept.picture ? gc::Sprite::createWithTexture(kept.picture.get()) : nullptr;
        if (!picture || kept.where.empty()) {
            // Skipping before delay and fan advance leaves no gap in the fan or in the timing.
            continue;
        }
        // Each on a dark card, so that its white paper shows against the cream.
        gc::Panel* thumbnail = gc::Panel::create();
        // Keeps the passing card from taking presses meant for the buttons beneath it.
        thumbnail->setTouchEnabled(false);
        thumbnail->setBackgroundColor(kCardColor);
        const gc::Size size = picture->contentSize();
        // The rim is the total added to each side's length, so half of it shows on either side of
        // the picture.
        thumbnail->setContentSize({size.width + kCardRim, size.height + kCardRim});
        thumbnail->setAnchor({0.5f, 0.5f});
        picture->setPosition((size.width + kCardRim) / 2, (size.height + kCardRim) / 2);
        thumbnail->addChild(picture);
        // Fanned out above the button, as if just taken off the pile, then one after the other into the
        // folder.
        thumbnail->setName("kept_picture");
        // The first card lies 40 to the left, 90 up and turned by -12; the second straight above
        // at 100 with no turn; the third mirrors the first. A fourth would go on to 80 right, 80
        // up and a turn of 24.
        thumbnail->setPosition(from->position() + gc::Vec2{fan * 40.0f, 100.0f - std::abs(fan) * 10.0f});
        thumbnail->setRotation(fan * 12.0f);
        thumbnail->setScale(0.0f);
        panel->addChild(thumbnail);
        // Runs alongside the sequence below. It ends after 0.2 seconds, before the shortest delay
        // of 0.3, so the two scalings never work against each other.
        thumbnail->runAction(
            gc::EaseAction::create(gc::ScaleTo::create(0.2f, kThumbnailScale), gc::EaseCurve::BackOut));
        auto* fly = gc::Together::create({gc::MoveTo::create(kFlySeconds, folder->position()),
                                          gc::ScaleTo::create(kFlySeconds, kThumbnailScale / 3),
                                          gc::RotateBy::create(kFlySeconds, 20.0f)});
        // Each card removes itself after its flight, so repeated presses don't pile up cards in
        // the panel.
        auto* gone = gc::CallFunction::create([thumbnail] { thumbnail->removeFromParent(true); });
        thumbnail->runAction(gc::Sequence::create({gc::Delay::create(delay),
                                                   gc::EaseAction::create(fly, gc::EaseCurve::SineIn),
                                                   gc::FadeTo::create(0.1f, 0), gone}));
        // Cards start one gap apart, whether or not the one before has landed.
        delay += kFlyGapSeconds;
        fan += 1.0f;
    }
    // The text appears at once, while the cards are still waiting or flying.
    sayWhere(gc::PictureExport::installed()->place());
}

void ParentsCornerLayer::sayWhere(const std::string& text) {
    if (auto* label = dynamic_cast<gc::TextLabel*>(panelChild(kPanel, "kept_path"))) {
        // A long path keeps its end, where the folder's own name is.
        label->setText(text.size() <= kLongestPath ? text
                                                   : "..." + text.substr(text.size() - kLongestPath + 3));
        label->setVisible(true);
    }
}

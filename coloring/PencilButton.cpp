#include "coloring/PencilButton.h"

#include "common/BRIOManager.h"
#include "coloring/PencilConfig.h"
#include "engine/action/CallFunction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cstdio>

PencilButton* PencilButton::s_currentPencil = nullptr;
std::vector<PencilButton*> PencilButton::s_pencilList;

PencilButton* PencilButton::createPencil(int32_t index, gc::Vec2 position) {
    auto* pencil = new PencilButton();
    if (!pencil->initPencilBtn(index, position)) {
        pencil->release();
        return nullptr;
    }
    pencil->releaseAtFrameEnd();
    s_pencilList.push_back(pencil);
    return pencil;
}

PencilButton::PencilButton() = default;

PencilButton::~PencilButton() {
    // The list only observes: a pencil that goes takes itself out, so nothing reaches it afterwards.
    std::erase(s_pencilList, this);
    if (s_currentPencil == this) {
        s_currentPencil = nullptr;
    }
}

bool PencilButton::initPencilBtn(int32_t index, gc::Vec2 position) {
    if (!gc::Button::init()) {
        return false;
    }
    m_pencilIndex = index;
    m_homePosition = position;
    setName("pencil_" + std::to_string(index));
    loadTextures(kBodyImage, kBodyImage);

    gc::Sprite* overlay = gc::Sprite::create(kOverlayImage);
    overlay->setAnchor({0.0f, 0.0f});
    overlay->setPosition(0.0f, 0.0f);
    addChild(overlay);

    setPosition(position);
    // A quarter turn counter-clockwise (angles are clockwise): the pencil lies across the strip.
    setRotation(-90.0f);
    setClickCallback([this](gc::Button* sender) { pencilClickCall(sender); });
    setPencilInfo(getSavePencilColorId(index));
    return true;
}

void PencilButton::pencilClickCall(gc::Button* /*sender*/) {
    // A copy, so that the walk stays valid whatever the slides set off.
    const std::vector<PencilButton*> pencils = s_pencilList;
    for (PencilButton* other : pencils) {
        if (other != this) {
            other->setPencilBack();
        }
    }
    setPencilSelected();
}

void PencilButton::setPencilSelected() {
    if (m_selected) {
        return;
    }
    // The pencil becomes current only when it is all the way out.
    runAction(gc::Sequence::create({
        gc::MoveTo::create(kSlideSeconds, {m_homePosition.x - kSlideDistance, m_homePosition.y}),
        gc::CallFunction::create([this] {
            m_selected = true;
            s_currentPencil = this;
        }),
    }));
}

void PencilButton::setPencilBack() {
    if (!m_selected) {
        return;
    }
    runAction(gc::Sequence::create({
        gc::MoveTo::create(kSlideSeconds, m_homePosition),
        gc::CallFunction::create([this] { m_selected = false; }),
    }));
}

void PencilButton::setPencilInfo(int32_t colorId) {
    m_pencilColor = PencilConfig::getInstance()->getRGB(colorId);
    // Tints the body only; the overlay child keeps its own colors.
    setColor(m_pencilColor);
    setColorId(colorId);
    savePencilColorId();
}

std::string PencilButton::colorIdKey(int32_t index) {
    char key[32];
    std::snprintf(key, sizeof key, "pencil_%d_colorid", index);
    return key;
}

void PencilButton::savePencilColorId() {
    BRIOManager::getInstance()->setIntegerForKey(colorIdKey(m_pencilIndex).c_str(), m_colorId);
    gc::SettingsStore::instance().flush();
}

int32_t PencilButton::getSavePencilColorId(int32_t defaultColorId) {
    // The services object reads absent integers as 0, which is a real color id; ask with the default.
    return gc::SettingsStore::instance().getInt(colorIdKey(m_pencilIndex), defaultColorId);
}

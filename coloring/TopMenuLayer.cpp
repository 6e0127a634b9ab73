/*
 * Builds a full-height column at the left edge and fills it from a table that pairs a button's
 * look and place with the member to set and the scene call to make. A click plays the sound, then
 * runs the action on m_gameScene. That pointer is read at click time, so the buttons can be built
 * before the scene sets it.
 */
#include "coloring/TopMenuLayer.h"

#include "common/BRIOManager.h"
#include "coloring/GameScene.h"
#include "engine/app/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

#include <functional>

TopMenuLayer* TopMenuLayer::create() {
    return gc::makeShared<TopMenuLayer>();
}

bool TopMenuLayer::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    createMenuBtns();
    return true;
}

void TopMenuLayer::createMenuBtns() {
    const gc::Size visible = gc::Stage::instance().visibleSize();
    gc::Panel* column = gc::Panel::create();
    column->setContentSize({kColumnWidth, visible.height});
    column->setBackgroundColor(kColumnColor);
    // The anchor is the middle of the left edge, so half the visible height makes the column span
    // the full height.
    column->setAnchor({0.0f, 0.5f});
    column->setPosition(0.0f, visible.height / 2.0f);
    addChild(column);

    const struct {
        const char* image;
        const char* name;
        float height; // fraction of the visible height
        gc::Button** field;
        std::function<void(GameScene&)> action;
    } buttons[] = {
        {"menu_back_btn.png", "menu_back", 0.2f, &m_backButton, [](GameScene& s) { s.saveAndLeave(); }},
        {"menu_clear_btn.png", "menu_clear", 0.4f, &m_clearButton,
         [](GameScene& s) { s.showCleanImageDialog(); }},
        {"menu_cancel_btn.png", "menu_cancel", 0.6f, &m_cancelButton, [](GameScene& s) { s.backDraw(); }},
        {"menu_save_btn.png", "menu_save", 0.8f, &m_saveButton, [](GameScene& s) { s.saveAndStay(); }},
    };
    for (const auto& b : buttons) {
        gc::Button* button = gc::Button::create(b.image);
        button->setName(b.name);
        // Positions count from the column's bottom: with 640 visible, the 0.2 button sits at y =
        // 128.
        button->setPosition(kColumnWidth / 2.0f, b.height * visible.height);
        column->addChild(button);
        *b.field = button;
        // The action is copied into the callback because the table is gone once this method
        // returns.
        button->setClickCallback([this, action = b.action](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kClickSound);
            if (m_gameScene) {
                action(*m_gameScene);
            }
        });
    }
}

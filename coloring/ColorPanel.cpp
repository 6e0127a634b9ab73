/*
 * Lays out one page of color buttons with its title and passes a tapped color to the current
 * pencil. init sets the page number and column spacing first, because the color ids, button
 * positions and title key are computed from them. Each button's callback carries its own color id
 * to onColorClicked.
 */
#include "coloring/ColorPanel.h"

#include "coloring/PencilButton.h"
#include "coloring/PencilConfig.h"
#include "coloring/TextConfig.h"
#include "engine/app/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextLabel.h"

#include <cstdio>

ColorPanel* ColorPanel::createColorPage(int32_t page) {
    return gc::makeShared<ColorPanel>(page);
}

ColorPanel::ColorPanel() = default;

bool ColorPanel::init(int32_t page) {
    if (!gc::Panel::init()) {
        return false;
    }
    m_pageNumber = page;
    setName("color_page_" + std::to_string(page));
    const float pageWidth = gc::Stage::instance().visibleSize().width - kStripWidth;
    // Eight columns leave nine equal gaps across the page.
    m_columnSpacing = pageWidth / static_cast<float>(m_columns + 1);
    createColorBtn();
    createTypeText();
    return true;
}

// Adding 1 to column and row keeps a gap at the left and bottom: with a column spacing of 100,
// button 10 is in column 2, row 1 and sits at (300, 140).
gc::Vec2 ColorPanel::buttonPosition(int32_t index) const {
    const int32_t column = index % m_columns;
    const int32_t row = index / m_columns;
    return {m_columnSpacing * static_cast<float>(column + 1), kRowSpacing * static_cast<float>(row + 1)};
}

void ColorPanel::createColorBtn() {
    const PencilConfig* palette = PencilConfig::getInstance();
    for (int32_t i = 0; i < colorsPerPage(); ++i) {
        const int32_t colorId = m_pageNumber * colorsPerPage() + i;
        gc::Button* button = gc::Button::create(kButtonImage, kButtonImage);
        // Named for scripted journeys: "color_57" is the button of palette color 57.
        button->setName("color_" + std::to_string(colorId));
        addChild(button);
        button->setPosition(buttonPosition(i));
        button->setColor(palette->getRGB(colorId));
        button->setClickCallback([this, colorId](gc::Button*) { onColorClicked(colorId); });
    }
}

void ColorPanel::createTypeText() {
    char key[32];
    // Page 2 looks up "color_type_2". The 11-character prefix, at most 11 characters of number and
    // the terminator fit in the 32 bytes.
    std::snprintf(key, sizeof key, "color_type_%d", m_pageNumber);
    m_titleLabel = gc::TextLabel::create(TextConfig::getInstance()->getTextByKey(key), "", kTitleFontSize);
    m_titleLabel->setAlignment(gc::TextAlign::Left);
    addChild(m_titleLabel);
    const float pageWidth = gc::Stage::instance().visibleSize().width - kStripWidth;
    m_titleLabel->setPosition(pageWidth / 2.0f, kTitleHeight);
    m_titleLabel->setTextColor(gc::Color3B::black());
}

void ColorPanel::onColorClicked(int32_t colorId) {
    PencilButton* pencil = PencilButton::s_currentPencil;
    if (!pencil) {
        return;
    }
    pencil->setPencilInfo(colorId);
    // A page sits in the page view's inner container, whose parent is the page view (the RGB panel).
    gc::Node* container = parent();
    // On a page with no parent, or outside a page view, this is null: the pencil has its color by
    // then and nothing is hidden.
    auto* panel = container ? dynamic_cast<gc::PageView*>(container->parent()) : nullptr;
    if (panel && panel->isVisible()) {
        panel->setVisible(false);
    }
}

#include "coloring/PencilLayer.h"

#include "common/BRIOManager.h"
#include "coloring/ColorPanel.h"
#include "coloring/PencilButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"

namespace {

constexpr gc::Color3B kStripColor{248, 164, 51};
constexpr float kRgbButtonX = 108.0f;
constexpr float kRgbButtonTopGap = 20.0f;

// The pencils stand on the strip's right edge, 0.13 of the height apart from 0.1 up (single precision,
// as the heights are specified).
gc::Vec2 pencilHome(int index, float height) {
    return {PencilLayer::kStripWidth, (static_cast<float>(index) * 0.13f + 0.1f) * height};
}

} // namespace

PencilLayer* PencilLayer::create() {
    return gc::makeShared<PencilLayer>();
}

PencilLayer::~PencilLayer() = default;

bool PencilLayer::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    m_visibleSize = contentSize();
    // The pencils of an earlier visit are gone; none is current until pencil 0 is out.
    PencilButton::s_currentPencil = nullptr;
    // The color pages come first, so the palette and the texts load before any pencil needs them.
    createRGBPanel();
    hideRGBPanel();
    createPencilPanel();
    return true;
}

void PencilLayer::createPencilPanel() {
    const float width = m_visibleSize.width;
    const float height = m_visibleSize.height;

    m_pencilPanel = gc::Panel::create();
    m_pencilPanel->setContentSize({kStripWidth, height});
    // Only the left half of each pencil shows: the rest lies beyond the screen edge.
    m_pencilPanel->setClippingEnabled(true);
    m_pencilPanel->setBackgroundColor(kStripColor);
    m_pencilPanel->setAnchor({1.0f, 0.5f});
    m_pencilPanel->setPosition(width, height / 2.0f);
    addChild(m_pencilPanel);

    m_rgbButton = gc::Button::create(kRgbButtonImage);
    m_rgbButton->setName("rgb_button");
    m_pencilPanel->addChild(m_rgbButton);
    m_rgbButton->setAnchor({0.5f, 1.0f});
    m_rgbButton->setPosition(kRgbButtonX, height - kRgbButtonTopGap);
    m_rgbButton->setClickCallback([this](gc::Button*) {
        BRIOManager::getInstance()->playEffect(kClickSound);
        switchRGBPanel();
    });

    for (int i = 0; i < kPencilCount; ++i) {
        PencilButton* pencil = PencilButton::createPencil(i, pencilHome(i, height));
        m_pencils[static_cast<std::size_t>(i)] = pencil;
        if (!pencil) {
            continue;
        }
        m_pencilPanel->addChild(pencil);
        if (i == 0) {
            pencil->setPencilSelected();
        }
    }
}

void PencilLayer::createRGBPanel() {
    m_rgbPanel = gc::PageView::create();
    m_rgbPanel->setName("rgb_panel");
    m_rgbPanel->setContentSize({m_visibleSize.width - kStripWidth, kPanelHeight});
    m_rgbPanel->setAnchor({0.0f, 1.0f});
    m_rgbPanel->setPosition(0.0f, m_visibleSize.height);
    m_rgbPanel->setBackgroundGradient(gc::Color3B::white(), kStripColor);
    addChild(m_rgbPanel);
    for (int page = 0; page < kPageCount; ++page) {
        if (ColorPanel* colors = ColorPanel::createColorPage(page)) {
            m_rgbPanel->addPage(colors);
        }
    }
}

void PencilLayer::switchRGBPanel() {
    if (m_rgbPanel->isVisible()) {
        m_rgbPanel->setVisible(false);
        return;
    }
    if (const PencilButton* pencil = PencilButton::s_currentPencil) {
        // An id without a page leaves the page view where it is.
        m_rgbPanel->scrollToPage(pencil->getColorId() / ColorPanel::kColorsPerPage);
    }
    m_rgbPanel->setVisible(true);
}

void PencilLayer::hideRGBPanel() {
    if (m_rgbPanel->isVisible()) {
        m_rgbPanel->setVisible(false);
    }
}

PencilButton* PencilLayer::pencil(int index) const {
    if (index < 0 || index >= kPencilCount) {
        return nullptr;
    }
    return m_pencils[static_cast<std::size_t>(index)];
}

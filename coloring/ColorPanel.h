#pragma once

#include "engine/ui/Panel.h"

#include <cstdint>

namespace gc {
class TextLabel;
}

namespace gc::game {

// One page of the RGB panel: 24 color buttons (8 columns x 3 rows, first row lowest) under a title.
// Button i of page p shows color id 24p + i; tapping it gives that color to the current pencil and
// hides the page view that holds the page. With no current pencil a tap does nothing.
class ColorPanel : public gc::Panel {
public:
    static constexpr const char* kButtonImage = "color_btn.png";
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kColorsPerPage = kColumns * kRows;
    static constexpr float kRowSpacing = 70.0f;
    static constexpr float kTitleHeight = 280.0f;
    static constexpr float kTitleFontSize = 30.0f;
    // The pages are as wide as the visible width less the pencil strip.
    static constexpr float kStripWidth = 200.0f;

    static ColorPanel* createColorPage(int32_t page);

    ColorPanel();
    const char* className() const override { return "ColorPanel"; }

    using gc::Panel::init;
    bool init(int32_t page);
    void createColorBtn();
    void createTypeText();

    int32_t columns() const { return m_columns; }
    int32_t rows() const { return m_rows; }
    int32_t colorsPerPage() const { return m_columns * m_rows; }
    int32_t pageNumber() const { return m_pageNumber; }
    float columnSpacing() const { return m_columnSpacing; }
    gc::TextLabel* titleLabel() const { return m_titleLabel; }
    // The centre of button i in page coordinates.
    gc::Vec2 buttonPosition(int32_t index) const;

private:
    void onColorClicked(int32_t colorId);

    int32_t m_columns = kColumns;
    int32_t m_rows = kRows;
    int32_t m_pageNumber = 0;
    float m_columnSpacing = 0.0f;
    gc::TextLabel* m_titleLabel = nullptr; // child of this page
};

} // namespace gc::game

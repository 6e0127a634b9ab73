#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/TextAlign.h"

#include <optional>
#include <string>
#include <vector>

namespace gc {

// What a scene file says about one node, before anything is built: plain data, checked and in range.
struct NodeDesc {
    enum class Kind { Node, Sprite, Button, Text, Panel, PageView };
    enum class Background { None, Solid, Gradient };

    Kind kind = Kind::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    // Absent values take the defaults of the kind (anchor) or of the image (size).
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    uint8_t opacity = 255;
    Color3B color;
    bool visible = true;
    int z = 0;
    std::vector<NodeDesc> children;

    // Sprite.
    std::string image;
    // Button.
    std::string normal;
    std::string pressed;
    std::string disabled;
    bool enabled = true;
    std::string title;
    // Text, and the title of a button.
    std::string text;
    std::string font;
    float fontSize = 24.0f;
    Color3B textColor;
    TextAlign align = TextAlign::Center;
    // Panel and page view; absent, a panel does not clip and a page view does.
    std::optional<bool> clip;
    bool touchable = true;
    Background background = Background::None;
    Color3B backgroundColor;
    uint8_t backgroundOpacity = 255;
    Color3B gradientTop;
    Color3B gradientBottom;
};

} // namespace gc

/*
 * Turns a description into live nodes by recursion: build makes the node for the description's
 * kind, gives it its placement and z order, then calls itself for the children and hangs them on
 * the node. The functions share no state; the description is only read. The root comes back
 * without a parent, so attaching it is left to the caller.
 */
#include "engine/scenefile/NodeTreeBuilder.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"

namespace gc {

namespace {

using Kind = NodeDesc::Kind;

// Used when the file gives no anchor: pictures, buttons and texts hang from their middle, while
// plain nodes, panels and page views use their (0, 0) corner.
Vec2 defaultAnchor(Kind kind) {
    const bool centred = kind == Kind::Sprite || kind == Kind::Button || kind == Kind::Text;
    return centred ? Vec2(0.5f, 0.5f) : Vec2(0.0f, 0.0f);
}

void applyPanel(const NodeDesc& desc, Panel& panel) {
    // An explicit value wins for either kind: "clip": false on a page view gives false, while
    // leaving it out gives true there and false on a panel.
    panel.setClippingEnabled(desc.clip.value_or(desc.kind == Kind::PageView));
    panel.setTouchEnabled(desc.touchable);
    // With Background::None neither setter runs, so the background opacity has no effect.
    if (desc.background == NodeDesc::Background::Solid) {
        panel.setBackgroundColor(desc.backgroundColor, desc.backgroundOpacity);
    } else if (desc.background == NodeDesc::Background::Gradient) {
        panel.setBackgroundGradient(desc.gradientTop, desc.gradientBottom, desc.backgroundOpacity);
    }
}

Node* makeButton(const NodeDesc& desc) {
    Button* button = Button::create(desc.normal, desc.pressed, desc.disabled);
    button->setEnabled(desc.enabled);
    // A button with no title skips its font, size and colour too.
    if (!desc.title.empty()) {
        button->setTitleFont(desc.font);
        button->setTitleFontSize(desc.fontSize);
        button->setTitleColor(desc.textColor);
        // Last, so that the title is rasterised once, with everything else already set.
        button->setTitleText(desc.title);
    }
    return button;
}

Node* makeText(const NodeDesc& desc) {
    TextLabel* label = TextLabel::create(desc.text, desc.font, desc.fontSize);
    label->setAlignment(desc.align);
    label->setTextColor(desc.textColor);
    return label;
}

} // namespace

Node* NodeTreeBuilder::build(const NodeDesc& desc) {
    Node* node = makeNode(desc);
    if (!node) {
        return nullptr;
    }
    applyPlacement(desc, *node);
    // Pages go in through addPage, which is given no z, and the root is not added to anything
    // here, so this is what carries their z.
    node->setLocalZOrder(desc.z);
    addChildren(desc, *node);
    return node;
}

Node* NodeTreeBuilder::makeNode(const NodeDesc& desc) {
    switch (desc.kind) {
    case Kind::Node:
        return Node::create();
    case Kind::Sprite:
        // A sprite without a picture is still made, because its name, position and children
        // matter.
        return desc.image.empty() ? Sprite::createEmpty() : Sprite::create(desc.image);
    case Kind::Button:
        return makeButton(desc);
    case Kind::Text:
        return makeText(desc);
    case Kind::Panel: {
        Panel* panel = Panel::create();
        applyPanel(desc, *panel);
        return panel;
    }
    case Kind::PageView: {
        PageView* pages = PageView::create();
        applyPanel(desc, *pages);
        return pages;
    }
    }
    return nullptr;
}

void NodeTreeBuilder::applyPlacement(const NodeDesc& desc, Node& node) {
    node.setName(desc.name);
    node.setTag(desc.tag);
    node.setPosition(desc.position);
    node.setAnchor(desc.anchor.value_or(defaultAnchor(desc.kind)));
    // A text's size is the size of its rendered text.
    if (desc.size && desc.kind != Kind::Text) {
        node.setContentSize(*desc.size);
    }
    node.setScale(desc.scaleX, desc.scaleY);
    node.setRotation(desc.rotation);
    node.setOpacity(desc.opacity);
    node.setColor(desc.color);
    node.setVisible(desc.visible);
}

void NodeTreeBuilder::addChildren(const NodeDesc& desc, Node& node) {
    auto* pages = desc.kind == Kind::PageView ? dynamic_cast<PageView*>(&node) : nullptr;
    for (const NodeDesc& childDesc : desc.children) {
        Node* child = build(childDesc);
        // A child that could not be made is left out together with its subtree; its siblings are
        // still added.
        if (!child) {
            continue;
        }
        // The panels listed in a page view are its pages; anything else sits over them.
        if (pages && childDesc.kind == Kind::Panel) {
            // The cast relies on makeNode returning a Panel for Kind::Panel. A page view nested
            // directly in another has its own kind and takes the other branch.
            pages->addPage(static_cast<Panel*>(child));
        } else {
            node.addChild(child, childDesc.z);
        }
    }
}

} // namespace gc

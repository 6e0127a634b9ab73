#pragma once

#include "engine/base/WeakHandle.h"
#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gc {
class Sprite;
class Timeline;
class Touch;
} // namespace gc

namespace gc::game {

class AssembleDelegator;
class BuildHint;

// One step of a build: the step's scene file with its loose parts and, under "node_dest", one faint
// outline per part. The child drags each part with one finger; a part dropped so that it overlaps its
// own outline pops into it and the outline shows in full, a part dropped elsewhere stays where it
// fell. Once every part sits in its outline the step plays "leaving" and then tells its delegator.
class AssembleLayer : public gc::Layer {
public:
    static constexpr const char* kPartPrefix = "part_";
    static constexpr const char* kOutlineGroup = "node_dest";
    static constexpr const char* kOutlineSuffix = "_dest";
    static constexpr std::uint8_t kWaitingOpacity = 85;
    static constexpr std::uint8_t kShownOpacity = 255;
    // Grown boxes make thin parts easy to catch and a near miss still count.
    static constexpr float kHitMargin = 5.0f;

    static AssembleLayer* create(const char* stepFile, AssembleDelegator* delegator);
    AssembleLayer();
    ~AssembleLayer() override;
    bool init() override;
    const char* className() const override { return "AssembleLayer"; }

    void loadLayer(const char* stepFile);
    // Registers one part found in the step file; false to go on searching.
    bool onEnumarateParts(gc::Node* node);
    gc::Sprite* getTargetPart(std::string partName) const;
    // The world-space box of a part or an outline, grown by kHitMargin on every side.
    gc::Rect getExpandBoundingBox(gc::Sprite* sprite) const;
    gc::Sprite* getSelectedPart(const gc::Touch& touch) const;
    // Ends the step once nothing is left to place and no placed part is still flying in.
    void checkMovableParts();
    void assembleCompleted();

    AssembleDelegator* getDelegator() const { return m_delegator; }
    void setDelegator(AssembleDelegator* delegator) { m_delegator = delegator; }

    void onEntryFinished() override;

    gc::Node* rootNode() const { return m_rootNode.get(); }
    gc::Timeline* timeline() const { return m_timeline.get(); }
    // Parts not yet placed, in the order the step file lists them.
    const std::vector<gc::Handle<gc::Sprite>>& movableParts() const { return m_movableParts; }
    gc::Sprite* selectedPart() const { return m_selectedPart.get(); }
    // The hand that shows a stuck child where a part goes; null when the step file did not load.
    BuildHint* hint() const { return m_hint; }
    bool isLeaving() const { return m_leaving; }
    bool isCompleted() const { return m_completed; }

private:
    bool onTouchBegan(gc::Touch& touch);
    void onTouchMoved(gc::Touch& touch);
    void onTouchEnded(gc::Touch& touch);
    void onTouchCancelled(gc::Touch& touch);
    void place(gc::Sprite* part, gc::Sprite* outline);
    void onPlaced();
    void letGo();
    void addHint();

    AssembleDelegator* m_delegator = nullptr;
    gc::Size m_visibleSize;
    gc::Vec2 m_visibleOrigin;
    gc::WeakHandle<gc::Node> m_rootNode; // a child of this layer; null once it has gone
    gc::Handle<gc::Timeline> m_timeline;
    std::vector<gc::Handle<gc::Sprite>> m_movableParts;
    gc::Handle<gc::Sprite> m_selectedPart;
    BuildHint* m_hint = nullptr; // child of this layer while set
    gc::Vec2 m_touchOffset;
    int m_heldTouchId = -1;
    int m_partsFlying = 0;
    bool m_leaving = false;
    bool m_completed = false;
};

} // namespace gc::game

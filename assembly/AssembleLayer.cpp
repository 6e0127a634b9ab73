#include "assembly/AssembleLayer.h"

#include "common/BRIOManager.h"
#include "assembly/AssembleDelegator.h"
#include "assembly/BuildHint.h"
#include "engine/action/CallFunction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"

#include <algorithm>
#include <cstdio>

namespace gc::game {

namespace {

constexpr const char* kPressedSound = "sound/pressed.mp3";
constexpr const char* kPutDownSound = "sound/put_down.mp3";
constexpr const char* kEntering = "entering";
constexpr const char* kLeaving = "leaving";
constexpr const char* kCompleteKey = "assemble_completed";

// The pop into the outline: grow, then shrink away while flying to the outline's centre.
constexpr float kPopTime = 0.2f;
constexpr float kShrinkTime = 0.3f;
constexpr float kFlyTime = 0.2f;

} // namespace

AssembleLayer* AssembleLayer::create(const char* stepFile, AssembleDelegator* delegator) {
    AssembleLayer* layer = gc::makeShared<AssembleLayer>();
    if (!layer) {
        return nullptr;
    }
    layer->loadLayer(stepFile);
    layer->setDelegator(delegator);
    return layer;
}

AssembleLayer::AssembleLayer() = default;
AssembleLayer::~AssembleLayer() = default;

bool AssembleLayer::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    m_visibleOrigin = gc::Stage::instance().visibleOrigin();

    gc::TouchListener* listener = gc::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [this](gc::Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](gc::Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](gc::Touch& touch) { onTouchEnded(touch); };
    listener->onCancelled = [this](gc::Touch& touch) { onTouchCancelled(touch); };
    addInputListener(listener);
    return true;
}

void AssembleLayer::loadLayer(const char* stepFile) {
    if (!stepFile || m_rootNode) {
        return;
    }
    m_rootNode = gc::SceneFile::loadNodeTree(stepFile);
    if (!m_rootNode) {
        return; // nothing to place: the step ends as soon as it is shown
    }
    m_rootNode->setAnchor({0.5f, 0.5f});
    m_rootNode->setPosition(m_visibleOrigin +
                            gc::Vec2{m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f});
    addChild(m_rootNode.get());

    m_timeline = gc::SceneFile::loadTimeline(stepFile);
    if (m_timeline) {
        m_timeline->attachTo(m_rootNode.get());
    }

    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "//%s[[:alnum:]]+", kPartPrefix);
    m_rootNode->enumerateChildren(pattern, [this](gc::Node* node) { return onEnumarateParts(node); });
    addHint();
}

void AssembleLayer::addHint() {
    // Above the parts and outlines, so the hand is seen over whatever it passes.
    m_hint = BuildHint::create([this]() -> std::optional<BuildHint::Way> {
        // Nothing to show while a finger holds a part or once the step is over.
        if (m_selectedPart || m_leaving || m_movableParts.empty()) {
            return std::nullopt;
        }
        gc::Sprite* part = m_movableParts.front().get();
        gc::Sprite* outline = getTargetPart(part->name());
        if (!outline) {
            return std::nullopt;
        }
        const gc::Rect from = getExpandBoundingBox(part);
        const gc::Rect to = getExpandBoundingBox(outline);
        return BuildHint::Way{{from.midX(), from.midY()}, {to.midX(), to.midY()}};
    });
    if (m_hint) {
        addChild(m_hint);
    }
}

bool AssembleLayer::onEnumarateParts(gc::Node* node) {
    auto* part = dynamic_cast<gc::Sprite*>(node);
    if (!part) {
        return false;
    }
    gc::Sprite* outline = getTargetPart(part->name());
    // A part with nowhere to go could never be placed and would hold the step open for good: it stays
    // on the board as scenery instead.
    if (!outline) {
        return false;
    }
    m_movableParts.emplace_back(part);
    outline->setOpacity(kWaitingOpacity);
    return false;
}

gc::Sprite* AssembleLayer::getTargetPart(std::string partName) const {
    if (!m_rootNode) {
        return nullptr;
    }
    gc::Node* outlines = m_rootNode->childByName(kOutlineGroup);
    if (!outlines) {
        return nullptr;
    }
    return dynamic_cast<gc::Sprite*>(outlines->childByName(partName + kOutlineSuffix));
}

gc::Rect AssembleLayer::getExpandBoundingBox(gc::Sprite* sprite) const {
    if (!sprite) {
        return {};
    }
    // The box the child sees on screen, whatever scales and turns the ancestors add.
    const gc::Size size = sprite->contentSize();
    const gc::Rect world = sprite->nodeToWorld().apply(gc::Rect{0.0f, 0.0f, size.width, size.height});
    return {world.minX() - kHitMargin, world.minY() - kHitMargin, world.size.width + 2.0f * kHitMargin,
            world.size.height + 2.0f * kHitMargin};
}

gc::Sprite* AssembleLayer::getSelectedPart(const gc::Touch& touch) const {
    const gc::Vec2 location = touch.location();
    for (const gc::Handle<gc::Sprite>& part : m_movableParts) {
        if (getExpandBoundingBox(part.get()).contains(location)) {
            return part.get();
        }
    }
    return nullptr;
}

void AssembleLayer::onEntryFinished() {
    gc::Layer::onEntryFinished();
    if (m_timeline && !m_leaving) {
        m_timeline->play(kEntering, false);
    }
    // A step with nothing to place is already done.
    checkMovableParts();
}

bool AssembleLayer::onTouchBegan(gc::Touch& touch) {
    // Any finger on the board, on a part or not, means the child is busy: no hand for now.
    if (m_hint) {
        m_hint->restart();
    }
    // One part at a time: a second finger must not steal the part the first one holds.
    if (m_selectedPart) {
        return false;
    }
    gc::Sprite* part = getSelectedPart(touch);
    if (!part || !part->parent()) {
        return false;
    }
    BRIOManager::getInstance()->playEffect(kPressedSound);
    m_selectedPart = part;
    m_heldTouchId = touch.id();
    m_touchOffset = part->parent()->toNode(touch.location()) - part->position();
    if (gc::Sprite* outline = getTargetPart(part->name())) {
        outline->setOpacity(kShownOpacity);
    }
    return true;
}

void AssembleLayer::onTouchMoved(gc::Touch& touch) {
    if (!m_selectedPart || touch.id() != m_heldTouchId || !m_selectedPart->parent()) {
        return;
    }
    m_selectedPart->setPosition(m_selectedPart->parent()->toNode(touch.location()) - m_touchOffset);
}

void AssembleLayer::onTouchEnded(gc::Touch& touch) {
    if (!m_selectedPart || touch.id() != m_heldTouchId) {
        return;
    }
    gc::Handle<gc::Sprite> part = m_selectedPart;
    letGo();
    gc::Sprite* outline = getTargetPart(part->name());
    if (!outline) {
        return;
    }
    if (getExpandBoundingBox(part.get()).intersects(getExpandBoundingBox(outline))) {
        place(part.get(), outline);
    } else {
        outline->setOpacity(kWaitingOpacity);
    }
}

void AssembleLayer::onTouchCancelled(gc::Touch& touch) {
    // The system took the finger away: the part stays where it is, but it must be let go, or no
    // finger could ever pick a part again.
    if (!m_selectedPart || touch.id() != m_heldTouchId) {
        return;
    }
    if (gc::Sprite* outline = getTargetPart(m_selectedPart->name())) {
        outline->setOpacity(kWaitingOpacity);
    }
    letGo();
}

void AssembleLayer::letGo() {
    m_selectedPart.reset();
    m_heldTouchId = -1;
    // The quiet time the hand waits for starts when the finger comes up.
    if (m_hint) {
        m_hint->restart();
    }
}

void AssembleLayer::place(gc::Sprite* part, gc::Sprite* outline) {
    outline->setOpacity(kShownOpacity);
    const gc::Rect from = getExpandBoundingBox(part);
    const gc::Rect to = getExpandBoundingBox(outline);
    // The flight is measured between the box centres on screen and run in the part's own parent.
    gc::Node* parent = part->parent();
    const gc::Vec2 flight =
        parent->toNode({to.midX(), to.midY()}) - parent->toNode({from.midX(), from.midY()});
    const float scale = part->scale();
    part->runAction(gc::Sequence::create({
        gc::ScaleTo::create(kPopTime, 2.0f * scale),
        gc::Together::create({gc::ScaleTo::create(kShrinkTime, 0.0f), gc::MoveBy::create(kFlyTime, flight)}),
        gc::CallFunction::create([this] { onPlaced(); }),
        gc::RemoveSelf::create(),
    }));
    m_movableParts.erase(std::remove(m_movableParts.begin(), m_movableParts.end(), part),
                         m_movableParts.end());
    ++m_partsFlying;
    BRIOManager::getInstance()->playEffect(kPutDownSound);
}

void AssembleLayer::onPlaced() {
    --m_partsFlying;
    checkMovableParts();
}

void AssembleLayer::checkMovableParts() {
    // Two parts dropped in quick succession both end their flight here: the step leaves only after
    // the last one, and only once.
    if (!m_movableParts.empty() || m_partsFlying > 0 || m_leaving) {
        return;
    }
    m_leaving = true;
    if (m_timeline) {
        m_timeline->setLastFrameCallback([this] { assembleCompleted(); });
        if (m_timeline->play(kLeaving, false)) {
            return;
        }
        m_timeline->setLastFrameCallback(nullptr);
    }
    // Without a leaving animation the step still ends, on the next frame, so that the scene never
    // replaces this layer from inside its own set-up or a part's animation.
    scheduleOnce([this] { assembleCompleted(); }, 0.0f, kCompleteKey);
}

void AssembleLayer::assembleCompleted() {
    if (m_completed) {
        return;
    }
    m_completed = true;
    if (m_delegator) {
        // The delegator usually removes this layer: nothing may touch it after the call.
        m_delegator->nextStep();
    }
}

} // namespace gc::game

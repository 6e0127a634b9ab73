/*
 * Runs the preview as a one-way chain: loading the scene file gathers the matching nodes, entering
 * the screen gives the gathered parts their action sequences, and one of those sequences starts
 * the slide, whose end calls leave. With no parts gathered, entry schedules leave directly. Flags
 * keep the stages from repeating, so the delegator is asked for the next step at most once.
 * Loading has to come before entry, because entry reads the list of parts.
 */
#include "assembly/AssemblePreviewLayer.h"

#include "assembly/AssembleDelegator.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseAction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cstdio>

namespace gc::game {

namespace {

constexpr const char* kLeaveKey = "preview_leave";

// Uniform in [-range, range).
float spread(float range) {
    // With range 5, a draw of 0.75 gives 2 * 5 * 0.75 - 5 = 2.5.
    return 2.0f * range * gc::Random::uniform01() - range;
}

} // namespace

AssemblePreviewLayer* AssemblePreviewLayer::create(const char* previewFile, AssembleDelegator* delegator) {
    AssemblePreviewLayer* layer = gc::makeShared<AssemblePreviewLayer>();
    if (!layer) {
        return nullptr;
    }
    layer->loadLayer(previewFile);
    layer->setDelegator(delegator);
    return layer;
}

AssemblePreviewLayer::AssemblePreviewLayer() = default;
AssemblePreviewLayer::~AssemblePreviewLayer() = default;

void AssemblePreviewLayer::loadLayer(const char* previewFile) {
    if (!previewFile || m_rootNode) {
        return;
    }
    m_rootNode = gc::SceneFile::loadNodeTree(previewFile);
    if (!m_rootNode) {
        return;
    }
    const gc::Size visible = gc::Stage::instance().visibleSize();
    const gc::Vec2 origin = gc::Stage::instance().visibleOrigin();
    m_rootNode->setAnchor({0.5f, 0.5f});
    m_rootNode->setPosition(origin + gc::Vec2{visible.width / 2.0f, visible.height / 2.0f});
    addChild(m_rootNode.get());

    char pattern[64];
    // The pattern becomes //part_[[:alnum:]]+_dest, so part_3_dest is gathered while part_3, which
    // lacks the suffix, is not.
    std::snprintf(pattern, sizeof pattern, "//%s[[:alnum:]]+%s", kPartPrefix, kPartSuffix);
    m_rootNode->enumerateChildren(pattern, [this](gc::Node* node) { return onChildrenEnumarate(node); });
}

bool AssemblePreviewLayer::onChildrenEnumarate(gc::Node* node) {
    m_parts.emplace_back(node);
    return false;
}

void AssemblePreviewLayer::onEntryFinished() {
    gc::Layer::onEntryFinished();
    if (m_started) {
        return; // the machine falls apart once, even if the layer were shown again
    }
    m_started = true;
    if (m_parts.empty()) {
        // Nothing would ever end the preview: the build starts on the next frame instead, once the
        // scene has finished adding this layer.
        scheduleOnce([this] { leave(); }, 0.0f, kLeaveKey);
        return;
    }
    fallApart();
}

void AssemblePreviewLayer::fallApart() {
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        // The first part in list order carries the steps that end the preview, whichever part
        // reaches the floor first.
        runFall(m_parts[i].get(), i == 0);
    }
}

void AssemblePreviewLayer::runFall(gc::Node* part, bool endsPreview) {
    gc::Node* parent = part->parent();
    if (!parent) {
        return;
    }
    // Drawn in this order for every part, so that a fixed seed gives a known picture.
    const float height = spread(kShakeRange);
    const float angle = spread(kShakeRange);
    // Braces evaluate left to right, so x is drawn before y.
    const gc::Vec2 scatter{spread(kScatterRange), spread(kScatterRange)};

    const gc::Vec2 world = parent->toWorld(part->position() + scatter);
    // MoveTo works in the parent's coordinates, so the floor point is taken straight below the
    // scattered spot in world space and converted back.
    const gc::Vec2 floor = parent->toNode({world.x, kFloorHeight});
    // A world height of 600 gives 600 / 800 = 0.75 seconds; a spot below zero would give a
    // negative time and is clamped to 0.
    const float fallTime = std::max(0.0f, world.y / kFallSpeed);

    std::vector<gc::IntervalAction*> steps{gc::Delay::create(kShakeDelay)};
    // Each round undoes its own move and turn, so after 3 * 4 * 0.05 = 0.6 seconds the part is
    // back where it began, as the floor point above assumes.
    for (int shake = 0; shake < kShakeCount; ++shake) {
        steps.push_back(gc::MoveBy::create(kShakeStepTime, {0.0f, height}));
        steps.push_back(gc::RotateBy::create(kShakeStepTime, angle));
        steps.push_back(gc::MoveBy::create(kShakeStepTime, {0.0f, -height}));
        steps.push_back(gc::RotateBy::create(kShakeStepTime, -angle));
    }
    steps.push_back(gc::MoveBy::create(kScatterTime, scatter));
    steps.push_back(gc::Delay::create(kRestTime));
    steps.push_back(gc::EaseAction::create(gc::MoveTo::create(fallTime, floor), gc::EaseCurve::SineIn));
    // With a fall of 0.75 seconds the slide starts after 1 + 0.6 + 0.05 + 1 + 0.75 + 0.5 = 3.9
    // seconds.
    if (endsPreview) {
        steps.push_back(gc::Delay::create(kLandedPause));
        steps.push_back(gc::CallFunction::create([this] { leavingStart(); }));
    }
    part->runAction(gc::Sequence::create(steps));
}

void AssemblePreviewLayer::leavingStart() {
    if (m_sliding || m_left) {
        return;
    }
    m_sliding = true;
    // The root is held weakly; if it has gone there is nothing to slide, and the preview ends at
    // once.
    if (!m_rootNode) {
        leave();
        return;
    }
    // Parts still falling slide along with the picture.
    const float width = gc::Stage::instance().visibleSize().width;
    m_rootNode->runAction(gc::Sequence::create({
        gc::MoveBy::create(kSlideTime, {-width, 0.0f}),
        gc::CallFunction::create([this] { leave(); }),
    }));
}

void AssemblePreviewLayer::leave() {
    if (m_left) {
        return;
    }
    // Set before the delegator is called, since this layer may no longer exist afterwards.
    m_left = true;
    if (m_delegator) {
        // The delegator removes this layer: nothing may touch it after the call.
        m_delegator->nextStep();
    }
}

} // namespace gc::game

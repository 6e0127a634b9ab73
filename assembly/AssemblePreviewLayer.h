#pragma once

#include "engine/base/WeakHandle.h"
#include "engine/base/Handle.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace gc::game {

class AssembleDelegator;

// Opens a build: the finished machine from the preview scene file shakes, its parts jump apart and
// drop to the floor, and shortly after the first one lands the whole picture slides off to the left
// and the delegator is asked for the first step. It takes no touches.
class AssemblePreviewLayer : public gc::Layer {
public:
    static constexpr const char* kPartPrefix = "part_";
    static constexpr const char* kPartSuffix = "_dest";
    static constexpr float kShakeDelay = 1.0f;     // the machine stands still first
    static constexpr float kShakeStepTime = 0.05f; // one of the twelve moves of the shake
    static constexpr int kShakeCount = 3;
    static constexpr float kShakeRange = 5.0f;     // points up or down, degrees either way
    static constexpr float kScatterRange = 200.0f; // points from the part's place, each axis
    static constexpr float kScatterTime = 0.05f;
    static constexpr float kRestTime = 1.0f;     // at the scattered spot before falling
    static constexpr float kFloorHeight = 20.0f; // world height where the parts land
    static constexpr float kFallSpeed = 800.0f;  // points per second
    static constexpr float kLandedPause = 0.5f;
    static constexpr float kSlideTime = 1.0f;

    static AssemblePreviewLayer* create(const char* previewFile, AssembleDelegator* delegator);
    AssemblePreviewLayer();
    ~AssemblePreviewLayer() override;
    const char* className() const override { return "AssemblePreviewLayer"; }

    void loadLayer(const char* previewFile);
    // Collects one part found in the preview file; false to go on searching.
    bool onChildrenEnumarate(gc::Node* node);
    void leavingStart();
    void leave();

    AssembleDelegator* getDelegator() const { return m_delegator; }
    void setDelegator(AssembleDelegator* delegator) { m_delegator = delegator; }

    void onEntryFinished() override;

    gc::Node* rootNode() const { return m_rootNode.get(); }
    const std::vector<gc::Handle<gc::Node>>& parts() const { return m_parts; }
    bool hasLeft() const { return m_left; }

private:
    void fallApart();
    void runFall(gc::Node* part, bool endsPreview);

    AssembleDelegator* m_delegator = nullptr;
    gc::WeakHandle<gc::Node> m_rootNode; // a child of this layer; null once it has gone
    std::vector<gc::Handle<gc::Node>> m_parts;
    bool m_started = false;
    bool m_sliding = false;
    bool m_left = false;
};

} // namespace gc::game

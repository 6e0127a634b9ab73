#pragma once

#include "assembly/AssembleDelegator.h"
#include "engine/base/WeakHandle.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <memory>

namespace gc {
class Scene;
}

namespace gc::game {

class AssembleConfig;

// Runs one build from start to finish: the finished machine falling apart, then one step after the
// other, each replacing the one before when it is done. A regular build records the player's progress
// at its end and offers the next machine or its picture; every finished build, the combined one too,
// may then ask for a rating or point to more games. The back button leads home at any time; during a
// regular build the five-to-one button opens the combined build.
class AssembleScene : public gc::Layer, public AssembleDelegator {
public:
    static constexpr const char* kCompletedKey = "is_assemble_completed";
    static constexpr const char* kCompletedIndexKey = "assemble_completed_index";

    // Null when the configuration cannot be read: the caller stays where it is.
    static gc::Scene* createScene(const char* configFile);
    static AssembleScene* create();
    AssembleScene();
    ~AssembleScene() override;
    bool init() override;
    bool initConfig(const char* configFile);
    const char* className() const override { return "AssembleScene"; }

    void onEntryFinished() override;
    // The preview is over, or the step shown now is done.
    void nextStep() override;

    AssembleConfig* config() const { return m_config.get(); }
    gc::Node* currentLayer() const { return m_currentLayer.get(); }
    // Decided once, when the scene is built: the combined build records no progress.
    bool isCombined() const { return m_combined; }
    bool isFinished() const { return m_finished; }

private:
    void showPreview();
    void finishBuild();
    void recordProgress();
    bool isFirstStepEver() const;

    std::unique_ptr<AssembleConfig> m_config;
    gc::WeakHandle<gc::Node> m_currentLayer; // a child of this layer; null once it has gone
    gc::Vec2 m_visibleOrigin;
    bool m_combined = false;
    bool m_previewShown = false;
    bool m_finished = false;
};

} // namespace gc::game

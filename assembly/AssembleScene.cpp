/*
 * Drives one build from its preview through its steps to the end. init takes over the
 * combined-build flag and initConfig loads the configuration; createScene gives out a scene only
 * when the latter succeeds. Once the entry has finished, showPreview puts up the first layer. From
 * then on each call of nextStep swaps in the layer of the next step, until the configuration has
 * none left and finishBuild closes the build.
 */
#include "assembly/AssembleScene.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "common/SceneCorners.h"
#include "assembly/AssembleConfig.h"
#include "assembly/AssembleLayer.h"
#include "assembly/AssemblePreviewLayer.h"
#include "assembly/BuildHint.h"
#include "assembly/ChoosingScene.h"
#include "assembly/ConfirmLayer.h"
#include "common/Five2OneButton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"

#include <string>

namespace {
constexpr const char* kCategory = "ASSEMBLE";
} // namespace

gc::Scene* AssembleScene::createScene(const char* configFile) {
    AssembleScene* layer = create();
    if (!layer || !layer->initConfig(configFile)) {
        return nullptr;
    }
    return gc::Scene::holding(layer);
}

AssembleScene* AssembleScene::create() {
    return gc::makeShared<AssembleScene>();
}

AssembleScene::AssembleScene() = default;
AssembleScene::~AssembleScene() = default;

bool AssembleScene::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    // The button below and the recording in finishBuild both go by this copy, so a later change of
    // the global flag cannot alter how a running build ends.
    m_combined = isFive2OneStart;
    const gc::Size visible = gc::Stage::instance().visibleSize();
    m_visibleOrigin = gc::Stage::instance().visibleOrigin();
    if (gc::Sprite* background = gc::Sprite::create("bg_equipments.jpg")) {
        background->setAnchor({0.5f, 0.5f});
        background->setPosition(visible.width / 2.0f, visible.height / 2.0f);
        addChild(background);
    }
    gc::game::SceneCorners::addBackButton(this);
    if (!m_combined) {
        gc::game::SceneCorners::addCombinedBuildButton(this);
    }
    return true;
}

bool AssembleScene::initConfig(const char* configFile) {
    // The scene owns the configuration from here on. A null result makes createScene return null.
    m_config.reset(AssembleConfig::initConfig(configFile));
    return m_config != nullptr;
}

void AssembleScene::onEntryFinished() {
    gc::Layer::onEntryFinished();
    // A scene enters once; the preview must not come back if it were entered again.
    if (!m_previewShown) {
        m_previewShown = true;
        showPreview();
    }
}

void AssembleScene::showPreview() {
    if (!m_config) {
        return;
    }
    const std::string preview = m_config->getPreview();
    AssemblePreviewLayer* layer = AssemblePreviewLayer::create(preview.c_str(), this);
    m_currentLayer = layer;
    if (layer) {
        layer->setAnchor({0.0f, 0.0f});
        layer->setPosition(m_visibleOrigin);
        addChild(layer);
    }
    // Reported before the fallback below, so ASSEMBLEBEGIN precedes the first ASSEMBLESTEP even
    // when no preview could be made.
    BRIOManager::getInstance()->analytics(kCategory, "ASSEMBLEBEGIN", preview.c_str(), 0);
    if (!layer) {
        // Nothing to watch: the first step follows at once.
        nextStep();
    }
}

void AssembleScene::nextStep() {
    // Calls that come after the end do nothing, so a build is recorded and reported as finished
    // once.
    if (!m_config || m_finished) {
        return;
    }
    // Tested before the old layer is removed; the other way round the closing dialog would stand
    // over an empty background.
    if (!m_config->hasMoreStep()) {
        finishBuild();
        return;
    }
    if (m_currentLayer) {
        m_currentLayer->removeFromParent(true);
        m_currentLayer = nullptr;
    }
    // Fetched before isFirstStepEver and the report below read getCurStepIndex, which is 1 for the
    // first step.
    const std::string step = m_config->getNextStep();
    AssembleLayer* layer = AssembleLayer::create(step.c_str(), this);
    if (layer) {
        // A layer may come without a hint. For the very first task the wait drops from 6 seconds
        // to 2.
        if (layer->hint() && isFirstStepEver()) {
            layer->hint()->setIdleSeconds(BuildHint::kFirstStepIdleSeconds);
        }
        addChild(layer);
        m_currentLayer = layer;
    }
    BRIOManager::getInstance()->analytics(kCategory, "ASSEMBLESTEP", step.c_str(),
                                          m_config->getCurStepIndex());
}

// Uses m_config unchecked: nextStep has already tested it.
bool AssembleScene::isFirstStepEver() const {
    // The dinosaur's first step before any machine has been built: the new player's very first task.
    return !m_combined && ChoosingScene::s_AssembleIndex == 1 && m_config->getCurStepIndex() == 1 &&
           BRIOManager::getInstance()->getIntegerForKey(kCompletedIndexKey) == 0;
}

void AssembleScene::finishBuild() {
    // The last step's layer stays on screen under whatever the end brings.
    m_finished = true;
    if (!m_combined) {
        recordProgress();
    }
    gc::game::Navigator::current().showPromptAfterBuild(this);
    BRIOManager::getInstance()->analytics(kCategory, "ASSEMBLEEND", "END", 0);
}

void AssembleScene::recordProgress() {
    BRIOManager* services = BRIOManager::getInstance();
    services->setBoolForKey(kCompletedKey, true);
    // The completed flag is already set and the index follows either way, so progress does not
    // depend on the dialog being created.
    if (ConfirmLayer* dialog = ConfirmLayer::create()) {
        addChild(dialog);
    }
    // Progress never goes back: building an earlier machine again keeps the highest one.
    if (services->getIntegerForKey(kCompletedIndexKey) < ChoosingScene::s_AssembleIndex) {
        services->setIntegerForKey(kCompletedIndexKey, ChoosingScene::s_AssembleIndex);
    }
}

#include "coloring/SelectGameScene.h"

#include "app/BRIOManager.h"
#include "assembly/PromptLayer.h"
#include "coloring/ColorSprite.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"
#include "home/Five2OneButton.h"
#include "home/HomeScene.h"
#include "engine/action/CallFunction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"
#include "engine/services/ResourceFiles.h"
#include "engine/ui/Button.h"

#include <future>
#include <optional>

namespace {
constexpr const char* kPressed = "sound/pressed.mp3";
constexpr const char* kSelected = "sound/select_game.mp3";
constexpr gc::Color3B kClosedTint{50, 50, 50};
// Where a preview sits on its card, in the card's own coordinates.
constexpr gc::Vec2 kPreviewCentre{141.0f, 213.5f};
constexpr const char* kPictures[] = {"pavo_image_0.png", "pavo_image_1.png", "pavo_image_2.png"};
constexpr const char* kButtons[] = {"button_1", "button_2", "button_3"};
} // namespace

int32_t SelectGameScene::s_selectGameIndex = 0;

const char* SelectGameScene::pictureFile(int n) {
    return n >= 1 && n <= kPictureCount ? kPictures[n - 1] : "";
}

const char* SelectGameScene::buttonName(int n) {
    return n >= 1 && n <= kPictureCount ? kButtons[n - 1] : "";
}

gc::Scene* SelectGameScene::createScene() {
    return gc::Scene::holding(create());
}

SelectGameScene* SelectGameScene::create() {
    return gc::makeShared<SelectGameScene>();
}

bool SelectGameScene::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    // The previews' line art is decoded on workers while the rest of the screen's pictures load.
    std::vector<std::future<std::optional<gc::Image>>> lineArts;
    for (const char* picture : kPictures) {
        const std::string path = gc::ResourceFiles::instance().fullPath(picture);
        lineArts.push_back(gc::WorkerPool::shared().submit([path] { return gc::Image::decodeFile(path); }));
    }
    preloadPictures();
    const gc::Vec2 centre(m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f);
    if (gc::Sprite* background = gc::Sprite::create("background.jpg")) {
        background->setPosition(centre);
        addChild(background);
    }
    m_root = gc::SceneFile::loadNodeTree(kSceneFile);
    if (m_root) {
        m_root->setAnchor({0.5f, 0.5f});
        m_root->setPosition(centre);
        addChild(m_root);
    }
    m_progress = BRIOManager::getInstance()->getIntegerForKey("assemble_completed_index");
    for (int n = 1; n <= kPictureCount; ++n) {
        std::optional<gc::Image> lineArt = lineArts[static_cast<std::size_t>(n - 1)].get();
        addPicture(n, lineArt ? std::move(*lineArt) : gc::Image());
    }
    if (gc::Timeline* timeline = m_root ? gc::SceneFile::loadTimeline(kSceneFile) : nullptr) {
        timeline->attachTo(m_root);
        timeline->play("entering", false);
        timeline->setLastFrameCallback([this] { darkenClosedPictures(); });
    }
    addBackButton();
    if (Five2OneButton* five2one = Five2OneButton::create()) {
        addChild(five2one);
        five2one->setPosition(m_visibleSize.width - 80.0f, m_visibleSize.height - 80.0f);
    }
    return true;
}

void SelectGameScene::addPicture(int n, gc::Image lineArt) {
    auto* button = m_root ? dynamic_cast<gc::Button*>(m_root->childByName(buttonName(n))) : nullptr;
    if (!button) {
        return;
    }
    // Built exactly as the coloring scene builds its canvas, so it shows the picture as it was left.
    if (gc::ColorSprite* preview = gc::ColorSprite::createImage(pictureFile(n), std::move(lineArt))) {
        preview->setTexture(gc::TextureCache::instance().get(pictureFile(n)));
        preview->setPosition(kPreviewCentre);
        preview->setScale(kPreviewScale);
        button->addChild(preview);
    }
    button->setClickCallback([this, n](gc::Button* clicked) { onPictureClicked(clicked, n); });
}

void SelectGameScene::onPictureClicked(gc::Button* button, int n) {
    if (m_choosing) {
        return;
    }
    if (m_progress < n) {
        // Not built yet: the prompt sends the player to the build that unlocks it.
        BRIOManager::getInstance()->playEffect(kPressed);
        if (PromptLayer* prompt = PromptLayer::create()) {
            addChild(prompt);
        }
        return;
    }
    m_choosing = true;
    BRIOManager::getInstance()->playEffect(kSelected);
    button->setLocalZOrder(kZoomZOrder);
    button->setAnchor({0.5f, 0.5f});
    const gc::Vec2 middle(m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f);
    auto* zoom = gc::Together::create(
        {gc::ScaleTo::create(kZoomSeconds, kZoomScale), gc::MoveTo::create(kZoomSeconds, middle)});
    auto* open = gc::CallFunction::create([n] {
        s_selectGameIndex = n;
        GameLayer::s_imageName = pictureFile(n);
        gc::Stage::instance().replaceScene(GameScene::createScene());
    });
    button->runAction(gc::Sequence::create({zoom, open}));
}

void SelectGameScene::darkenClosedPictures() {
    for (int n = 1; n <= kPictureCount; ++n) {
        // Only progress 0 to 2 leaves pictures closed; any other value shows all three open.
        if (m_progress < 0 || m_progress >= n) {
            continue;
        }
        if (gc::Node* button = m_root->childByName(buttonName(n))) {
            button->setColor(kClosedTint);
            // The button tints only its own images: the preview on it is darkened alike, so that the
            // whole card looks closed, with its colors kept in proportion.
            for (const gc::Handle<gc::Node>& child : button->children()) {
                darkenTree(child.get());
            }
        }
    }
}

void SelectGameScene::darkenTree(gc::Node* node) {
    const gc::Color3B c = node->color();
    const auto dim = [](uint8_t channel, uint8_t by) { return static_cast<uint8_t>(channel * by / 255); };
    node->setColor({dim(c.r, kClosedTint.r), dim(c.g, kClosedTint.g), dim(c.b, kClosedTint.b)});
    for (const gc::Handle<gc::Node>& child : node->children()) {
        darkenTree(child.get());
    }
}

void SelectGameScene::preloadPictures() {
    // A canvas that went before emptied the texture cache: read the screen's many pictures side by
    // side instead of one after the other while building. The line-art pictures are left to their
    // previews, which decode them for their pixels anyway.
    std::vector<std::string> names = {"background.jpg", gc::ColorSprite::kBackgroundImage};
    for (const char* file : {kSceneFile, kBackButtonFile, "node_combine_character.csb"}) {
        const std::vector<std::string> images = gc::SceneFile::imageNames(file);
        names.insert(names.end(), images.begin(), images.end());
    }
    for (const char* picture : kPictures) {
        names.push_back(gc::ResourceFiles::instance().writableDir() + picture);
    }
    gc::TextureCache::instance().preload(names);
}

void SelectGameScene::addBackButton() {
    gc::Node* root = gc::SceneFile::loadNodeTree(kBackButtonFile);
    if (!root) {
        return;
    }
    addChild(root);
    if (auto* back = dynamic_cast<gc::Button*>(root->childByName("back_btn"))) {
        back->setPosition(80.0f, m_visibleSize.height - 80.0f);
        back->setClickCallback([](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kPressed);
            gc::Stage::instance().replaceScene(HomeScene::createScene());
        });
    }
}

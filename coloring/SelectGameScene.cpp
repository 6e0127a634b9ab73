#include "coloring/SelectGameScene.h"

#include "coloring/ColorSprite.h"
#include "common/Five2OneButton.h"
#include "common/Navigator.h"
#include "common/SceneCorners.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/services/ResourceFiles.h"
#include "engine/ui/Button.h"

#include <future>
#include <optional>

namespace gc::game {

namespace {
constexpr const char* kSelected = "sound/select_game.mp3";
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
    // The previews' line art is decoded on workers while the rest of the screen's pictures load.
    std::vector<std::future<std::optional<gc::Image>>> lineArts;
    for (const char* picture : kPictures) {
        const std::string path = gc::ResourceFiles::instance().fullPath(picture);
        lineArts.push_back(gc::WorkerPool::shared().submit([path] { return gc::Image::decodeFile(path); }));
    }
    preloadPictures();
    if (!initScreen("background.jpg", kSceneFile)) {
        return false;
    }
    for (int n = 1; n <= kPictureCount; ++n) {
        std::optional<gc::Image> lineArt = lineArts[static_cast<std::size_t>(n - 1)].get();
        addPicture(n, lineArt ? std::move(*lineArt) : gc::Image());
    }
    enter(kSceneFile);
    addCorners();
    return true;
}

void SelectGameScene::addPicture(int n, gc::Image lineArt) {
    auto* button = m_root ? dynamic_cast<gc::Button*>(m_root->childByName(buttonName(n))) : nullptr;
    if (!button) {
        return;
    }
    // Built exactly as the coloring scene builds its canvas, so it shows the picture as it was left.
    if (ColorSprite* preview = ColorSprite::createImage(pictureFile(n), std::move(lineArt))) {
        preview->setTexture(gc::TextureCache::instance().get(pictureFile(n)));
        preview->setPosition(kPreviewCentre);
        preview->setScale(kPreviewScale);
        button->addChild(preview);
    }
    button->setClickCallback([this, n](gc::Button* clicked) {
        // Not built yet: the prompt sends the player to the build that unlocks it.
        choose(clicked, m_progress >= n, kSelected, {kZoomScale, {0.5f, 0.5f}},
               [n] { return Navigator::current().goToPicture(n); });
    });
}

void SelectGameScene::darkenClosed() {
    for (int n = 1; n <= kPictureCount; ++n) {
        // Only progress 0 to 2 leaves pictures closed; any other value shows all three open.
        if (m_progress < 0 || m_progress >= n) {
            continue;
        }
        if (gc::Node* button = m_root ? m_root->childByName(buttonName(n)) : nullptr) {
            button->setColor(kClosedTint);
            // The button tints only its own images: the preview on it is darkened alike, so that the
            // whole card looks closed, with its colors kept in proportion.
            for (const gc::Handle<gc::Node>& child : button->children()) {
                darkenTree(child.get());
            }
        }
    }
}

void SelectGameScene::preloadPictures() {
    // What is not cached yet (the first visit; the save files, which each canvas forgets when it goes)
    // is read side by side instead of one after the other while building. The line-art pictures are left to
    // their previews, which decode them for their pixels anyway.
    std::vector<std::string> names = {"background.jpg", ColorSprite::kBackgroundImage};
    for (const char* file : {kSceneFile, SceneCorners::kBackButtonFile, Five2OneButton::kSceneFile}) {
        const std::vector<std::string> images = gc::SceneFile::imageNames(file);
        names.insert(names.end(), images.begin(), images.end());
    }
    for (const char* picture : kPictures) {
        names.push_back(gc::ResourceFiles::instance().writableDir() + picture);
    }
    gc::TextureCache::instance().preload(names);
}

} // namespace gc::game

#include "coloring/ColorSprite.h"

#include "coloring/CanvasRegions.h"
#include "coloring/LineArt.h"
#include "common/Navigator.h"
#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace gc::game {

ColorSprite* ColorSprite::createImage(const char* imageName) {
    return makeShared<ColorSprite>(std::string(imageName ? imageName : ""));
}

ColorSprite* ColorSprite::createImage(const char* imageName, Image lineArt) {
    return makeShared<ColorSprite>(std::string(imageName ? imageName : ""), std::move(lineArt));
}

ColorSprite::ColorSprite() = default;

ColorSprite::~ColorSprite() {
    // A canvas made after this one must read the save file from storage again, not a cached texture;
    // the other pictures stay cached for the screen that follows.
    TextureCache::instance().remove(saveFilePath());
}

bool ColorSprite::init(const std::string& imageName) {
    return init(imageName, Image());
}

bool ColorSprite::init(const std::string& imageName, Image lineArt) {
    if (!Sprite::init()) {
        return false;
    }
    m_imageName = imageName;
    createBackground(getBackgroungColor());
    loadingSaveImage();
    if (lineArt.empty()) {
        if (std::optional<Image> decoded = Image::decodeFile(ResourceFiles::instance().fullPath(imageName))) {
            lineArt = std::move(*decoded);
        }
    }
    if (!lineArt.empty()) {
        m_image = std::move(lineArt);
        // The line art is shown from the texture cache under its own name: the picture decoded for
        // the pixel classes serves that too, instead of a second read of the file.
        TextureCache& cache = TextureCache::instance();
        if (!cache.contains(imageName)) {
            cache.add(imageName, Texture::createFromImage(m_image));
        }
    }
    m_regions = std::make_unique<CanvasRegions>(LineArt(m_image.pixels(), m_image.width(), m_image.height()));
    return true;
}

void ColorSprite::dyeingArea(Vec2 point, Color3B color) {
    const TapOutcome out = m_regions->tap(point);
    switch (out.change) {
    case CanvasChange::Background:
        m_undoColor = m_background->color();
        m_background->setColor(color);
        m_background->setTag(out.label);
        m_backgroundTag = out.label;
        break;
    case CanvasChange::Retint:
        // Every labelled cell belongs to a region sprite: labels and tags are given out together.
        if (Node* region = childByTag(out.previousLabel)) {
            m_undoColor = region->color();
            region->setColor(color);
            region->setTag(out.label);
        }
        break;
    case CanvasChange::NewRegion:
        addRegionSprite(*out.region, color, out.label);
        break;
    case CanvasChange::None:
        break;
    }
}

void ColorSprite::addRegionSprite(const RegionImage& region, Color3B color, int32_t tag) {
    // The mask is uploaded as it stands, without a copy; the sprite's color tints it.
    Texture* texture = Texture::createCoverageMask(region.width, region.height, region.pixels.data());
    Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) {
        return;
    }
    // Only the region's bounding box, placed so that image pixel (i, j) covers picture cell
    // (left + i, top + j): the same pixels as a full-canvas image, at a fraction of its size.
    sprite->setAnchor({0.0f, 0.0f});
    sprite->setPosition(region.bottomLeftIn(kHeight));
    sprite->setColor(color);
    addChild(sprite, 1, tag);
}

FillPoints ColorSprite::findPoints(Vec2 start) {
    return m_regions->findPoints(start);
}

bool ColorSprite::isBlankSpace(Vec2 point) const {
    return m_regions->art().isBlankSpace(point);
}

bool ColorSprite::isBorder(Vec2 point) const {
    return m_regions->art().isBorder(point);
}

Color4B ColorSprite::getPixelColor(const Vec2& point) const {
    return m_regions->art().pixelColor(point);
}

void ColorSprite::createBackground(Color3B color) {
    Sprite* background = Sprite::create(kBackgroundImage);
    if (!background) {
        return;
    }
    // Centred on the picture itself, so that a background as large as the picture covers its cells
    // exactly instead of half a pixel to the left.
    background->setPosition(static_cast<float>(kWidth) / 2.0f, static_cast<float>(kHeight) / 2.0f);
    background->setColor(color);
    addChild(background, -1);
    m_background = background;
}

int32_t ColorSprite::dyeingCount() const {
    return m_regions->counter();
}

int32_t ColorSprite::labelAt(int x, int y) const {
    return m_regions->map().labelAt(x, y);
}

std::string ColorSprite::saveFilePath() const {
    return ResourceFiles::instance().writableDir() + m_imageName;
}

void ColorSprite::loadingSaveImage() {
    const std::string path = saveFilePath();
    if (!ResourceFiles::fileExists(path)) {
        return;
    }
    // A file that does not decode (cut short, or not a picture at all) is as good as none: the canvas
    // starts without a saved coloring and the next save replaces the file.
    Texture* texture = TextureCache::instance().get(path);
    Sprite* saved = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!saved) {
        return;
    }
    saved->setAnchor({0.0f, 0.0f});
    saved->setPosition(0.0f, 0.0f);
    addChild(saved, 0);
    m_savedSprite = saved;
}

bool ColorSprite::drawSaveImage() {
    if (!m_saveTarget) {
        m_saveTarget = RenderTarget::create(kWidth, kHeight);
    }
    if (!m_saveTarget) {
        return false;
    }
    if (m_saveTarget->beginWithClear()) {
        if (m_savedSprite) {
            m_saveTarget->draw(*m_savedSprite);
        }
        // The fills in the order of their tags, which is the order of the operations that last changed
        // them; untagged children (the saved coloring, an untinted background) and the tinted
        // background are not fills.
        std::vector<Sprite*> fills;
        for (const Handle<Node>& child : children()) {
            if (child->tag() >= 0 && child->tag() != m_backgroundTag) {
                if (auto* sprite = dynamic_cast<Sprite*>(child.get())) {
                    fills.push_back(sprite);
                }
            }
        }
        std::sort(fills.begin(), fills.end(), [](Sprite* a, Sprite* b) { return a->tag() < b->tag(); });
        for (Sprite* fill : fills) {
            // Each child with its own placement in the canvas's local space, whatever the pan and zoom.
            m_saveTarget->draw(*fill);
        }
        m_saveTarget->end();
    }
    return true;
}

bool ColorSprite::saveImageNow() {
    const bool drawn = drawSaveImage();
    saveBackgroundColor();
    std::string error = "no off-screen picture to draw into";
    const bool written = drawn && m_saveTarget->writeToFile(saveFilePath(), &error);
    reportSave(written, error);
    return written;
}

void ColorSprite::reportSave(bool written, const std::string& error) const {
    if (written) {
        Trace::event("file").field("path", m_imageName).send();
    } else {
        Log::error("ColorSprite", "cannot save the coloring " + saveFilePath() + " (" + error +
                                      "); the picture saved before is kept");
    }
}

void ColorSprite::saveImage(bool leave) {
    const bool drawn = drawSaveImage();
    saveBackgroundColor();

    Handle<ColorSprite> self(this);
    auto done = [self, leave](bool written, const std::string&, const std::string& error) {
        self->reportSave(written, error);
        // After the write, whether it succeeded or not.
        self->returnHome();
        if (leave) {
            // The picture selection must show the coloring just saved: the picture of the file that
            // the canvas read at its start may still be cached, and it is out of date now.
            TextureCache::instance().remove(self->saveFilePath());
            Navigator::current().goToPictureSelection();
        }
    };
    if (drawn) {
        m_saveTarget->saveToFile(saveFilePath(), std::move(done));
    } else {
        Stage::instance().postToMainThread(
            [done = std::move(done)] { done(false, {}, "no off-screen picture to draw into"); });
    }
}

Vec2 ColorSprite::homePosition() {
    const Size visible = Stage::instance().visibleSize();
    return {visible.width / 2.0f - 40.0f, visible.height / 2.0f};
}

void ColorSprite::returnHome() {
    setPosition(homePosition());
    // The nudge keeps the placement the game has always had after a save.
    setPosition(position() + Vec2(0.0001f, 0.0001f));
    setScale(1.0f);
}

void ColorSprite::cancelDyeing(std::function<void()> callback) {
    const UndoOutcome out = m_regions->undo();
    Node* changed = out.undone == CanvasChange::None ? nullptr : childByTag(out.label);
    if (!changed) {
        // On the next update of the canvas's actions, not inside this call.
        runAction(CallFunction::create(std::move(callback)));
        return;
    }
    if (out.undone == CanvasChange::NewRegion) {
        removeChild(changed, true);
    } else {
        changed->setColor(m_undoColor);
    }
}

void ColorSprite::clearImage() {
    removeAllChildren(true);
    m_savedSprite.reset();
    m_background.reset();
    createBackground(Color3B::white());
    m_regions->clear();
    m_backgroundTag = kNoTag;
}

std::string ColorSprite::colorKey(const char* suffix) const {
    // The picture's file name without its four-character extension.
    const std::size_t stem = m_imageName.size() >= 4 ? m_imageName.size() - 4 : 0;
    return m_imageName.substr(0, stem) + "_bg_color_" + (suffix ? suffix : "");
}

void ColorSprite::saveBackgroundColor() {
    SettingsStore& store = SettingsStore::instance();
    const Color3B color = m_background ? m_background->color() : Color3B::white();
    store.setInt(colorKey("r"), color.r);
    store.setInt(colorKey("g"), color.g);
    store.setInt(colorKey("b"), color.b);
    store.flush();
}

Color3B ColorSprite::getBackgroungColor() {
    SettingsStore& store = SettingsStore::instance();
    const auto channel = [&](const char* suffix) {
        return static_cast<uint8_t>(store.getInt(colorKey(suffix), 255) & 0xff);
    };
    return {channel("r"), channel("g"), channel("b")};
}

} // namespace gc::game

/*
 * Renders each picture off screen and hands it as a PNG to the installed exporter, under the name
 * keptName gives. keepAll builds a new canvas and target per picture, reads the pixels back, and
 * returns the exporter's answers with textures of the same pixels.
 */
#include "coloring/KeptPictures.h"

#include "coloring/ColorSprite.h"
#include "coloring/SelectGameScene.h"
#include "engine/base/Shared.h"
#include "engine/image/Image.h"
#include "engine/image/PngEncoder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/PictureExport.h"

namespace {
// Indexed by picture number minus one, so it needs an entry for every number up to kPictureCount.
constexpr const char* kNames[] = {"dinosaur", "robot", "fighter"};
}

std::string KeptPictures::keptName(int picture) {
    return picture >= 1 && picture <= SelectGameScene::kPictureCount
               ? std::string("gear-colors-") + kNames[picture - 1]
               : std::string();
}

std::vector<KeptPictures::Kept> KeptPictures::keepAll() {
    std::vector<Kept> kept;
    gc::PictureExport* exporter = gc::PictureExport::installed();
    if (!exporter) {
        return kept;
    }
    for (int n = 1; n <= SelectGameScene::kPictureCount; ++n) {
        Kept entry;
        const char* file = SelectGameScene::pictureFile(n);
        // Built as the picture selection builds its previews, so it shows the picture as it was left.
        gc::Handle<gc::ColorSprite> canvas(gc::ColorSprite::createImage(file));
        gc::Handle<gc::RenderTarget> target(
            gc::RenderTarget::create(gc::ColorSprite::kWidth, gc::ColorSprite::kHeight));
        if (canvas && target) {
            canvas->setTexture(gc::TextureCache::instance().get(file));
            // The canvas is centre anchored, so half its size, 245.5 and 320, makes it cover the
            // target exactly.
            canvas->setPosition(gc::ColorSprite::kWidth / 2.0f, gc::ColorSprite::kHeight / 2.0f);
            target->render(*canvas);
            const gc::Image image = target->readImage();
            if (!image.empty()) {
                entry.where = exporter->keep(
                    keptName(n), gc::PngEncoder::encodeRgba(image.pixels(), image.width(), image.height()));
                entry.picture = gc::Texture::createFromImage(image);
            }
        }
        // Added even when nothing could be rendered, so entry n - 1 belongs to picture n.
        kept.push_back(std::move(entry));
    }
    return kept;
}

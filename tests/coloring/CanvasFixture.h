#pragma once

#include "coloring/ColorSprite.h"
#include "engine/image/Image.h"
#include "engine/image/PngFile.h"
#include "engine/image/PngFileWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "tests/FreshSettings.h"
#include "tests/TestNavigator.h"
#include "tests/engine/render/GlFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace gc::game;

namespace gc::test {

inline constexpr Color4B kLine{0, 0, 0, 255};
inline constexpr Color4B kPaperWhite{255, 255, 255, 255};
inline constexpr Color4B kRim{128, 128, 128, 255};
inline constexpr int kW = ColorSprite::kWidth;
inline constexpr int kH = ColorSprite::kHeight;

inline void rect(Image& image, int x, int y, int w, int h, Color4B c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            image.setPixel(i, j, c);
        }
    }
}

// A one-pixel black outline around paper, optionally with a grey anti-aliased rim inside the line.
inline void box(Image& image, int x, int y, int w, int h, bool rim = false) {
    rect(image, x, y, w, h, kLine);
    rect(image, x + 1, y + 1, w - 2, h - 2, rim ? kRim : kPaperWhite);
    if (rim) {
        rect(image, x + 2, y + 2, w - 4, h - 4, kPaperWhite);
    }
}

// The fixture line art, on transparent surroundings:
//  A  box (20, 30) 200 x 200 with a grey rim, a 5 x 5 black block at (100, 100) inside it;
//  B  box (250, 30) 200 x 200 split by a one-pixel line at x = 350;
//  C  paper along column 0, rows 300..399, closed by lines at x = 10 and rows 299 and 400;
//  D  paper along row 0, columns 300..399, closed by lines at y = 10 and columns 299 and 400;
//  E  box (20, 450) 300 x 150.
inline Image fixtureLineArt() {
    Image art(kW, kH);
    box(art, 20, 30, 200, 200, true);
    rect(art, 100, 100, 5, 5, kLine);
    box(art, 250, 30, 200, 200);
    rect(art, 350, 30, 1, 200, kLine);
    rect(art, 0, 299, 11, 102, kLine);
    rect(art, 0, 300, 10, 100, kPaperWhite);
    rect(art, 299, 0, 102, 11, kLine);
    rect(art, 300, 0, 100, 10, kPaperWhite);
    box(art, 20, 450, 300, 150);
    return art;
}

// Resources in a folder of their own (the line art and a white background picture), the writable
// directory in another, names resolved through the resource files as in the game, and a view exactly
// as large as the picture, so that a design unit is a pixel.
class CanvasFixture : public GlFixture {
protected:
    CanvasFixture() : GlFixture(kW, kH) {}

    // A save that leaves goes nowhere unless a test gives the picture selection a scene.
    TestNavigator navigator;

    void SetUp() override {
        GlFixture::SetUp();
        m_settings.emplace();
        ResourceFiles& files = ResourceFiles::instance();
        files.clearSearchPaths();
        files.setRoot(m_resources.file(""));
        files.setWritableDir(m_writable.file(""));
        TextureCache::setPathResolver(
            [](const std::string& name) { return ResourceFiles::instance().fullPath(name); });
        ASSERT_TRUE(PngFileWriter::write(m_resources.file("pavo_image_0.png"), fixtureLineArt()));
        ASSERT_TRUE(PngFileWriter::write(m_resources.file("pavo_image_1.png"), fixtureLineArt()));
        Image white(kW, kH);
        white.fill({255, 255, 255, 255});
        ASSERT_TRUE(PngFileWriter::write(m_resources.file(ColorSprite::kBackgroundImage), white));
    }
    void TearDown() override {
        GlFixture::TearDown();
        ResourceFiles::instance().setRoot("");
        TextureCache::setPathResolver(nullptr);
        m_settings.reset();
    }

    // A canvas as the game makes one: the line art as its image, at rest on the scene with its lower-left
    // corner on the view's, so that picture cell (x, y) is view pixel (x, y) counted from the top.
    ColorSprite* makeCanvas(const char* name = "pavo_image_0.png") {
        ColorSprite* canvas = ColorSprite::createImage(name);
        if (!canvas) {
            return nullptr;
        }
        canvas->setTexture(TextureCache::instance().get(name));
        canvas->setPosition(static_cast<float>(kW) / 2.0f, static_cast<float>(kH) / 2.0f);
        scene()->addChild(canvas);
        return canvas;
    }

    // Saves and lets the frame that writes the file run.
    void save(ColorSprite& canvas, bool leave = false) {
        canvas.saveImage(leave);
        step();
    }

    std::string savePath(const char* name = "pavo_image_0.png") const { return m_writable.file(name); }
    // Empty when the file is missing or does not decode.
    Image savedPicture(const char* name = "pavo_image_0.png") const {
        return PngFile::read(savePath(name)).value_or(Image());
    }
    std::vector<uint8_t> savedBytes(const char* name = "pavo_image_0.png") const {
        std::ifstream in(savePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The fills as the save file must hold them: every labelled cell in the color of its region's sprite,
    // everything else transparent.
    static Image expectedFills(const ColorSprite& canvas) {
        Image expected(kW, kH);
        std::map<int32_t, Color3B> colors;
        for (const auto& child : canvas.children()) {
            colors[child->tag()] = child->color();
        }
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (const int32_t label = canvas.labelAt(x, y); label != 0) {
                    expected.setPixel(x, y, Color4B(colors.at(label), 255));
                }
            }
        }
        return expected;
    }

    static int regionSprites(const ColorSprite& canvas) {
        int count = 0;
        for (const auto& child : canvas.children()) {
            count += child->localZOrder() == 1 ? 1 : 0;
        }
        return count;
    }

    std::optional<FreshSettings> m_settings;
    TempDir m_resources;
    TempDir m_writable;
};

} // namespace gc::test

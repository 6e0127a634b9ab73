/*
 * Gives rendering tests a headless GL view with a running scene, and the means to compare what was
 * drawn with what was expected. SetUp makes the engine first, then the view, then the scene,
 * because the later ones are handed to the Stage. A test adds nodes, calls step() to run whole
 * frames, and turns the result into an Image with frameOf(). samePixels() and near() then judge it
 * channel by channel within a tolerance.
 */
#pragma once

#include "engine/app/FixedStep.h"
#include "engine/base/Color.h"
#include "engine/base/FrameReleasePool.h"
#include "engine/desktop/SdlView.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "tests/FreshEngine.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gc {
// GoogleTest finds this overload through the argument's namespace, so it has to stay in the one of
// Color4B. Without the int casts an 8-bit channel would print as a character.
inline void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace gc

namespace gc::test {

inline constexpr float kStep = gc::kFixedStep;

inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    // The channels are promoted to int before subtracting, so 0 - 255 gives -255 and does not
    // wrap.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d) {
        // The bound is inclusive on both sides: with a tolerance of 2, a difference of 2 passes
        // and 3 fails. Alpha counts like the colours.
        if (v > tolerance || v < -tolerance) {
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within "
                                                 << tolerance << " of " << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Every pixel of 'actual' against 'expected'; reports the first few that differ.
inline ::testing::AssertionResult samePixels(const Image& actual, const Image& expected, int tolerance = 0) {
    // Sizes are settled first because the loops below take their bounds from 'actual' and use them
    // to index 'expected'.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " instead of " << expected.width()
               << "x" << expected.height();
    }
    int wrong = 0;
    auto failure = ::testing::AssertionFailure();
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // The count goes up for every mismatch, since ++wrong runs whenever near() fails; just
            // the text stops after eight.
            if (!near(actual.pixel(x, y), expected.pixel(x, y), tolerance) && ++wrong <= 8) {
                failure << "\n  (" << x << ", " << y << "): " << ::testing::PrintToString(actual.pixel(x, y))
                        << " instead of " << ::testing::PrintToString(expected.pixel(x, y));
            }
        }
    }
    if (wrong == 0) {
        return ::testing::AssertionSuccess();
    }
    return failure << "\n  " << wrong << " pixels differ";
}

// The last frame of a view as a picture, rows top first.
inline Image frameOf(View& view) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!view.readPixels(rgba, width, height)) {
        return {};
    }
    Image image(width, height);
    // Copies as many bytes as rgba holds, so the image has to be sized from the same readPixels
    // call.
    std::copy(rgba.begin(), rgba.end(), image.pixels());
    return image;
}

// A fresh stage with a headless GL view of frameSize pixels (design = frame unless a test sets it)
// and a running scene; everything goes again at the end.
class GlFixture : public ::testing::Test {
protected:
    explicit GlFixture(int width = 64, int height = 48) : m_width(width), m_height(height) {}

    void SetUp() override {
        m_engine.emplace();
        // The resolver and the cache are shared by the whole process, so what an earlier test left
        // there is dropped.
        TextureCache::setPathResolver(nullptr);
        TextureCache::instance().clear();
        std::unique_ptr<SdlView> view = SdlView::createHeadless(m_width, m_height);
        // After a fatal failure here GoogleTest skips the test body but still runs TearDown, so no
        // test body uses a null m_view.
        ASSERT_TRUE(view) << "no headless GL view";
        m_view = view.get();
        // release() gives up ownership to the stage and empties the unique_ptr, so the plain
        // pointer is taken before it.
        Stage::instance().setView(view.release());
        m_scene = Scene::create();
        Stage::instance().runScene(m_scene);
    }
    void TearDown() override {
        // Cached textures go first, while the engine is still there.
        TextureCache::instance().clear();
        m_engine.reset();
    }

    SdlView& view() const { return *m_view; }
    Renderer& renderer() const { return m_view->renderer(); }
    Scene* scene() const { return m_scene; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Stage::instance().stepFrame(kStep);
        }
    }

private:
    // An optional, so that the engine lives from SetUp to TearDown and not as long as the fixture
    // object.
    std::optional<FreshEngine> m_engine;
    int m_width;
    int m_height;
    SdlView* m_view = nullptr;
    Scene* m_scene = nullptr;
};

} // namespace gc::test

/*
 * Checks what a canvas writes when it saves and what a later canvas makes of that file. Several
 * tests color a canvas, save it through the fixture, which also runs the frame that does the
 * writing, and compare the decoded file with the fills read back from the canvas's labels and
 * sprites. Reopening a picture needs the old canvas removed and a frame run first, because the
 * cached save file goes with that canvas. The background color travels apart from the picture,
 * through the settings store.
 */
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "tests/coloring/CanvasFixture.h"
#include "tests/engine/services/StderrCapture.h"
#include "tests/engine/services/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gc {
namespace {

using test::CanvasFixture;
using test::kH;
using test::kW;

constexpr Color3B kRed{200, 30, 40};
constexpr Color3B kGreen{10, 180, 70};
constexpr Color3B kBlue{20, 60, 210};

// The colored fixture: two areas, a merge across the line of B, a retint and a tinted background.
void colorIn(ColorSprite& canvas) {
    // The five calls take the counter to 5. The second starts on the dividing line itself and so
    // fills both halves of B. The fourth hits E again at another cell and recolors the region of
    // the third, so E ends up red and its cells carry label 4.
    canvas.dyeingArea({60.5f, 60.5f}, kRed);
    canvas.dyeingArea({350, 100}, kGreen);
    canvas.dyeingArea({100, 500}, kBlue);
    canvas.dyeingArea({100, 550}, kRed);
    canvas.dyeingArea({5, 5}, kBlue);
}

using ColorSpriteSaveTest = CanvasFixture;

// The coloring survives visits unchanged: each canvas shows the last save, and saving it again without
// a tap writes the same picture, with every fill still on its cells.
TEST_F(ColorSpriteSaveTest, SaveReloadSaveThreeTimesKeepsTheFileAndTheCells) {
    ColorSprite* canvas = makeCanvas();
    colorIn(*canvas);
    // Taken now because the canvases of later visits have no labels, so their own expected fills
    // would be empty.
    const Image fills = expectedFills(*canvas);
    save(*canvas);
    const std::vector<uint8_t> first = savedBytes();
    ASSERT_FALSE(savedPicture().empty());
    EXPECT_TRUE(test::samePixels(savedPicture(), fills));
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        canvas->removeFromParent();
        step(); // the old canvas goes, and with it the cached save file
        canvas = makeCanvas();
        ASSERT_NE(canvas->savedSprite(), nullptr);
        EXPECT_EQ(canvas->background()->color(), kBlue);
        EXPECT_EQ(canvas->labelAt(60, 60), 0) << "regions are not rebuilt from the file";
        save(*canvas);
        // Equal bytes ask for more than equal pixels: the encoded file itself must not drift from
        // one visit to the next.
        EXPECT_EQ(savedBytes(), first);
    }
    EXPECT_TRUE(test::samePixels(savedPicture(), fills));
}

TEST_F(ColorSpriteSaveTest, FillOverTheLoadedColoringIsAddedToIt) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60.5f, 60.5f}, kRed);
    save(*canvas);
    canvas->removeFromParent();
    step();
    canvas = makeCanvas();
    // An area that looks colored from the file is unlabelled and fills anew.
    canvas->dyeingArea({60.5f, 60.5f}, kGreen);
    // The expected picture knows only the fills of this second canvas. It can still match the
    // whole file because the green fill covers the very cells that the red one had in the loaded
    // file.
    canvas->dyeingArea({300, 100}, kBlue);
    save(*canvas);
    EXPECT_TRUE(test::samePixels(savedPicture(), expectedFills(*canvas)));
}

TEST_F(ColorSpriteSaveTest, SaveStoresTheBackgroundUnderKeysOfThePicture) {
    ColorSprite* canvas = makeCanvas();
    EXPECT_EQ(canvas->colorKey("r"), "pavo_image_0_bg_color_r");
    EXPECT_EQ(canvas->getBackgroungColor(), Color3B::white()) << "never saved: white";
    canvas->dyeingArea({5, 5}, Color3B(1, 2, 3));
    save(*canvas);
    SettingsStore& store = SettingsStore::instance();
    // The default of -1 cannot be a channel value, so a key that was never written would show up
    // as a mismatch.
    EXPECT_EQ(store.getInt("pavo_image_0_bg_color_r", -1), 1);
    EXPECT_EQ(store.getInt("pavo_image_0_bg_color_g", -1), 2);
    EXPECT_EQ(store.getInt("pavo_image_0_bg_color_b", -1), 3);
    EXPECT_EQ(canvas->getBackgroungColor(), Color3B(1, 2, 3));
    // Only the low eight bits of a stored channel count.
    store.setInt("pavo_image_0_bg_color_g", 256 + 9);
    // 256 + 9 is 265, and its low eight bits are 9, so green reads as 9 while red and blue stay as
    // saved.
    EXPECT_EQ(canvas->getBackgroungColor(), Color3B(1, 9, 3));
}

TEST_F(ColorSpriteSaveTest, TwoPicturesKeepSeparateFilesAndKeys) {
    ColorSprite* first = makeCanvas("pavo_image_0.png");
    ColorSprite* second = makeCanvas("pavo_image_1.png");
    first->dyeingArea({60, 60}, kRed);
    first->dyeingArea({5, 5}, kGreen);
    second->dyeingArea({300, 100}, kBlue);
    // Both canvases are on the scene at once, so each save must pick up its own labels, sprites
    // and background. The second canvas had no tap on blank space and therefore stores white.
    save(*first);
    save(*second);
    EXPECT_EQ(second->colorKey("b"), "pavo_image_1_bg_color_b");
    EXPECT_TRUE(test::samePixels(savedPicture("pavo_image_0.png"), expectedFills(*first)));
    EXPECT_TRUE(test::samePixels(savedPicture("pavo_image_1.png"), expectedFills(*second)));
    EXPECT_EQ(first->getBackgroungColor(), kGreen);
    EXPECT_EQ(second->getBackgroungColor(), Color3B::white());
}

// The file is the unscaled picture whatever the player did to the view, and every save brings the canvas
// back to where it rests.
TEST_F(ColorSpriteSaveTest, PannedAndZoomedCanvasSavesTheSameFileAndReturnsHome) {
    ColorSprite* untouched = makeCanvas("pavo_image_1.png");
    colorIn(*untouched);
    save(*untouched);
    ColorSprite* moved = makeCanvas();
    colorIn(*moved);
    // The taps come before the move, so both canvases are colored by the same calls and differ
    // only in placement when they are saved.
    moved->setPosition(37.25f, 411.5f);
    moved->setScale(2.7f);
    moved->saveImage(false);
    EXPECT_EQ(moved->scale(), 2.7f) << "the placement changes after the write, not before";
    step();
    EXPECT_EQ(savedBytes("pavo_image_0.png"), savedBytes("pavo_image_1.png"));
    // Home is 40 units left of the view's center, where the fixture first puts a canvas, so a save
    // does move even a canvas that nobody touched.
    const Vec2 home = ColorSprite::homePosition();
    EXPECT_EQ(home, Vec2(static_cast<float>(kW) / 2 - 40, static_cast<float>(kH) / 2));
    EXPECT_NEAR(moved->position().x, home.x + 0.0001f, 1e-4f);
    EXPECT_NEAR(moved->position().y, home.y + 0.0001f, 1e-4f);
    // The two checks above leave room for float rounding. This strict one demands that the small
    // offset from home is really there.
    EXPECT_GT(moved->position().x, home.x);
    EXPECT_EQ(moved->scaleX(), 1.0f);
    EXPECT_EQ(moved->scaleY(), 1.0f);
}

TEST_F(ColorSpriteSaveTest, SaveAfterClearWritesATransparentFileAndWhite) {
    ColorSprite* canvas = makeCanvas();
    colorIn(*canvas);
    save(*canvas);
    canvas->removeFromParent();
    step();
    canvas = makeCanvas();
    // The canvas now holds coloring of both kinds, the loaded save sprite and a fresh region, and
    // clearing has to remove the two together.
    canvas->dyeingArea({300, 100}, kRed);
    canvas->clearImage();
    EXPECT_EQ(canvas->savedSprite(), nullptr);
    EXPECT_EQ(canvas->dyeingCount(), 0);
    EXPECT_EQ(canvas->backgroundTag(), ColorSprite::kNoTag);
    EXPECT_EQ(regionSprites(*canvas), 0);
    EXPECT_EQ(canvas->background()->color(), Color3B::white());
    EXPECT_EQ(canvas->labelAt(300, 100), 0);
    EXPECT_EQ(canvas->getBackgroungColor(), kBlue) << "clearing leaves the stored state until the next save";
    save(*canvas);
    // A new image is fully transparent, so this compares with a file that has no fills at all.
    EXPECT_TRUE(test::samePixels(savedPicture(), Image(kW, kH)));
    EXPECT_EQ(canvas->getBackgroungColor(), Color3B::white());
}

// A file that exists but does not decode: the canvas starts as if there were none, and the next save
// replaces it.
TEST_F(ColorSpriteSaveTest, UndecodableSaveFileIsReplacedByTheNextSave) {
    // The second content begins with the PNG signature but has no image data after it. Its length
    // of 19 is the 18 written characters plus the literal's terminating null.
    for (const std::string& content :
         {std::string("garbage"), std::string("\x89PNG\r\n\x1a\n cut short", 19), std::string()}) {
        SCOPED_TRACE("file of " + std::to_string(content.size()) + " bytes");
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are in the file before the canvas looks for it. Truncating matters from the second round
        // on, when the good picture of the previous round lies there.
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << content;
        ColorSprite* canvas = makeCanvas();
        EXPECT_EQ(canvas->savedSprite(), nullptr);
        canvas->dyeingArea({60, 60}, kRed);
        save(*canvas);
        ASSERT_FALSE(savedPicture().empty());
        EXPECT_TRUE(test::samePixels(savedPicture(), expectedFills(*canvas)));
        canvas->removeFromParent();
        step();
    }
}

TEST_F(ColorSpriteSaveTest, DestroyedCanvasEmptiesTheTextureCacheSoTheNextReadsTheNewFile) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60, 60}, kRed);
    save(*canvas);
    // A second canvas opened while the first still lives loads the save file and so puts its
    // texture into the cache.
    ColorSprite* preview = makeCanvas();
    ASSERT_NE(preview->savedSprite(), nullptr);
    // Kept in a handle so that the old texture stays alive. Otherwise a new texture could get the
    // same address and the comparison below would mean nothing.
    const Handle<Texture> cached(preview->savedSprite()->texture());
    preview->removeFromParent();
    canvas->dyeingArea({300, 100}, kBlue);
    save(*canvas);
    step(); // the preview is gone by now
    // The first canvas is still on the scene here, yet the entry for its line art has gone from
    // the cache as well.
    EXPECT_EQ(TextureCache::instance().size(), 0u) << "the whole cache, not only this picture";
    ColorSprite* next = makeCanvas();
    ASSERT_NE(next->savedSprite(), nullptr);
    EXPECT_NE(next->savedSprite()->texture(), cached.get()) << "read from storage again";
    save(*next);
    // Compared with the first canvas, since the last one has no labels and only passes on what it
    // loaded.
    EXPECT_TRUE(test::samePixels(savedPicture(), expectedFills(*canvas)));
}

TEST_F(ColorSpriteSaveTest, FailedWriteIsSaidAndNotTracedAndStillCompletesTheSave) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60, 60}, kRed);
    // A directory where the file should be: the write cannot replace it.
    std::filesystem::create_directory(savePath());
    canvas->setScale(3.0f);
    bool left = false;
    navigator.pictureSelection = [&] {
        left = true;
        return Scene::create();
    };
    // Started after the canvas is made and colored, so that only the two saves can add to the
    // trace and the error text.
    test::TraceRecorder trace;
    test::StderrCapture errors;
    // The direct call reports the failure as its result. The save after it goes through a frame,
    // and must bring the canvas back to scale 1 and leave although nothing was written.
    EXPECT_FALSE(canvas->saveImageNow());
    save(*canvas, true);
    const std::string said = errors.text();
    EXPECT_EQ(canvas->scale(), 1.0f);
    EXPECT_TRUE(left);
    EXPECT_TRUE(trace.of("file").empty());
    // Once for each save, naming the file and the reason.
    const std::string line = "ColorSprite: cannot save the coloring " + savePath() + " (cannot rename ";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_NE(said.find(line, said.find(line) + 1), std::string::npos) << said;
    // Two line ends in all mean that neither save printed anything beyond its one message.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

TEST_F(ColorSpriteSaveTest, LeavingGoesToThePictureSelectionAfterTheWrite) {
    ColorSprite* canvas = makeCanvas();
    Scene* next = nullptr;
    // The assignment records the scene and hands it on, so a null pointer means that the navigator
    // was not asked.
    navigator.pictureSelection = [&] { return next = Scene::create(); };
    // A save that does not leave stays.
    save(*canvas, false);
    step();
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(Stage::instance().runningScene(), scene());

    // The first save left a file behind. With it gone, finding one later proves that the leaving
    // save wrote it.
    std::filesystem::remove(savePath());
    canvas->saveImage(true);
    EXPECT_EQ(next, nullptr) << "nothing before the frame that writes";
    step();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(std::filesystem::exists(savePath())) << "the switch follows the write";
    // The new scene is made in the frame that writes, but it is checked as the running one only
    // after a further frame.
    step();
    EXPECT_EQ(Stage::instance().runningScene(), next);
}

} // namespace
} // namespace gc

#pragma once

#include "coloring/AreaFill.h"
#include "engine/base/Color.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gc {
class RenderTarget;
class Scene;
} // namespace gc

namespace gc::game {

class CanvasRegions;

// The picture a child colors: a 491 x 640 line-art picture over a tinted background, with one tinted
// white sprite per filled region above it, and the coloring of the last visit under those. A tap fills
// an area, recolors a filled one or tints the background; the last operation can be undone; the
// coloring is saved to a PNG file of the fills plus three background color settings per picture.
//
// Whoever creates a canvas also sets its displayed image (the same line-art file). Picture coordinates:
// x the column from the left edge, y the row from the top edge. The local space of the children has its
// origin at the picture's lower-left corner; region sprites cover exactly their cells in it, so fills
// line up with the lines on screen and in the save file.
class ColorSprite : public Sprite {
public:
    static constexpr int kWidth = 491;
    static constexpr int kHeight = 640;
    static constexpr const char* kBackgroundImage = "image_base.png";
    // The tag the background bears while no tap has tinted it.
    static constexpr int kNoTag = -2;

    // None when the empty sprite cannot be made; a picture that cannot be decoded still gives a canvas,
    // on which every tap tints the background.
    static ColorSprite* createImage(const char* imageName);
    // The same with the line-art picture already decoded (a screen of several canvases decodes their
    // pictures side by side); an empty image is read from the file as usual.
    static ColorSprite* createImage(const char* imageName, Image lineArt);

    ColorSprite();
    ~ColorSprite() override;
    using Sprite::init;
    bool init(const std::string& imageName);
    bool init(const std::string& imageName, Image lineArt);
    const char* className() const override { return "ColorSprite"; }

    // The tap, at a point in picture coordinates.
    void dyeingArea(Vec2 point, Color3B color);
    // The ordered fill from 'start' labelled with the current counter, in labelling order, start first;
    // valid until the next fill.
    FillPoints findPoints(Vec2 start);
    bool isBlankSpace(Vec2 point) const;
    bool isBorder(Vec2 point) const;
    Color4B getPixelColor(const Vec2& point) const;
    // Adds a background sprite tinted with 'color' under the line art (an earlier one stays).
    void createBackground(Color3B color);

    // Shows the save file of this picture, if there is one that decodes.
    void loadingSaveImage();
    // Draws the fills into the save target and writes them to this picture's file (replacing it only once
    // the new file is complete), stores the background color, then brings the canvas back to its home
    // placement and, when 'leave' is set, goes to the picture selection.
    // A written file is reported to the trace as a "file" event. A write that fails (a full disk, a
    // file-size limit, a folder that cannot be written) keeps the file saved before, is said on stderr
    // with the file and the reason, and the save completes all the same: the child is never held in the
    // coloring by the disk, and the next visit shows the picture saved before.
    void saveImage(bool leave);
    // The same file and background color written there and then, the canvas left where it is: for
    // when no frame may follow (the application going to the background). Whether the file was written.
    bool saveImageNow();
    // Undoes the last operation; when there is none, runs 'callback' on the next update instead.
    void cancelDyeing(std::function<void()> callback);
    // Removes every fill and the saved coloring from the canvas (the file stays until the next save).
    void clearImage();
    void saveBackgroundColor();
    Color3B getBackgroungColor();
    // The settings key of one background channel ("r", "g" or "b") of this picture.
    std::string colorKey(const char* suffix) const;

    // Where the canvas rests, and returns to after every save (centre anchored).
    static Vec2 homePosition();

    const std::string& imageName() const { return m_imageName; }
    int32_t dyeingCount() const;
    int32_t backgroundTag() const { return m_backgroundTag; }
    // The region label of picture cell (x, y): 0 outside every filled region.
    int32_t labelAt(int x, int y) const;
    Sprite* background() const { return m_background.get(); }
    Sprite* savedSprite() const { return m_savedSprite.get(); }
    // The path of this picture's save file in the writable directory.
    std::string saveFilePath() const;

private:
    // Draws the saved coloring and the fills into the save target; false when there is no target.
    bool drawSaveImage();
    void addRegionSprite(const RegionImage& region, Color3B color, int32_t tag);
    void returnHome();
    // The trace event of a written file, or the line that says why it was not.
    void reportSave(bool written, const std::string& error) const;

    std::string m_imageName;
    Image m_image;
    std::unique_ptr<CanvasRegions> m_regions;
    Handle<Sprite> m_savedSprite;
    Handle<Sprite> m_background;
    int32_t m_backgroundTag = kNoTag;
    Color3B m_undoColor;
    Handle<RenderTarget> m_saveTarget;
};

} // namespace gc::game

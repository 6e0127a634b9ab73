#pragma once

#include "engine/base/Color.h"
#include "common/VeiledDialogLayer.h"

#include <cstddef>
#include <string>

// The parents' corner, opened from home past the parent check: music on or off, sound effects on or
// off (each switch by the services' audio rules), and keeping the three colorings as picture files.
// What was kept is shown twice: the three pictures fly into a folder for the child, and the folder's
// path stands under the row for the adult.
class ParentsCornerLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_parents_corner.csb";
    static constexpr const char* kPanel = "panel_bg";
    static constexpr const char* kMusicFile = "sound/game_music.mp3";
    static constexpr float kThumbnailScale = 0.16f;
    static constexpr float kCardRim = 36.0f; // picture pixels around each kept picture
    static constexpr gc::Color3B kCardColor{46, 35, 72};
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kFlyGapSeconds = 0.25f;
    static constexpr std::size_t kLongestPath = 48;

    static ParentsCornerLayer* create();
    bool init() override;
    const char* className() const override { return "ParentsCornerLayer"; }

private:
    void showSwitches();
    void showBoth(const char* on, const char* off, bool isOn);
    void keepPictures();
    void sayWhere(const std::string& text);
};

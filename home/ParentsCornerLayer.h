#pragma once

#include "home/VeiledDialogLayer.h"

// The parents' corner, opened from home past the parent check: music on or off, sound effects on or
// off (each switch by the services' audio rules), and keeping the three colorings as picture files.
// What was kept is shown twice: the three pictures fly into a folder for the child, and the folder's
// path stands under the row for the adult.
class ParentsCornerLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_parents_corner.csb";
    static constexpr const char* kPanel = "panel_bg";
    static constexpr const char* kMusicFile = "sound/game_music.mp3";
    static constexpr float kThumbnailScale = 0.12f;
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kFlyGapSeconds = 0.25f;

    static ParentsCornerLayer* create();
    bool init() override;
    const char* className() const override { return "ParentsCornerLayer"; }

private:
    void showSwitches();
    void showBoth(const char* on, const char* off, bool isOn);
    void keepPictures();
    void sayWhere(const std::string& text);
};

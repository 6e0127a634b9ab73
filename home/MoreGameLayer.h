#pragma once

#include "common/VeiledDialogLayer.h"

#include <cstdint>

// Points the player to the maker's other games: the action button opens the maker's web page through
// the activity, the back button only closes.
class MoreGameLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_moregame.csb";
    static constexpr const char* kCountKey = "MOREGAME_COUNT";

    static MoreGameLayer* create();
    bool init() override;
    const char* className() const override { return "MoreGameLayer"; }

    // Completed builds counted for the more-games prompt.
    static int32_t getMoreGameCount();
    static void saveMoreGameCount(int32_t count);
};

#pragma once

#include <cstdint>

namespace gc::game {

// What a timed game implements to hear from its overlays: the countdown has finished, or the player
// chose resume or restart. 'layerTag' is the reporting overlay's node tag (-1 when never set);
// 'actionTag' says what happened (CountingLayer::kFinished, PauseLayerTags, GameOverLayerTags).
class BRIODelegator {
public:
    virtual ~BRIODelegator();
    virtual void onDialogAction(int32_t layerTag, int32_t actionTag) = 0;
};

} // namespace gc::game

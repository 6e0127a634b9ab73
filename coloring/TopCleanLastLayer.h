#pragma once

#include "coloring/TopDialogLayer.h"

namespace gc::game {

// The notice that there is nothing (more) to undo; "cancel" closes it.
class TopCleanLastLayer : public TopDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_top_clean_last.csb";

    static TopCleanLastLayer* create();
    bool init() override;
    const char* className() const override { return "TopCleanLastLayer"; }
};

} // namespace gc::game

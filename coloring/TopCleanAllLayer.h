#pragma once

#include "coloring/TopDialogLayer.h"

namespace gc::game {

// Asks whether the whole picture should be cleared: "go" clears the canvas (the file changes only at
// the next save), "cancel" leaves it as it is; both close the dialog.
class TopCleanAllLayer : public TopDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_top_clean_all.csb";

    static TopCleanAllLayer* create();
    bool init() override;
    const char* className() const override { return "TopCleanAllLayer"; }
};

} // namespace gc::game

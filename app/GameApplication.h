#pragma once

#include "engine/app/Application.h"

namespace gc::game {

// The game's application object: configures the view, the frame loop and the resource search list
// once launching has finished, and starts the home scene.
class GameApplication : public gc::Application {
public:
    GameApplication() = default;

    bool onLaunched() override;
    void onEnteredBackground() override;
    void onWillEnterForeground() override;
    void requestSurfaceAttributes() override;

    static constexpr const char* kProductName = "Gear Colors";
};

} // namespace gc::game

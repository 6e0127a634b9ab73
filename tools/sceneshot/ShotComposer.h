#pragma once

#include "ShotLayer.h"

#include "engine/base/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/Timeline.h"

#include <string>
#include <vector>

namespace gc {
class Scene;
}

// Lays scene files out the way the game's scenes and dialogs place them, on a scene of the running
// stage, and then lets time pass in fixed steps until the picture is the one the player would see once
// things have come to rest.
class ShotComposer {
public:
    // Adds every layer to 'scene' in order; false, with a reason, when a picture or file does not load,
    // or a path or an animation named for it is not there.
    bool compose(gc::Scene& scene, const std::vector<ShotLayer>& layers, std::string& error);
    // Runs frames until each animation is held at its frame and every dialog has grown in, then tints
    // the darkened nodes (the game does that when the entry animation ends) and draws once more.
    void settle();

private:
    struct Playing {
        gc::Handle<gc::Timeline> timeline;
        // Timeline frame at which it is held; the animation's last frame when none was asked for.
        double holdAt = 0.0;
    };

    bool addBackground(gc::Scene& scene, const ShotLayer& layer, std::string& error);
    bool addFile(gc::Scene& scene, const ShotLayer& layer, std::string& error);
    bool addCornerButtons(gc::Scene& scene, bool withFiveInOne, std::string& error);
    bool startAnimation(gc::Node* root, const ShotLayer& layer, std::string& error);

    std::vector<Playing> m_playing;
    std::vector<gc::Handle<gc::Node>> m_darkened;
};

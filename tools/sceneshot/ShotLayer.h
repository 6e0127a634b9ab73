#pragma once

#include <optional>
#include <string>
#include <vector>

// One thing the shot stacks on the screen, in the order given on the command line (later ones on top).
struct ShotLayer {
    enum class Kind {
        // A picture centred in the visible area, as every scene lays its backdrop.
        Background,
        // A scene file's root with anchor (0.5, 0.5) at the centre of the visible area.
        Scene,
        // The dark veil, then a scene file's root grown from the bottom edge into the centre, keeping
        // the anchor it has in the file.
        Dialog,
        // The back button at (80, H - 80) and the five-in-one button at (W - 80, H - 80).
        CornerButtons,
        // The back button alone, as during the five-in-one build.
        BackButton,
    };

    Kind kind = Kind::Scene;
    std::string file;
    // Played on the file's timeline; empty plays nothing.
    std::string animation;
    // Frames after the animation's first at which it is held; none holds its last frame.
    std::optional<int> animationFrame;
    // Paths of names from the root ("menu/menu_start"), tinted as entries not yet available are.
    std::vector<std::string> darkened;
    // A path and an opacity the game gives that node when it loads the file; a path ending in "/*" gives
    // it to every child of the node (the faint outlines of a build step).
    struct Faded {
        std::string path;
        int opacity = 255;
    };
    std::vector<Faded> faded;
};

#pragma once

#include "common/KeptPicture.h"

#include <vector>

namespace gc {
class Node;
}

namespace gc::game {

// Where the game's buttons lead. The screens and dialogs of one part of the game do not know those of
// another: they ask the installed navigator, which alone builds them. Each way returns whether the
// switch was asked for; a screen that cannot be built leaves the player where they are.
class Navigator {
public:
    virtual ~Navigator();

    // The installed navigator, or a built-in one that leads nowhere.
    static Navigator& current();
    // Not owned; null brings back the built-in one.
    static void install(Navigator* navigator);

    virtual bool goHome() = 0;
    virtual bool goToBuildSelection() = 0;
    // Regular build n: 1 the dinosaur, 2 the robot, 3 the fighter.
    virtual bool goToBuild(int n) = 0;
    // The combined build of all five machines.
    virtual bool goToCombinedBuild() = 0;
    virtual bool goToPictureSelection() = 0;
    // Coloring picture n (1 to 3).
    virtual bool goToPicture(int n) = 0;
    // The number (1 to 3) of the picture chosen last, 0 before any.
    virtual int lastPicture() const = 0;

    // Adds the prompt that leads to the build to complete next on top of 'owner'.
    virtual void showBuildPrompt(gc::Node* owner) = 0;
    // Counts a completed build and adds the rating or more-games prompt it earns to 'owner'; returns
    // that prompt, or null.
    virtual gc::Node* showPromptAfterBuild(gc::Node* owner) = 0;
    // Keeps the three colorings as pictures for the parents, in picture order.
    virtual std::vector<KeptPicture> keepPictures() = 0;
};

} // namespace gc::game

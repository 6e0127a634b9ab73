#pragma once

namespace gc {
class Node;
}

namespace gc::game {

// The two buttons in the top corners of the selection screens and of a build: the back button that
// leads home, and the five-to-one button that opens the combined build.
class SceneCorners {
public:
    static constexpr const char* kBackButtonFile = "node_back_button.csb";
    // From the corner of the visible area to the button's centre, both ways.
    static constexpr float kInset = 80.0f;

    static void addBackButton(gc::Node* scene);
    static void addCombinedBuildButton(gc::Node* scene);
};

} // namespace gc::game

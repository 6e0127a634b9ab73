#pragma once

namespace gc::game {

// The machines there are to build, and how each is opened. The three regular builds (1 the dinosaur,
// 2 the robot, 3 the fighter) are built one after the other and each leads to its picture; the
// combined build of five machines is open at any time and records nothing.
class BuildRoster {
public:
    static constexpr int kRegularCount = 3;
    static constexpr const char* kCombinedConfig = "equipments/five2one.xml";

    // The configuration of regular build n, e.g. "equipments/sjlr.xml" for 2; empty outside 1 to 3.
    static const char* configFile(int n);
    // The picture that belongs to regular build n, e.g. "pavo_image_1.png" for 2; empty outside 1 to 3.
    static const char* pictureFile(int n);

    // Switches to the assembly scene of regular build n: its number is remembered for the end of the
    // build and the combined build no longer runs. Returns whether the switch was asked for.
    static bool openRegular(int n);
    // Switches to the assembly scene of the combined build.
    static bool openCombined();

private:
    // When the scene cannot be built the player stays where they are, and the build number and the
    // combined-build flag keep their old values: a failed opening changes nothing.
    static bool open(const char* file, int regularNumber, bool combined);
};

} // namespace gc::game

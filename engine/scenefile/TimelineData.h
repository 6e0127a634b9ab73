#pragma once

#include <array>
#include <string>
#include <vector>

namespace gc {

// The parsed animation data of a scene file: named frame ranges and keyframed tracks. Plain data; the
// Timeline plays it.
struct TimelineData {
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Color };
    // The curve from a key to the next one.
    enum class Ease { Linear, SineIn, SineOut, SineInOut, BackIn, BackOut, Step };

    struct Key {
        int frame = 0;
        // Position and scale use two values, rotation, opacity and visibility (0 or 1) one, color three.
        std::array<float, 3> value{};
        Ease ease = Ease::Linear;
    };
    struct Track {
        // Names from the root down; empty for the root itself.
        std::vector<std::string> target;
        Property property = Property::Position;
        // Sorted by frame.
        std::vector<Key> keys;
    };
    struct Animation {
        std::string name;
        int from = 0;
        int to = 0;
    };

    float fps = 60.0f;
    std::vector<Animation> animations;
    std::vector<Track> tracks;

    const Animation* findAnimation(const std::string& name) const {
        for (const Animation& a : animations) {
            if (a.name == name) {
                return &a;
            }
        }
        return nullptr;
    }
};

} // namespace gc

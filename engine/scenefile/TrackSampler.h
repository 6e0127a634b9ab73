#pragma once

#include "engine/scenefile/TimelineData.h"

#include <array>

namespace gc {

class Node;

// The value of a track at any (fractional) frame, and how it lands on a node. Pure functions.
class TrackSampler {
public:
    using Value = std::array<float, 3>;

    // Eased progress of t in [0, 1] from one key to the next.
    static float ease(TimelineData::Ease curve, float t);
    // Before the first key its value holds, after the last key the last value; in between the earlier
    // key's ease shapes the move. Visibility never blends: it holds until the next key.
    static Value sample(const TimelineData::Track& track, float frame);
    static void apply(TimelineData::Property property, const Value& value, Node& node);
};

} // namespace gc

/*
 * Works out a track's value at a given frame and writes such a value to a node. sample picks the
 * two keys around the frame, ease bends the progress between them, and apply hands the result to
 * the setter of the property. Up to three floats carry every property, laid out as TimelineParser
 * stores them.
 */
#include "engine/scenefile/TrackSampler.h"

#include "engine/action/Easing.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace gc {

namespace {

// Clamps before the cast, so a blend that overshoots 0 to 255 stops at the bound instead of
// wrapping round.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

float TrackSampler::ease(TimelineData::Ease curve, float t) {
    using E = TimelineData::Ease;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case E::Linear:
        return t;
    case E::SineIn:
        return Easing::sineIn(t);
    case E::SineOut:
        return Easing::sineOut(t);
    case E::SineInOut:
        return Easing::sineInOut(t);
    case E::BackIn:
        return Easing::backIn(t);
    case E::BackOut:
        return Easing::backOut(t);
    case E::Step:
        // Holds the earlier value until the segment is complete.
        return t < 1.0f ? 0.0f : 1.0f;
    }
    return t;
}

TrackSampler::Value TrackSampler::sample(const TimelineData::Track& track, float frame) {
    const auto& keys = track.keys;
    if (keys.empty()) {
        return {};
    }
    // These two early returns leave only frames strictly between the first and last key, so the
    // search below finds a key that has one before it, and the span is above zero.
    if (frame <= static_cast<float>(keys.front().frame)) {
        return keys.front().value;
    }
    if (frame >= static_cast<float>(keys.back().frame)) {
        return keys.back().value;
    }
    // The first key after 'frame'; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const TimelineData::Key& k) {
        return f < static_cast<float>(k.frame);
    });
    const TimelineData::Key& a = *(next - 1);
    const TimelineData::Key& b = *next;
    const float span = static_cast<float>(b.frame - a.frame);
    const TimelineData::Ease curve =
        track.property == TimelineData::Property::Visible ? TimelineData::Ease::Step : a.ease;
    const float e = ease(curve, (frame - static_cast<float>(a.frame)) / span);
    Value v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        // With keys 0 at frame 10 and 100 at frame 20, a linear ease at frame 15 gives e = 0.5 and
        // the value 50.
        v[i] = a.value[i] + (b.value[i] - a.value[i]) * e;
    }
    return v;
}

void TrackSampler::apply(TimelineData::Property property, const Value& v, Node& node) {
    using P = TimelineData::Property;
    switch (property) {
    case P::Position:
        node.setPosition(v[0], v[1]);
        break;
    case P::Scale:
        node.setScale(v[0], v[1]);
        break;
    case P::Rotation:
        node.setRotation(v[0]);
        break;
    case P::Opacity:
        node.setOpacity(toByte(v[0]));
        break;
    case P::Visible:
        node.setVisible(v[0] >= 0.5f);
        break;
    case P::Color:
        node.setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
        break;
    }
}

} // namespace gc

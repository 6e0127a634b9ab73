/*
 * Turns the JSON of a timeline into TimelineData, working from the outside in: parse reads the
 * frame rate, the animations and the tracks, parseTrack reads one track and parseKey one key of
 * it. The first error ends the parse: the inner methods return false, parse returns nullopt, and
 * the caller's error string, passed down through the calls, says why. Nothing is kept between
 * calls. The tracks that come out are what TrackSampler plays, so the key order and the value
 * layout set here must match what it expects.
 */
#include "engine/scenefile/TimelineParser.h"

#include "engine/scenefile/JsonFields.h"

#include <algorithm>

namespace gc {

namespace {

// Bound on either side of zero for positions, scales and rotations; opacity has its own range in
// parseKey.
constexpr float kMaxValue = 1.0e6f;

// Cuts the path at each slash, so "a/b" gives "a" and "b". An empty path succeeds with no names,
// while "/a", "a//b" and "a/" fail because one of their names is empty. After a failure, names may
// hold the parts before the empty one.
bool splitPath(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (name.empty()) {
            return false;
        }
        names.push_back(std::move(name));
        if (slash == std::string::npos) {
            return true;
        }
        // For "a/" start is now 2, the length of the path; substr accepts that position and
        // returns an empty name, so the next round refuses the path.
        start = slash + 1;
    }
}

} // namespace

// Compares against a fixed table, with case counting; an unknown name gives nullopt, which
// parseTrack turns into an error.
std::optional<TimelineData::Property> TimelineParser::propertyNamed(const std::string& name) {
    using P = TimelineData::Property;
    static const std::pair<const char*, P> names[] = {{"position", P::Position}, {"scale", P::Scale},
                                                      {"rotation", P::Rotation}, {"opacity", P::Opacity},
                                                      {"visible", P::Visible},   {"color", P::Color}};
    for (const auto& [n, p] : names) {
        if (name == n) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<TimelineData::Ease> TimelineParser::easeNamed(const std::string& name) {
    using E = TimelineData::Ease;
    static const std::pair<const char*, E> names[] = {
        {"linear", E::Linear}, {"sineIn", E::SineIn},   {"sineOut", E::SineOut}, {"sineInOut", E::SineInOut},
        {"backIn", E::BackIn}, {"backOut", E::BackOut}, {"step", E::Step}};
    for (const auto& [n, e] : names) {
        if (name == n) {
            return e;
        }
    }
    return std::nullopt;
}

// Fills one key. The property decides which form "value" must have, so parseTrack has to know it
// before it reads any key. On failure the key may be partly filled.
bool TimelineParser::parseKey(const nlohmann::json& object, TimelineData::Property property,
                              TimelineData::Key& key, std::string& error) {
    using P = TimelineData::Property;
    if (!object.is_object()) {
        error = "a key is not an object";
        return false;
    }
    JsonFields f(object, error);
    // The dereference of find("value") further down relies on this check.
    if (!f.has("frame") || !f.has("value")) {
        error = "a key needs \"frame\" and \"value\"";
        return false;
    }
    f.integer("frame", key.frame, 0, kMaxFrame);
    // Holds the name to look up when the key gives no ease of its own.
    std::string ease = "linear";
    f.text("ease", ease);
    if (!f.ok()) {
        return false;
    }
    if (auto e = easeNamed(ease)) {
        key.ease = *e;
    } else {
        error = "unknown ease \"" + ease + "\"";
        return false;
    }
    const nlohmann::json& v = *f.find("value");
    bool good = false;
    switch (property) {
    case P::Position:
        good = JsonFields::toPair(v, -kMaxValue, kMaxValue, key.value[0], key.value[1]);
        break;
    case P::Scale:
        // A single number scales both axes: 2 is stored as {2, 2}, while a pair may give each axis
        // its own factor.
        if (JsonFields::toNumber(v, -kMaxValue, kMaxValue, key.value[0])) {
            key.value[1] = key.value[0];
            good = true;
        } else {
            good = JsonFields::toPair(v, -kMaxValue, kMaxValue, key.value[0], key.value[1]);
        }
        break;
    case P::Rotation:
        good = JsonFields::toNumber(v, -kMaxValue, kMaxValue, key.value[0]);
        break;
    case P::Opacity:
        good = JsonFields::toNumber(v, 0.0f, 255.0f, key.value[0]);
        break;
    case P::Visible:
        good = v.is_boolean();
        // Stored as 1 or 0, which TrackSampler::apply turns back into a flag at 0.5. Testing good
        // first matters, as get<bool> throws on a value that is not a boolean.
        key.value[0] = good && v.get<bool>() ? 1.0f : 0.0f;
        break;
    case P::Color: {
        Color3B c;
        good = JsonFields::toColor(v, c);
        // Channels are kept as floats so that the sampler can blend them like any other value.
        key.value = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
        break;
    }
    }
    if (!good) {
        error = "a key's value does not fit its property";
    }
    return good;
}

// Fills the track in steps, stopping at the first error; parse then throws the half-filled track
// away.
bool TimelineParser::parseTrack(const nlohmann::json& object, TimelineData::Track& track,
                                std::string& error) {
    if (!object.is_object()) {
        error = "a track is not an object";
        return false;
    }
    JsonFields f(object, error);
    std::string target, property;
    f.text("target", target);
    f.text("property", property);
    const nlohmann::json* keys = f.find("keys");
    if (!f.ok()) {
        return false;
    }
    if (!splitPath(target, track.target)) {
        error = "a track's target has an empty name";
        return false;
    }
    const auto p = propertyNamed(property);
    if (!p) {
        error = "unknown track property \"" + property + "\"";
        return false;
    }
    track.property = *p;
    if (!keys || !keys->is_array()) {
        error = "a track needs an array of keys";
        return false;
    }
    for (const nlohmann::json& k : *keys) {
        track.keys.emplace_back();
        if (!parseKey(k, track.property, track.keys.back(), error)) {
            return false;
        }
    }
    // TrackSampler::sample searches the keys by frame and needs them ascending. Being stable, the
    // sort keeps keys of one frame in file order, which makes a jump possible: with two keys at
    // frame 10 in mid-track, the move before it runs towards the first, and from frame 10 on the
    // last one counts.
    std::stable_sort(
        track.keys.begin(), track.keys.end(),
        [](const TimelineData::Key& a, const TimelineData::Key& b) { return a.frame < b.frame; });
    return true;
}

std::optional<TimelineData> TimelineParser::parse(const nlohmann::json& object, std::string& error) {
    if (!object.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    TimelineData data;
    JsonFields f(object, error);
    f.number("fps", data.fps, 1.0f, 1000.0f);
    const nlohmann::json* animations = f.find("animations");
    const nlohmann::json* tracks = f.find("tracks");
    if (!f.ok()) {
        return std::nullopt;
    }
    // Either array may be absent, which leaves its pointer null and its loop skipped; only a
    // present value of another type is refused.
    if ((animations && !animations->is_array()) || (tracks && !tracks->is_array())) {
        error = "\"animations\" and \"tracks\" are arrays";
        return std::nullopt;
    }
    if (animations) {
        for (const nlohmann::json& a : *animations) {
            TimelineData::Animation anim;
            JsonFields af(a, error);
            // The object test comes first, so has is not asked about something that is no object.
            if (!a.is_object() || !af.has("name")) {
                error = "an animation needs a name";
                return std::nullopt;
            }
            af.text("name", anim.name);
            af.integer("from", anim.from, 0, kMaxFrame);
            af.integer("to", anim.to, 0, kMaxFrame);
            if (!af.ok()) {
                return std::nullopt;
            }
            // Equal ends pass, so an animation from 10 to 10 is accepted.
            if (anim.to < anim.from) {
                error = "animation \"" + anim.name + "\" ends before it starts";
                return std::nullopt;
            }
            data.animations.push_back(std::move(anim));
        }
    }
    if (tracks) {
        for (const nlohmann::json& t : *tracks) {
            TimelineData::Track track;
            if (!parseTrack(t, track, error)) {
                return std::nullopt;
            }
            // An empty track has still had its target and property checked, so a bad name in it
            // refuses the timeline.
            if (!track.keys.empty()) {
                data.tracks.push_back(std::move(track));
            }
        }
    }
    return data;
}

} // namespace gc

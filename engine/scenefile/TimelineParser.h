#pragma once

#include "engine/scenefile/TimelineData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace gc {

// Reads the "timeline" object of a scene file. Keys are sorted by frame; a track without keys is
// dropped; anything of the wrong type or out of range refuses the whole timeline.
class TimelineParser {
public:
    static constexpr int kMaxFrame = 1000000;

    static std::optional<TimelineData> parse(const nlohmann::json& object, std::string& error);
    static std::optional<TimelineData::Property> propertyNamed(const std::string& name);
    static std::optional<TimelineData::Ease> easeNamed(const std::string& name);

private:
    static bool parseTrack(const nlohmann::json& object, TimelineData::Track& track, std::string& error);
    static bool parseKey(const nlohmann::json& object, TimelineData::Property property,
                         TimelineData::Key& key, std::string& error);
};

} // namespace gc

#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gc::test {

// The trace events of one kind ("event": name), in the order they came.
inline std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& events,
                                               const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& e : events) {
        if (e.value("event", "") == name) {
            found.push_back(e);
        }
    }
    return found;
}

} // namespace gc::test

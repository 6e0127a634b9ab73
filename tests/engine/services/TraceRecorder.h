#pragma once

#include "engine/base/Trace.h"
#include "tests/TraceEvents.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gc::test {

// Collects the automation trace while it lives, each line parsed as the JSON object it must be.
class TraceRecorder {
public:
    TraceRecorder() {
        Trace::setSink([this](const std::string& line) { m_events.push_back(nlohmann::json::parse(line)); });
    }
    ~TraceRecorder() { Trace::setSink({}); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The events of one kind, in order.
    std::vector<nlohmann::json> of(const std::string& event) const { return eventsNamed(m_events, event); }
    void clear() { m_events.clear(); }

private:
    std::vector<nlohmann::json> m_events;
};

} // namespace gc::test

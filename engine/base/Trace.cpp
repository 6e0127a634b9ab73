#include "engine/base/Trace.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace gc {

namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
double s_gameTime = 0.0;
} // namespace

void Trace::setSink(Sink s) {
    sink() = std::move(s);
}
bool Trace::enabled() {
    return static_cast<bool>(sink());
}
void Trace::setGameTime(double seconds) {
    s_gameTime = seconds;
}
double Trace::gameTime() {
    return s_gameTime;
}

std::string Trace::quote(std::string_view text) {
    // Names, paths and values come from files and players: bytes that are not UTF-8 become U+FFFD, so
    // that every line stays one valid JSON object.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Trace::number(double value) {
    // JSON has no NaN or infinity: those are written as null.
    return nlohmann::json(value).dump();
}

Trace::Line::Line(std::string_view name) : m_active(Trace::enabled()) {
    if (!m_active) {
        return;
    }
    // A tenth of a millisecond is finer than a frame and keeps the lines short.
    m_text = "{\"t\": " + number(std::round(s_gameTime * 10000.0) / 10000.0) + ", \"event\": " + quote(name);
}

void Trace::Line::key(std::string_view k) {
    m_text += ", " + quote(k) + ": ";
}

Trace::Line& Trace::Line::field(std::string_view k, std::string_view value) {
    if (m_active) {
        key(k);
        m_text += quote(value);
    }
    return *this;
}

Trace::Line& Trace::Line::field(std::string_view k, int64_t value) {
    if (m_active) {
        key(k);
        m_text += std::to_string(value);
    }
    return *this;
}

Trace::Line& Trace::Line::field(std::string_view k, double value) {
    if (m_active) {
        key(k);
        m_text += number(value);
    }
    return *this;
}

Trace::Line& Trace::Line::field(std::string_view k, bool value) {
    if (m_active) {
        key(k);
        m_text += value ? "true" : "false";
    }
    return *this;
}

Trace::Line& Trace::Line::rawField(std::string_view k, std::string_view json) {
    if (m_active) {
        key(k);
        m_text += json;
    }
    return *this;
}

void Trace::Line::send() {
    if (m_active) {
        m_text += "}";
        sink()(m_text);
        m_active = false;
    }
}

} // namespace gc

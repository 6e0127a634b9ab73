#include "engine/base/Trace.h"

#include <cstdio>

namespace gc {

namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
double s_gameTime = 0.0;
} // namespace

void Trace::setSink(Sink s) { sink() = std::move(s); }
bool Trace::enabled() { return static_cast<bool>(sink()); }
void Trace::setGameTime(double seconds) { s_gameTime = seconds; }
double Trace::gameTime() { return s_gameTime; }

std::string Trace::quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

Trace::Line::Line(std::string_view name) : m_active(Trace::enabled()) {
    if (!m_active) {
        return;
    }
    char t[32];
    std::snprintf(t, sizeof t, "%.4f", s_gameTime);
    m_text = std::string("{\"t\": ") + t + ", \"event\": " + quote(name);
}

void Trace::Line::key(std::string_view k) { m_text += ", " + quote(k) + ": "; }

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
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.6g", value);
        m_text += buf;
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

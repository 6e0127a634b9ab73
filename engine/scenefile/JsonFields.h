#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gc {

// Typed, range-checked reads of the optional fields of one JSON object. An absent field leaves the
// target untouched; a field of the wrong type or out of range marks the reader failed (and names the
// field), so that a whole file is refused rather than half-read.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string& error);

    bool ok() const { return m_ok; }
    bool has(const char* key) const;
    const nlohmann::json* find(const char* key) const;
    void fail(const char* key, const char* why);

    void number(const char* key, float& out, float lo, float hi);
    void integer(const char* key, int& out, int lo, int hi);
    void byte(const char* key, uint8_t& out);
    void boolean(const char* key, bool& out);
    void text(const char* key, std::string& out);
    void vec2(const char* key, Vec2& out, float lo, float hi);
    void size(const char* key, Size& out, float hi);
    void color(const char* key, Color3B& out);

    // Checks of a single JSON value, shared with array elements.
    static bool toNumber(const nlohmann::json& v, float lo, float hi, float& out);
    static bool toInteger(const nlohmann::json& v, int lo, int hi, int& out);
    static bool toPair(const nlohmann::json& v, float lo, float hi, float& x, float& y);
    static bool toColor(const nlohmann::json& v, Color3B& out);

private:
    const nlohmann::json& m_object;
    std::string& m_error;
    bool m_ok = true;
};

} // namespace gc

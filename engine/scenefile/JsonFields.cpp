/*
 * Reads optional fields of a JSON object into variables that already hold their defaults. A
 * missing key is no error and leaves the variable as it is. A wrong type or range goes to fail(),
 * also leaves the variable unchanged, and does not stop later reads. The converters write their
 * output only on success, and the named readers rely on that.
 */
#include "engine/scenefile/JsonFields.h"

#include <cmath>

namespace gc {

JsonFields::JsonFields(const nlohmann::json& object, std::string& error) : m_object(object), m_error(error) {}

bool JsonFields::has(const char* key) const {
    return find(key) != nullptr;
}

const nlohmann::json* JsonFields::find(const char* key) const {
    // Anything but an object counts as having no fields, so every read keeps its default.
    if (!m_object.is_object()) {
        return nullptr;
    }
    auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

void JsonFields::fail(const char* key, const char* why) {
    // Only the first failure is reported; later ones do not overwrite its message.
    if (m_ok) {
        m_error = std::string("\"") + key + "\": " + why;
    }
    m_ok = false;
}

bool JsonFields::toNumber(const nlohmann::json& v, float lo, float hi, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    // Checked as double first: converting an out-of-range double to float is undefined.
    if (!std::isfinite(d) || d < lo || d > hi) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::toInteger(const nlohmann::json& v, int lo, int hi, int& out) {
    // Tested first because is_number_integer() is also true for unsigned values, and a huge one
    // read as int64_t would turn negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        // A negative lo is skipped since every unsigned value is above it; cast to uint64_t it
        // would become huge and refuse them all.
        if (u > static_cast<uint64_t>(hi) || (lo > 0 && u < static_cast<uint64_t>(lo))) {
            return false;
        }
        out = static_cast<int>(u);
        return true;
    }
    // Only signed values get here. A number written as 2.0 is stored as floating point and is
    // refused, even though it is whole.
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < lo || i > hi) {
            return false;
        }
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

bool JsonFields::toPair(const nlohmann::json& v, float lo, float hi, float& x, float& y) {
    if (!v.is_array() || v.size() != 2) {
        return false;
    }
    // Read into locals first, so that a pair like [1, "a"] does not change x and then fail on y.
    float a = 0.0f, b = 0.0f;
    if (!toNumber(v[0], lo, hi, a) || !toNumber(v[1], lo, hi, b)) {
        return false;
    }
    x = a;
    y = b;
    return true;
}

bool JsonFields::toColor(const nlohmann::json& v, Color3B& out) {
    if (!v.is_array() || v.size() != 3) {
        return false;
    }
    // The parts are gathered here so that out changes only when all three are valid.
    int c[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!toInteger(v[i], 0, 255, c[i])) {
            return false;
        }
    }
    out = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
    return true;
}

void JsonFields::number(const char* key, float& out, float lo, float hi) {
    // A missing key makes v null and ends the test there, without an error.
    if (const nlohmann::json* v = find(key); v && !toNumber(*v, lo, hi, out)) {
        fail(key, "expected a number in range");
    }
}

void JsonFields::integer(const char* key, int& out, int lo, int hi) {
    if (const nlohmann::json* v = find(key); v && !toInteger(*v, lo, hi, out)) {
        fail(key, "expected an integer in range");
    }
}

void JsonFields::byte(const char* key, uint8_t& out) {
    // Starts from the current value, so a missing or refused field writes the same byte back. The
    // range 0..255 makes the narrowing lossless.
    int value = out;
    integer(key, value, 0, 255);
    out = static_cast<uint8_t>(value);
}

void JsonFields::boolean(const char* key, bool& out) {
    if (const nlohmann::json* v = find(key)) {
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else {
            fail(key, "expected true or false");
        }
    }
}

void JsonFields::text(const char* key, std::string& out) {
    if (const nlohmann::json* v = find(key)) {
        if (v->is_string()) {
            out = v->get<std::string>();
        } else {
            fail(key, "expected a text");
        }
    }
}

void JsonFields::vec2(const char* key, Vec2& out, float lo, float hi) {
    if (const nlohmann::json* v = find(key); v && !toPair(*v, lo, hi, out.x, out.y)) {
        fail(key, "expected [x, y] in range");
    }
}

void JsonFields::size(const char* key, Size& out, float hi) {
    // Zero is allowed for either side; only the upper limit is the caller's choice.
    if (const nlohmann::json* v = find(key); v && !toPair(*v, 0.0f, hi, out.width, out.height)) {
        fail(key, "expected [width, height], not negative");
    }
}

void JsonFields::color(const char* key, Color3B& out) {
    if (const nlohmann::json* v = find(key); v && !toColor(*v, out)) {
        fail(key, "expected [r, g, b] of 0..255");
    }
}

} // namespace gc

/*
 * Implements a value that carries one type tag and a separate field for each kind, of which only
 * the tagged one is filled. The constructors set the tag; the accessors switch on it and convert,
 * with texts going through leadingInteger and leadingReal. Lookups of the wrong kind return
 * references to shared empty objects, so calls can be chained without checks.
 */
#include "engine/services/PlistValue.h"

#include "engine/base/DecimalReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace gc {

namespace {

// One static object serves every failed lookup, so the returned reference outlives the value that
// was asked.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The leading number of a text, as a plist reader would take "12", "+12" or " 3.5 "; 0 when none.
double leadingReal(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    DecimalReader::read(text.data(), text.data() + text.size(), value);
    return value;
}

// Reads the digits at the start and ignores what follows, so "12px" gives 12. Numbers too large
// for 64 bits stop at the nearest limit.
int64_t leadingInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Out of range means that digits were found, so the text is not empty and front() is
        // valid.
        return text.front() == '-' ? std::numeric_limits<int64_t>::min()
                                   : std::numeric_limits<int64_t>::max();
    }
    if (end != text.data() + text.size() && (*end == '.' || *end == 'e' || *end == 'E')) {
        // "2.5" as an integer is 2, the way a real converts.
        const double real = leadingReal(text);
        // The bound lies just below 2^63, about 9.223e18, because converting a larger double to
        // int64_t is undefined.
        return std::isfinite(real) && std::fabs(real) < 9.2e18 ? static_cast<int64_t>(real) : 0;
    }
    return value;
}

} // namespace

PlistValue::PlistValue(std::string text) : m_type(Type::String), m_text(std::move(text)) {}
PlistValue::PlistValue(int64_t number) : m_type(Type::Integer), m_integer(number) {}
PlistValue::PlistValue(double number) : m_type(Type::Real), m_real(number) {}
PlistValue::PlistValue(bool flag) : m_type(Type::Boolean), m_flag(flag) {}
PlistValue::PlistValue(Array items) : m_type(Type::Array), m_array(std::move(items)) {}
PlistValue::PlistValue(Dict entries) : m_type(Type::Dict), m_dict(std::move(entries)) {}

std::string PlistValue::asString() const {
    switch (m_type) {
    case Type::String:
        return m_text;
    case Type::Integer:
        return std::to_string(m_integer);
    case Type::Real: {
        char buffer[32];
        // 17 significant digits let a double be read back exactly; the longest result, about 24
        // characters, fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%.17g", m_real);
        return buffer;
    }
    case Type::Boolean:
        return m_flag ? "true" : "false";
    default:
        return {};
    }
}

int64_t PlistValue::asInt() const {
    switch (m_type) {
    case Type::String:
        return leadingInteger(m_text);
    case Type::Integer:
        return m_integer;
    case Type::Real:
        // Cuts toward zero, so -2.7 gives -2; NaN, infinities and values beyond the range give 0.
        return std::isfinite(m_real) && std::fabs(m_real) < 9.2e18 ? static_cast<int64_t>(m_real) : 0;
    case Type::Boolean:
        return m_flag ? 1 : 0;
    default:
        return 0;
    }
}

double PlistValue::asDouble() const {
    switch (m_type) {
    case Type::String:
        return leadingReal(m_text);
    case Type::Integer:
        return static_cast<double>(m_integer);
    case Type::Real:
        return m_real;
    case Type::Boolean:
        return m_flag ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (m_type) {
    case Type::String: {
        const std::string_view text = trimmed(m_text);
        // Other spellings count only as numbers: "1" is true, while "0" and "True" are false.
        return text == "true" || text == "YES" || text == "yes" || leadingReal(text) != 0.0;
    }
    case Type::Integer:
        return m_integer != 0;
    case Type::Real:
        return m_real != 0.0;
    case Type::Boolean:
        return m_flag;
    default:
        return false;
    }
}

const PlistValue::Array& PlistValue::asArray() const {
    // Static, because the caller receives a reference that must stay valid.
    static const Array empty;
    return m_type == Type::Array ? m_array : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return m_type == Type::Dict ? m_dict : empty;
}

const PlistValue& PlistValue::at(std::size_t index) const {
    return m_type == Type::Array && index < m_array.size() ? m_array[index] : noneValue();
}

const PlistValue& PlistValue::get(const std::string& key) const {
    if (m_type != Type::Dict) {
        return noneValue();
    }
    const auto found = m_dict.find(key);
    return found == m_dict.end() ? noneValue() : found->second;
}

// Tells a missing key from an entry holding a none value, which get returns alike.
bool PlistValue::contains(const std::string& key) const {
    return m_type == Type::Dict && m_dict.count(key) > 0;
}

std::size_t PlistValue::size() const {
    switch (m_type) {
    case Type::Array:
        return m_array.size();
    case Type::Dict:
        return m_dict.size();
    default:
        return 0;
    }
}

} // namespace gc

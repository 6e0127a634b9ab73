#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gc {

// One value of a property list: a string, an integer, a real, a boolean, an array or a dictionary, or
// none (what a missing or malformed file reads as). Data and date entries are kept as their text.
//
// The accessors never fail: asking for the wrong kind gives the natural conversion (a number's text, a
// text's number) or an empty value.
class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Boolean, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;

    PlistValue() = default;
    explicit PlistValue(std::string text);
    explicit PlistValue(const char* text) : PlistValue(std::string(text)) {}
    explicit PlistValue(int64_t number);
    explicit PlistValue(double number);
    explicit PlistValue(bool flag);
    explicit PlistValue(Array items);
    explicit PlistValue(Dict entries);

    Type type() const { return m_type; }
    bool isNone() const { return m_type == Type::None; }

    std::string asString() const;
    int64_t asInt() const;
    double asDouble() const;
    bool asBool() const;
    // An empty array or dictionary when the value is of another kind.
    const Array& asArray() const;
    const Dict& asDict() const;

    // The element at 'index' of an array, or a none value.
    const PlistValue& at(std::size_t index) const;
    // The entry of a dictionary, or a none value.
    const PlistValue& get(const std::string& key) const;
    bool contains(const std::string& key) const;
    // The element count of an array or dictionary, else 0.
    std::size_t size() const;

    bool operator==(const PlistValue& other) const = default;

private:
    Type m_type = Type::None;
    std::string m_text;
    int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_flag = false;
    Array m_array;
    Dict m_dict;
};

} // namespace gc

#pragma once

#include <charconv>

namespace gc {

// Reads a floating-point number exactly as std::from_chars(first, last, value) does for double in
// its general format: the same accepted text (an optional '-', digits with an optional point and
// exponent, or inf, infinity, nan, nan(...)), the same correctly rounded value, the same result for
// text that is no number (invalid_argument) or lies outside the range of double (result_out_of_range,
// value untouched). Some standard libraries (emscripten's) have no floating-point from_chars.
class DecimalReader {
public:
    static std::from_chars_result read(const char* first, const char* last, double& value);
};

} // namespace gc

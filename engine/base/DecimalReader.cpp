/*
 * Scans the text by hand to find how far a number reaches, then has strtod compute the value of
 * just that part. The scan decides what is accepted: leading spaces, a '+' and hexadecimal, which
 * strtod would take, are not, so "0x10" reads as 0 and stops at the x. The returned pointer is the
 * end of the accepted text.
 */
#include "engine/base/DecimalReader.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace gc {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text at p starts with the lower-case word, in any case.
bool startsWith(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || lower(*p) != *word) {
            return false;
        }
    }
    return true;
}

} // namespace

std::from_chars_result DecimalReader::read(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (startsWith(p, last, "inf")) {
        // The short word matched already, so "infinit" still reads as infinity and stops after
        // three characters.
        p += startsWith(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return {p, std::errc()};
    }
    if (startsWith(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || *q == '_' || (lower(*q) >= 'a' && lower(*q) <= 'z'))) {
                ++q;
            }
            // The parentheses count only when closed: "nan(ab)" is taken whole, "nan(ab" stops
            // after "nan".
            if (q != last && *q == ')') {
                p = q + 1;
            }
        }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        value = negative ? -nan : nan;
        return {p, std::errc()};
    }
    bool anyDigit = false;
    bool nonZeroDigit = false;
    const auto digits = [&] {
        for (; p != last && isDigit(*p); ++p) {
            anyDigit = true;
            nonZeroDigit = nonZeroDigit || *p != '0';
        }
    };
    digits();
    if (p != last && *p == '.') {
        ++p;
        digits();
    }
    // A sign or a point alone is no number, and the result points back to the start, before any
    // '-'.
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        // p moves past the 'e' only when a digit follows, so "1e+" reads as 1 and ends at the 'e'.
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    // strtod reads the same text with the same correct rounding once it is cut to what was accepted
    // (the game never changes the C locale, so the point is '.').
    const std::string text(first, p);
    const double parsed = std::strtod(text.c_str(), nullptr);
    // Written infinities returned earlier, so an infinite result here means overflow. A zero is
    // underflow only if the digits before the exponent had a nonzero one: "1e-999" is out of
    // range, "0e5" is plain zero.
    if (std::isinf(parsed) || (parsed == 0.0 && nonZeroDigit)) {
        return {p, std::errc::result_out_of_range};
    }
    value = parsed;
    return {p, std::errc()};
}

} // namespace gc

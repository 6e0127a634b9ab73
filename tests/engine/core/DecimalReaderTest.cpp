#include "engine/base/DecimalReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

// The reader must agree with the standard library's from_chars wherever that exists: same value
// (bit for bit, NaN's sign included), same end, same error, value untouched on an error.
void expectSameAsStandard(const std::string& text) {
    double expected = 7.0;
    double actual = 7.0;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = gc::DecimalReader::read(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << '"' << text << '"';
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << text << '"';
    } else {
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
            << '"' << text << "\": " << actual << " instead of " << expected;
    }
}

TEST(DecimalReaderTest, ReadsWhatFromCharsReads) {
    const char* cases[] = {
        "0",
        "-0",
        "1",
        "12",
        "3.5",
        "-2.25",
        ".5",
        "5.",
        "0000.1e-0002",
        "1.5e+3x",
        "1e",
        "1e+",
        "1E5",
        "2e-3",
        "0.1",
        "0.30000000000000004",
        "2.2250738585072011e-308",
        "4e-320",
        "1.7976931348623157e308",
        "9007199254740993",
        "123456789012345678901234567890",
        "1e-400",
        "1e400",
        "-1e400",
        "0e999999",
        "1e-999999999999999999",
        "1e999999999999999999",
        "0x1p3",
        "inf",
        "-infinity",
        "INF",
        "infin",
        "nan",
        "-nan",
        "nan(abc)",
        "nan(",
        "NaN(1_x)",
        ".",
        "-",
        "",
        " 1",
        "+1",
        "e5",
        "-.e1",
        "1..2",
        "12abc",
    };
    for (const char* text : cases) {
        expectSameAsStandard(text);
    }
}

TEST(DecimalReaderTest, AgreesOnManyGeneratedNumbers) {
    // Texts built from the pieces numbers are made of, in every mix: a fixed seed keeps the run the same.
    std::mt19937 random(20240611);
    const std::string alphabet = "0123456789.eE+-";
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            text += alphabet[random() % (i < 2 ? 11 : alphabet.size())];
        }
        expectSameAsStandard(text);
    }
    for (int n = 0; n < 20000; ++n) {
        // Real values printed back at full precision and with an exponent far out.
        const double value = std::ldexp(static_cast<double>(random()) / 4294967296.0,
                                        static_cast<int>(random() % 2200) - 1100);
        char text[64];
        std::snprintf(text, sizeof text, n % 2 ? "%.17g" : "%.25e", value);
        expectSameAsStandard(text);
    }
}

} // namespace

#pragma once

#include "coloring/LineArt.h"
#include "engine/base/Color.h"

#include <cstdint>
#include <random>
#include <vector>

using namespace gc::game;

namespace gc::test {

inline constexpr Color4B kClear{0, 0, 0, 0};
inline constexpr Color4B kInk{0, 0, 0, 255};
inline constexpr Color4B kPaper{255, 255, 255, 255};
inline constexpr Color4B kGrey{128, 128, 128, 255};

// An RGBA8 picture in memory, rows top first, for building line art cell by cell.
class TestPicture {
public:
    TestPicture(int width, int height, Color4B fill = kClear)
        : m_width(width), m_height(height), m_rgba(static_cast<std::size_t>(width * height) * 4) {
        rect(0, 0, width, height, fill);
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    const uint8_t* pixels() const { return m_rgba.data(); }
    LineArt art() const { return LineArt(m_rgba.data(), m_width, m_height); }

    TestPicture& set(int x, int y, Color4B c) {
        uint8_t* px = &m_rgba[static_cast<std::size_t>(y * m_width + x) * 4];
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
        px[3] = c.a;
        return *this;
    }
    TestPicture& rect(int x, int y, int w, int h, Color4B c) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                set(i, j, c);
            }
        }
        return *this;
    }
    // A closed one-pixel outline of black lines around a paper interior, the lines softened on the inside
    // by a ring of anti-aliased grey.
    TestPicture& box(int x, int y, int w, int h, bool antiAliased = false) {
        rect(x, y, w, h, kInk);
        rect(x + 1, y + 1, w - 2, h - 2, antiAliased ? kGrey : kPaper);
        if (antiAliased) {
            rect(x + 2, y + 2, w - 4, h - 4, kPaper);
        }
        return *this;
    }
    // Scattered black walls over paper, with a few grey and transparent cells, for irregular regions.
    TestPicture& maze(unsigned seed, int wallsPerHundred) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const int r = percent(random);
                set(x, y,
                    r < wallsPerHundred       ? kInk
                    : r < wallsPerHundred + 3 ? kGrey
                    : r == 99                 ? kClear
                                              : kPaper);
            }
        }
        return *this;
    }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
};

} // namespace gc::test

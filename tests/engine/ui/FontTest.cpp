// The game's font read from damaged bytes: cut short, or with tables pointing past their ends. Every
// case runs under the address sanitizer in the test command, where a read past the bytes fails.
#include "engine/services/ResourceFiles.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace gc {
namespace {

// A file that cannot be read fails the test and gives an empty vector.
std::vector<uint8_t> shippedFont() {
    std::optional<std::vector<uint8_t>> bytes =
        ResourceFiles::readFile(GC_SOURCE_DIR "/assets/res/Coalition.ttf");
    EXPECT_TRUE(bytes);
    return bytes.value_or(std::vector<uint8_t>());
}

// Font files store numbers with the highest byte first, so the bytes 00 01 00 00 read as
// 0x00010000. The offset must leave four bytes before the end.
uint32_t read32(const std::vector<uint8_t>& b, std::size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t read16(const std::vector<uint8_t>& b, std::size_t at) {
    return uint16_t(b[at] << 8 | b[at + 1]);
}
void write32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) {
        // The shifts run 24, 16, 8, 0, which puts the highest byte first, as read32 expects it.
        b[at + k] = uint8_t(v >> (24 - 8 * k));
    }
}
void write16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

// Where the directory entry of a table starts.
std::size_t recordOf(const std::vector<uint8_t>& b, const char* tag) {
    // The table count is at byte 4 and the entries start at byte 12, 16 bytes each: tag, checksum,
    // offset at +8, length at +12. The third entry therefore starts at 12 + 16 * 2 = 44.
    for (std::size_t i = 0; i < read16(b, 4); ++i) {
        if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) {
            return 12 + 16 * i;
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
std::size_t tableOf(const std::vector<uint8_t>& b, const char* tag) {
    return read32(b, recordOf(b, tag) + 8);
}

// Where the outline of the first glyph at least 'room' bytes long starts, and its index.
std::size_t glyphWithRoom(const std::vector<uint8_t>& b, uint32_t room, uint16_t& glyph) {
    // The value 1 at this place in the head table means 32-bit glyph locations; otherwise they are
    // 16-bit and hold half the offset, so a stored 100 means byte 200.
    const bool longOffsets = read16(b, tableOf(b, "head") + 50) == 1;
    const std::size_t loca = tableOf(b, "loca");
    for (glyph = 1;; ++glyph) {
        const uint32_t start = longOffsets ? read32(b, loca + 4 * glyph) : read16(b, loca + 2 * glyph) * 2u;
        const uint32_t end =
            longOffsets ? read32(b, loca + 4 * glyph + 4) : read16(b, loca + 2 * glyph + 2) * 2u;
        // A glyph's length is the distance to the next location, so a glyph without an outline has
        // length 0 and is skipped.
        if (end - start >= room) {
            return tableOf(b, "glyf") + start;
        }
    }
}

// True only if the bytes load, the text leaves ink and a line has width. Pairs such as AV are ones
// that fonts commonly kern, so pair positioning gets read too.
bool drawsText(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<Font> font = Font::fromBytes(bytes);
    return font && font->render("Gear Colors AV", 30.0f, TextAlign::Center).hasInk() &&
           font->lineWidth("AVATAR", 30.0f) > 0.0f;
}

TEST(FontTest, TheShippedFontIsHandedOverUnchanged) {
    const std::vector<uint8_t> original = shippedFont();
    std::vector<uint8_t> checked = original;
    // prepare works on the vector in place, so comparing it with the untouched copy shows whether
    // a table was altered.
    EXPECT_TRUE(FontTables::prepare(checked));
    EXPECT_EQ(checked, original) << "pair positioning or kerning hidden from a sound font";
    EXPECT_TRUE(drawsText(original));
}

TEST(FontTest, AFontCutShortIsRefused) {
    const std::vector<uint8_t> whole = shippedFont();
    for (double share : {0.0001, 0.001, 0.1, 0.3, 0.5, 0.9, 0.999}) {
        const std::vector<uint8_t> cut(
            whole.begin(),
            whole.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(whole.size()) * share));
        EXPECT_EQ(Font::fromBytes(cut), nullptr) << "cut to " << share * 100 << " %";
    }
}

TEST(FontTest, TablesThatPointPastTheirEndsRefuseTheFont) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*damage)(std::vector<uint8_t>&);
    };
    const Case cases[] = {
        {"a table longer than the file",
         [](std::vector<uint8_t>& b) { write32(b, recordOf(b, "glyf") + 12, uint32_t(b.size())); }},
        {"a glyph location past the outlines",
         [](std::vector<uint8_t>& b) {
             const bool longOffsets = read16(b, tableOf(b, "head") + 50) == 1;
             const std::size_t loca = tableOf(b, "loca");
             // Moves the location of glyph 3 far out: 0xFFFF in the short form stands for byte
             // 131070, and the long form gets 16777215.
             longOffsets ? write32(b, loca + 4 * 3, 0x00FFFFFF) : write16(b, loca + 2 * 3, 0xFFFF);
         }},
        {"more long metrics than the metrics table holds",
         [](std::vector<uint8_t>& b) { write16(b, tableOf(b, "hhea") + 34, 0xFFFF); }},
        {"a glyph made of itself",
         [](std::vector<uint8_t>& b) {
             uint16_t g = 0;
             // The 16 bytes are the 10-byte glyph header, 2 of flags, 2 of glyph index and 2 of
             // offsets. Following the part leads back to the same glyph, so a reader without a
             // check would never finish.
             const std::size_t at = glyphWithRoom(b, 16, g);
             write16(b, at, 0xFFFF);      // a composite
             write16(b, at + 10, 0x0002); // of one part, placed by x and y bytes
             write16(b, at + 12, g);      // the glyph itself
         }},
        {"a glyph ending on a contour of one point off the curve",
         [](std::vector<uint8_t>& b) {
             uint16_t g = 0;
             // The 19 bytes are the 10-byte header, 2 for the contour's end, 2 for the instruction
             // length, 1 flag and 2 for each coordinate. The rewritten outline thus fits in the
             // old glyph's space.
             const std::size_t at = glyphWithRoom(b, 19, g);
             write16(b, at, 1);      // one contour
             write16(b, at + 10, 0); // ending at point 0
             write16(b, at + 12, 0); // no instructions
             b[at + 14] = 0;         // off the curve, both coordinates in two bytes
         }},
        {"a character map subtable past the map",
         [](std::vector<uint8_t>& b) {
             const std::size_t cmap = tableOf(b, "cmap");
             // The records are 8 bytes each with the offset in the last 4. All of them are
             // changed, so no intact subtable is left to fall back on.
             for (std::size_t i = 0; i < read16(b, cmap + 2); ++i) {
                 write32(b, cmap + 4 + 8 * i + 4, 0x7FFFFFF0);
             }
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the damage does not add up.
        std::vector<uint8_t> bytes = shippedFont();
        c.damage(bytes);
        EXPECT_EQ(Font::fromBytes(bytes), nullptr) << c.name;
    }
}

TEST(FontTest, DamagedPairPositioningIsLeftOutAndTheTextStillDraws) {
    std::vector<uint8_t> bytes = shippedFont();
    write32(bytes, recordOf(bytes, "GPOS") + 12, 12); // the lookups now lie outside the table
    // The check runs on a copy, which leaves bytes damaged for drawsText to take through the full
    // loading path.
    std::vector<uint8_t> checked = bytes;
    ASSERT_TRUE(FontTables::prepare(checked));
    EXPECT_NE(checked, bytes);
    EXPECT_TRUE(drawsText(bytes));
}

TEST(FontTest, CharactersMappedToGlyphsTheFontLacksDrawAsMissing) {
    std::vector<uint8_t> bytes = shippedFont();
    // The character map still names the higher glyphs, so most letters now point past the glyph
    // count.
    write16(bytes, tableOf(bytes, "maxp") + 4, 2); // only the first two glyphs are left
    std::unique_ptr<Font> font = Font::fromBytes(bytes);
    ASSERT_NE(font, nullptr);
    (void)font->render("Gear Colors", 30.0f, TextAlign::Left);
    EXPECT_GT(font->lineWidth("Gear", 30.0f), 0.0f);
}

} // namespace
} // namespace gc

#pragma once

#include <cstdint>
#include <vector>

namespace gc {

// stb_truetype reads a font's tables where their offsets and counts point, without checking them
// against the file: a font cut short or damaged on disk makes it read past the end. This checks every
// structure the game's text drawing reaches (the table directory, the character map that stb_truetype
// picks, glyph locations and outlines, metrics, kerning and pair positioning) before the bytes are
// handed over. TrueType outlines only; collections and CFF fonts are refused.
class FontTables {
public:
    // False when the font cannot be drawn safely. Optional tables that fail their checks (kerning and
    // pair positioning) are hidden from the rasteriser instead, and the character map's search hints
    // are rewritten from its segment count, so 'bytes' may change.
    static bool prepare(std::vector<uint8_t>& bytes);
    // The number of glyphs of a font that passed prepare(); glyph indices from the character map may
    // be larger and must be treated as missing.
    static int glyphCount(const std::vector<uint8_t>& bytes);
};

} // namespace gc

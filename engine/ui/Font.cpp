/*
 * Loads TrueType faces and turns UTF-8 text into a coverage mask with stb_truetype. find() serves
 * faces from a cache guarded by a mutex and builds new ones through fromBytes, which lets
 * FontTables check and adjust the bytes before the library reads them. render() splits the text
 * into lines, measures them with lineWidth to size the bitmap, then walks each line again with the
 * same advances and kerning to place the glyphs. The two walks have to stay alike, or the
 * alignment and the bitmap width no longer fit the drawn text.
 */
#include "engine/ui/Font.h"

#include "engine/services/ResourceFiles.h"
#include "engine/ui/FontTables.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace gc {

namespace {

// Decodes UTF-8; a malformed sequence yields U+FFFD and moves on by one byte.
std::vector<int> codepoints(const std::string& text) {
    std::vector<int> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // The high bits of the first byte give the length; 0 marks a byte that cannot start a
        // sequence. For C3 A9 the length is 2, the first byte leaves 3, and (3 << 6) | 0x29 gives
        // 0xE9.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        unsigned cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        // Tested before the loop, so that a sequence cut off by the end of the text is not read
        // past it.
        bool good = length > 0 && i + static_cast<std::size_t>(length) <= n;
        for (int k = 1; good && k < length; ++k) {
            const unsigned cc = s[i + static_cast<std::size_t>(k)];
            good = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(static_cast<int>(cp));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Gives at least one line, and a trailing newline adds an empty one: "a\n" makes two lines and so
// a taller bitmap.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace

// The stbtt_fontinfo keeps a pointer into bytes, so the vector must not be resized or replaced
// once the font is initialised.
struct Font::Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    int glyphs = 0;

    // The size is divided by ascent minus descent, both in font units, which is why fromBytes
    // refuses a face where that difference is not positive.
    float scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
    // The character map may name glyphs the font does not have: those draw as the missing glyph.
    int glyph(int codepoint) const {
        const int g = stbtt_FindGlyphIndex(&info, codepoint);
        return g >= 0 && g < glyphs ? g : 0;
    }
};

bool Font::Bitmap::hasInk() const {
    return std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a != 0; });
}

Font::Font(std::unique_ptr<Face> face) : m_face(std::move(face)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::fromBytes(std::vector<uint8_t> bytes) {
    auto face = std::make_unique<Face>();
    // The bytes move to their final place first: prepare() edits them there and the font info then
    // points at them.
    face->bytes = std::move(bytes);
    // stb_truetype trusts the tables it reads: they are checked against the bytes first.
    if (!FontTables::prepare(face->bytes) || !stbtt_InitFont(&face->info, face->bytes.data(), 0)) {
        return nullptr;
    }
    face->glyphs = FontTables::glyphCount(face->bytes);
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    if (face->ascent - face->descent <= 0) {
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

std::string Font::systemFontPath() {
    static const char* const candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                             "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                             "/system/fonts/Roboto-Regular.ttf"};
    for (const char* path : candidates) {
        if (ResourceFiles::fileExists(path)) {
            return path;
        }
    }
    return {};
}

std::shared_ptr<const Font> Font::find(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Font>> cache;
    // Held through the loading too, so two threads asking for the same new name do not both read
    // and check the file.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::optional<std::vector<uint8_t>> bytes;
    if (name.empty()) {
        if (const std::string path = systemFontPath(); !path.empty()) {
            bytes = ResourceFiles::readFile(path);
        }
    } else {
        bytes = ResourceFiles::instance().readAll(name);
    }
    std::shared_ptr<const Font> font;
    if (bytes) {
        font = fromBytes(std::move(*bytes));
    }
    // A missing font is not cached, so that it is found once its resource folder is added.
    if (font) {
        cache[name] = font;
    }
    return font;
}

// With ascent 1900, descent -500, line gap 100 and size 24, the scale is 24 / 2400 = 0.01 and the
// line height 2500 * 0.01 = 25.
float Font::lineHeight(float size) const {
    return static_cast<float>(m_face->ascent - m_face->descent + m_face->lineGap) * m_face->scale(size);
}

float Font::lineWidth(const std::string& utf8Line, float size) const {
    const float scale = m_face->scale(size);
    const std::vector<int> cps = codepoints(utf8Line);
    float x = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, bearing = 0;
        const int g = m_face->glyph(cps[i]);
        stbtt_GetGlyphHMetrics(&m_face->info, g, &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < cps.size()) {
            x += static_cast<float>(stbtt_GetGlyphKernAdvance(&m_face->info, g, m_face->glyph(cps[i + 1]))) *
                 scale;
        }
    }
    return x;
}

Font::Bitmap Font::render(const std::string& utf8, float size, TextAlign align) const {
    Bitmap bitmap;
    // Written as a negation so that a NaN size also ends here.
    if (utf8.empty() || !(size > 0.0f)) {
        return bitmap;
    }
    const float scale = m_face->scale(size);
    const std::vector<std::string> lines = splitLines(utf8);
    std::vector<float> widths;
    float widest = 0.0f;
    for (const std::string& line : lines) {
        widths.push_back(lineWidth(line, size));
        widest = std::max(widest, widths.back());
    }
    const float step = lineHeight(size);
    // The extra column leaves room for ink that the subpixel position pushes over the edge: a
    // widest line of 10.2 gives 11 + 1 = 12 pixels.
    bitmap.width = std::clamp(static_cast<int>(std::ceil(widest)) + 1, 1, kMaxSide);
    bitmap.height =
        std::clamp(static_cast<int>(std::ceil(step * static_cast<float>(lines.size()))), 1, kMaxSide);
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);

    std::vector<uint8_t> glyph;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // The baseline lies one ascent below the top of its line. With a step of 25 and a scaled
        // ascent of 19, the second line's baseline is at 44.
        const float baseline = step * static_cast<float>(li) + static_cast<float>(m_face->ascent) * scale;
        // Aligned against the widest line and not against bitmap.width, so neither the extra
        // column nor the size limit shifts the text.
        float x = align == TextAlign::Left    ? 0.0f
                  : align == TextAlign::Right ? widest - widths[li]
                                              : (widest - widths[li]) * 0.5f;
        const std::vector<int> cps = codepoints(lines[li]);
        for (std::size_t i = 0; i < cps.size() && x < static_cast<float>(bitmap.width); ++i) {
            const int g = m_face->glyph(cps[i]);
            // The glyph is rasterised at the fraction of the pen position and copied at the whole
            // part: at x = 12.75 the shift is 0.75 and the box starts from column 12.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&m_face->info, g, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A glyph without ink, such as a space, or one larger than the limit is not drawn, but
            // the pen still advances below.
            if (gw > 0 && gh > 0 && gw <= kMaxSide && gh <= kMaxSide) {
                glyph.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
                stbtt_MakeGlyphBitmapSubpixel(&m_face->info, glyph.data(), gw, gh, gw, scale, scale, shift,
                                              0.0f, g);
                const int left = static_cast<int>(std::floor(x)) + x0;
                // Box rows count downwards from the baseline, so y0 is negative for ink above it:
                // baseline 44 with y0 = -15 starts at row 29.
                const int top = static_cast<int>(std::lround(baseline)) + y0;
                for (int row = 0; row < gh; ++row) {
                    const int y = top + row;
                    // Glyph boxes can reach outside the bitmap, through a negative bearing on the
                    // left or ink above the ascent, so rows and columns are clipped one by one.
                    if (y < 0 || y >= bitmap.height) {
                        continue;
                    }
                    for (int col = 0; col < gw; ++col) {
                        const int px = left + col;
                        if (px < 0 || px >= bitmap.width) {
                            continue;
                        }
                        uint8_t& dst = bitmap.alpha[static_cast<std::size_t>(y * bitmap.width + px)];
                        // Neighbouring boxes may overlap. Taking the larger value keeps the empty
                        // part of one box from erasing the other's ink and cannot overflow a byte
                        // as a sum could.
                        dst = std::max(dst, glyph[static_cast<std::size_t>(row * gw + col)]);
                    }
                }
            }
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&m_face->info, g, &advance, &bearing);
            x += static_cast<float>(advance) * scale;
            if (i + 1 < cps.size()) {
                x += static_cast<float>(
                         stbtt_GetGlyphKernAdvance(&m_face->info, g, m_face->glyph(cps[i + 1]))) *
                     scale;
            }
        }
    }
    return bitmap;
}

} // namespace gc

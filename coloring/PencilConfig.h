#pragma once

#include "engine/base/Color.h"
#include "engine/services/PlistValue.h"

#include <cstdint>

namespace gc::game {

// The palette: color id -> RGB, read once from "pencil_config.xml" (an array of six-hex-digit strings,
// element i being color id i) and kept for the life of the process. Pencils and color buttons take
// their colors from here.
class PencilConfig {
public:
    static constexpr const char* kFileName = "pencil_config.xml";

    // The game uses the one instance; a table of its own reads nothing until loadFile.
    PencilConfig() = default;

    // Made and loaded on the first call; never destroyed.
    static PencilConfig* getInstance();

    void init();
    // Black for an id outside the palette (negative ids included), so a stored id that no longer
    // exists shows a black pencil instead of failing.
    gc::Color3B getRGB(int32_t colorId) const;
    // strtol in base 16: white space, a sign and "0x" are accepted, conversion stops at the first
    // character that is not a hex digit, text without digits gives 0.
    static void hexToDec(const char* text, long& out);

    int32_t count() const { return m_count; }

    // Replaces the table with the file's (found along the resource search list).
    void loadFile(const char* fileName);

private:
    gc::PlistValue::Array m_colors;
    int32_t m_count = 0;

    static PencilConfig* s_instance;
};

} // namespace gc::game

#include "coloring/PencilConfig.h"

#include "engine/services/PropertyList.h"

#include <cstdlib>
#include <string>

namespace gc::game {

PencilConfig* PencilConfig::s_instance = nullptr;

PencilConfig* PencilConfig::getInstance() {
    if (!s_instance) {
        s_instance = new PencilConfig();
        s_instance->init();
    }
    return s_instance;
}

void PencilConfig::init() {
    loadFile(kFileName);
}

void PencilConfig::loadFile(const char* fileName) {
    // A missing or malformed file, or a root that is no array, reads as an empty palette.
    m_colors = gc::PropertyList::readFile(fileName).asArray();
    m_count = static_cast<int32_t>(m_colors.size());
}

void PencilConfig::hexToDec(const char* text, long& out) {
    out = std::strtol(text, nullptr, 16);
}

namespace {

// The characters from 'from' on (at most 'length'), empty past the end, so short entries read as 0.
std::string slice(const std::string& text, std::size_t from, std::size_t length = std::string::npos) {
    return from < text.size() ? text.substr(from, length) : std::string();
}

uint8_t channel(const std::string& digits) {
    long value = 0;
    PencilConfig::hexToDec(digits.c_str(), value);
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

gc::Color3B PencilConfig::getRGB(int32_t colorId) const {
    if (colorId < 0 || colorId >= m_count) {
        return gc::Color3B::black();
    }
    const std::string entry = m_colors[static_cast<std::size_t>(colorId)].asString();
    // Blue takes the rest of the entry; every channel keeps its low 8 bits (1234567 gives blue 0x67).
    return {channel(slice(entry, 0, 2)), channel(slice(entry, 2, 2)), channel(slice(entry, 4))};
}

} // namespace gc::game

#include "coloring/TextConfig.h"

#include "engine/services/PropertyList.h"

namespace gc::game {

TextConfig* TextConfig::s_instance = nullptr;

TextConfig* TextConfig::getInstance() {
    if (!s_instance) {
        s_instance = new TextConfig();
        s_instance->init();
    }
    return s_instance;
}

void TextConfig::init() {
    loadFile(kFileName);
}

void TextConfig::loadFile(const char* fileName) {
    m_texts = gc::PropertyList::readFile(fileName).asArray();
}

std::string TextConfig::getTextByKey(std::string key) const {
    if (m_texts.empty()) {
        return {};
    }
    // Only the first element holds texts; anything that is not a dictionary has none.
    return m_texts.front().get(key).asString();
}

} // namespace gc::game

#pragma once

#include "engine/services/PlistValue.h"

#include <string>

namespace gc::game {

// The texts of the coloring screens (the color page titles "color_type_0".."color_type_4"), read once
// from "text_config.xml": an array whose first element is a dictionary of key -> text.
class TextConfig {
public:
    static constexpr const char* kFileName = "text_config.xml";

    // The game uses the one instance; a table of its own reads nothing until loadFile.
    TextConfig() = default;

    // Made and loaded on the first call; never destroyed.
    static TextConfig* getInstance();

    void init();
    // The text under the key (exact, case-sensitive); empty when the key or the file is missing.
    std::string getTextByKey(std::string key) const;

    // Replaces the table with the file's (found along the resource search list).
    void loadFile(const char* fileName);

private:
    gc::PlistValue::Array m_texts;

    static TextConfig* s_instance;
};

} // namespace gc::game

// Property lists come from the game's data folders, which a modded or damaged install can fill with
// anything: the reader must give a value or none for every input, without crashing or running away.
#include "engine/services/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Touches every value the way the game's readers do; a value nested beyond the reader's limit is a bug.
void walk(const gc::PlistValue& value, int depth) {
    if (depth > gc::PropertyList::kMaxDepth) {
        std::abort();
    }
    (void)value.asString();
    (void)value.asInt();
    (void)value.asDouble();
    (void)value.asBool();
    if (value.type() == gc::PlistValue::Type::Array) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            walk(value.at(i), depth + 1);
        }
        if (!value.at(value.size()).isNone()) {
            std::abort();
        }
    } else if (value.type() == gc::PlistValue::Type::Dict) {
        for (const auto& [key, entry] : value.asDict()) {
            // By identity: a NaN real is not equal to itself.
            if (&value.get(key) != &entry) {
                std::abort();
            }
            walk(entry, depth + 1);
        }
    } else if (value.size() != 0) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    walk(gc::PropertyList::readText(text), 0);
    return 0;
}

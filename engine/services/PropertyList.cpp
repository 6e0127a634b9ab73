/*
 * Turns XML text into a tree of PlistValue. readFile fetches the bytes and hands them to readText,
 * which parses them, steps inside the plist element and lets convert walk the elements
 * recursively. One element that convert refuses makes the whole document read as none, so a caller
 * never sees part of a tree. The result owns its texts and does not depend on the XML once
 * returned.
 */
#include "engine/services/PropertyList.h"

#include "engine/services/ResourceFiles.h"

#include <pugixml.hpp>

#include <cstring>

namespace gc {

namespace {

bool named(const pugi::xml_node& node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

// Element text with the entities decoded; pugixml keeps it in the first PCDATA or CDATA child.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    // A comment or CDATA section splits an element's text into several children, so the pieces are
    // joined.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out;
}

// Returns false when the element is not a plist value or nests too deeply.
bool convert(const pugi::xml_node& node, int depth, PlistValue& out) {
    // The root is at depth 0, so depth 256 is still accepted and 257 fails the document.
    if (depth > PropertyList::kMaxDepth) {
        return false;
    }
    if (named(node, "string")) {
        out = PlistValue(textOf(node));
    } else if (named(node, "integer")) {
        // Going through a text value reuses its lenient reading: " +12 " becomes 12 and an
        // unreadable number 0.
        out = PlistValue(PlistValue(textOf(node)).asInt());
    } else if (named(node, "real")) {
        out = PlistValue(PlistValue(textOf(node)).asDouble());
    } else if (named(node, "true")) {
        out = PlistValue(true);
    } else if (named(node, "false")) {
        out = PlistValue(false);
    } else if (named(node, "data")) {
        // The encoded text stays encoded; only the line breaks and indentation inside it go.
        out = PlistValue(withoutSpaces(textOf(node)));
    } else if (named(node, "date")) {
        out = PlistValue(textOf(node));
    } else if (named(node, "array")) {
        PlistValue::Array items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Comments and stray text between the elements are passed over.
            if (child.type() != pugi::node_element) {
                continue;
            }
            PlistValue item;
            if (!convert(child, depth + 1, item)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        out = PlistValue(std::move(items));
    } else if (named(node, "dict")) {
        PlistValue::Dict entries;
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (named(child, "key")) {
                // Held until the next value element; a second key in a row replaces the first.
                key = textOf(child);
                haveKey = true;
                continue;
            }
            PlistValue item;
            // Converted even without a key, so an unknown element here still fails the document.
            if (!convert(child, depth + 1, item)) {
                return false;
            }
            // A value without its key has nothing to be found by; of two equal keys the first wins.
            if (haveKey) {
                entries.emplace(key, std::move(item));
                haveKey = false;
            }
        }
        out = PlistValue(std::move(entries));
    } else {
        return false;
    }
    return true;
}

} // namespace

PlistValue PropertyList::readFile(std::string_view name) {
    const auto bytes = ResourceFiles::instance().readAll(name);
    if (!bytes) {
        return {};
    }
    return readText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

PlistValue PropertyList::readText(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_cdata, pugi::encoding_utf8);
    if (!parsed) {
        return {};
    }
    pugi::xml_node root = document.document_element();
    if (named(root, "plist")) {
        root =
            root.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
    }
    PlistValue value;
    // A plist element with no element inside leaves root null.
    if (!root || !convert(root, 0, value)) {
        return {};
    }
    return value;
}

} // namespace gc

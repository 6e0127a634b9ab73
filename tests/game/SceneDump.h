/*
 * Loads a dumped node tree and looks nodes up by name or class. The pointers returned lead into
 * root, so the SceneDump must outlive them.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// A node tree written by the runner's "dump" command.
struct SceneDump {
    nlohmann::json root;

    static SceneDump read(const std::filesystem::path& file) {
        std::ifstream in(file);
        SceneDump dump;
        // Parsing without exceptions turns an absent or broken file into a discarded value. That
        // is not an object, so each lookup then returns null.
        dump.root = nlohmann::json::parse(in, nullptr, false);
        return dump;
    }

    // The first node of that name, depth first; null when there is none.
    const nlohmann::json* find(const std::string& name) const { return find(root, name, "name"); }
    const nlohmann::json* findClass(const std::string& className) const {
        return find(root, className, "class");
    }

private:
    static const nlohmann::json* find(const nlohmann::json& node, const std::string& value, const char* key) {
        if (!node.is_object()) {
            return nullptr;
        }
        // A node without the key counts as having an empty one. The node itself is tried before
        // its children.
        if (node.value(key, "") == value) {
            return &node;
        }
        const auto children = node.find("children");
        if (children == node.end() || !children->is_array()) {
            return nullptr;
        }
        for (const auto& child : *children) {
            if (const auto* found = find(child, value, key)) {
                return found;
            }
        }
        return nullptr;
    }
};

#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/services/ResourceFiles.h"
#include "tests/FreshEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace gc::test {

// The shipped resources, found exactly as the game finds them: the resource root first, then the
// seven folders in the game's order.
inline const std::vector<std::string> kSearchFolders = {"game",       "res",         "sound",  "equipments",
                                                        "pavo_image", "pavo_pencil", "pavo_ui"};

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.emplace();
        ResourceFiles& files = ResourceFiles::instance();
        files.setRoot(GC_SOURCE_DIR "/assets");
        files.clearSearchPaths();
        for (const std::string& folder : kSearchFolders) {
            files.addSearchPath(folder);
        }
        TextureCache::setPathResolver(
            [](const std::string& name) { return ResourceFiles::instance().fullPath(name); });
        TextureCache::instance().clear();
        m_scene = Scene::create();
        Stage::instance().runScene(m_scene);
    }
    void TearDown() override {
        m_engine.reset();
        TextureCache::instance().clear();
        TextureCache::setPathResolver(nullptr);
        ResourceFiles::instance().clearSearchPaths();
        ResourceFiles::instance().setRoot("");
    }

    // The node tree of a scene file, kept by the running scene until the test ends; null when it
    // does not load.
    Node* load(const std::string& file) {
        Node* root = SceneFile::loadNodeTree(file);
        if (root) {
            m_scene->addChild(root);
        }
        return root;
    }

    // A node by its path of names from 'root' ("panel_bg/go_btn"), one level at a time as the game
    // looks them up; null when any step is missing.
    static Node* at(Node* root, const std::string& path) {
        std::stringstream parts(path);
        std::string name;
        Node* node = root;
        while (node && std::getline(parts, name, '/')) {
            node = node->childByName(name);
        }
        return node;
    }

    // Every node below 'root', depth first, in the order the file lists them.
    static std::vector<Node*> descendants(Node* root) {
        std::vector<Node*> out;
        for (const auto& child : root->children()) {
            out.push_back(child.get());
            const std::vector<Node*> below = descendants(child.get());
            out.insert(out.end(), below.begin(), below.end());
        }
        return out;
    }

    // The nodes whose names match in full, searched the way the assembly layers search for parts.
    static std::vector<Node*> matching(Node* root, const std::string& recursivePattern) {
        std::vector<Node*> out;
        root->enumerateChildren(recursivePattern, [&](Node* node) {
            out.push_back(node);
            return false;
        });
        return out;
    }

    // A node's box in the coordinates of its scene file's root.
    static Rect boxInRoot(Node* node, Node* root) {
        const Rect box = node->boundingBox();
        Vec2 corner = box.origin;
        Vec2 far{box.maxX(), box.maxY()};
        if (node->parent() && node->parent() != root) {
            corner = root->toNode(node->parent()->toWorld(corner));
            far = root->toNode(node->parent()->toWorld(far));
        }
        return {corner, Size(far.x - corner.x, far.y - corner.y)};
    }

private:
    std::optional<FreshEngine> m_engine;
    Scene* m_scene = nullptr;
};

} // namespace gc::test

#pragma once

#include "engine/image/Image.h"
#include "engine/image/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/ResourceFiles.h"
#include "tests/TempDir.h"
#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gc::test {

// A fresh folder of real resource files that the resource search list and the texture cache find by
// name, removed again at the end of the test.
class ResourceDir {
public:
    ResourceDir() : m_dir("gc-ui") {
        ResourceFiles::instance().setRoot(m_dir.path());
        ResourceFiles::instance().clearSearchPaths();
        TextureCache::setPathResolver(
            [](const std::string& name) { return ResourceFiles::instance().fullPath(name); });
        TextureCache::instance().clear();
    }
    ~ResourceDir() {
        TextureCache::instance().clear();
        TextureCache::setPathResolver(nullptr);
        ResourceFiles::instance().clearSearchPaths();
        ResourceFiles::instance().setRoot("");
    }
    ResourceDir(const ResourceDir&) = delete;
    ResourceDir& operator=(const ResourceDir&) = delete;

    const std::string& path() const { return m_dir.path(); }

    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = m_dir.file(name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A picture of one color.
    void writePng(const std::string& name, int width, int height,
                  Color4B color = {255, 255, 255, 255}) const {
        Image image(width, height);
        image.fill(color);
        const std::optional<std::vector<uint8_t>> png = PngFile::encode(image);
        ASSERT_TRUE(png);
        write(name, std::string(png->begin(), png->end()));
    }
    void copyFile(const std::string& from, const std::string& name) const {
        std::ifstream in(from, std::ios::binary);
        ASSERT_TRUE(in) << from;
        write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }

private:
    TempDir m_dir;
};

// A running scene, a fixed frame step and a resource folder, plus fingers in world design units.
class UiFixture : public StageFixture {
protected:
    const ResourceDir& files() const { return m_files; }

    static void touchDown(Vec2 at, int id = 0) { Stage::instance().input().touchBegan(id, at); }
    static void touchMove(Vec2 to, int id = 0) { Stage::instance().input().touchMoved(id, to); }
    static void touchUp(Vec2 at, int id = 0) { Stage::instance().input().touchEnded(id, at); }
    static void tap(Vec2 at, int id = 0) {
        touchDown(at, id);
        touchUp(at, id);
    }

private:
    ResourceDir m_files;
};

} // namespace gc::test

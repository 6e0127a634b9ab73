#pragma once

#include "../game/GameRun.h"
#include "../game/SceneDump.h"
#include "tests/TempDir.h"
#include "PictureAreas.h"

#include "coloring/PencilConfig.h"
#include "engine/image/Image.h"
#include "engine/services/ResourceFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// Journeys through the coloring game with the real program, headless: each case has its own data
// folder, and a second run over it is a restart of the game.
class ColoringJourney : public ::testing::Test {
protected:
    // From the home scene to the coloring scene of picture 2, the cards having come in first.
    static constexpr const char* kEnterPictureTwo =
        "wait 0.5\ntap menu_battle\nwait 0.8\ntap button_2\nwait 0.7\n";
    // A frame of 512 x 384 pixels shows the 1024 x 768 design units.
    static constexpr float kPixelsPerUnit = 0.5f;

    void SetUp() override {
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.clearSearchPaths();
        files.addSearchPath("pavo_pencil");
    }

    std::filesystem::path data() const { return m_work.file("data"); }
    std::string file(const std::string& name) const { return m_work.file(name); }

    // Progress 3 and a completed build: every picture is open and home shows the coloring entry.
    static std::vector<std::string> allOpen() {
        return {"--setting", "int:assemble_completed_index=3", "--setting",
                "bool:is_assemble_completed=true"};
    }
    GameRun play(const std::string& script, const std::vector<std::string>& args = allOpen(),
                 const std::function<void(pid_t)>& whileRunning = {}) const {
        return GameRun::play(data(), script, args, whileRunning);
    }

    // The color a pencil of that color id shows: the shipped palette's entry.
    static gc::Color3B paletteColor(int id) { return PencilConfig::getInstance()->getRGB(id); }

    static std::string tapAt(gc::Vec2 p) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.3f %.3f\n", p.x, p.y);
        return line;
    }

    gc::Image savedPicture(const char* name = "pavo_image_1.png") const {
        return gc::Image::decodeFile((data() / name).string()).value_or(gc::Image());
    }

    // The frame pixel over a design point.
    static gc::Color4B frameAt(const gc::Image& frame, gc::Vec2 design) {
        return frame.pixel(int(design.x * kPixelsPerUnit),
                           frame.height() - 1 - int(design.y * kPixelsPerUnit));
    }

    // The first node of a class at or below the first node of a name, depth first; null when none.
    static const nlohmann::json* findBelow(const SceneDump& dump, const std::string& name,
                                           const std::string& className) {
        const nlohmann::json* top = dump.find(name);
        return top ? findClassIn(*top, className) : nullptr;
    }
    static const nlohmann::json* findClassIn(const nlohmann::json& node, const std::string& className) {
        if (node.value("class", "") == className) {
            return &node;
        }
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                if (const auto* found = findClassIn(child, className)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    static picture::CanvasBox boxOf(const nlohmann::json& node) {
        const auto& b = node["box"];
        return {gc::Rect(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>())};
    }

    static std::vector<std::string> sceneNames(const GameRun& run) {
        std::vector<std::string> names;
        for (const auto& e : run.eventsNamed("scene")) {
            names.push_back(e["name"].get<std::string>());
        }
        return names;
    }

    // Every cell of the saved picture: the area in 'color', everything else transparent.
    static ::testing::AssertionResult holdsOnly(const gc::Image& saved, const picture::Area& area,
                                                gc::Color3B color) {
        if (saved.width() != picture::kWidth || saved.height() != picture::kHeight) {
            return ::testing::AssertionFailure() << "no saved picture of 491 x 640";
        }
        int wrong = 0;
        auto failure = ::testing::AssertionFailure();
        for (int y = 0; y < picture::kHeight; ++y) {
            for (int x = 0; x < picture::kWidth; ++x) {
                const gc::Color4B expected =
                    area.contains({x, y}) ? gc::Color4B(color, 255) : gc::Color4B{0, 0, 0, 0};
                const gc::Color4B seen = saved.pixel(x, y);
                const bool same = seen.a == expected.a && (expected.a == 0 || seen.rgb() == expected.rgb());
                if (!same && ++wrong <= 5) {
                    failure << " (" << x << ", " << y << "): " << int(seen.r) << "," << int(seen.g) << ","
                            << int(seen.b) << "," << int(seen.a) << ";";
                }
            }
        }
        if (wrong == 0) {
            return ::testing::AssertionSuccess();
        }
        return failure << " " << wrong << " cells differ";
    }

private:
    gc::test::TempDir m_work{"gc-coloring"};
};

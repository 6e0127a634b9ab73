#pragma once

#include "../game/GameRun.h"
#include "../game/SceneDump.h"
#include "tests/TempDir.h"

#include "assembly/AssembleConfig.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/services/ResourceFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gc::game;

// Journeys through the building game with the real program, headless: each case has its own data
// folder, and a second run over it is a restart of the game. The scripts that build a machine are
// made from the shipped configuration and step files, so they follow the content as it is.
class AssemblyJourney : public ::testing::Test {
protected:
    // Longer than any preview: the machine shakes and scatters for 2.65 s, its first part falls at most
    // (768 + 200) / 800 s, then 0.5 s and a 1.0 s slide.
    static constexpr float kPreviewSeconds = 6.0f;

    void SetUp() override {
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.clearSearchPaths();
        for (const char* folder : {"game", "res", "equipments"}) {
            files.addSearchPath(folder);
        }
    }

    std::filesystem::path data() const { return m_work.file("data"); }
    std::string file(const std::string& name) const { return m_work.file(name); }

    GameRun play(const std::string& script, const std::vector<std::string>& args = {}) const {
        return GameRun::play(data(), script, args);
    }

    static std::vector<std::string> progress(int completedIndex) {
        return {"--setting", "int:assemble_completed_index=" + std::to_string(completedIndex), "--setting",
                std::string("bool:is_assemble_completed=") + (completedIndex > 0 ? "true" : "false")};
    }

    // Seconds of a named animation of a scene file's timeline; 0 when there is none.
    static float animationSeconds(const std::string& sceneFile, const std::string& animation) {
        const auto document = gc::SceneFile::read(sceneFile);
        if (!document || !document->timeline) {
            return 0.0f;
        }
        for (const auto& a : document->timeline->animations) {
            if (a.name == animation) {
                return float(a.to - a.from) / float(document->timeline->fps);
            }
        }
        return 0.0f;
    }

    // From the home scene through its leaving title into the build selection, the buttons come in.
    static std::string enterBuildSelection() {
        return "wait 0.5\ntap menu_start\nwait " +
               seconds(animationSeconds("scene_home.csb", "leaving") + 0.2f) + "\nwait " +
               seconds(animationSeconds("scene_choose_build.csb", "entering") + 0.1f) + "\n";
    }

    struct Step {
        std::string file;
        std::vector<std::string> parts; // in the order the step finds them
    };

    // The steps of a build as its configuration lists them, each with its parts.
    static std::vector<Step> stepsOf(const char* configFile) {
        std::vector<Step> steps;
        std::unique_ptr<AssembleConfig> config(AssembleConfig::initConfig(configFile));
        if (!config) {
            return steps;
        }
        const std::regex part("part_[[:alnum:]]+");
        while (config->hasMoreStep()) {
            Step step{config->getNextStep(), {}};
            if (const auto document = gc::SceneFile::read(step.file)) {
                collectParts(document->root, part, step.parts);
            }
            steps.push_back(step);
        }
        return steps;
    }

    // The part moves while the step comes in; then each part is dragged onto its outline, and the
    // last placement is followed by its 0.5 s animation and the step's leaving.
    static std::string buildSteps(const std::vector<Step>& steps, const std::string& afterEachStep = "") {
        std::string script;
        for (const Step& step : steps) {
            script += "wait " + seconds(animationSeconds(step.file, "entering") + 0.1f) + "\n";
            for (const std::string& part : step.parts) {
                script += "drag " + part + " " + part + "_dest 0.4\nwait 0.1\n";
            }
            script += "wait " + seconds(0.6f + animationSeconds(step.file, "leaving") + 0.1f) + "\n";
            script += afterEachStep;
        }
        return script;
    }
    static std::string buildMachine(const char* configFile) {
        return "wait " + seconds(kPreviewSeconds) + "\n" + buildSteps(stepsOf(configFile));
    }

    static std::string seconds(float s) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", s);
        return text;
    }

    static std::vector<std::string> sceneNames(const GameRun& run) {
        std::vector<std::string> names;
        for (const auto& e : run.eventsNamed("scene")) {
            names.push_back(e["name"].get<std::string>());
        }
        return names;
    }
    static std::vector<std::string> effects(const GameRun& run) {
        std::vector<std::string> files;
        for (const auto& e : run.eventsNamed("effect")) {
            files.push_back(e["file"].get<std::string>());
        }
        return files;
    }
    static std::vector<nlohmann::json> assembleEvents(const GameRun& run) {
        std::vector<nlohmann::json> found;
        for (const auto& e : run.eventsNamed("analytics")) {
            if (e["category"] == "ASSEMBLE") {
                found.push_back({{"action", e["action"]}, {"label", e["label"]}, {"value", e["value"]}});
            }
        }
        return found;
    }
    // The values the game wrote under a key, in order; the run's own --setting values come before the
    // first scene and are not counted.
    static std::vector<nlohmann::json> writes(const GameRun& run, const std::string& key) {
        std::vector<nlohmann::json> values;
        bool started = false;
        for (const auto& e : run.events) {
            started = started || e.value("event", "") == "scene";
            if (started && e.value("event", "") == "setting" && e["key"] == key) {
                values.push_back(e["value"]);
            }
        }
        return values;
    }

    static bool darkened(const nlohmann::json* node) {
        return node && (*node)["color"] == nlohmann::json::array({50, 50, 50});
    }
    static bool plain(const nlohmann::json* node) {
        return node && (*node)["color"] == nlohmann::json::array({255, 255, 255});
    }

private:
    static void collectParts(const gc::NodeDesc& node, const std::regex& part,
                             std::vector<std::string>& found) {
        for (const auto& child : node.children) {
            if (std::regex_match(child.name, part)) {
                found.push_back(child.name);
            }
        }
        for (const auto& child : node.children) {
            collectParts(child, part, found);
        }
    }

    gc::test::TempDir m_work{"gc-assembly"};
};

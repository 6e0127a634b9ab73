#pragma once

#include "../game/GameEnvironment.h"

#include "common/BRIOManager.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/SettingsStore.h"

#include <map>
#include <string>
#include <vector>

// The game's services as the runner sets them up headless, plus an activity that records which of its
// methods were called, the keys of the home extras back to a fresh install, and a running scene whose
// bottom layer counts the touches that reach it.
class HomeExtrasFixture : public GameEnvironment {
protected:
    void SetUp() override {
        GameEnvironment::SetUp();
        // Under ctest each case is a process of its own; run together, they would share one store.
        for (const char* key :
             {"COMMENT_COUNT", "MOREGAME_COUNT", "IS_COMMENT", "IS_MUSIC_ENABLE", "IS_SOUND_ENABLE",
              "assemble_completed_index", "GAME_HIGH_SCORE_1", "GAME_HIGH_SCORE_2"}) {
            gc::SettingsStore::instance().remove(key);
        }
        // These cases are about the one-tap ways out; the parent check's own cases switch it back on.
        gc::SettingsStore::instance().setBool("PARENT_GATE", false);
        gc::AudioEngine::instance().stopMusic();
        for (const char* method : {"gotoComment", "gotoDevelopmentWeb", "setLoadingHide"}) {
            registerActivity(method, "()V");
        }
        m_bridge.registerMethod(BRIOManager::kActivityClass, "analytics",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                [this](const std::vector<gc::DesktopJavaBridge::Argument>& args) {
                                    m_analytics.push_back(args);
                                });
        gc::JavaBridge::install(&m_bridge);
        m_events.clear();
    }
    void TearDown() override {
        GameEnvironment::TearDown();
        gc::JavaBridge::install(nullptr);
    }

    void registerActivity(const std::string& method, const std::string& signature) {
        m_bridge.registerMethod(BRIOManager::kActivityClass, method, signature,
                                [this, method](const auto&) { ++m_calls[method]; });
    }
    int calls(const std::string& method) const {
        const auto found = m_calls.find(method);
        return found == m_calls.end() ? 0 : found->second;
    }

    // A running scene whose only child so far is a full-screen layer that claims every touch reaching it.
    gc::Scene* runSceneWithFloor() {
        gc::Scene* scene = gc::Scene::create();
        gc::Layer* floor = gc::Layer::create();
        gc::TouchListener* listener = gc::TouchListener::create();
        listener->onBegan = [this](gc::Touch&) {
            ++m_floorTouches;
            return true;
        };
        floor->addInputListener(listener);
        scene->addChild(floor);
        gc::Stage::instance().runScene(scene);
        return scene;
    }

    static gc::InputDispatcher& input() { return gc::Stage::instance().input(); }
    static void tap(gc::Vec2 world) {
        input().touchBegan(0, world);
        input().touchEnded(0, world);
    }
    static gc::Vec2 centreOf(const gc::Node& node) {
        return node.toWorld({node.contentSize().width / 2, node.contentSize().height / 2});
    }
    // The first descendant of that name, or null.
    static gc::Node* findIn(const gc::Node* root, const std::string& name) {
        gc::Node* found = nullptr;
        root->enumerateChildren("//" + name, [&](gc::Node* n) {
            found = n;
            return true;
        });
        return found;
    }
    std::size_t settingWrites(const std::string& key) const {
        std::size_t writes = 0;
        for (const auto& e : eventsNamed("setting")) {
            writes += e.value("key", "") == key ? 1 : 0;
        }
        return writes;
    }

    gc::DesktopJavaBridge m_bridge;
    std::map<std::string, int> m_calls;
    std::vector<std::vector<gc::DesktopJavaBridge::Argument>> m_analytics;
    int m_floorTouches = 0;
};

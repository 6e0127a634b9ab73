/*
 * Checks the rules BRIOManager applies between the game and its services: the music and sound
 * switches, stored values and their defaults, calls over the Java bridge, and the promotion
 * request. Audio is judged by the recorded events and the audio engine's state, the bridge by
 * handlers registered in the test. The promotion request goes to a loopback server, and its answer
 * is awaited by stepping frames.
 */
#include "GameEnvironment.h"
#include "LoopbackHttpServer.h"

#include "common/BRIOManager.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/JavaBridge.h"

using namespace gc::game;

namespace {

constexpr const char* kMusic = "sound/game_music.mp3";

class ServicesPolicyTest : public GameEnvironment {
protected:
    BRIOManager& services() { return *BRIOManager::getInstance(); }
    gc::AudioEngine& audio() { return gc::AudioEngine::instance(); }
    // Every music event that is not a stop counts as a start: three events with one stop give two
    // starts.
    int musicStarts() const { return int(eventsNamed("music").size()) - musicStops(); }
    int musicStops() const {
        int stops = 0;
        for (const auto& e : eventsNamed("music")) {
            stops += e["action"] == "stop";
        }
        return stops;
    }
};

TEST_F(ServicesPolicyTest, FreshInstallDefaults) {
    EXPECT_NE(BRIOManager::getInstance(), nullptr);
    EXPECT_TRUE(services().isMusicEnable());
    EXPECT_TRUE(services().isSoundEnable());
    EXPECT_FALSE(services().getBoolForKey("never_written"));
    // The second argument is the answer for a key that was never written; without it the answer is
    // false.
    EXPECT_TRUE(services().getBoolForKey("never_written", true));
    EXPECT_EQ(services().getIntegerForKey("never_written"), 0);
    EXPECT_EQ(services().getStringForKey("never_written"), "");
}

TEST_F(ServicesPolicyTest, MusicFollowsItsSwitch) {
    // From silence with music on, whatever an earlier case in this process left playing.
    services().setMusicEnable(true);
    audio().stopMusic(true);
    // Cleared after the stop, so that silencing an earlier case is not counted below.
    m_events.clear();
    services().playBackgroundMusic(kMusic);
    services().playBackgroundMusic(kMusic);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(musicStarts(), 1) << "a second call must not restart the music";

    services().stopBackgroundMusic();
    EXPECT_TRUE(audio().isMusicPlaying()) << "stopping is only for disabled music";

    // Switching off stops the music by itself, with no call to stopBackgroundMusic. Repeating it
    // adds no second stop event, as nothing is playing any more.
    services().setMusicEnable(false);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(musicStops(), 1);
    services().setMusicEnable(false);
    EXPECT_EQ(musicStops(), 1);

    services().playBackgroundMusic(kMusic);
    EXPECT_FALSE(audio().isMusicPlaying());
    services().setMusicEnable(true);
    EXPECT_FALSE(audio().isMusicPlaying()) << "enabling alone starts nothing";
    services().playBackgroundMusic(kMusic);
    EXPECT_TRUE(audio().isMusicPlaying());
    // The events are now start, stop, start; the play request made while music was off left none.
    EXPECT_EQ(musicStarts(), 2);
}

TEST_F(ServicesPolicyTest, EffectsFollowTheirSwitchButAlwaysPreload) {
    services().setSoundEnable(false);
    // Preloading ignores the switch, so an effect is already loaded if sound is turned on later.
    services().preload();
    EXPECT_TRUE(audio().isEffectLoaded("sound/put_down.mp3"));
    services().playEffect("sound/pressed.mp3");
    EXPECT_TRUE(eventsNamed("effect").empty());

    services().setSoundEnable(true);
    services().playEffect("sound/pressed.mp3");
    ASSERT_EQ(eventsNamed("effect").size(), 1u);
    EXPECT_EQ(eventsNamed("effect")[0]["file"], "sound/pressed.mp3");
}

TEST_F(ServicesPolicyTest, BridgeCallsReachTheActivityAndMissingMethodsAreSilent) {
    gc::DesktopJavaBridge bridge;
    std::vector<std::vector<gc::DesktopJavaBridge::Argument>> analytics;
    int comments = 0;
    bridge.registerMethod(BRIOManager::kActivityClass, "analytics",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                          [&](const auto& args) { analytics.push_back(args); });
    bridge.registerMethod(BRIOManager::kActivityClass, "gotoComment", "()V",
                          [&](const auto&) { ++comments; });
    gc::JavaBridge::install(&bridge);

    services().analytics("pavo", "pavo_draw", "", 7);
    services().gotoComment();
    services().gotoMoreGame(); // not registered: nothing happens
    // No handler is registered for this one here either, so it too must pass quietly.
    services().hideLoadingImage();
    // Withdrawn before the assertions, because a failing ASSERT leaves the test at once and the
    // bridge is a local variable.
    gc::JavaBridge::install(nullptr);

    ASSERT_EQ(analytics.size(), 1u);
    using Arg = gc::DesktopJavaBridge::Argument;
    // Arguments arrive in the order of the signature, and the empty label is passed on as an empty
    // string rather than dropped.
    EXPECT_EQ(analytics[0],
              (std::vector<Arg>{std::string("pavo"), std::string("pavo_draw"), std::string(""), 7}));
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(bridge.liveReferences(), 0u) << "every reference made for a call is deleted";
}

TEST_F(ServicesPolicyTest, PromotionAnswerIsStoredWhateverItsStatus) {
    // A success and a server error, each with its own body: the body is stored as it came, without
    // regard to the status or to whether it is JSON.
    const struct {
        int status;
        const char* body;
    } cases[] = {{200, "{\"promotion\":1}"}, {500, "server trouble"}};
    for (const auto& c : cases) {
        LoopbackHttpServer server(c.status, c.body);
        services().setStringForKey(BRIOManager::kPromotionHostKey, server.host());
        // A marker for "no answer yet": the loop below ends when the value changes, so no body may
        // itself be "old".
        services().setStringForKey("SERVER_CONFIG_KEY", "old");
        services().requestConfigFromServer();
        // Gives up after 600 frames of at least a millisecond each, so an answer that never comes
        // fails the check below instead of hanging the loop.
        for (int frame = 0; frame < 600 && services().getStringForKey("SERVER_CONFIG_KEY") == "old";
             ++frame) {
            step();
            usleep(1000);
        }
        EXPECT_EQ(services().getStringForKey("SERVER_CONFIG_KEY"), c.body);
        EXPECT_EQ(server.lastRequestLine(), "POST /request_promotion.php HTTP/1.1");
    }
}

TEST_F(ServicesPolicyTest, UnreachablePromotionServerStoresTheEmptyFailureBody) {
    int unusedPort = 0;
    {
        // Opened only to learn a free port number. The server is gone at the end of the block, so
        // the request meets a port where it no longer listens.
        LoopbackHttpServer closed(200, "");
        unusedPort = closed.port();
    }
    services().setStringForKey(BRIOManager::kPromotionHostKey, "127.0.0.1:" + std::to_string(unusedPort));
    // An unwritten key also reads as an empty string, so without this value the final check would
    // pass even if the request had stored nothing.
    services().setStringForKey("SERVER_CONFIG_KEY", "old");
    services().requestConfigFromServer();
    for (int frame = 0; frame < 600 && services().getStringForKey("SERVER_CONFIG_KEY") == "old"; ++frame) {
        step();
        usleep(1000);
    }
    EXPECT_EQ(services().getStringForKey("SERVER_CONFIG_KEY"), "");
}

} // namespace

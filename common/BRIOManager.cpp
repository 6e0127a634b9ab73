/*
 * Forwards settings, sound, activity calls and the promotion request to the engine's services, and
 * keeps no state of its own. The two audio switches live in the settings store and are read again
 * at each play call, so a change takes effect at the next one. The promotion request ends in
 * onServerResponse(), which stores the reply as a setting.
 */
#include "common/BRIOManager.h"

#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/SettingsStore.h"

namespace gc::game {

namespace {

constexpr const char* kMusicKey = "IS_MUSIC_ENABLE";
constexpr const char* kSoundKey = "IS_SOUND_ENABLE";
constexpr const char* kServerConfigKey = "SERVER_CONFIG_KEY";
constexpr const char* kMusicFile = "sound/game_music.mp3";
constexpr const char* kEffectFiles[] = {"sound/pressed.mp3", "sound/select_assemble.mp3",
                                        "sound/select_game.mp3", "sound/counting.mp3", "sound/put_down.mp3"};
// The JNI signature of a method that takes nothing and returns void.
constexpr const char* kNoArguments = "()V";

// The services are fetched at each use rather than held in members: the manager is constructed
// during static initialisation and touches none of them then.
gc::SettingsStore& store() {
    return gc::SettingsStore::instance();
}
gc::AudioEngine& audio() {
    return gc::AudioEngine::instance();
}

} // namespace

// Created by the library's static initialisation, before the start-up hook runs; never destroyed.
BRIOManager* BRIOManager::instance = new BRIOManager();

BRIOManager::~BRIOManager() = default;

void BRIOManager::init() {
    preload();
}

void BRIOManager::preload() {
    audio().preloadMusic(kMusicFile);
    for (const char* effect : kEffectFiles) {
        audio().preloadEffect(effect);
    }
}

void BRIOManager::setBoolForKey(const char* key, bool value) {
    store().setBool(key, value);
}
bool BRIOManager::getBoolForKey(const char* key) {
    return store().getBool(key, false);
}
bool BRIOManager::getBoolForKey(const char* key, bool defaultValue) {
    return store().getBool(key, defaultValue);
}
void BRIOManager::setStringForKey(const char* key, const std::string& value) {
    store().setString(key, value);
}
std::string BRIOManager::getStringForKey(const char* key) {
    return store().getString(key, "");
}
void BRIOManager::setIntegerForKey(const char* key, int32_t value) {
    store().setInt(key, value);
}
// A key that was never stored reads as 0, so a caller cannot tell it from a stored 0.
int32_t BRIOManager::getIntegerForKey(const char* key) {
    return store().getInt(key, 0);
}

bool BRIOManager::isMusicEnable() {
    return store().getBool(kMusicKey, true);
}

// Switching off stops the running music at once. Switching on only stores the choice; the music
// starts with the next playBackgroundMusic().
void BRIOManager::setMusicEnable(bool enable) {
    store().setBool(kMusicKey, enable);
    if (!enable && audio().isMusicPlaying()) {
        audio().stopMusic(true);
    }
}

bool BRIOManager::isSoundEnable() {
    return store().getBool(kSoundKey, true);
}

void BRIOManager::setSoundEnable(bool enable) {
    store().setBool(kSoundKey, enable);
}

void BRIOManager::playBackgroundMusic(const char* file) {
    // Music that is already playing is left alone, even when 'file' names another track, so
    // repeated calls do not restart it.
    if (isMusicEnable() && !audio().isMusicPlaying()) {
        audio().playMusic(file, true);
    }
}

void BRIOManager::stopBackgroundMusic() {
    if (!isMusicEnable()) {
        audio().stopMusic(true);
    }
}

void BRIOManager::preloadEffect(const char* file) {
    audio().preloadEffect(file);
}

void BRIOManager::playEffect(const char* file) {
    if (isSoundEnable()) {
        audio().playEffect(file, 1.0f, 0.0f, 1.0f);
    }
}

void BRIOManager::analytics(const char* category, const char* action, const char* label, int32_t value) {
    // The signature stands for three strings and an int, returning void; the argument list must
    // keep that order and those types.
    gc::JavaBridge::current().call(
        kActivityClass, "analytics", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        {std::string_view(category), std::string_view(action), std::string_view(label), value});
}

// The method is named by a string, so the compiler does not notice when the activity's method is
// renamed. It must take no arguments and return void.
void BRIOManager::callActivity(const char* method) {
    gc::JavaBridge::current().call(kActivityClass, method, kNoArguments);
}

void BRIOManager::gotoComment() {
    callActivity("gotoComment");
}
// Leads to the same activity method as gotoDevelopmentWebAndroid().
void BRIOManager::gotoMoreGame() {
    callActivity("gotoDevelopmentWeb");
}
void BRIOManager::gotoDevelopmentWebAndroid() {
    callActivity("gotoDevelopmentWeb");
}
void BRIOManager::hideLoadingImage() {
    callActivity("setLoadingHide");
}

// Does nothing; both arguments are ignored.
void BRIOManager::reportScore(int32_t /*score*/, const std::string& /*board*/) {}

void BRIOManager::requestConfigFromServer() {
    // The host is read for each request, so a changed setting applies from the next one.
    std::string host = store().getString(kPromotionHostKey, kDefaultPromotionHost);
    gc::HttpRequest request;
    request.method = gc::HttpRequest::Method::Post;
    request.url = "http://" + host + "/request_promotion.php";
    gc::HttpClient& client = gc::HttpClient::instance();
    client.send(std::move(request),
                [this, &client](const gc::HttpResponse& response) { onServerResponse(&client, &response); });
}

void BRIOManager::onServerResponse(gc::HttpClient* /*client*/, const gc::HttpResponse* response) {
    // Without a response the configuration stored earlier stays; an empty body, in contrast, is
    // stored as an empty string.
    if (!response) {
        return;
    }
    // The status is not looked at: whatever body came back (even a failure's) is the stored configuration.
    store().setString(kServerConfigKey, std::string(response->body.begin(), response->body.end()));
}

} // namespace gc::game

#pragma once

#include <cstdint>
#include <string>

namespace gc {
class HttpClient;
struct HttpResponse;
} // namespace gc

// The game's one services object: settings with fixed defaults, the audio policy with its two
// persisted switches, the bridge into the Android activity, and the promotion request. It exists from
// library load to process end and is reached from everywhere through getInstance().
class BRIOManager {
public:
    static BRIOManager* getInstance() { return instance; }
    virtual ~BRIOManager();

    void init();
    void preload();

    void setBoolForKey(const char* key, bool value);
    bool getBoolForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    void setStringForKey(const char* key, const std::string& value);
    std::string getStringForKey(const char* key);
    void setIntegerForKey(const char* key, int32_t value);
    int32_t getIntegerForKey(const char* key);

    bool isMusicEnable();
    void setMusicEnable(bool enable);
    bool isSoundEnable();
    void setSoundEnable(bool enable);
    void playBackgroundMusic(const char* file);
    void stopBackgroundMusic();
    void preloadEffect(const char* file);
    void playEffect(const char* file);

    void analytics(const char* category, const char* action, const char* label, int32_t value);
    void gotoComment();
    void gotoMoreGame();
    void gotoDevelopmentWebAndroid();
    void hideLoadingImage();

    void reportScore(int32_t score, const std::string& board);

    void requestConfigFromServer();
    void onServerResponse(gc::HttpClient* client, const gc::HttpResponse* response);

    static constexpr const char* kActivityClass = "com.briotoys.gearcolors.stonebright.AppActivity";
    // The promotion endpoint's host lives in a setting (not in the code) so that it can be changed.
    static constexpr const char* kPromotionHostKey = "PROMOTION_HOST";
    static constexpr const char* kDefaultPromotionHost = "promotion.briotoys.com";

private:
    BRIOManager() = default;
    void callActivity(const char* method);

    static BRIOManager* instance;
};

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

struct _Mix_Music;
struct Mix_Chunk;

namespace gc {

// Background music and sound effects on SDL_mixer.
//
// One piece of music plays at a time and any number of effects, each decoded once. Pieces and effects
// are kept under the name the game gave them until they are dropped, so a preloaded sound still plays
// when its file has gone. Headless output plays into SDL's dummy driver: nothing is heard, but files are
// decoded and mixed exactly as with a device, so a missing or broken file behaves the same way and the
// playing state follows the same rules; a device output without a device falls back to the same. A
// missing file is silent: nothing plays, nothing fails. Reports "music" (start / stop) and "effect"
// events to the automation trace.
class AudioEngine {
public:
    enum class Output { Device, Headless };

    // The installed engine, else the process's own, made on first use.
    static AudioEngine& instance();
    // Not owned; null brings back the process's own. Returns what was installed before.
    static AudioEngine* install(AudioEngine* engine);
    // The output of the engine that instance() makes; takes effect only before its first use.
    static void setDefaultOutput(Output output);

    // One engine at a time: SDL_mixer has a single mixer per process.
    explicit AudioEngine(Output output);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the file as a piece of music; false when it is missing or cannot be decoded.
    bool preloadMusic(std::string_view file);
    bool isMusicLoaded(std::string_view file) const;
    // Starts the file as the music, replacing any other; silent when it cannot be loaded.
    void playMusic(std::string_view file, bool loop);
    // Stops the music; keepData keeps the piece for the next playMusic of the same file.
    void stopMusic(bool keepData = true);
    bool isMusicPlaying() const;
    // The file of the music that plays, or played last.
    const std::string& musicFile() const { return m_musicName; }

    bool preloadEffect(std::string_view file);
    // Plays the effect once. pitch scales the playback speed (0.5 to 2; a higher pitch is also
    // shorter), pan runs from -1 (left only) to 1 (right only), gain from 0 to 1. Returns the mixer
    // channel, or -1 when nothing plays.
    int playEffect(std::string_view file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void unloadEffect(std::string_view file);
    // Whether the effect has been decoded and is kept for playing.
    bool isEffectLoaded(std::string_view file) const { return m_effects.find(file) != m_effects.end(); }
    void stopAllEffects();

    Output output() const { return m_output; }
    // Whether the mixer is open (with a device, or the dummy driver).
    bool isOpen() const { return m_open; }
    // False when the mixer plays into SDL's dummy driver.
    bool hasDevice() const { return m_hasDevice; }

private:
    bool openMixer();
    _Mix_Music* musicData(std::string_view file);
    Mix_Chunk* effectData(std::string_view file);
    Mix_Chunk* pitchedEffect(std::string_view file, Mix_Chunk* original, float pitch);

    Output m_output;
    bool m_open = false;
    bool m_hasDevice = false;
    bool m_ownsAudioSubsystem = false;
    std::map<std::string, _Mix_Music*, std::less<>> m_music;
    std::string m_musicName;
    _Mix_Music* m_current = nullptr;
    bool m_musicPlaying = false;
    bool m_musicLoops = false;
    std::map<std::string, Mix_Chunk*, std::less<>> m_effects;
    // Resampled copies for pitches other than 1, keyed by file and pitch in hundredths.
    std::map<std::pair<std::string, int>, Mix_Chunk*> m_pitched;
};

} // namespace gc

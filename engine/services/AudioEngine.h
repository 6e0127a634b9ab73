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
// One piece of music at a time (preloaded data is kept until asked to drop it) and any number of
// effects, each decoded once. Headless output opens the mixer on SDL's dummy driver: nothing is heard,
// but files are decoded exactly as with a device, so a missing or broken file behaves the same way, and
// the playing state follows the same rules. A missing file is silent: nothing plays, nothing fails.
// Reports "music" (start / stop) and "effect" events to the automation trace.
class AudioEngine {
public:
    enum class Output { Device, Headless };

    static AudioEngine& instance();
    // The output of the engine that instance() makes; takes effect only before its first use.
    static void setDefaultOutput(Output output);

    explicit AudioEngine(Output output);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Decodes the file now; false when it is missing or cannot be decoded.
    bool preloadMusic(std::string_view file);
    // Starts the file as the music (replacing any other); silent when it cannot be loaded.
    void playMusic(std::string_view file, bool loop);
    // Stops the music; keepData keeps the decoded piece for the next playMusic of the same file.
    void stopMusic(bool keepData = true);
    bool isMusicPlaying() const;
    // The file of the music that plays, or played last.
    const std::string& musicFile() const { return m_musicName; }

    bool preloadEffect(std::string_view file);
    // Plays the effect once. pitch scales the playback speed (best effort, 0.5 to 2), pan runs from -1
    // (left) to 1 (right), gain from 0 to 1. Returns the mixer channel, or -1 when nothing plays.
    int playEffect(std::string_view file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void unloadEffect(std::string_view file);
    void stopAllEffects();

    Output output() const { return m_output; }
    // Whether the mixer is open (with a device, or the dummy driver when headless).
    bool isOpen() const { return m_open; }

private:
    bool openMixer();
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    Mix_Chunk* pitchedEffect(const std::string& path, Mix_Chunk* original, float pitch);

    Output m_output;
    bool m_open = false;
    bool m_ownsAudioSubsystem = false;
    _Mix_Music* m_music = nullptr;
    std::string m_musicPath; // the resolved file of m_music
    std::string m_musicName; // the name the game gave
    bool m_musicPlaying = false;
    bool m_musicLoops = false;
    std::map<std::string, Mix_Chunk*> m_effects;
    // Resampled copies for pitches other than 1, keyed by file and pitch in hundredths.
    std::map<std::pair<std::string, int>, Mix_Chunk*> m_pitched;
};

} // namespace gc

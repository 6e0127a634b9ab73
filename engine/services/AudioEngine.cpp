#include "engine/services/AudioEngine.h"

#include "engine/base/Installed.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/PitchShift.h"
#include "engine/services/ResourceFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

namespace gc {

namespace {

AudioEngine::Output s_defaultOutput = AudioEngine::Output::Device;
constinit Installed<AudioEngine> s_engine;
constexpr int kChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// Starts SDL's audio on the given driver, or on SDL's own choice (which honours SDL_AUDIODRIVER) when
// null. SDL tries the dummy driver only when asked for it by name.
bool startAudio(const char* driver) {
    if (driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    return started;
}

bool onDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}

bool openDevice() {
    return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) == 0;
}

float clamped(float value, float low, float high) {
    // fmax/fmin drop a NaN in favour of the bound.
    return std::fmin(std::fmax(value, low), high);
}

} // namespace

AudioEngine& AudioEngine::instance() {
    // Never destroyed: effects may still be playing while static objects are torn down.
    return s_engine.get([] { return new AudioEngine(s_defaultOutput); });
}

AudioEngine* AudioEngine::install(AudioEngine* engine) {
    return s_engine.install(engine);
}

void AudioEngine::setDefaultOutput(Output output) {
    s_defaultOutput = output;
}

AudioEngine::AudioEngine(Output output) : m_output(output) {
    m_open = openMixer();
}

AudioEngine::~AudioEngine() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [key, chunk] : m_pitched) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [name, chunk] : m_effects) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [name, music] : m_music) {
        Mix_FreeMusic(music);
    }
    if (m_open) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_ownsAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioEngine::openMixer() {
    bool fellBack = false;
    // When the platform layer has already started SDL's audio, the mixer plays on its driver.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        bool started = false;
        if (m_output == Output::Headless) {
            started = startAudio("dummy");
        } else {
            started = startAudio(nullptr);
            if (!started) {
                fellBack = true;
                started = startAudio("dummy");
            }
        }
        if (!started) {
            Log::error("AudioEngine", std::string("no audio (") + SDL_GetError() + ")");
            return false;
        }
        m_ownsAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    bool opened = openDevice();
    if (!opened && m_ownsAudioSubsystem && !onDummyDriver()) {
        // A driver without a usable device (busy, unplugged): play into nothing rather than not at all.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsAudioSubsystem = startAudio("dummy");
        fellBack = true;
        opened = m_ownsAudioSubsystem && openDevice();
    }
    if (!opened) {
        Log::error("AudioEngine", std::string("cannot open the mixer (") + Mix_GetError() + ")");
        Mix_Quit();
        return false;
    }
    m_hasDevice = !onDummyDriver();
    if (fellBack) {
        Log::warning("AudioEngine", "no audio device, playing silently");
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

Mix_Music* AudioEngine::musicData(std::string_view file) {
    if (const auto found = m_music.find(file); found != m_music.end()) {
        return found->second;
    }
    const std::string path = ResourceFiles::instance().fullPath(file);
    if (!m_open || path.empty()) {
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music) {
        m_music.emplace(std::string(file), music);
    }
    return music;
}

bool AudioEngine::preloadMusic(std::string_view file) {
    return musicData(file) != nullptr;
}

bool AudioEngine::isMusicLoaded(std::string_view file) const {
    return m_music.find(file) != m_music.end();
}

void AudioEngine::playMusic(std::string_view file, bool loop) {
    if (isMusicPlaying()) {
        stopMusic(true);
    }
    Mix_Music* music = musicData(file);
    if (!music || Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        return;
    }
    m_current = music;
    m_musicPlaying = true;
    m_musicLoops = loop;
    m_musicName = std::string(file);
    Trace::event("music").field("action", "start").field("file", m_musicName).send();
}

void AudioEngine::stopMusic(bool keepData) {
    const bool wasPlaying = isMusicPlaying();
    if (m_open) {
        Mix_HaltMusic();
    }
    m_musicPlaying = false;
    if (!keepData && m_current) {
        for (auto it = m_music.begin(); it != m_music.end(); ++it) {
            if (it->second == m_current) {
                m_music.erase(it);
                break;
            }
        }
        Mix_FreeMusic(m_current);
        m_current = nullptr;
    }
    if (wasPlaying) {
        Trace::event("music").field("action", "stop").field("file", m_musicName).send();
    }
}

bool AudioEngine::isMusicPlaying() const {
    // A looping piece plays until stopped; a single run ends when the mixer says so.
    return m_musicPlaying && (m_musicLoops || Mix_PlayingMusic() != 0);
}

Mix_Chunk* AudioEngine::effectData(std::string_view file) {
    if (const auto found = m_effects.find(file); found != m_effects.end()) {
        return found->second;
    }
    const std::string path = ResourceFiles::instance().fullPath(file);
    if (!m_open || path.empty()) {
        return nullptr;
    }
    // The file is opened and closed here: SDL_mixer, left to close it, does not when it cannot tell the
    // format of a broken file (a leak a tap, as a missing effect is looked up again on every play).
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (!source) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (chunk) {
        m_effects.emplace(std::string(file), chunk);
    }
    return chunk;
}

bool AudioEngine::preloadEffect(std::string_view file) {
    return effectData(file) != nullptr;
}

Mix_Chunk* AudioEngine::pitchedEffect(std::string_view file, Mix_Chunk* original, float pitch) {
    const float bounded = clamped(pitch, PitchShift::kMinPitch, PitchShift::kMaxPitch);
    const int hundredths = static_cast<int>(std::lround(bounded * 100.0f));
    if (hundredths == 100) {
        return original;
    }
    auto key = std::make_pair(std::string(file), hundredths);
    if (const auto found = m_pitched.find(key); found != m_pitched.end()) {
        return found->second;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    PitchShift::Format sampleFormat;
    if (format == AUDIO_S16SYS) {
        sampleFormat = PitchShift::Format::Int16;
    } else if (format == AUDIO_F32SYS) {
        sampleFormat = PitchShift::Format::Float32;
    } else {
        return original;
    }
    const std::vector<uint8_t> samples = PitchShift::apply(original->abuf, original->alen, sampleFormat,
                                                           channels, static_cast<float>(hundredths) / 100.0f);
    if (samples.empty()) {
        return original;
    }
    auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size()));
    if (!buffer) {
        return original;
    }
    std::memcpy(buffer, samples.data(), samples.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(samples.size()));
    if (!chunk) {
        SDL_free(buffer);
        return original;
    }
    // The mixer frees an allocated buffer with the chunk.
    chunk->allocated = 1;
    m_pitched.emplace(std::move(key), chunk);
    return chunk;
}

int AudioEngine::playEffect(std::string_view file, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = effectData(file);
    if (!chunk) {
        return -1;
    }
    chunk = pitchedEffect(file, chunk, pitch);
    // The channel is chosen and set up before it starts: a channel keeps the volume and panning of its
    // last sound, and the mixer thread could play a first slice with those.
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i) {
        if (Mix_Playing(i) == 0) {
            channel = i;
        }
    }
    if (channel < 0) {
        // All busy: the oldest sound gives way, as the newest is the one the player just caused.
        channel = Mix_GroupOldest(-1);
        if (channel < 0) {
            return -1;
        }
        Mix_HaltChannel(channel);
    }
    const float volume = clamped(gain, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const float side = clamped(pan, -1.0f, 1.0f);
    // Both sides full at the centre; towards one side the other fades out.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::fmin(1.0f, 1.0f - side)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::fmin(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        return -1;
    }
    Trace::event("effect")
        .field("file", file)
        .field("pitch", static_cast<double>(pitch))
        .field("pan", static_cast<double>(side))
        .field("gain", static_cast<double>(volume))
        .send();
    return channel;
}

void AudioEngine::unloadEffect(std::string_view file) {
    const auto found = m_effects.find(file);
    if (found == m_effects.end()) {
        return;
    }
    // Freeing a chunk halts the channels that still play it.
    for (auto it = m_pitched.begin(); it != m_pitched.end();) {
        if (it->first.first == file) {
            Mix_FreeChunk(it->second);
            it = m_pitched.erase(it);
        } else {
            ++it;
        }
    }
    Mix_FreeChunk(found->second);
    m_effects.erase(found);
}

void AudioEngine::stopAllEffects() {
    if (m_open) {
        Mix_HaltChannel(-1);
    }
}

} // namespace gc

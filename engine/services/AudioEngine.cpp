#include "engine/services/AudioEngine.h"

#include "engine/base/Trace.h"
#include "engine/services/PitchShift.h"
#include "engine/services/ResourceFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace gc {

namespace {

AudioEngine::Output s_defaultOutput = AudioEngine::Output::Device;
constexpr int kChannels = 16;

std::string resolve(std::string_view file) {
    return ResourceFiles::instance().fullPath(file);
}

} // namespace

AudioEngine& AudioEngine::instance() {
    // Never destroyed: effects may still be playing while static objects are torn down.
    static AudioEngine* engine = new AudioEngine(s_defaultOutput);
    return *engine;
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
    for (auto& [path, chunk] : m_pitched) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, chunk] : m_effects) {
        Mix_FreeChunk(chunk);
    }
    if (m_music) {
        Mix_FreeMusic(m_music);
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
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "AudioEngine: no audio (%s)\n", SDL_GetError());
            return false;
        }
        m_ownsAudioSubsystem = true;
    }
    const auto onDummyDriver = [] {
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver && std::strcmp(driver, "dummy") == 0;
    };
    // Headless keeps the whole decoding and mixing path, only on a driver that plays into nothing.
    if (m_output == Output::Headless && m_ownsAudioSubsystem && !onDummyDriver()) {
        SDL_AudioInit("dummy");
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (m_output == Output::Headless || !m_ownsAudioSubsystem || SDL_AudioInit("dummy") != 0 ||
            Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            std::fprintf(stderr, "AudioEngine: cannot open the mixer (%s)\n", Mix_GetError());
            return false;
        }
        std::fprintf(stderr, "AudioEngine: no audio device, playing silently\n");
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

_Mix_Music* AudioEngine::loadMusic(const std::string& path) {
    if (m_music && m_musicPath == path) {
        return m_music;
    }
    if (!m_open || path.empty()) {
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        return nullptr;
    }
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_musicPlaying = false;
    }
    m_music = music;
    m_musicPath = path;
    return m_music;
}

bool AudioEngine::preloadMusic(std::string_view file) {
    const std::string path = resolve(file);
    if (!isMusicPlaying() || path == m_musicPath) {
        return loadMusic(path) != nullptr;
    }
    // Another piece plays and must not be cut: decode this one only to know that it can be played.
    if (!m_open || path.empty()) {
        return false;
    }
    Mix_Music* probe = Mix_LoadMUS(path.c_str());
    if (probe) {
        Mix_FreeMusic(probe);
    }
    return probe != nullptr;
}

void AudioEngine::playMusic(std::string_view file, bool loop) {
    const std::string path = resolve(file);
    if (isMusicPlaying() && path != m_musicPath) {
        stopMusic(true);
    }
    Mix_Music* music = loadMusic(path);
    if (!music) {
        return;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        return;
    }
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
    if (!keepData && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
    if (wasPlaying) {
        Trace::event("music").field("action", "stop").field("file", m_musicName).send();
    }
}

bool AudioEngine::isMusicPlaying() const {
    // A looping piece plays until stopped; a single run ends when the mixer says so.
    return m_musicPlaying && (m_musicLoops || Mix_PlayingMusic() != 0);
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& path) {
    if (!m_open || path.empty()) {
        return nullptr;
    }
    if (const auto found = m_effects.find(path); found != m_effects.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        return nullptr;
    }
    m_effects.emplace(path, chunk);
    return chunk;
}

bool AudioEngine::preloadEffect(std::string_view file) {
    return loadEffect(resolve(file)) != nullptr;
}

Mix_Chunk* AudioEngine::pitchedEffect(const std::string& path, Mix_Chunk* original, float pitch) {
    const float clamped = std::fmin(std::fmax(pitch, PitchShift::kMinPitch), PitchShift::kMaxPitch);
    const int hundredths = static_cast<int>(std::lround(clamped * 100.0f));
    if (hundredths == 100) {
        return original;
    }
    const auto key = std::make_pair(path, hundredths);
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
    auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size()));
    if (!buffer || samples.empty()) {
        SDL_free(buffer);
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
    m_pitched.emplace(key, chunk);
    return chunk;
}

int AudioEngine::playEffect(std::string_view file, float pitch, float pan, float gain) {
    const std::string path = resolve(file);
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) {
        return -1;
    }
    Trace::event("effect").field("file", file).send();
    chunk = pitchedEffect(path, chunk, pitch);
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        return -1;
    }
    const float volume = std::fmin(std::fmax(gain, 0.0f), 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const float side = std::fmin(std::fmax(pan, -1.0f), 1.0f);
    // Equal loudness at the centre; the far side fades out as the sound moves across.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::fmin(1.0f, 1.0f - side)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::fmin(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
    return channel;
}

void AudioEngine::unloadEffect(std::string_view file) {
    const std::string path = resolve(file);
    const auto found = m_effects.find(path);
    if (found == m_effects.end()) {
        return;
    }
    // Freeing a chunk halts the channels that still play it.
    for (auto it = m_pitched.begin(); it != m_pitched.end();) {
        if (it->first.first == path) {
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

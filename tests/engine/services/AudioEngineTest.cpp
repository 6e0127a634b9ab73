/*
 * Runs the audio engine against the real SDL mixer and judges it by the chunks on the mixer's
 * channels, the samples sent out, the trace events and the start-up log. A shared folder of
 * generated MP3 files feeds the tests, and the fixture points the global resource search at that
 * folder and puts the old settings back afterwards. Effects are tested on a headless engine, while
 * the music rules run once for each combination of output kind and SDL audio driver. Since mixing
 * happens on another thread, tests that depend on progress poll a condition, and the output tap
 * guards its sums with a mutex. A tap has to be created after the engine and destroyed before it,
 * because it hooks into the open mixer.
 */
#include "engine/services/AudioEngine.h"

#include "engine/services/ResourceFiles.h"

#include "tests/LogCapture.h"
#include "tests/TempDir.h"
#include "tests/engine/services/ToneFiles.h"
#include "tests/engine/services/TraceRecorder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace gc {
namespace {

namespace fs = std::filesystem;

constexpr double kEffectSeconds = 0.3;
// Kept short so that several loops of the piece, or its natural end, come round quickly in real
// time.
constexpr double kShortMusicSeconds = 0.15;

// The game's layout in small: music and effects under "sound", found through the search list.
class SoundFolder {
public:
    SoundFolder() {
        fs::create_directories(m_dir.file("sound"));
        // The chain stops at the first tone that cannot be written, so the flag is true only when
        // all three files exist; the fixture checks it before each test.
        m_encoded = test::writeToneMp3(file("tone.mp3"), 440.0, kEffectSeconds) &&
                    test::writeToneMp3(file("music.mp3"), 220.0, 1.0) &&
                    test::writeToneMp3(file("short.mp3"), 330.0, kShortMusicSeconds);
        // Has an MP3 name and a plausible size, but its content is one repeated byte, so opening
        // the file works and only decoding can fail.
        std::ofstream(file("broken.mp3"), std::ios::binary) << std::string(3000, '\x5A');
        // Opening the temporary stream and letting it go at once leaves a file of zero length.
        std::ofstream(file("empty.mp3"), std::ios::binary);
        // A directory under a sound's name: the path exists, yet there is nothing to read from it.
        fs::create_directories(file("folder.mp3"));
    }
    bool encoded() const { return m_encoded; }
    std::string root() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file("sound/" + name); }

private:
    test::TempDir m_dir;
    bool m_encoded = false;
};

// What the mixer sends out, seen after all channels have been mixed (on the mixer's thread).
class OutputTap {
public:
    // The mixer has a single post-mix hook, so only one tap can listen at a time; a second one
    // would take over from the first.
    OutputTap() { Mix_SetPostMix(&OutputTap::collect, this); }
    // The mixer holds a bare pointer to this object, so the hook must be cleared before the mutex
    // and the sums are destroyed.
    ~OutputTap() { Mix_SetPostMix(nullptr, nullptr); }
    // A copy would not be registered with the mixer, and its destructor would clear the hook of
    // the original.
    OutputTap(const OutputTap&) = delete;
    OutputTap& operator=(const OutputTap&) = delete;

    // Sums of squared samples, so they grow with the square of the volume: half the amplitude
    // gives a quarter of the energy.
    struct Energy {
        double left = 0.0;
        double right = 0.0;
        long frames = 0;
        long loudFrames = 0;
    };
    // Reads and clears under one lock, so a buffer mixed meanwhile counts either in this reading
    // or in the next one, not in both and not in neither.
    Energy take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        Energy taken = m_energy;
        m_energy = {};
        return taken;
    }
    // Reads without clearing, for polling a total that has to keep growing.
    Energy peek() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_energy;
    }

private:
    static void collect(void* self, Uint8* stream, int bytes) {
        auto* tap = static_cast<OutputTap*>(self);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        // Four bytes make one frame, a 16 bit sample for each of two channels: a buffer of 4096
        // bytes holds 1024 frames.
        const int frames = bytes / 4;
        std::lock_guard<std::mutex> lock(tap->m_mutex);
        for (int i = 0; i < frames; ++i) {
            const double l = samples[2 * i];
            const double r = samples[2 * i + 1];
            tap->m_energy.left += l * l;
            tap->m_energy.right += r * r;
            // The comparison adds 0 or 1. Samples of 150 and -60 give 210 and count as loud, while
            // 100 and 100 give exactly 200 and do not.
            tap->m_energy.loudFrames += std::fabs(l) + std::fabs(r) > 200.0;
        }
        tap->m_energy.frames += frames;
    }

    std::mutex m_mutex;
    Energy m_energy;
};

// The mixer runs on its own thread in real time; this waits for it, never for a fixed time.
bool waitFor(const std::function<bool()>& done) {
    // The limit only ends a wait that would otherwise hang. The condition is tested before the
    // first sleep, so one that already holds returns at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The tone's frequency in a decoded chunk (stereo, 16 bit), from the upward zero crossings of its
// left channel between the encoder's lead-in and tail.
double leftFrequency(const Mix_Chunk* chunk, int sampleRate) {
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    const std::size_t frames = chunk->alen / 4;
    // A fifth is cut off at both ends. At 44100 Hz a chunk of 0.3 s has 13230 frames, of which
    // 2646 up to 10584 are examined: 7938 frames, or 0.18 s.
    const std::size_t from = frames / 5;
    const std::size_t to = frames - frames / 5;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Asking for a step from below zero to zero or above counts each period once, and a sample
        // of exactly zero is not counted twice.
        crossings += samples[2 * (i - 1)] < 0 && samples[2 * i] >= 0;
    }
    // Crossings per window become crossings per second: 79 in 7938 frames at 44100 Hz give about
    // 438.9 Hz. One crossing more or less moves the result by about 5.6 Hz, which the callers'
    // tolerance has to cover.
    return crossings * static_cast<double>(sampleRate) / static_cast<double>(to - from);
}

// Redirects the process-wide resource search to the generated sounds for the length of one test.
// Each test builds its own engine, while the folder is shared by the suite.
class AudioEngineTest : public ::testing::Test {
protected:
    // Encoding happens once per suite and not once per test. The derived music suite goes through
    // here too and gets a folder of its own.
    static void SetUpTestSuite() { s_sounds = std::make_unique<SoundFolder>(); }
    static void TearDownTestSuite() { s_sounds.reset(); }

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a missing encoder is reported
        // as such and not as a series of odd audio errors.
        ASSERT_TRUE(s_sounds->encoded()) << "the lame encoder is needed to make the test's MP3 files";
        ResourceFiles& files = ResourceFiles::instance();
        m_oldRoot = files.root();
        m_oldFolders = files.searchPaths();
        files.setRoot(s_sounds->root());
        // The old folders must go, or a file of the same name elsewhere could be found in place of
        // the generated one.
        files.clearSearchPaths();
        files.addSearchPath("sound");
    }
    void TearDown() override {
        ResourceFiles& files = ResourceFiles::instance();
        files.setRoot(m_oldRoot);
        // Clearing comes first because folders can only be appended here; adding the saved ones in
        // their old order restores the search order.
        files.clearSearchPaths();
        for (const std::string& folder : m_oldFolders) {
            files.addSearchPath(folder);
        }
    }

    // A copy of a sound that the test may delete.
    static std::string copyOf(const std::string& name, const std::string& copy) {
        // Overwriting lets every parameter run of a test use the same copy name, whether or not an
        // earlier run removed it, and the shared original stays for the other tests.
        fs::copy_file(s_sounds->file(name), s_sounds->file(copy), fs::copy_options::overwrite_existing);
        return copy;
    }

    // Asks the mixer for the rate it was really opened with, so that the expected lengths and
    // frequencies do not depend on a fixed number.
    static int mixerRate() {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        return frequency;
    }

    static std::unique_ptr<SoundFolder> s_sounds;
    std::string m_oldRoot;
    std::vector<std::string> m_oldFolders;
};

std::unique_ptr<SoundFolder> AudioEngineTest::s_sounds;

TEST_F(AudioEngineTest, EffectsAreDecodedFromMp3AndResampledForPitch) {
    AudioEngine audio(AudioEngine::Output::Headless);
    ASSERT_TRUE(audio.isOpen());
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_TRUE(audio.preloadEffect("tone.mp3"));
    const int rate = mixerRate();

    struct Case {
        float pitch;
        double factor; // the pitch after clamping
    };
    const int plain = audio.playEffect("tone.mp3");
    ASSERT_GE(plain, 0);
    // The channel leads to the chunk the engine handed to the mixer, so decoding and resampling
    // can be measured without listening to the output.
    const Mix_Chunk* original = Mix_GetChunk(plain);
    ASSERT_NE(original, nullptr);
    // Bytes to seconds: 52920 bytes are 13230 frames, which last 0.3 s at 44100 Hz.
    const double seconds = original->alen / 4.0 / rate;
    // The encoder adds a little silence around the tone.
    EXPECT_GE(seconds, kEffectSeconds);
    EXPECT_LE(seconds, kEffectSeconds + 0.1);
    EXPECT_NEAR(leftFrequency(original, rate), 440.0, 6.0);

    // The last case asks for 4 and expects the result of 2, which pins the upper limit of the
    // pitch.
    for (const Case c : {Case{2.0f, 2.0}, Case{0.5f, 0.5}, Case{1.5f, 1.5}, Case{4.0f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        const int channel = audio.playEffect("tone.mp3", c.pitch);
        ASSERT_GE(channel, 0);
        const Mix_Chunk* pitched = Mix_GetChunk(channel);
        ASSERT_NE(pitched, nullptr);
        // A higher pitch means fewer frames: 13230 frames at pitch 1.5 shrink to 8820. Two frames
        // of slack allow for rounding.
        EXPECT_NEAR(pitched->alen / 4.0, original->alen / 4.0 / c.factor, 2.0);
        // The tolerance grows with the factor because the measured window shrinks by it. At double
        // pitch the window has about half the frames, so one crossing is worth about 11 Hz instead
        // of 5.6.
        EXPECT_NEAR(leftFrequency(pitched, rate), 440.0 * c.factor, 6.0 * c.factor);
    }
    audio.stopAllEffects();
}

TEST_F(AudioEngineTest, PanAndGainShapeWhatTheMixerSendsOut) {
    AudioEngine audio(AudioEngine::Output::Headless);
    ASSERT_TRUE(audio.preloadEffect("tone.mp3"));
    OutputTap tap;
    // Plays one effect to its end and returns the energy collected since the last reading. Playing
    // them one after another keeps the readings of two cases apart.
    const auto play = [&](float pan, float gain) {
        const int channel = audio.playEffect("tone.mp3", 1.0f, pan, gain);
        EXPECT_GE(channel, 0);
        EXPECT_TRUE(waitFor([&] { return Mix_Playing(channel) == 0; }));
        return tap.take();
    };
    // Throws away whatever was mixed before the first effect, so the reference reading starts from
    // zero.
    tap.take();
    const OutputTap::Energy centre = play(0.0f, 1.0f);
    // Must be fatal, since the ratios below divide by this energy.
    ASSERT_GT(centre.left, 0.0);
    EXPECT_NEAR(centre.right / centre.left, 1.0, 0.01);

    struct Case {
        float pan;
        float gain;
        double left; // energy against the centre at full gain
        double right;
    };
    // The expected values are squares of amplitudes: pan -0.5 leaves the left side whole and
    // halves the right, 0.5 * 0.5 = 0.25. The last case, pan -3 with gain 2, must sound like pan
    // -1 with gain 1, so both values are clamped.
    const Case cases[] = {
        {-1.0f, 1.0f, 1.0, 0.0},  {1.0f, 1.0f, 0.0, 1.0}, {-0.5f, 1.0f, 1.0, 0.25},
        {0.0f, 0.5f, 0.25, 0.25}, {0.0f, 0.0f, 0.0, 0.0}, {-3.0f, 2.0f, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << ", gain " << c.gain);
        const OutputTap::Energy heard = play(c.pan, c.gain);
        EXPECT_NEAR(heard.left / centre.left, c.left, 0.03);
        EXPECT_NEAR(heard.right / centre.right, c.right, 0.03);
    }
}

TEST_F(AudioEngineTest, EachPlayedEffectIsTraced) {
    AudioEngine audio(AudioEngine::Output::Headless);
    test::TraceRecorder trace;
    audio.playEffect("tone.mp3", 1.5f, -0.25f, 0.5f);
    // An effect that cannot be loaded must leave no event, which is why a single one is expected
    // below.
    audio.playEffect("missing.mp3");
    const auto events = trace.of("effect");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["file"], "tone.mp3");
    // These values are sums of powers of two, so turning the floats into doubles loses nothing and
    // an exact comparison holds.
    EXPECT_DOUBLE_EQ(events[0]["pitch"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(events[0]["pan"].get<double>(), -0.25);
    EXPECT_DOUBLE_EQ(events[0]["gain"].get<double>(), 0.5);
    audio.stopAllEffects();
}

TEST_F(AudioEngineTest, APreloadedEffectPlaysAfterItsFileHasGoneUntilItIsUnloaded) {
    AudioEngine audio(AudioEngine::Output::Headless);
    const std::string name = copyOf("tone.mp3", "pressed.mp3");
    ASSERT_TRUE(audio.preloadEffect(name));
    fs::remove(s_sounds->file(name));
    EXPECT_GE(audio.playEffect(name), 0);
    audio.unloadEffect(name);
    // With the decoded copy unloaded and the file deleted there is no source left, so playing
    // reports -1.
    EXPECT_EQ(audio.playEffect(name), -1);
    EXPECT_FALSE(audio.preloadEffect(name));
}

TEST_F(AudioEngineTest, WhenEveryChannelIsBusyTheOldestEffectGivesWay) {
    AudioEngine audio(AudioEngine::Output::Headless);
    std::vector<int> channels;
    for (int i = 0; i < 20; ++i) {
        // Half pitch doubles the length to at least 0.6 s, so the early effects are still sounding
        // when the last ones start and the channels really run out.
        channels.push_back(audio.playEffect("tone.mp3", 0.5f));
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        EXPECT_GE(channels[i], 0) << "effect " << i;
    }
    // Passing -1 counts the busy channels: of 20 effects started, 16 still sound and four have
    // given way.
    EXPECT_EQ(Mix_Playing(-1), 16);
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

struct OutputCase {
    const char* name;
    AudioEngine::Output output;
    // SDL_AUDIODRIVER while the engine starts; a driver that does not exist stands for a machine
    // without any audio device.
    const char* driver;
    // Whether start-up must log that a device was wanted and none could be had.
    bool fallsBack;
};

// GoogleTest finds this by argument lookup and shows the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const OutputCase& c, std::ostream* out) {
    *out << c.name;
}

// Repeats each music test for every entry of kOutputs, with the engine already built under that
// entry's driver setting.
class MusicTest : public AudioEngineTest, public ::testing::WithParamInterface<OutputCase> {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
            // Copied into a string because the pointer from getenv may no longer be valid after
            // the setenv below.
            m_oldDriver = driver;
        }
        // Must be set before the engine is built, because SDL looks the driver up when its audio
        // starts.
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        // Captures only what is logged while the engine is being built; the text is saved before
        // the capture ends with this method.
        test::LogCapture said;
        m_audio = std::make_unique<AudioEngine>(GetParam().output);
        m_startMessages = said.text();
    }
    void TearDown() override {
        // The engine goes first, while the driver setting and the resource folders it was started
        // with are still in place.
        m_audio.reset();
        if (m_oldDriver) {
            setenv("SDL_AUDIODRIVER", m_oldDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        AudioEngineTest::TearDown();
    }

    std::unique_ptr<AudioEngine> m_audio;
    std::string m_startMessages;
    // Empty means the variable was not set at all, which TearDown restores by unsetting it; an
    // empty value would be a different state.
    std::optional<std::string> m_oldDriver;
};

TEST_P(MusicTest, TheMixerOpensWithoutADevice) {
    EXPECT_TRUE(m_audio->isOpen());
    EXPECT_FALSE(m_audio->hasDevice());
    // Only a request for a device that fails is worth a message. Headless output stays quiet even
    // when the driver does not exist, and the dummy driver opens without complaint.
    EXPECT_EQ(m_startMessages,
              GetParam().fallsBack ? "AudioEngine: no audio device, playing silently\n" : "");
}

TEST_P(MusicTest, PlayingStoppingAndDroppingFollowTheSameRules) {
    AudioEngine& audio = *m_audio;
    test::TraceRecorder trace;
    // The test deletes this file halfway through, so it works on a copy.
    const std::string name = copyOf("music.mp3", "game_music.mp3");
    ASSERT_TRUE(audio.preloadMusic(name));
    EXPECT_TRUE(audio.isMusicLoaded(name));
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic(name, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicFile(), name);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(audio.isMusicLoaded(name));

    // The kept piece plays again without its file.
    fs::remove(s_sounds->file(name));
    audio.playMusic(name, true);
    EXPECT_TRUE(audio.isMusicPlaying());

    // Passing false drops the decoded piece as well as stopping it. As the file is gone, the next
    // attempt to play must fail.
    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicLoaded(name));
    audio.playMusic(name, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // The requested name is remembered even though nothing could be started.
    EXPECT_EQ(audio.musicFile(), name);
    audio.stopMusic();

    const auto events = trace.of("music");
    // Two successful starts and their two stops. The failed start and the final stop, with nothing
    // playing, add no event.
    ASSERT_EQ(events.size(), 4u);
    const char* actions[] = {"start", "stop", "start", "stop"};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["action"], actions[i]);
        EXPECT_EQ(events[i]["file"], name);
    }
}

TEST_P(MusicTest, APieceThatLoopsKeepsPlayingAndOneThatDoesNotEnds) {
    AudioEngine& audio = *m_audio;
    OutputTap tap;
    audio.playMusic("short.mp3", true);
    const long piece = std::lround(kShortMusicSeconds * mixerRate());
    // Waits for the output of more than four passes: at 44100 Hz a piece is 6615 frames, so the
    // wait ends after 26460. It peeks so that the loud frames survive for the check below.
    ASSERT_TRUE(waitFor([&] { return tap.peek().frames > 4 * piece; }));
    EXPECT_TRUE(audio.isMusicPlaying());
    // Decoded and mixed, not just marked as playing.
    EXPECT_GT(tap.take().loudFrames, 2 * piece);

    audio.playMusic("short.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    // Nothing stops the piece here, so the state has to turn false through the mixer reaching its
    // end.
    EXPECT_TRUE(waitFor([&] { return !audio.isMusicPlaying(); }));
    EXPECT_EQ(audio.musicFile(), "short.mp3");
}

TEST_P(MusicTest, AnotherPieceReplacesThePlayingOne) {
    AudioEngine& audio = *m_audio;
    test::TraceRecorder trace;
    audio.playMusic("music.mp3", true);
    audio.playMusic("short.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "short.mp3");
    const auto events = trace.of("music");
    // Start, stop, start: replacing a piece reports the stop of the old one before the start of
    // the new one.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["action"], "stop");
    EXPECT_EQ(events[1]["file"], "music.mp3");
    EXPECT_EQ(events[2]["file"], "short.mp3");
    audio.stopMusic();
}

// Crosses both kinds of output with a driver that exists and one that does not; only a real device
// request without a driver falls back.
const OutputCase kOutputs[] = {
    {"headless", AudioEngine::Output::Headless, "dummy", false},
    {"headless_without_device", AudioEngine::Output::Headless, "no-such-driver", false},
    {"device_on_dummy_driver", AudioEngine::Output::Device, "dummy", false},
    {"device_without_device", AudioEngine::Output::Device, "no-such-driver", true},
};

// GoogleTest accepts only letters, digits and underscores in these names, which the names in
// kOutputs have to respect.
INSTANTIATE_TEST_SUITE_P(Outputs, MusicTest, ::testing::ValuesIn(kOutputs),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioEngineTest, FilesThatCannotBePlayedAreSilent) {
    AudioEngine audio(AudioEngine::Output::Headless);
    test::TraceRecorder trace;
    // A name that is not there, three that exist but hold no sound, and an empty name must all
    // fail alike, through preloading as well as through direct playing.
    for (const char* name : {"missing.mp3", "broken.mp3", "empty.mp3", "folder.mp3", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(audio.preloadMusic(name));
        EXPECT_FALSE(audio.isMusicLoaded(name));
        audio.playMusic(name, true);
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_FALSE(audio.preloadEffect(name));
        EXPECT_EQ(audio.playEffect(name), -1);
        // Unloading a name that was never loaded must be harmless.
        audio.unloadEffect(name);
    }
    EXPECT_TRUE(trace.of("music").empty());
    EXPECT_TRUE(trace.of("effect").empty());
    EXPECT_TRUE(audio.isOpen());
}

} // namespace
} // namespace gc

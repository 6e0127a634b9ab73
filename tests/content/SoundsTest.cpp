// The six sounds the services preload: each decodes, the music lasts long enough to loop unnoticed,
// the effects are short.
#include "tests/content/ContentFixture.h"

#include "engine/services/AudioEngine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {
namespace {

// Seconds of audio in an MPEG audio file, counted frame by frame from the frame headers.
std::optional<double> mp3Seconds(const std::vector<uint8_t>& data) {
    // Bitrates in kbit/s by the header's four-bit index. Row 0 serves MPEG 2 and 2.5, row 1 MPEG
    // 1. The zeros at both ends are never used, since indexes 0 and 15 are turned down before the
    // lookup.
    static const int kBitrates[2][16] = {
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
    // Sample rates of MPEG 1, which are halved for MPEG 2 and quartered for MPEG 2.5. Index 3
    // would read past the end and is rejected first.
    static const int kRates[3] = {44100, 48000, 32000};
    std::size_t i = 0;
    // Skips a leading ID3v2 tag. Its size is stored seven bits to a byte and leaves out the ten
    // header bytes: size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is looked for
    // at 267.
    if (data.size() > 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        i = 10 + ((std::size_t(data[6]) << 21) | (std::size_t(data[7]) << 14) | (std::size_t(data[8]) << 7) |
                  data[9]);
    }
    double seconds = 0;
    int frames = 0;
    while (i + 4 <= data.size()) {
        // Bytes without the frame sync end the count. After at least one frame they are taken as
        // trailing data and the sum so far stands; before any frame the data is not MPEG audio.
        if (data[i] != 0xFF || (data[i + 1] & 0xE0) != 0xE0) {
            return frames > 0 ? std::optional<double>(seconds) : std::nullopt;
        }
        const int version = (data[i + 1] >> 3) & 3; // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        const int layer = (data[i + 1] >> 1) & 3;   // 1: layer III
        const int bitrate = (data[i + 2] >> 4) & 15;
        const int rateIndex = (data[i + 2] >> 2) & 3;
        const int padding = (data[i + 2] >> 1) & 1;
        // Besides refusing other layers and reserved values, this keeps both table lookups in
        // range and the bitrate above zero, so the frame length moves the loop forward.
        if (layer != 1 || version == 1 || bitrate == 0 || bitrate == 15 || rateIndex == 3) {
            return std::nullopt;
        }
        const bool mpeg1 = version == 3;
        const int rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = kBitrates[mpeg1 ? 1 : 0][bitrate];
        const int samples = mpeg1 ? 1152 : 576;
        // An MPEG 1 frame at 128 kbit/s and 44100 Hz takes 144 * 128000 / 44100 = 417 whole bytes,
        // or 418 with padding. The division must round down, or the next header would be missed.
        const std::size_t length = std::size_t(samples / 8 * kbps * 1000 / rate + padding);
        seconds += double(samples) / rate;
        ++frames;
        i += length;
    }
    // Data too short for a single header gives 0 seconds rather than nullopt, and the shortest
    // length in the table then fails it.
    return seconds;
}

// The bounds are in seconds and inclusive. The music flag picks which preload call the file must
// pass.
struct Sound {
    const char* file;
    bool music;
    double shortest;
    double longest;
};

class Sounds : public test::ContentFixture, public ::testing::WithParamInterface<Sound> {};

TEST_P(Sounds, DecodeAndLastAsLongAsTheirUseNeeds) {
    const Sound& sound = GetParam();
    const std::optional<std::vector<uint8_t>> bytes = ResourceFiles::instance().readAll(sound.file);
    ASSERT_TRUE(bytes) << sound.file;
    const std::optional<double> seconds = mp3Seconds(*bytes);
    ASSERT_TRUE(seconds) << sound.file << " is not an MPEG audio stream";
    EXPECT_GE(*seconds, sound.shortest) << sound.file;
    EXPECT_LE(*seconds, sound.longest) << sound.file;

    // The count above reads only frame headers, so the engine has to accept the file as well.
    AudioEngine audio(AudioEngine::Output::Headless);
    if (sound.music) {
        EXPECT_TRUE(audio.preloadMusic(sound.file));
    } else {
        EXPECT_TRUE(audio.preloadEffect(sound.file));
    }
}

INSTANTIATE_TEST_SUITE_P(Content, Sounds,
                         ::testing::Values(Sound{"sound/game_music.mp3", true, 20.0, 120.0},
                                           Sound{"sound/pressed.mp3", false, 0.05, 0.5},
                                           Sound{"sound/select_assemble.mp3", false, 0.2, 1.5},
                                           Sound{"sound/select_game.mp3", false, 0.2, 1.5},
                                           Sound{"sound/counting.mp3", false, 0.1, 1.0},
                                           Sound{"sound/put_down.mp3", false, 0.1, 1.0}),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             // Keeps what lies between the slash and the dot: in
                             // "sound/pressed.mp3" they stand at 5 and 13, which leaves the seven
                             // letters of "pressed".
                             return name.substr(name.find('/') + 1, name.find('.') - name.find('/') - 1);
                         });

} // namespace
} // namespace gc

/*
 * Makes sine tones as audio files for tests: writeToneWav computes the samples and writes the
 * 44-byte header field by field, and writeToneMp3 has the lame command encode such a file, then
 * deletes it.
 */
#pragma once

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace gc::test {

// Writes a mono 16-bit sine tone as a WAV file.
inline void writeToneWav(const std::string& path, double frequency, double seconds, int sampleRate = 44100) {
    const auto frames = static_cast<uint32_t>(seconds * sampleRate);
    std::vector<int16_t> samples(frames);
    constexpr double kTwoPi = 6.283185307179586;
    for (uint32_t i = 0; i < frames; ++i) {
        // The peak of 12000 keeps every sample well inside the 16-bit limit of 32767.
        samples[i] =
            static_cast<int16_t>(std::lround(12000.0 * std::sin(kTwoPi * frequency * i / sampleRate)));
    }
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // This size leaves out its own 8 leading bytes: one second at 44100 has 88200 sample bytes, so
    // 88236 is written.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// A tone encoded as MP3 by the lame encoder, the way the game's sounds are made.
inline bool writeToneMp3(const std::string& path, double frequency, double seconds) {
    const std::string wav = path + ".wav";
    writeToneWav(wav, frequency, seconds);
    const std::string command = "lame --quiet -b 128 '" + wav + "' '" + path + "'";
    // The status is 0 only if the command ran and succeeded, so a machine without lame gives
    // false.
    const bool encoded = std::system(command.c_str()) == 0;
    std::remove(wav.c_str());
    return encoded;
}

} // namespace gc::test

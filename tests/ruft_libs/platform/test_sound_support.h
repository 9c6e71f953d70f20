// Helpers of the sound tests: a private temporary home, hand-made WAV and
// AIFF images, and measurements of rendered sound.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound_engine.h"

namespace sound_test {

constexpr int RATE = 44100;

// A temporary folder that HOME, the XDG folders and TMPDIR point into.
class TEMP_HOME {
public:
    TEMP_HOME()
    {
        char pattern[] = "/tmp/varo_sound_XXXXXX";
        char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made != nullptr ? made : "/tmp";
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"})
            setenv(name, path.c_str(), 1);
    }
    ~TEMP_HOME()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void put_text(std::vector<uint8_t>& out, const char* text)
{
    for (const char* c = text; *c != 0; c++)
        out.push_back(uint8_t(*c));
}

// A sine tone as 16-bit samples, the same on every channel.
inline std::vector<int16_t> sine(int frames, int channels, double frequency, double amplitude,
                                 int rate = RATE)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; i++) {
        double v = amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; c++)
            samples.push_back(int16_t(std::lround(v)));
    }
    return samples;
}

// A RIFF WAVE image: format tag 1 (PCM) or 3 (float); data bytes as given.
inline std::vector<uint8_t> wav_image(int channels, int bits, const std::vector<uint8_t>& data,
                                      int rate = RATE, int tag = 1)
{
    std::vector<uint8_t> out;
    put_text(out, "RIFF");
    put32(out, uint32_t(36 + data.size()));
    put_text(out, "WAVE");
    put_text(out, "fmt ");
    put32(out, 16);
    put16(out, uint32_t(tag));
    put16(out, uint32_t(channels));
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate * channels * bits / 8));
    put16(out, uint32_t(channels * bits / 8 > 0 ? channels * bits / 8 : 1));
    put16(out, uint32_t(bits));
    put_text(out, "data");
    put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
    return out;
}

inline std::vector<uint8_t> pcm16_bytes(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    for (int16_t s : samples)
        put16(out, uint16_t(s));
    return out;
}

inline std::vector<uint8_t> wav16(const std::vector<int16_t>& samples, int channels, int rate = RATE)
{
    return wav_image(channels, 16, pcm16_bytes(samples), rate);
}

inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Renders frames of 16-bit stereo from the loopback engine.
inline std::vector<int16_t> render(int frames)
{
    std::vector<int16_t> out(size_t(frames) * 2, 0);
    EXPECT_EQ(sound_engine_render(out.data(), frames), SOUND_ENGINE_OK);
    return out;
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double rms(const std::vector<int16_t>& stereo, int channel)
{
    double sum = 0.0;
    size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; i++) {
        double v = stereo[i * 2 + size_t(channel)];
        sum += v * v;
    }
    return n == 0 ? 0.0 : std::sqrt(sum / double(n));
}

// Frequency of a tone from its upward passes through a band around zero
// (the band keeps dither noise from counting).
inline double frequency(const std::vector<int16_t>& stereo, int channel, int rate = RATE)
{
    size_t n = stereo.size() / 2;
    int crossings = 0;
    bool low = false;
    for (size_t i = 0; i < n; i++) {
        int v = stereo[i * 2 + size_t(channel)];
        if (v < -500)
            low = true;
        else if (v > 500 && low) {
            crossings++;
            low = false;
        }
    }
    return n == 0 ? 0.0 : crossings * double(rate) / double(n);
}

// Waits (bounded) until no playback thread works on the effect.
inline void wait_for_playback_thread(uint32_t id)
{
    for (int i = 0; i < 20000 && sound_engine != nullptr; i++) {
        auto it = sound_engine->effects.find(id);
        if (it == sound_engine->effects.end() || it->second->active_threads.load() == 0)
            return;
        usleep(100);
    }
    ADD_FAILURE() << "playback thread did not finish";
}

}  // namespace sound_test

// The OpenAL sound engine, rendered into memory through a loopback device.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>

#include "sound_engine.h"
#include "test_sound_support.h"

using namespace sound_test;

namespace {

class SoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound_engine_use_loopback(RATE));
        ASSERT_EQ(sound_engine_init(), SOUND_ENGINE_OK);
        ASSERT_NE(sound_engine, nullptr);
    }
    void TearDown() override { sound_engine_shutdown(); }

    std::string write_wav(const std::string& name, const std::vector<uint8_t>& image)
    {
        std::string path = home.file(name);
        write_file(path, image);
        return path;
    }

    uint32_t load(const std::vector<uint8_t>& image, const char* name = "s.wav")
    {
        uint32_t id = 0;
        EXPECT_EQ(sound_engine_load_effect(write_wav(name, image).c_str(), &id), SOUND_ENGINE_OK);
        return id;
    }

    TEMP_HOME home;
};

ALint source_state(uint32_t id)
{
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

// A tone of `frames` frames followed by silence up to `total` frames.
std::vector<int16_t> burst(int frames, int total, double hz, double amplitude)
{
    std::vector<int16_t> s = sine(frames, 1, hz, amplitude);
    s.resize(size_t(total), 0);
    return s;
}

TEST_F(SoundEngineTest, OneShotToneRendersAndRestartsFromTheBeginning)
{
    uint32_t id = load(wav16(burst(4410, 22050, 441.0, 0.5), 1));
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(sound_engine_is_playing(id));

    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    EXPECT_TRUE(sound_engine_is_playing(id));
    std::vector<int16_t> first = render(4410);
    EXPECT_GT(rms(first, 0), 3000.0);
    EXPECT_NEAR(frequency(first, 0), 441.0, 15.0);
    EXPECT_NEAR(rms(first, 0), rms(first, 1), 50.0);  // a mono source in the middle

    // Past the tone (and the mixer's short delay) only silence is left...
    render(1000);
    EXPECT_LT(rms(render(4410), 0), 50.0);
    // ...until a start plays it from its beginning again.
    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    EXPECT_GT(rms(render(4410), 0), 3000.0);

    // The sound ends by itself.
    render(22050);
    EXPECT_FALSE(sound_engine_is_playing(id));
}

TEST_F(SoundEngineTest, VolumeAndPositionShapeTheOutput)
{
    uint32_t id = load(wav16(sine(22050, 1, 441.0, 0.5), 1));
    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    double full = rms(render(4410), 0);

    ASSERT_EQ(sound_engine_set_volume(id, 0.5f), SOUND_ENGINE_OK);
    render(1024);  // gain changes are ramped in
    EXPECT_NEAR(rms(render(2048), 0) / full, 0.5, 0.05);

    ASSERT_EQ(sound_engine_set_volume(id, 1.0f), SOUND_ENGINE_OK);
    ASSERT_EQ(sound_engine_set_position(id, 1.0f), SOUND_ENGINE_OK);
    render(1024);
    std::vector<int16_t> right = render(2048);
    EXPECT_GT(rms(right, 1), 4.0 * rms(right, 0));

    ASSERT_EQ(sound_engine_set_position(id, -1.0f), SOUND_ENGINE_OK);
    render(1024);
    std::vector<int16_t> left = render(2048);
    EXPECT_GT(rms(left, 0), 4.0 * rms(left, 1));
}

TEST_F(SoundEngineTest, LoopWithoutAttackRepeatsUntilStopped)
{
    std::string path = write_wav("loop.wav", wav16(sine(2205, 1, 441.0, 0.5), 1));
    uint32_t id = 0;
    ASSERT_EQ(sound_engine_load_loop_effect(path.c_str(), nullptr, nullptr, &id), SOUND_ENGINE_OK);
    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    wait_for_playback_thread(id);

    // Ten passes of the 0.05-second loop, still sounding at the end.
    for (int pass = 0; pass < 10; pass++)
        EXPECT_GT(rms(render(2205), 0), 3000.0) << "pass " << pass;
    EXPECT_TRUE(sound_engine_is_playing(id));

    // Stopping without decay stops at once.
    ASSERT_EQ(sound_engine_stop_effect(id, false), SOUND_ENGINE_OK);
    EXPECT_FALSE(sound_engine_is_playing(id));
    render(256);
    EXPECT_LT(rms(render(2205), 0), 5.0);

    // And it can be started again.
    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    wait_for_playback_thread(id);
    for (int pass = 0; pass < 3; pass++)
        EXPECT_GT(rms(render(2205), 0), 3000.0);
}

TEST_F(SoundEngineTest, LoopStoppedRightAfterItsStartStaysStopped)
{
    std::string path = write_wav("loop.wav", wav16(sine(2205, 1, 441.0, 0.5), 1));
    uint32_t id = 0;
    ASSERT_EQ(sound_engine_load_loop_effect(path.c_str(), nullptr, nullptr, &id), SOUND_ENGINE_OK);
    for (int i = 0; i < 50; i++) {
        ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
        EXPECT_TRUE(sound_engine_is_playing(id));  // started, even before its thread runs
        ASSERT_EQ(sound_engine_stop_effect(id, false), SOUND_ENGINE_OK);
        EXPECT_FALSE(sound_engine_is_playing(id));
    }
    usleep(20000);
    EXPECT_FALSE(sound_engine_is_playing(id));
    EXPECT_LT(rms(render(2205), 0), 5.0);
}

TEST_F(SoundEngineTest, AttackLoopAndDecayPlayInTurn)
{
    // Three parts told apart by loudness.
    std::string attack = write_wav("a.wav", wav16(sine(4410, 1, 441.0, 0.15), 1));
    std::string loop = write_wav("l.wav", wav16(sine(2205, 1, 441.0, 0.45), 1));
    std::string decay = write_wav("d.wav", wav16(sine(4410, 1, 441.0, 0.9), 1));
    uint32_t id = 0;
    ASSERT_EQ(sound_engine_load_loop_effect(loop.c_str(), attack.c_str(), decay.c_str(), &id),
              SOUND_ENGINE_OK);
    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    // The playback thread starts the source.
    for (int i = 0; i < 20000 && source_state(id) != AL_PLAYING; i++)
        usleep(100);

    double attack_level = rms(render(4000), 0);
    // Hand the attack over in small steps, as a real device would.
    for (int i = 0; i < 8; i++)
        render(64);
    wait_for_playback_thread(id);
    std::vector<double> loop_levels;
    for (int pass = 0; pass < 6; pass++)
        loop_levels.push_back(rms(render(2205), 0));
    EXPECT_TRUE(sound_engine_is_playing(id));
    EXPECT_GT(attack_level, 1000.0);
    for (double level : loop_levels)
        EXPECT_NEAR(level / attack_level, 3.0, 0.4);

    // With decay the loop finishes its pass and the decay follows, then silence.
    ASSERT_EQ(sound_engine_stop_effect(id, true), SOUND_ENGINE_OK);
    std::vector<int16_t> tail = render(2205 + 4410 + 2205);
    std::vector<int16_t> decay_part(tail.begin() + 2 * 2205 + 2 * 500, tail.begin() + 2 * (2205 + 4410) - 2 * 500);
    EXPECT_NEAR(rms(decay_part, 0) / attack_level, 6.0, 0.8);
    EXPECT_FALSE(sound_engine_is_playing(id));
}

TEST_F(SoundEngineTest, SampleFormatsThatLoadAndThatFailWith4)
{
    std::vector<uint8_t> pcm8 = {128, 200, 128, 56, 128, 200, 128, 56};
    std::vector<uint8_t> pcm16 = pcm16_bytes(sine(64, 2, 441.0, 0.5));
    std::vector<uint8_t> pcm24(64 * 3, 0x10);
    std::vector<uint8_t> float32(64 * 4, 0);
    struct CASE {
        const char* what;
        std::vector<uint8_t> image;
        int expected;
    } cases[] = {
        {"8-bit mono", wav_image(1, 8, pcm8), SOUND_ENGINE_OK},
        {"8-bit stereo", wav_image(2, 8, pcm8), SOUND_ENGINE_OK},
        {"16-bit mono", wav_image(1, 16, pcm16), SOUND_ENGINE_OK},
        {"16-bit stereo", wav_image(2, 16, pcm16), SOUND_ENGINE_OK},
        {"24-bit", wav_image(1, 24, pcm24), SOUND_ENGINE_UNSUPPORTED_FORMAT},
        {"float", wav_image(1, 32, float32, RATE, 3), SOUND_ENGINE_UNSUPPORTED_FORMAT},
        {"compressed", wav_image(1, 4, pcm8, RATE, 2), SOUND_ENGINE_UNSUPPORTED_FORMAT},
    };
    for (const CASE& c : cases) {
        uint32_t id = 0;
        std::string path = write_wav("f.wav", c.image);
        EXPECT_EQ(sound_engine_load_effect(path.c_str(), &id), c.expected) << c.what;
        EXPECT_EQ(sound_engine_load_loop_effect(path.c_str(), nullptr, nullptr, &id), c.expected)
            << c.what;
    }
    EXPECT_EQ(sound_engine_effect_count(), 8);
}

TEST_F(SoundEngineTest, AiffLinearPcmPlays)
{
    // 16-bit big-endian AIFF at 44,100 Hz (80-bit extended rate 0x400E AC44...).
    std::vector<int16_t> tone = sine(4410, 1, 441.0, 0.5);
    std::vector<uint8_t> image;
    auto be16 = [&](uint32_t v) { image.push_back(uint8_t(v >> 8)); image.push_back(uint8_t(v)); };
    auto be32 = [&](uint32_t v) { be16(v >> 16); be16(v & 0xFFFF); };
    put_text(image, "FORM");
    be32(uint32_t(4 + 26 + 16 + tone.size() * 2));
    put_text(image, "AIFF");
    put_text(image, "COMM");
    be32(18);
    be16(1);
    be32(uint32_t(tone.size()));
    be16(16);
    const uint8_t rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    image.insert(image.end(), rate, rate + 10);
    put_text(image, "SSND");
    be32(uint32_t(8 + tone.size() * 2));
    be32(0);
    be32(0);
    for (int16_t s : tone)
        be16(uint16_t(s));

    uint32_t id = load(image, "t.aiff");
    ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
    std::vector<int16_t> out = render(4000);
    EXPECT_GT(rms(out, 0), 3000.0);
    EXPECT_NEAR(frequency(out, 0), 441.0, 15.0);
}

TEST_F(SoundEngineTest, BadFilesFailWithTheirCodeAndAddNothing)
{
    std::vector<uint8_t> good = wav16(sine(64, 1, 441.0, 0.5), 1);
    std::vector<uint8_t> no_data(good.begin(), good.begin() + 36);
    std::vector<uint8_t> cut_data(good.begin(), good.end() - 20);
    std::vector<uint8_t> short_fmt = good;
    short_fmt[16] = 12;  // fmt chunk of 12 bytes
    std::vector<uint8_t> no_channels = good;
    no_channels[22] = 0;
    std::vector<uint8_t> huge_chunk = good;
    huge_chunk[16] = 0xF0;
    huge_chunk[19] = 0x7F;  // fmt claims ~2 GB
    std::vector<uint8_t> empty_data = wav_image(1, 16, {});
    std::vector<uint8_t> garbage(300, 0xA5);
    struct CASE {
        const char* what;
        std::vector<uint8_t> image;
        int expected;
    } cases[] = {
        {"garbage", garbage, SOUND_FILE_ERR_OPEN},
        {"cut header", std::vector<uint8_t>(good.begin(), good.begin() + 10), SOUND_FILE_ERR_OPEN},
        {"empty file", {}, SOUND_FILE_ERR_OPEN},
        {"no data chunk", no_data, SOUND_FILE_ERR_SIZE},
        {"data cut short", cut_data, SOUND_FILE_ERR_READ},
        {"short format", short_fmt, SOUND_FILE_ERR_FORMAT},
        {"no channels", no_channels, SOUND_FILE_ERR_FORMAT},
        {"huge chunk", huge_chunk, SOUND_FILE_ERR_SIZE},
        {"empty data", empty_data, SOUND_FILE_ERR_SIZE},
    };
    for (const CASE& c : cases) {
        uint32_t id = 77;
        std::string path = write_wav("bad.wav", c.image);
        EXPECT_EQ(sound_engine_load_effect(path.c_str(), &id), c.expected) << c.what;
        EXPECT_EQ(id, 77u) << c.what;
    }
    uint32_t id = 0;
    EXPECT_EQ(sound_engine_load_effect(home.file("missing.wav").c_str(), &id), SOUND_FILE_ERR_OPEN);
    EXPECT_EQ(sound_engine_load_effect(home.path.c_str(), &id), SOUND_FILE_ERR_OPEN);  // a folder
    EXPECT_EQ(sound_engine_load_effect("", &id), SOUND_ENGINE_BAD_PATH);
    EXPECT_EQ(sound_engine_load_effect(nullptr, &id), SOUND_ENGINE_BAD_PATH);

    // A bad attack or decay part fails the whole looping effect.
    std::string ok = write_wav("ok.wav", good);
    std::string bad = write_wav("bad.wav", garbage);
    EXPECT_EQ(sound_engine_load_loop_effect(ok.c_str(), bad.c_str(), nullptr, &id), SOUND_FILE_ERR_OPEN);
    EXPECT_EQ(sound_engine_load_loop_effect(ok.c_str(), nullptr, bad.c_str(), &id), SOUND_FILE_ERR_OPEN);
    EXPECT_EQ(sound_engine_effect_count(), 0);
}

TEST_F(SoundEngineTest, EveryTruncationOfAFileFailsCleanly)
{
    std::vector<uint8_t> good = wav16(sine(32, 2, 441.0, 0.5), 2);
    for (size_t cut = 0; cut < good.size(); cut++) {
        SOUND_FILE_FORMAT format;
        uint8_t* data = nullptr;
        uint32_t size = 0;
        EXPECT_NE(sound_file_parse(good.data(), cut, &format, &data, &size), 0) << cut;
        EXPECT_EQ(data, nullptr);
    }
}

TEST_F(SoundEngineTest, UnknownIdsAndMissingEngine)
{
    EXPECT_EQ(sound_engine_start_effect(12345), SOUND_ENGINE_NO_EFFECT);
    EXPECT_EQ(sound_engine_stop_effect(12345, true), SOUND_ENGINE_NO_EFFECT);
    EXPECT_EQ(sound_engine_set_volume(12345, 0.5f), SOUND_ENGINE_NO_EFFECT);
    EXPECT_EQ(sound_engine_set_position(12345, 0.5f), SOUND_ENGINE_NO_EFFECT);
    EXPECT_EQ(sound_engine_unload_effect(12345), SOUND_ENGINE_OK);
    EXPECT_FALSE(sound_engine_is_playing(12345));

    uint32_t id = load(wav16(sine(64, 1, 441.0, 0.5), 1));
    sound_engine_shutdown();
    EXPECT_EQ(sound_engine, nullptr);
    EXPECT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_NO_ENGINE);
    EXPECT_EQ(sound_engine_stop_effect(id, false), SOUND_ENGINE_NO_ENGINE);
    EXPECT_EQ(sound_engine_set_volume(id, 1.0f), SOUND_ENGINE_NO_ENGINE);
    EXPECT_EQ(sound_engine_set_position(id, 0.0f), SOUND_ENGINE_NO_ENGINE);
    EXPECT_EQ(sound_engine_unload_effect(id), SOUND_ENGINE_NO_ENGINE);
    EXPECT_EQ(sound_engine_render(nullptr, 0), SOUND_ENGINE_NO_ENGINE);

    // A load brings the engine up again.
    std::string path = write_wav("again.wav", wav16(sine(64, 1, 441.0, 0.5), 1));
    EXPECT_EQ(sound_engine_load_effect(path.c_str(), &id), SOUND_ENGINE_OK);
    EXPECT_NE(sound_engine, nullptr);
    EXPECT_EQ(sound_engine_effect_count(), 1);
}

TEST_F(SoundEngineTest, LoadUnloadCyclesDoNotExhaustSources)
{
    std::string path = write_wav("c.wav", wav16(sine(256, 1, 441.0, 0.5), 1));
    for (int i = 0; i < 600; i++) {
        uint32_t id = 0;
        ASSERT_EQ(sound_engine_load_effect(path.c_str(), &id), SOUND_ENGINE_OK) << "cycle " << i;
        ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
        ASSERT_EQ(sound_engine_unload_effect(id), SOUND_ENGINE_OK);
    }
    EXPECT_EQ(sound_engine_effect_count(), 0);
}

TEST_F(SoundEngineTest, UnloadAndRestartWhileTheAttackIsStillPlaying)
{
    std::string attack = write_wav("a.wav", wav16(sine(44100, 1, 441.0, 0.2), 1));
    std::string loop = write_wav("l.wav", wav16(sine(2205, 1, 441.0, 0.4), 1));
    uint32_t id = 0;
    ASSERT_EQ(sound_engine_load_loop_effect(loop.c_str(), attack.c_str(), nullptr, &id), SOUND_ENGINE_OK);
    // Restarts and an unload while the playback thread waits for the attack
    // neither hang nor leave the thread working on a deleted effect.
    for (int i = 0; i < 5; i++) {
        ASSERT_EQ(sound_engine_start_effect(id), SOUND_ENGINE_OK);
        render(128);
    }
    ASSERT_EQ(sound_engine_unload_effect(id), SOUND_ENGINE_OK);
    EXPECT_EQ(sound_engine_effect_count(), 0);
}

// The default output device, in a fresh process so that OpenAL reads the
// driver setting anew.
TEST(SoundEngineDevice, DefaultDeviceOpensOnTheNullDriverAndAMissingDeviceFailsSafely)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TEMP_HOME home;
            setenv("ALSOFT_DRIVERS", "null", 1);
            sound_engine_use_loopback(0);
            int init = sound_engine_init();
            std::string path = home.file("n.wav");
            write_file(path, wav16(sine(4410, 1, 441.0, 0.5), 1));
            uint32_t id = 0;
            int loaded = sound_engine_load_effect(path.c_str(), &id);
            int started = sound_engine_start_effect(id);
            int render_result = sound_engine_render(nullptr, 0);
            sound_engine_shutdown();
            std::exit(init == 0 && loaded == 0 && started == 0 &&
                              render_result == SOUND_ENGINE_NO_DEVICE
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            TEMP_HOME home;
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            sound_engine_use_loopback(0);
            int init = sound_engine_init();
            std::string path = home.file("n.wav");
            write_file(path, wav16(sine(64, 1, 441.0, 0.5), 1));
            uint32_t id = 0;
            int loaded = sound_engine_load_effect(path.c_str(), &id);
            bool ok = init != 0 && sound_engine == nullptr && loaded != 0 &&
                      sound_engine_start_effect(id) == SOUND_ENGINE_NO_ENGINE;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

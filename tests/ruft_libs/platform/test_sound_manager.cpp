// SOUND_MANAGER: buffer choice, clamping, stopping, and its debug lines.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdio>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "sound_buffer.h"
#include "sound_engine.h"
#include "sound_manager.h"
#include "test_sound_support.h"

using namespace sound_test;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound_engine_use_loopback(RATE));
        ASSERT_TRUE(folder.set_path(home.path.c_str()));
        // A second of tone: it keeps playing, since nothing renders unless asked.
        write_file(home.file("tone.wav"), wav16(sine(44100, 1, 441.0, 0.5), 1));
        write_file(home.file("short.wav"), wav16(sine(441, 1, 441.0, 0.5), 1));
        write_file(home.file("bad.wav"), std::vector<uint8_t>(100, 7));
        saved_flags = sound_manager_debug_stream.get_flags();
    }
    void TearDown() override { sound_manager_debug_stream.set_flags(saved_flags); }

    // The lines the manager writes to "Sound Manager Debug" while f runs.
    template <typename F>
    std::string debug_lines(F f)
    {
        sound_manager_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE);
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        f();
        std::fflush(stdout);
        std::string out = ::testing::internal::GetCapturedStdout();
        sound_manager_debug_stream.set_flags(saved_flags);
        return out;
    }

    TEMP_HOME home;
    FOLDER folder;
    uint16_t saved_flags = 0;
};

TEST_F(SoundManagerTest, BufferCountIsClampedAndTheEngineLivesWithTheBuffers)
{
    struct CASE {
        int asked, made;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {20, 20}, {50, 20}};
    for (const CASE& c : cases) {
        SOUND_MANAGER manager(c.asked);
        EXPECT_EQ(manager.get_buffer_count(), c.made) << c.asked;
        EXPECT_EQ(sound_buffer_count, c.made);
        EXPECT_NE(sound_engine, nullptr);
        EXPECT_NE(manager.get_buffer(int8(c.made - 1)), nullptr);
        EXPECT_EQ(manager.get_buffer(int8(c.made)), nullptr);
    }
    EXPECT_EQ(sound_buffer_count, 0);
    EXPECT_EQ(sound_engine, nullptr);

    std::string lines = debug_lines([] {
        SOUND_MANAGER manager(3);
        manager.init(2);  // a second init replaces the buffers
        EXPECT_EQ(manager.get_buffer_count(), 2);
    });
    EXPECT_NE(lines.find("Starting with 3 buffers\n"), std::string::npos);
    EXPECT_NE(lines.find("Buffer index 0 created\n"), std::string::npos);
    EXPECT_NE(lines.find("Buffer index 2 destoyed\n"), std::string::npos);
    EXPECT_NE(lines.find("Starting with 2 buffers\n"), std::string::npos);
    EXPECT_NE(lines.find("Shutdown\n"), std::string::npos);
}

TEST_F(SoundManagerTest, PlayTakesTheFirstIdleBufferAndGivesMinusOneWhenAllPlay)
{
    SOUND_MANAGER manager(3);
    EXPECT_EQ(manager.play(&folder, "tone.wav", 80, 0, false), 0);
    // A looping sound holds its buffer from its start on.
    EXPECT_EQ(manager.play(&folder, "tone.wav", 80, 0, true), 1);
    EXPECT_EQ(manager.play(&folder, "tone.wav", 80, 0, false), 2);
    for (int8 i = 0; i < 3; i++)
        EXPECT_TRUE(manager.is_playing(i));

    // Every buffer busy: nothing is stopped.
    EXPECT_EQ(manager.play(&folder, "short.wav", 80, 0, false), -1);
    for (int8 i = 0; i < 3; i++)
        EXPECT_TRUE(manager.is_playing(i));

    // A freed buffer is taken again, in number order.
    manager.stop(1);
    EXPECT_FALSE(manager.is_playing(1));
    EXPECT_EQ(manager.play(&folder, "short.wav", 80, 0, false), 1);

    // The rendered mix holds the sounds; the short one ends by itself.
    EXPECT_GT(rms(render(4410), 0), 3000.0);
    EXPECT_FALSE(manager.is_playing(1));
    EXPECT_TRUE(manager.is_playing(0));
}

TEST_F(SoundManagerTest, PlayOnBufferClampsVolumeAndPanAndLogsTheClampedValues)
{
    SOUND_MANAGER manager(4);
    int result = -2;
    std::string lines = debug_lines([&] { result = manager.play_on_buffer(2, &folder, "tone.wav", 150, -120, false); });
    EXPECT_EQ(result, 2);
    EXPECT_NE(lines.find("play() - Using buffer 2, loop 0, vol 100, pan -100, ok 1\n"), std::string::npos)
        << lines;
    SOUND_BUFFER* buffer = manager.get_buffer(2);
    ALfloat gain = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSourcef(buffer->effect->id, AL_GAIN, &gain);
    alGetSource3f(buffer->effect->id, AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_TRUE(manager.is_playing(2));

    // Played hard left: the left side carries the sound.
    render(1024);
    std::vector<int16_t> out = render(2048);
    EXPECT_GT(rms(out, 0), 4.0 * rms(out, 1));

    lines = debug_lines([&] { manager.set_volume(2, -30); });
    EXPECT_NE(lines.find("set_volume() - buffer 2, volume 0\n"), std::string::npos) << lines;
    alGetSourcef(buffer->effect->id, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);
    manager.set_volume(2, 40);
    alGetSourcef(buffer->effect->id, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.4f);
}

TEST_F(SoundManagerTest, PlayingAgainReloadsAndAFailedLoadEmptiesTheBuffer)
{
    SOUND_MANAGER manager(2);
    ASSERT_EQ(manager.play_on_buffer(0, &folder, "tone.wav", 100, 0, true), 0);
    wait_for_playback_thread(manager.get_buffer(0)->effect->id);
    ASSERT_EQ(manager.play_on_buffer(0, &folder, "tone.wav", 100, 0, false), 0);
    // The looping effect made way for a new one-shot effect.
    EXPECT_EQ(sound_engine_effect_count(), 1);
    EXPECT_FALSE(sound_engine->effects.at(manager.get_buffer(0)->effect->id)->is_looping);
    EXPECT_TRUE(manager.is_playing(0));

    std::string lines = debug_lines([&] { EXPECT_EQ(manager.play_on_buffer(0, &folder, "bad.wav", 50, 0, true), -1); });
    EXPECT_NE(lines.find("play() - Using buffer 0, loop 1, vol 50, pan 0, ok 0\n"), std::string::npos) << lines;
    EXPECT_FALSE(manager.is_playing(0));
    EXPECT_FALSE(manager.get_buffer(0)->loaded);
    EXPECT_EQ(sound_engine_effect_count(), 0);
    EXPECT_EQ(manager.play(&folder, "missing.wav", 50, 0, false), -1);
}

TEST_F(SoundManagerTest, InvalidBufferNumbersAndStopAll)
{
    SOUND_MANAGER manager(20);
    for (int8 i = 0; i < 3; i++)
        ASSERT_EQ(manager.play_on_buffer(i, &folder, "tone.wav", 100, 0, false), i);

    for (int8 bad : {int8(-1), int8(-2), int8(20), int8(127), int8(-128)}) {
        EXPECT_EQ(manager.play_on_buffer(bad, &folder, "tone.wav", 100, 0, false), -1) << int(bad);
        EXPECT_FALSE(manager.is_playing(bad)) << int(bad);
        manager.set_volume(bad, 10);
        EXPECT_EQ(manager.get_buffer(bad), nullptr);
    }

    // Numbers below -1 and from the buffer count on stop nothing.
    std::string lines = debug_lines([&] {
        manager.stop(-2);
        manager.stop(20);
    });
    EXPECT_EQ(lines.find("stop()"), std::string::npos);
    for (int8 i = 0; i < 3; i++)
        EXPECT_TRUE(manager.is_playing(i));

    lines = debug_lines([&] { manager.stop(-1); });
    EXPECT_NE(lines.find("stop() - buffer -1\n"), std::string::npos);
    for (int8 i = 0; i < 20; i++)
        EXPECT_FALSE(manager.is_playing(i));
    EXPECT_LT(rms(render(2048), 0), 5.0);
}

}  // namespace

// SOUND_BUFFER: loading WAV, Ogg Vorbis and MP3 files, their tags, playback
// through the loopback engine, and the length probe.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <filesystem>
#include <random>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "sound_buffer.h"
#include "sound_engine.h"
#include "test_sound_support.h"

using namespace sound_test;

namespace {

const std::string fixtures = std::string(VARO_SOURCE_DIR) + "/tests/fixtures/sound/";

class SoundBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound_engine_use_loopback(RATE));
        ASSERT_TRUE(folder.set_path(home.path.c_str()));
    }

    void put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        write_file(home.file(name), bytes);
    }
    void put_fixture(const std::string& fixture, const std::string& name)
    {
        put(name, read_file(fixtures + fixture));
    }

    // .wav files left in the temporary folder of the decoders.
    int temporary_wav_files()
    {
        FOLDER temp;
        if (!temp.set("$TEMP"))
            return -1;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp.get_path()))
            if (entry.path().extension() == ".wav")
                count++;
        return count;
    }

    TEMP_HOME home;
    FOLDER folder;
};

// An ID3v2 text frame: id, size, flags, encoding byte, text bytes.
std::vector<uint8_t> id3v2_frame(const char* id, int major, uint8_t encoding,
                                 const std::vector<uint8_t>& text)
{
    std::vector<uint8_t> frame;
    put_text(frame, id);
    uint32_t size = uint32_t(text.size() + 1);
    if (major == 4) {
        for (int shift : {21, 14, 7, 0})
            frame.push_back(uint8_t((size >> shift) & 0x7F));
    } else {
        for (int shift : {24, 16, 8, 0})
            frame.push_back(uint8_t(size >> shift));
    }
    frame.push_back(0);
    frame.push_back(0);
    frame.push_back(encoding);
    frame.insert(frame.end(), text.begin(), text.end());
    return frame;
}

std::vector<uint8_t> bytes_of(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

// An ID3v2 tag holding the frames, in front of data.
std::vector<uint8_t> with_id3v2(int major, const std::vector<std::vector<uint8_t>>& frames,
                                const std::vector<uint8_t>& data, bool extended_header = false)
{
    std::vector<uint8_t> body;
    if (extended_header) {
        // Version 3: a size of 6 after its own four bytes.
        const uint8_t ext[10] = {0, 0, 0, 6, 0, 0, 0, 0, 0, 0};
        body.insert(body.end(), ext, ext + 10);
    }
    for (const auto& f : frames)
        body.insert(body.end(), f.begin(), f.end());
    body.resize(body.size() + 16, 0);  // padding
    std::vector<uint8_t> out = bytes_of("ID3");
    out.push_back(uint8_t(major));
    out.push_back(0);
    out.push_back(extended_header ? 0x40 : 0);
    uint32_t size = uint32_t(body.size());
    for (int shift : {21, 14, 7, 0})
        out.push_back(uint8_t((size >> shift) & 0x7F));
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// An ID3v1 tag (track 0 makes it version 1.0).
std::vector<uint8_t> id3v1(const char* title, const char* artist, const char* album,
                           const char* year, int track, int genre)
{
    std::vector<uint8_t> tag(128, 0);
    std::memcpy(tag.data(), "TAG", 3);
    std::memcpy(tag.data() + 3, title, std::strlen(title));
    std::memcpy(tag.data() + 33, artist, std::strlen(artist));
    std::memcpy(tag.data() + 63, album, std::strlen(album));
    std::memcpy(tag.data() + 93, year, std::strlen(year));
    std::memcpy(tag.data() + 97, "a comment", 9);
    tag[126] = uint8_t(track);
    tag[127] = uint8_t(genre);
    return tag;
}

TEST_F(SoundBufferTest, FirstBufferStartsTheEngineAndTheLastStopsIt)
{
    EXPECT_EQ(sound_engine, nullptr);
    {
        SOUND_BUFFER a;
        EXPECT_EQ(sound_buffer_count, 1);
        SOUND_ENGINE* engine = sound_engine;
        EXPECT_NE(engine, nullptr);
        {
            SOUND_BUFFER b;
            EXPECT_EQ(sound_buffer_count, 2);
            EXPECT_EQ(sound_engine, engine);
        }
        EXPECT_EQ(sound_engine, engine);
        EXPECT_FALSE(a.loaded);
        EXPECT_FALSE(a.effect->ready);
    }
    EXPECT_EQ(sound_buffer_count, 0);
    EXPECT_EQ(sound_engine, nullptr);
}

TEST_F(SoundBufferTest, WavLoadsThroughThePlainLoaderAndPlays)
{
    put("tone.wav", wav16(sine(44100, 1, 441.0, 0.5), 1));
    SOUND_BUFFER buffer;
    ASSERT_TRUE(buffer.load(&folder, "tone.wav"));
    EXPECT_TRUE(buffer.loaded);
    EXPECT_TRUE(buffer.effect->ready);
    EXPECT_TRUE(buffer.title.is_empty());
    EXPECT_EQ(temporary_wav_files(), 0);

    EXPECT_FALSE(buffer.is_playing());
    buffer.play();
    EXPECT_TRUE(buffer.is_playing());
    std::vector<int16_t> out = render(4410);
    EXPECT_GT(rms(out, 0), 3000.0);
    EXPECT_NEAR(frequency(out, 0), 441.0, 15.0);

    buffer.stop();
    EXPECT_FALSE(buffer.is_playing());
    buffer.unload();
    EXPECT_FALSE(buffer.loaded);
    EXPECT_EQ(sound_engine_effect_count(), 0);
}

TEST_F(SoundBufferTest, WavHoldingMpegLikeSampleBytesStaysAWav)
{
    // 8-bit samples that happen to be a valid run of MPEG frames: the
    // decoders must leave the file to the plain loader.
    put("mpeg_bytes.wav", wav_image(1, 8, read_file(fixtures + "tone.mp3")));
    SOUND_BUFFER buffer;
    ASSERT_TRUE(buffer.load(&folder, "mpeg_bytes.wav"));
    ALint buffer_id = 0, bits = 0, rate = 0;
    alGetSourcei(buffer.effect->id, AL_BUFFER, &buffer_id);
    alGetBufferi(ALuint(buffer_id), AL_BITS, &bits);
    alGetBufferi(ALuint(buffer_id), AL_FREQUENCY, &rate);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(rate, RATE);
}

TEST_F(SoundBufferTest, VolumeAndPanAreClampedOntoTheSource)
{
    put("tone.wav", wav16(sine(4410, 1, 441.0, 0.5), 1));
    SOUND_BUFFER buffer;
    ASSERT_TRUE(buffer.load(&folder, "tone.wav"));
    ALuint source = buffer.effect->id;
    struct CASE {
        int volume, pan;
        float gain, x;
    } cases[] = {{50, 50, 0.5f, 0.5f}, {150, -120, 1.0f, -1.0f}, {-10, 300, 0.0f, 1.0f}, {0, 0, 0.0f, 0.0f}};
    for (const CASE& c : cases) {
        buffer.set_volume(c.volume);
        buffer.set_pan(c.pan);
        ALfloat gain = -1.0f, x = -9.0f, y = -9.0f, z = -9.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        alGetSource3f(source, AL_POSITION, &x, &y, &z);
        EXPECT_FLOAT_EQ(gain, c.gain) << c.volume;
        EXPECT_FLOAT_EQ(x, c.x) << c.pan;
        EXPECT_FLOAT_EQ(y, 0.0f);
    }
}

TEST_F(SoundBufferTest, LoopingBufferKeepsPlaying)
{
    put("loop.wav", wav16(sine(2205, 2, 441.0, 0.5), 2));
    SOUND_BUFFER buffer;
    buffer.loop = true;
    ASSERT_TRUE(buffer.load(&folder, "loop.wav"));
    buffer.play();
    wait_for_playback_thread(buffer.effect->id);
    for (int pass = 0; pass < 5; pass++)
        EXPECT_GT(rms(render(2205), 1), 3000.0);
    EXPECT_TRUE(buffer.is_playing());
    buffer.stop();
    EXPECT_FALSE(buffer.is_playing());
}

TEST_F(SoundBufferTest, OggDecodesWithItsTagsAndLeavesNoTemporaryFile)
{
    put_fixture("tone.ogg", "tone.ogg");
    SOUND_BUFFER buffer;
    ASSERT_TRUE(buffer.load(&folder, "tone.ogg"));
    EXPECT_EQ(temporary_wav_files(), 0);
    // Prefixes match whatever their case ("TITLE=", "ARTIST=", "album=").
    EXPECT_STREQ(buffer.title.get_text_from(0), "Test Tone");
    EXPECT_STREQ(buffer.artist.get_text_from(0), "Varo Band");
    EXPECT_STREQ(buffer.album.get_text_from(0), "Fixtures");
    EXPECT_STREQ(buffer.genre.get_text_from(0), "Test");
    EXPECT_STREQ(buffer.year.get_text_from(0), "2026");

    buffer.play();
    std::vector<int16_t> out = render(4410);
    EXPECT_GT(rms(out, 0), 2000.0);
    // 440 Hz mono at 22,050 Hz, resampled to the device.
    EXPECT_NEAR(frequency(out, 0), 440.0, 20.0);

    // Tags go with the sound.
    buffer.unload();
    EXPECT_TRUE(buffer.title.is_empty());
    EXPECT_TRUE(buffer.year.is_empty());
}

TEST_F(SoundBufferTest, Mp3DecodesAndReadsId3v1Tags)
{
    std::vector<uint8_t> mp3 = read_file(fixtures + "tone.mp3");
    ASSERT_FALSE(mp3.empty());
    struct CASE {
        int track, genre;
        const char* expected_genre;
    } cases[] = {{0, 17, "Rock "}, {7, 13, "Pop "}, {0, 79, "Hard Rock"}, {0, 255, ""}, {0, 192, ""}};
    for (const CASE& c : cases) {
        std::vector<uint8_t> file = mp3;
        std::vector<uint8_t> tag = id3v1("Night Game", "The Sluggers", "Extra Innings", "1998",
                                         c.track, c.genre);
        file.insert(file.end(), tag.begin(), tag.end());
        put("tagged.mp3", file);
        SOUND_BUFFER buffer;
        ASSERT_TRUE(buffer.load(&folder, "tagged.mp3")) << c.genre;
        EXPECT_STREQ(buffer.title.get_text_from(0), "Night Game");
        EXPECT_STREQ(buffer.artist.get_text_from(0), "The Sluggers");
        EXPECT_STREQ(buffer.album.get_text_from(0), "Extra Innings");
        EXPECT_STREQ(buffer.year.get_text_from(0), "1998");
        EXPECT_STREQ(buffer.genre.get_text_from(0), c.expected_genre) << c.genre;
    }

    // The untagged stream plays: a stereo tone of 440 and 660 Hz.
    put("plain.mp3", mp3);
    SOUND_BUFFER buffer;
    ASSERT_TRUE(buffer.load(&folder, "plain.mp3"));
    EXPECT_TRUE(buffer.title.is_empty());
    EXPECT_EQ(temporary_wav_files(), 0);
    buffer.play();
    render(2000);  // past the encoder's start-up delay
    std::vector<int16_t> out = render(4410);
    // The mixer spreads a stereo source a little onto both sides, so the
    // right side shows the higher tone only as a clearly higher count.
    EXPECT_NEAR(frequency(out, 0), 440.0, 25.0);
    EXPECT_GT(frequency(out, 1), frequency(out, 0) + 60.0);
}

TEST_F(SoundBufferTest, Mp3ReadsId3v2TextFrames)
{
    std::vector<uint8_t> mp3 = read_file(fixtures + "tone.mp3");
    // UTF-16 with either byte-order mark, Latin-1 and UTF-8 texts.
    std::vector<uint8_t> utf16_le = {0xFF, 0xFE, 'H', 0, 'o', 0, 'm', 0, 'e', 0, 0, 0};
    std::vector<uint8_t> utf16_be = {0xFE, 0xFF, 0, 'R', 0, 'u', 0, 'n', 0, 0};
    std::vector<uint8_t> latin1 = {'C', 'a', 'f', 0xE9};
    for (int major : {3, 4}) {
        std::vector<std::vector<uint8_t>> frames = {
            id3v2_frame("TIT2", major, 1, utf16_le),
            id3v2_frame("TPE1", major, 1, utf16_be),
            id3v2_frame("TXXX", major, 0, bytes_of("ignored")),
            id3v2_frame("TCON", major, 0, bytes_of("(13)")),
            id3v2_frame("TALB", major, 0, latin1),
            id3v2_frame(major == 4 ? "TDRC" : "TYER", major, 3, bytes_of("2001")),
        };
        put("v2.mp3", with_id3v2(major, frames, mp3, major == 3));
        SOUND_BUFFER buffer;
        ASSERT_TRUE(buffer.load(&folder, "v2.mp3")) << major;
        EXPECT_STREQ(buffer.title.get_text_from(0), "Home") << major;
        EXPECT_STREQ(buffer.artist.get_text_from(0), "Run") << major;
        EXPECT_STREQ(buffer.genre.get_text_from(0), "Pop ") << major;
        EXPECT_STREQ(buffer.album.get_text_from(0), "Caf\xE9") << major;
        EXPECT_STREQ(buffer.year.get_text_from(0), "2001") << major;
    }

    // Unsupported version, unsupported text encoding and oversized frames
    // give no tags but the sound still loads.
    std::vector<uint8_t> big(1100, 'x');
    put("v2.mp3", with_id3v2(2, {id3v2_frame("TIT2", 3, 0, bytes_of("old"))}, mp3));
    SOUND_BUFFER buffer;
    EXPECT_TRUE(buffer.load(&folder, "v2.mp3"));
    EXPECT_TRUE(buffer.title.is_empty());
    put("v2.mp3", with_id3v2(3, {id3v2_frame("TIT2", 3, 2, bytes_of("xx")), id3v2_frame("TPE1", 3, 0, big)}, mp3));
    EXPECT_TRUE(buffer.load(&folder, "v2.mp3"));
    EXPECT_TRUE(buffer.title.is_empty());
    EXPECT_TRUE(buffer.artist.is_empty());
}

TEST_F(SoundBufferTest, FailedLoadsLeaveTheBufferEmptyAndSilent)
{
    std::vector<uint8_t> ogg = read_file(fixtures + "tone.ogg");
    std::vector<uint8_t> mp3 = read_file(fixtures + "tone.mp3");
    std::vector<uint8_t> wav = wav16(sine(4410, 1, 441.0, 0.5), 1);
    put("junk.bin", std::vector<uint8_t>(5000, 0x5A));
    put("empty.wav", {});
    put("ogg_head.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 60));
    put("mp3_head.mp3", std::vector<uint8_t>(mp3.begin(), mp3.begin() + 3));
    put("wav_cut.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 1000));
    put("good.wav", wav);

    SOUND_BUFFER buffer;
    for (const char* name : {"missing.wav", "junk.bin", "empty.wav", "ogg_head.ogg", "mp3_head.mp3", "wav_cut.wav"}) {
        ASSERT_TRUE(buffer.load(&folder, "good.wav"));
        EXPECT_FALSE(buffer.load(&folder, name)) << name;
        EXPECT_FALSE(buffer.loaded) << name;
        EXPECT_FALSE(buffer.effect->ready) << name;
        buffer.play();
        EXPECT_FALSE(buffer.is_playing()) << name;
        EXPECT_LT(rms(render(1000), 0), 5.0) << name;
        EXPECT_EQ(sound_engine_effect_count(), 0) << name;
    }
    EXPECT_FALSE(buffer.load(nullptr, "good.wav"));
    EXPECT_FALSE(buffer.load(&folder, nullptr));
    EXPECT_EQ(temporary_wav_files(), 0);
}

TEST_F(SoundBufferTest, DamagedCompressedFilesNeverCrash)
{
    // Cut and scrambled copies of both fixtures: whatever loads must play,
    // nothing may crash, and no temporary file stays behind.
    std::mt19937 random(2026);
    SOUND_BUFFER buffer;
    for (const char* fixture : {"tone.ogg", "tone.mp3"}) {
        std::vector<uint8_t> good = read_file(fixtures + fixture);
        for (size_t cut = 0; cut < good.size(); cut += 97) {
            put("cut.bin", std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
            if (buffer.load(&folder, "cut.bin"))
                buffer.play();
        }
        for (int round = 0; round < 40; round++) {
            std::vector<uint8_t> bad = good;
            for (int flips = 0; flips < 12; flips++)
                bad[random() % bad.size()] ^= uint8_t(1 + random() % 255);
            put("flip.bin", bad);
            if (buffer.load(&folder, "flip.bin"))
                buffer.play();
        }
    }
    render(2000);
    EXPECT_EQ(temporary_wav_files(), 0);
    EXPECT_LE(sound_engine_effect_count(), 1);
}

TEST_F(SoundBufferTest, SoundLengthOfWavAndOgg)
{
    // 16-bit stereo 44,100 Hz with 1,764,000 data bytes: ten seconds.
    std::vector<uint8_t> ten = wav_image(2, 16, std::vector<uint8_t>(1764000, 0));
    put("ten.wav", ten);
    EXPECT_DOUBLE_EQ(get_sound_length(&folder, "ten.wav"), 10.0);

    // Extra format bytes, an odd-sized chunk before the data, trailing bytes.
    std::vector<uint8_t> odd = bytes_of("RIFF");
    put32(odd, 0);
    put_text(odd, "WAVE");
    put_text(odd, "fmt ");
    put32(odd, 18);
    put16(odd, 1);
    put16(odd, 1);
    put32(odd, 8000);
    put32(odd, 16000);
    put16(odd, 2);
    put16(odd, 16);
    put16(odd, 0);
    put_text(odd, "LIST");
    put32(odd, 3);
    put_text(odd, "abc");
    odd.push_back(0);
    put_text(odd, "data");
    put32(odd, 4000);
    odd.resize(odd.size() + 4000, 0);
    put_text(odd, "xyz");
    put("odd.wav", odd);
    EXPECT_DOUBLE_EQ(get_sound_length(&folder, "odd.wav"), 0.25);

    put_fixture("tone.ogg", "tone.ogg");
    EXPECT_NEAR(get_sound_length(&folder, "tone.ogg"), 0.3, 0.01);

    std::vector<uint8_t> short_fmt = ten;
    short_fmt.resize(100);
    short_fmt[16] = 8;
    put("short_fmt.wav", short_fmt);
    std::vector<uint8_t> not_wave(ten.begin(), ten.begin() + 100);
    not_wave[8] = 'A';
    not_wave[9] = 'V';
    not_wave[10] = 'I';
    not_wave[11] = ' ';
    put("avi.wav", not_wave);
    std::vector<uint8_t> no_fmt = bytes_of("RIFF");
    put32(no_fmt, 0);
    put_text(no_fmt, "WAVEdata");
    put32(no_fmt, 100);
    put("no_fmt.wav", no_fmt);
    put_fixture("tone.mp3", "tone.mp3");
    for (const char* name : {"tone.mp3", "short_fmt.wav", "avi.wav", "no_fmt.wav", "missing.wav"})
        EXPECT_EQ(get_sound_length(&folder, name), 0.0) << name;
}

TEST_F(SoundBufferTest, GenreList)
{
    EXPECT_STREQ(get_id3_genre_name(0), "Blues ");
    EXPECT_STREQ(get_id3_genre_name(14), "Rhythm and Blues ");
    EXPECT_STREQ(get_id3_genre_name(64), "Native US ");
    EXPECT_STREQ(get_id3_genre_name(79), "Hard Rock");
    EXPECT_STREQ(get_id3_genre_name(191), "Psybient ");
    EXPECT_EQ(get_id3_genre_name(192), nullptr);
    EXPECT_EQ(get_id3_genre_name(-1), nullptr);
    for (int i = 0; i < ID3_GENRE_COUNT; i++) {
        std::string name = get_id3_genre_name(i);
        EXPECT_EQ(name.back() == ' ', i != 79) << i;
    }
}

}  // namespace

// SOUND_BUFFER: one playable sound slot. Loads an Ogg Vorbis, MP3 or plain
// (WAV, AIFF) file into the sound engine, plays and stops it, sets its volume
// and stereo position, and keeps the title, artist, genre, album and year
// tags the file carries. Compressed files are decoded in full into a
// temporary WAV file in "$TEMP" that the engine loads; the file is deleted
// afterwards.
//
// The first buffer made starts the sound engine and the last one destroyed
// stops it. Buffers are used from one thread.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class FOLDER;
class DATA_FILE;
class DEBUG_STREAM;

struct SOUND_EFFECT_HANDLE {
    uint32 id;   // the engine's effect id
    bool ready;  // an effect is loaded in the engine
};

class SOUND_BUFFER {
public:
    SOUND_BUFFER();
    virtual ~SOUND_BUFFER();
    SOUND_BUFFER(const SOUND_BUFFER&) = delete;
    SOUND_BUFFER& operator=(const SOUND_BUFFER&) = delete;

    // Stops and unloads the effect; clears loaded and the tags.
    void unload();
    // Tries the file as Ogg Vorbis, as MP3 and as a plain file, in that
    // order; the first success wins. loaded holds the result.
    bool load(FOLDER* folder, const char* name);
    // Restarts the sound from the beginning (nothing when empty).
    void play();
    void stop();
    bool is_playing();
    // 0..100 (more counts as 100).
    void set_volume(int volume);
    // -100 (left) .. 100 (right).
    void set_pan(int pan);

    SOUND_EFFECT_HANDLE* effect;
    bool loop;    // the next load makes a looping effect
    bool loaded;  // result of the last load
    RUFT_STRING title;
    RUFT_STRING artist;
    RUFT_STRING genre;
    RUFT_STRING album;
    RUFT_STRING year;

private:
    bool load_ogg(DATA_FILE* file);
    bool load_mp3(DATA_FILE* file);
    bool load_plain(DATA_FILE* file);
    // Loads a file path into the engine (looping when loop is set).
    bool load_engine_path(const char* path);
    // Writes interleaved 16-bit samples as a temporary WAV, loads and deletes it.
    bool load_samples(const int16* samples, uint64 frames, int channels, int sample_rate);
    void read_ogg_tags(const uint8* bytes, uint64 length);
    void read_mp3_tags(const uint8* bytes, uint64 length);
    bool read_id3v1(const uint8* bytes, uint64 length);
    bool read_id3v2(const uint8* bytes, uint64 length);
};

// Buffers in existence.
extern int16 sound_buffer_count;

// The channels of the sound code: "Sound Manager Debug" and "WAV file loading debug".
extern DEBUG_STREAM sound_manager_debug_stream;
extern DEBUG_STREAM wav_loading_debug_stream;

// Length in seconds of a WAV or Ogg Vorbis file; 0 when it cannot be told.
double get_sound_length(FOLDER* folder, const char* name);

// The extended ID3v1 genre list: names carry one trailing blank (except 79,
// "Hard Rock"); null beyond the list.
constexpr int ID3_GENRE_COUNT = 192;
const char* get_id3_genre_name(int index);

// Writes a 16-bit PCM WAV file (RIFF, "fmt " of 16 bytes, "data") of
// interleaved samples; false when it cannot be written completely.
bool write_wav_file(FOLDER* folder, const char* name, const int16* samples, uint64 frames,
                    int channels, int sample_rate);

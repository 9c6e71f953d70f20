// The sound engine: sound files turned into OpenAL buffers and played on
// OpenAL sources. Each loaded sound is a SoundEngineEffect with its own
// source and up to three buffers (an attack played once, the main part played
// once or looped, and a decay queued when a looping sound is stopped).
// Callers know an effect by its OpenAL source id.
//
// One global engine exists between sound_engine_init (or the first load) and
// sound_engine_shutdown. It is driven from one thread; the only other thread
// is the short-lived playback thread of a looping effect, which hands the
// source over from the attack to the loop.
//
// Plain sound files are read by the engine's own reader: RIFF WAVE and AIFF
// with linear PCM (8 or 16 bits, mono or stereo).
#pragma once

#include <pthread.h>

#include <atomic>
#include <map>
#include <mutex>

#include <AL/alc.h>

#include "ruft_types.h"

// Engine results. Any other value is an OpenAL error code (0xA001..) or a
// sound file reader code (SOUND_FILE_ERR_*) passed on.
enum : int {
    SOUND_ENGINE_OK = 0,
    SOUND_ENGINE_NO_ENGINE = 1,
    SOUND_ENGINE_NO_EFFECT = 2,
    SOUND_ENGINE_BAD_PATH = 3,           // null or empty path
    SOUND_ENGINE_UNSUPPORTED_FORMAT = 4, // not 8/16-bit linear PCM in native order
    SOUND_ENGINE_NO_DEVICE = 5
};

// Codes of the sound file reader.
enum : int {
    SOUND_FILE_ERR_OPEN = 1001,      // missing file, or not a WAV or AIFF file
    SOUND_FILE_ERR_FORMAT = 1002,    // no usable format chunk
    SOUND_FILE_ERR_SIZE = 1003,      // no sound data chunk
    SOUND_FILE_ERR_READ = 1004,      // the sound data is cut short
    SOUND_FILE_ERR_NO_MEMORY = 1005
};

// The stream description of a sound file's data.
struct SOUND_FILE_FORMAT {
    double sample_rate;
    uint32 channels;
    uint32 bits_per_sample;
    bool linear_pcm;    // integer PCM (false for float and compressed data)
    bool big_endian;    // the samples are stored high byte first
    bool is_signed;     // 8-bit WAV data is unsigned, AIFF data signed
};

// Reads a whole plain sound file: its format and its sample bytes exactly as
// stored (a new[] array the caller deletes; null when there is no data).
// Returns 0 or a SOUND_FILE_ERR_* code; never reads beyond the file.
int sound_file_read(const char* path, SOUND_FILE_FORMAT* format, uint8** data, uint32* size);
// The same on a file image in memory.
int sound_file_parse(const uint8* bytes, uint64 length, SOUND_FILE_FORMAT* format, uint8** data,
                     uint32* size);

class SoundEngineEffect;

// A detached playback thread that deletes itself when done (when asked to).
class OpenALThread {
public:
    typedef void (*ENTRY)(void* argument);

    OpenALThread(ENTRY entry, void* argument, int32 priority, bool fixed_priority,
                 bool delete_when_done);
    ~OpenALThread();
    OpenALThread(const OpenALThread&) = delete;
    OpenALThread& operator=(const OpenALThread&) = delete;

    // Starts the thread; prints and returns false when it is already running
    // or cannot be made.
    bool Start();
    // The thread body: priority, entry function, then clean-up.
    static void* Entry(void* thread);
    // Stores the request; applied at once when called on the running thread.
    void SetPriority(int32 priority, bool fixed);
    bool is_running() const { return running.load(); }

    pthread_t handle;              // valid while running
    std::atomic<bool> running;
    int32 starting_priority;       // scheduling priority of the starting thread
    ENTRY entry;
    void* argument;
    int32 priority;
    bool fixed_priority;
    bool delete_when_done;

private:
    std::mutex start_gate;         // holds the new thread until Start has finished
};

class SoundEngineEffect {
public:
    SoundEngineEffect(const char* loop_path, const char* attack_path, const char* decay_path,
                      bool looping);
    // Stops the source, waits for a playback thread still at work, deletes
    // the source and the buffers and frees the sample data.
    ~SoundEngineEffect();
    SoundEngineEffect(const SoundEngineEffect&) = delete;
    SoundEngineEffect& operator=(const SoundEngineEffect&) = delete;

    // The playback thread's body for a looping effect.
    static void PlaybackProc(void* effect);

    uint32 source = 0;
    uint32 attack_buffer = 0;
    uint32 loop_buffer = 0;
    uint32 decay_buffer = 0;
    char* loop_path = nullptr;
    char* attack_path = nullptr;
    char* decay_path = nullptr;
    // Sample bytes; kept only while OpenAL uses them in place.
    uint8* loop_data = nullptr;
    uint8* attack_data = nullptr;
    uint8* decay_data = nullptr;
    uint32 loop_size = 0;
    uint32 attack_size = 0;
    uint32 decay_size = 0;
    bool is_looping = false;
    OpenALThread* thread = nullptr;  // of the last start; not used afterwards

    // Playback threads still working on this effect, and the request to end them.
    std::atomic<int32> active_threads{0};
    std::atomic<bool> cancel{false};
};

struct SOUND_ENGINE {
    ALCcontext* context = nullptr;
    ALCdevice* device = nullptr;
    bool loopback = false;
    std::map<uint32, SoundEngineEffect*> effects;  // owned, by source id
};

// The engine, null when no sound is set up.
extern SOUND_ENGINE* sound_engine;

// (Re)creates the engine and opens the output device; 0 or an error code.
int sound_engine_init();
// Deletes every effect, destroys the context and closes the device.
void sound_engine_shutdown();

int sound_engine_load_effect(const char* path, uint32* id);
// attack_path and decay_path may be null.
int sound_engine_load_loop_effect(const char* loop_path, const char* attack_path,
                                  const char* decay_path, uint32* id);
int sound_engine_unload_effect(uint32 id);
int sound_engine_start_effect(uint32 id);
int sound_engine_stop_effect(uint32 id, bool with_decay);
int sound_engine_set_volume(uint32 id, float gain);
int sound_engine_set_position(uint32 id, float x);

// The effect's source is playing (false without an engine or effect).
bool sound_engine_is_playing(uint32 id);
// Effects held by the engine (0 without an engine).
int sound_engine_effect_count();

// Rendering into memory instead of an output device: with a frequency above
// 0 every later sound_engine_init opens an OpenAL loopback device that mixes
// 16-bit stereo at that rate; 0 goes back to the default output device.
// False when the loopback extension is missing.
bool sound_engine_use_loopback(uint32 frequency);
// Mixes frames of 16-bit interleaved stereo into out (a loopback engine only):
// 0, SOUND_ENGINE_NO_ENGINE, or SOUND_ENGINE_NO_DEVICE for a real device.
int sound_engine_render(int16* out, int32 frames);

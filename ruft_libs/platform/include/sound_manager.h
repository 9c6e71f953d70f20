// SOUND_MANAGER: the game's mixer front end, a fixed array of SOUND_BUFFERs
// that sounds are played on by buffer number. Callers let it pick the first
// idle buffer or name one (to replace or stop a particular sound). Every
// operation writes a line to "Sound Manager Debug".
#pragma once

#include "ruft_types.h"

class FOLDER;
class SOUND_BUFFER;

constexpr int SOUND_MANAGER_MAX_BUFFERS = 20;

class SOUND_MANAGER {
public:
    // count is clamped to 1..20; the first buffer starts the sound engine.
    explicit SOUND_MANAGER(int count = SOUND_MANAGER_MAX_BUFFERS);
    ~SOUND_MANAGER();
    SOUND_MANAGER(const SOUND_MANAGER&) = delete;
    SOUND_MANAGER& operator=(const SOUND_MANAGER&) = delete;

    // Makes count (clamped to 1..20) buffers; buffers made before are destroyed first.
    void init(int count);
    // Destroys the buffers, last first (the last one stops the sound engine).
    void shutdown();

    // Plays on the first buffer that is not playing: its number, or -1 when
    // every buffer plays or the file cannot be loaded.
    int play(FOLDER* folder, const char* name, int volume, int pan, bool loop);
    // Loads (always anew) and plays on one buffer; volume is clamped to
    // 0..100 and pan to -100..100. The number, or -1 for an invalid number or
    // a failed load.
    int play_on_buffer(int8 buffer, FOLDER* folder, const char* name, int volume, int pan,
                       bool loop);
    // False for an invalid number.
    bool is_playing(int8 buffer);
    // -1 stops every buffer; other invalid numbers do nothing.
    void stop(int8 buffer);
    void set_volume(int8 buffer, int volume);

    int16 get_buffer_count() const { return buffer_count; }
    // Null for an invalid number.
    SOUND_BUFFER* get_buffer(int8 buffer) const;

    int16 buffer_count = 0;
    SOUND_BUFFER* buffers = nullptr;  // new[] of buffer_count

private:
    bool is_valid(int buffer) const { return buffer >= 0 && buffer < buffer_count; }
};

// SOUND_MANAGER: a fixed array of sound buffers played by number.
#include "sound_manager.h"

#include "debug_tools/debug_stream.h"
#include "sound_buffer.h"

namespace {

int clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

SOUND_MANAGER::SOUND_MANAGER(int count) { init(count); }

SOUND_MANAGER::~SOUND_MANAGER() { shutdown(); }

void SOUND_MANAGER::init(int count)
{
    if (buffers != nullptr)
        shutdown();
    buffer_count = int16(clamp(count, 1, SOUND_MANAGER_MAX_BUFFERS));
    buffers = new SOUND_BUFFER[size_t(buffer_count)];
    format_message(&sound_manager_debug_stream, "Starting with %d buffers\n", int(buffer_count));
}

void SOUND_MANAGER::shutdown()
{
    if (buffers == nullptr)
        return;
    // delete[] destroys the elements last first, so the last buffer stops the engine.
    delete[] buffers;
    buffers = nullptr;
    buffer_count = 0;
    format_message(&sound_manager_debug_stream, "Shutdown\n");
}

SOUND_BUFFER* SOUND_MANAGER::get_buffer(int8 buffer) const
{
    return is_valid(buffer) ? &buffers[buffer] : nullptr;
}

int SOUND_MANAGER::play(FOLDER* folder, const char* name, int volume, int pan, bool loop)
{
    format_message(&sound_manager_debug_stream, "play() - looking for spare buffer\n");
    for (int i = 0; i < buffer_count; i++)
        if (!is_playing(int8(i)))
            return play_on_buffer(int8(i), folder, name, volume, pan, loop);
    return -1;
}

int SOUND_MANAGER::play_on_buffer(int8 buffer, FOLDER* folder, const char* name, int volume, int pan,
                                  bool loop)
{
    if (!is_valid(buffer))
        return -1;
    SOUND_BUFFER& sound = buffers[buffer];
    sound.loop = loop;
    bool ok = sound.load(folder, name);
    volume = clamp(volume, 0, 100);
    pan = clamp(pan, -100, 100);
    if (ok) {
        sound.set_volume(volume);
        sound.set_pan(pan);
        sound.play();
    }
    format_message(&sound_manager_debug_stream,
                   "play() - Using buffer %d, loop %d, vol %d, pan %d, ok %d\n", int(buffer),
                   loop ? 1 : 0, volume, pan, ok ? 1 : 0);
    return ok ? buffer : -1;
}

bool SOUND_MANAGER::is_playing(int8 buffer)
{
    if (!is_valid(buffer))
        return false;
    bool playing = buffers[buffer].is_playing();
    format_message(&sound_manager_debug_stream, "is_playing() - buffer %d ret %d\n", int(buffer),
                   playing ? 1 : 0);
    return playing;
}

void SOUND_MANAGER::stop(int8 buffer)
{
    if (buffer != -1 && !is_valid(buffer))
        return;
    format_message(&sound_manager_debug_stream, "stop() - buffer %d\n", int(buffer));
    if (buffer == -1) {
        for (int i = 0; i < buffer_count; i++)
            buffers[i].stop();
        return;
    }
    buffers[buffer].stop();
}

void SOUND_MANAGER::set_volume(int8 buffer, int volume)
{
    if (!is_valid(buffer))
        return;
    volume = clamp(volume, 0, 100);
    format_message(&sound_manager_debug_stream, "set_volume() - buffer %d, volume %d\n", int(buffer),
                   volume);
    buffers[buffer].set_volume(volume);
}

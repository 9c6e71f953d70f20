// The OpenAL sound engine: effects, their buffers and the playback thread
// of looping effects. Failures are printed to standard output, one line
// each: OpenAL codes in hexadecimal, file reader and engine codes in decimal.
#include "sound_engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

SOUND_ENGINE* sound_engine = nullptr;

namespace {

typedef void(AL_APIENTRY* BUFFER_DATA_STATIC)(const ALint, ALenum, ALvoid*, ALsizei, ALsizei);

// The in-place buffer upload, looked up once per engine (null: copy instead).
BUFFER_DATA_STATIC buffer_data_static = nullptr;
bool buffer_data_static_looked_up = false;

uint32 loopback_frequency = 0;

void print_code(const char* message, int code) { std::printf("%s: %d\n", message, code); }
void print_al(const char* message, int code) { std::printf("%s: %x\n", message, unsigned(code)); }

// Takes OpenAL's pending error (clearing it) and prints it with message when
// there was one. AL_NO_ERROR (0) when all went well.
ALenum al_error(const char* message)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        print_al(message, error);
    return error;
}

char* copy_text(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr)
        std::memcpy(copy, text, n);
    return copy;
}

SoundEngineEffect* find_effect(uint32 id)
{
    auto it = sound_engine->effects.find(id);
    return it == sound_engine->effects.end() ? nullptr : it->second;
}

// Brings samples the reader delivered in another layout into the layout
// OpenAL takes: 8-bit unsigned, 16-bit in machine order.
void normalise_samples(SOUND_FILE_FORMAT& format, uint8* data, uint32 size)
{
    if (!format.linear_pcm)
        return;
    if (format.bits_per_sample <= 8 && format.is_signed) {
        for (uint32 i = 0; i < size; i++)
            data[i] = uint8(data[i] ^ 0x80);
        format.is_signed = false;
    }
    if (format.bits_per_sample == 16 && format.big_endian) {
        for (uint32 i = 0; i + 1 < size; i += 2) {
            uint8 t = data[i];
            data[i] = data[i + 1];
            data[i + 1] = t;
        }
        format.big_endian = false;
    }
}

ALenum al_format_of(const SOUND_FILE_FORMAT& format)
{
    if (!format.linear_pcm)
        return AL_NONE;
    if (format.channels == 1 && format.bits_per_sample == 8)
        return AL_FORMAT_MONO8;
    if (format.channels == 2 && format.bits_per_sample == 8)
        return AL_FORMAT_STEREO8;
    if (format.channels == 1 && format.bits_per_sample == 16)
        return AL_FORMAT_MONO16;
    if (format.channels == 2 && format.bits_per_sample == 16)
        return AL_FORMAT_STEREO16;
    return AL_NONE;
}

// Loads one part of an effect from a file into a new buffer.
int load_part(const char* path, uint32* buffer, uint8** data, uint32* size)
{
    *buffer = 0;
    *data = nullptr;
    *size = 0;
    if (path == nullptr || path[0] == 0)
        return SOUND_ENGINE_BAD_PATH;

    SOUND_FILE_FORMAT format;
    uint8* bytes = nullptr;
    uint32 count = 0;
    int result = sound_file_read(path, &format, &bytes, &count);
    if (result != 0) {
        const char* message = "Error reading file data";
        if (result == SOUND_FILE_ERR_OPEN)
            message = "Error opening file";
        else if (result == SOUND_FILE_ERR_FORMAT)
            message = "Error getting file format";
        else if (result == SOUND_FILE_ERR_SIZE)
            message = "Error getting file data size";
        print_code(message, result);
        return result;
    }

    normalise_samples(format, bytes, count);
    bool native = !format.big_endian || format.bits_per_sample <= 8;
    if (!format.linear_pcm || !native ||
        (format.bits_per_sample != 8 && format.bits_per_sample != 16)) {
        delete[] bytes;
        return SOUND_ENGINE_UNSUPPORTED_FORMAT;
    }

    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (ALenum error = al_error("Error generating buffer")) {
        delete[] bytes;
        return error;
    }

    if (!buffer_data_static_looked_up) {
        buffer_data_static_looked_up = true;
        if (alIsExtensionPresent("AL_EXT_STATIC_BUFFER"))
            buffer_data_static =
                reinterpret_cast<BUFFER_DATA_STATIC>(alGetProcAddress("alBufferDataStatic"));
    }
    ALenum al_format = al_format_of(format);
    ALsizei rate = ALsizei(format.sample_rate);
    if (buffer_data_static != nullptr)
        buffer_data_static(ALint(id), al_format, bytes, ALsizei(count), rate);
    else
        alBufferData(id, al_format, bytes, ALsizei(count), rate);
    if (ALenum error = al_error("Error attaching data to buffer")) {
        alDeleteBuffers(1, &id);
        delete[] bytes;
        return error;
    }
    if (buffer_data_static == nullptr) {
        // OpenAL holds its own copy.
        delete[] bytes;
        bytes = nullptr;
    }
    *buffer = id;
    *data = bytes;
    *size = count;
    return SOUND_ENGINE_OK;
}

int load(const char* loop_path, const char* attack_path, const char* decay_path, bool looping,
         uint32* id)
{
    if (sound_engine == nullptr) {
        int result = sound_engine_init();
        if (result != SOUND_ENGINE_OK)
            return result;
    }
    if (loop_path == nullptr || loop_path[0] == 0)
        return SOUND_ENGINE_BAD_PATH;

    SoundEngineEffect* effect = new SoundEngineEffect(loop_path, attack_path, decay_path, looping);
    alGetError();
    alGenSources(1, &effect->source);
    if (ALenum error = al_error("Error generating source")) {
        effect->source = 0;
        delete effect;
        return error;
    }

    // One part of the effect into its buffer; a failure is printed.
    auto load = [](const char* path, uint32* buffer, uint8** data, uint32* size, const char* failure) {
        const int result = load_part(path, buffer, data, size);
        if (result != SOUND_ENGINE_OK)
            print_code(failure, result);
        return result;
    };
    int result = SOUND_ENGINE_OK;
    if (attack_path != nullptr)
        result = load(attack_path, &effect->attack_buffer, &effect->attack_data, &effect->attack_size,
                      "Error loading attack file info");
    if (result == SOUND_ENGINE_OK)
        result = load(loop_path, &effect->loop_buffer, &effect->loop_data, &effect->loop_size,
                      "Error loading looping file info");
    if (result != SOUND_ENGINE_OK) {
        delete effect;
        return result;
    }
    if (!looping) {
        alGetError();
        alSourcei(effect->source, AL_BUFFER, ALint(effect->loop_buffer));
        if (ALenum error = al_error("Error attaching file data to effect")) {
            delete effect;
            return error;
        }
    }
    if (decay_path != nullptr) {
        result = load(decay_path, &effect->decay_buffer, &effect->decay_data, &effect->decay_size,
                      "Error loading decay file info");
        if (result != SOUND_ENGINE_OK) {
            delete effect;
            return result;
        }
    }
    sound_engine->effects[effect->source] = effect;
    if (id != nullptr)
        *id = effect->source;
    return SOUND_ENGINE_OK;
}

// Waits until no playback thread works on the effect any more. A stopped
// source marks every buffer processed, so a waiting thread ends at once.
void wait_for_playback_threads(SoundEngineEffect* effect)
{
    if (effect->active_threads.load() == 0)
        return;
    effect->cancel.store(true);
    while (effect->active_threads.load() > 0)
        std::this_thread::yield();
    effect->cancel.store(false);
}

// Ends the playback threads still working on the effect, then stops its
// source again: such a thread may have started it meanwhile.
void end_playback_threads(SoundEngineEffect* effect)
{
    if (effect->active_threads.load() == 0)
        return;
    wait_for_playback_threads(effect);
    alSourceStop(effect->source);
    alGetError();
}

pid_t current_tid() { return pid_t(syscall(SYS_gettid)); }

}  // namespace

// ---- OpenALThread

OpenALThread::OpenALThread(ENTRY entry_in, void* argument_in, int32 priority_in,
                           bool fixed_priority_in, bool delete_when_done_in)
    : handle(), running(false), starting_priority(0), entry(entry_in), argument(argument_in),
      priority(priority_in), fixed_priority(fixed_priority_in),
      delete_when_done(delete_when_done_in)
{
    int policy = 0;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) == 0)
        starting_priority = param.sched_priority;
}

OpenALThread::~OpenALThread() = default;

bool OpenALThread::Start()
{
    if (running.load()) {
        std::printf("OpenALThread::Start: can't start because the thread is already running\n");
        return false;
    }
    std::lock_guard<std::mutex> gate(start_gate);
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error != 0) {
        print_code("Error initializing thread", error);
        return false;
    }
    error = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (error != 0) {
        print_code("Error setting thread detach state", error);
        pthread_attr_destroy(&attributes);
        return false;
    }
    running.store(true);
    error = pthread_create(&handle, &attributes, &OpenALThread::Entry, this);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        running.store(false);
        print_code("Error creating thread", error);
        return false;
    }
    return true;
}

void* OpenALThread::Entry(void* thread)
{
    OpenALThread* self = static_cast<OpenALThread*>(thread);
    {
        // Start has stored the handle once the gate opens.
        std::lock_guard<std::mutex> gate(self->start_gate);
    }
    self->SetPriority(self->priority, self->fixed_priority);
    self->entry(self->argument);
    bool remove = self->delete_when_done;
    self->running.store(false);
    if (remove)
        delete self;
    return nullptr;
}

void OpenALThread::SetPriority(int32 new_priority, bool fixed)
{
    priority = new_priority;
    fixed_priority = fixed;
    if (!running.load() || !pthread_equal(handle, pthread_self()))
        return;
    if (fixed) {
        sched_param param{};
        int low = sched_get_priority_min(SCHED_FIFO);
        int high = sched_get_priority_max(SCHED_FIFO);
        param.sched_priority = new_priority < low ? low : (new_priority > high ? high : new_priority);
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
            std::printf("OpenALThread::SetPriority: failed to set the fixed-priority policy\n");
        return;
    }
    // Time-shared threads express precedence as a nice value relative to the
    // starting thread. Only privileged processes may raise it, so a refusal
    // is the normal case and not reported.
    int relative = new_priority - starting_priority;
    errno = 0;
    int nice_now = getpriority(PRIO_PROCESS, id_t(current_tid()));
    if (errno != 0)
        return;
    int target = nice_now - relative;
    if (target < -20)
        target = -20;
    if (target > 19)
        target = 19;
    if (target == nice_now)
        return;
    if (setpriority(PRIO_PROCESS, id_t(current_tid()), target) != 0 && errno != EACCES &&
        errno != EPERM)
        std::printf("OpenALThread::SetPriority: failed to set the precedence policy\n");
}

// ---- SoundEngineEffect

SoundEngineEffect::SoundEngineEffect(const char* loop_path_in, const char* attack_path_in,
                                     const char* decay_path_in, bool looping)
    : loop_path(copy_text(loop_path_in)), attack_path(copy_text(attack_path_in)),
      decay_path(copy_text(decay_path_in)), is_looping(looping)
{
}

SoundEngineEffect::~SoundEngineEffect()
{
    if (source != 0) {
        alSourceStop(source);
        wait_for_playback_threads(this);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    ALuint buffers[3] = {attack_buffer, loop_buffer, decay_buffer};
    for (ALuint b : buffers)
        if (b != 0)
            alDeleteBuffers(1, &b);
    alGetError();
    delete[] loop_data;
    delete[] attack_data;
    delete[] decay_data;
    std::free(loop_path);
    std::free(attack_path);
    std::free(decay_path);
}

void SoundEngineEffect::PlaybackProc(void* argument)
{
    SoundEngineEffect* effect = static_cast<SoundEngineEffect*>(argument);
    ALuint source = effect->source;
    if (effect->cancel.load()) {
        // Stopped before the thread got going.
        effect->active_threads.fetch_sub(1);
        return;
    }
    alGetError();
    alSourcePlay(source);
    if (al_error("Error starting effect playback") != AL_NO_ERROR) {
        effect->active_threads.fetch_sub(1);
        return;
    }
    if (effect->attack_buffer != 0) {
        for (;;) {
            ALint processed = 0;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            if (al_error("Error getting processed buffer number") != AL_NO_ERROR) {
                effect->active_threads.fetch_sub(1);
                return;
            }
            if (processed >= 1)
                break;
            if (effect->cancel.load()) {
                effect->active_threads.fetch_sub(1);
                return;
            }
            // A short nap: the attack lasts far longer than a poll.
            usleep(500);
        }
        ALuint done = 0;
        alSourceUnqueueBuffers(source, 1, &done);
        al_error("Error unqueueing buffers from source");
    }
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alGetError();
    effect->active_threads.fetch_sub(1);
}

// ---- Engine

bool sound_engine_use_loopback(uint32 frequency)
{
    if (frequency > 0 && !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    loopback_frequency = frequency;
    return true;
}

int sound_engine_init()
{
    if (sound_engine != nullptr)
        sound_engine_shutdown();
    buffer_data_static = nullptr;
    buffer_data_static_looked_up = false;

    SOUND_ENGINE* engine = new SOUND_ENGINE;
    alcGetError(nullptr);
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_SHORT_SOFT, ALC_FREQUENCY, ALCint(loopback_frequency), 0};
    if (loopback_frequency > 0) {
        auto open_loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        engine->device = open_loopback != nullptr ? open_loopback(nullptr) : nullptr;
        engine->loopback = true;
    } else {
        engine->device = alcOpenDevice(nullptr);
    }
    ALCenum error = alcGetError(nullptr);
    if (engine->device == nullptr) {
        // Without a device the engine stays away; a later load tries again.
        int result = SOUND_ENGINE_NO_DEVICE;
        if (error != ALC_NO_ERROR) {
            print_al("Error opening output device", error);
            result = error;
        }
        delete engine;
        return result;
    }

    engine->context = alcCreateContext(engine->device, engine->loopback ? attributes : nullptr);
    error = alcGetError(engine->device);
    if (engine->context == nullptr || error != ALC_NO_ERROR) {
        print_al("Error creating OpenAL context", error);
        if (engine->context != nullptr)
            alcDestroyContext(engine->context);
        alcCloseDevice(engine->device);
        delete engine;
        return error != ALC_NO_ERROR ? int(error) : SOUND_ENGINE_NO_DEVICE;
    }
    if (!alcMakeContextCurrent(engine->context)) {
        error = alcGetError(engine->device);
        print_al("Error setting current OpenAL context", error);
        alcDestroyContext(engine->context);
        alcCloseDevice(engine->device);
        delete engine;
        return error != ALC_NO_ERROR ? int(error) : SOUND_ENGINE_NO_DEVICE;
    }
    sound_engine = engine;
    return SOUND_ENGINE_OK;
}

void sound_engine_shutdown()
{
    if (sound_engine == nullptr)
        return;
    for (auto& entry : sound_engine->effects)
        delete entry.second;
    sound_engine->effects.clear();
    alcMakeContextCurrent(nullptr);
    if (sound_engine->context != nullptr)
        alcDestroyContext(sound_engine->context);
    if (sound_engine->device != nullptr)
        alcCloseDevice(sound_engine->device);
    delete sound_engine;
    sound_engine = nullptr;
}

int sound_engine_load_effect(const char* path, uint32* id)
{
    return load(path, nullptr, nullptr, false, id);
}

int sound_engine_load_loop_effect(const char* loop_path, const char* attack_path,
                                  const char* decay_path, uint32* id)
{
    return load(loop_path, attack_path, decay_path, true, id);
}

int sound_engine_unload_effect(uint32 id)
{
    if (sound_engine == nullptr)
        return SOUND_ENGINE_NO_ENGINE;
    auto it = sound_engine->effects.find(id);
    if (it != sound_engine->effects.end()) {
        SoundEngineEffect* effect = it->second;
        sound_engine->effects.erase(it);
        delete effect;
    }
    return SOUND_ENGINE_OK;
}

int sound_engine_start_effect(uint32 id)
{
    if (sound_engine == nullptr)
        return SOUND_ENGINE_NO_ENGINE;
    SoundEngineEffect* effect = find_effect(id);
    if (effect == nullptr)
        return SOUND_ENGINE_NO_EFFECT;

    alGetError();
    alSourceStop(effect->source);
    if (ALenum error = al_error("Error stopping source"))
        return error;
    if (!effect->is_looping) {
        alSourcePlay(effect->source);
        return alGetError();
    }

    // A thread of an earlier start must be done before the queue is rebuilt.
    end_playback_threads(effect);
    OpenALThread* thread =
        new OpenALThread(&SoundEngineEffect::PlaybackProc, effect, 31, false, true);
    effect->thread = thread;

    // Empty the queue. Unqueueing one by one fails for a source that never
    // got to play (its buffers do not count as processed); detaching the
    // buffers from the stopped source always works.
    alSourcei(effect->source, AL_LOOPING, AL_FALSE);
    alSourcei(effect->source, AL_BUFFER, 0);
    if (ALenum error = al_error("Error clearing buffers")) {
        effect->thread = nullptr;
        delete thread;
        return error;
    }
    if (effect->attack_buffer != 0) {
        alSourceQueueBuffers(effect->source, 1, &effect->attack_buffer);
        if (ALenum error = al_error("Error queueing buffers for attack")) {
            effect->thread = nullptr;
            delete thread;
            return error;
        }
    }
    alSourceQueueBuffers(effect->source, 1, &effect->loop_buffer);
    if (ALenum error = al_error("Error queueing looping buffer")) {
        effect->thread = nullptr;
        delete thread;
        return error;
    }
    effect->active_threads.fetch_add(1);
    if (!thread->Start()) {
        effect->active_threads.fetch_sub(1);
        effect->thread = nullptr;
        delete thread;
    }
    return SOUND_ENGINE_OK;
}

int sound_engine_stop_effect(uint32 id, bool with_decay)
{
    if (sound_engine == nullptr)
        return SOUND_ENGINE_NO_ENGINE;
    SoundEngineEffect* effect = find_effect(id);
    if (effect == nullptr)
        return SOUND_ENGINE_NO_EFFECT;
    alGetError();
    if (with_decay && effect->decay_buffer != 0) {
        alSourcei(effect->source, AL_LOOPING, AL_FALSE);
        if (ALenum error = al_error("Error turning off looping"))
            return error;
        alSourceQueueBuffers(effect->source, 1, &effect->decay_buffer);
        if (ALenum error = al_error("Error queueing decay file"))
            return error;
        return SOUND_ENGINE_OK;
    }
    alSourceStop(effect->source);
    if (ALenum error = al_error("Error stopping source"))
        return error;
    // A playback thread that has not played the source yet would start it
    // after this stop.
    end_playback_threads(effect);
    return SOUND_ENGINE_OK;
}

int sound_engine_set_volume(uint32 id, float gain)
{
    if (sound_engine == nullptr)
        return SOUND_ENGINE_NO_ENGINE;
    SoundEngineEffect* effect = find_effect(id);
    if (effect == nullptr)
        return SOUND_ENGINE_NO_EFFECT;
    alGetError();
    alSourcef(effect->source, AL_GAIN, gain);
    return alGetError();
}

int sound_engine_set_position(uint32 id, float x)
{
    if (sound_engine == nullptr)
        return SOUND_ENGINE_NO_ENGINE;
    SoundEngineEffect* effect = find_effect(id);
    if (effect == nullptr)
        return SOUND_ENGINE_NO_EFFECT;
    alGetError();
    alSource3f(effect->source, AL_POSITION, x, 0.0f, 0.0f);
    return alGetError();
}

bool sound_engine_is_playing(uint32 id)
{
    if (sound_engine == nullptr)
        return false;
    SoundEngineEffect* effect = find_effect(id);
    if (effect == nullptr)
        return false;
    // A looping effect counts as playing from its start on, while its
    // playback thread has yet to set the source going.
    if (effect->active_threads.load() > 0)
        return true;
    ALint state = AL_STOPPED;
    alGetSourcei(effect->source, AL_SOURCE_STATE, &state);
    alGetError();
    return state == AL_PLAYING;
}

int sound_engine_effect_count()
{
    return sound_engine == nullptr ? 0 : int(sound_engine->effects.size());
}

int sound_engine_render(int16* out, int32 frames)
{
    if (sound_engine == nullptr)
        return SOUND_ENGINE_NO_ENGINE;
    if (!sound_engine->loopback)
        return SOUND_ENGINE_NO_DEVICE;
    if (out == nullptr || frames <= 0)
        return SOUND_ENGINE_OK;
    static LPALCRENDERSAMPLESSOFT render = nullptr;
    if (render == nullptr)
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(sound_engine->device, "alcRenderSamplesSOFT"));
    if (render == nullptr)
        return SOUND_ENGINE_NO_DEVICE;
    render(sound_engine->device, out, frames);
    return SOUND_ENGINE_OK;
}

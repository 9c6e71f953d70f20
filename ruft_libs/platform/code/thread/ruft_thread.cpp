// Platform threads and mutexes over POSIX threads (see ruft_thread.h).
#include "ruft_thread.h"

#include <cerrno>
#include <new>

#include "ptrarray.h"

namespace {

// Guards the thread list and the id counter. Initialised statically so it is
// usable before any constructor of this file has run.
pthread_mutex_t thread_list_mutex = PTHREAD_MUTEX_INITIALIZER;
constinit PTRARRAY thread_list;  // RUFT_THREAD*, no item callback: exit frees no records
int32 next_thread_id = 1;

struct THREAD_START {
    RUFT_THREAD_ENTRY entry;
};

void* thread_start(void* argument)
{
    THREAD_START* start = static_cast<THREAD_START*>(argument);
    RUFT_THREAD_ENTRY entry = start->entry;
    delete start;
    // The creator holds the list mutex until the record has its handle, id and list
    // entry; passing through the mutex here guarantees the entry function finds it.
    pthread_mutex_lock(&thread_list_mutex);
    pthread_mutex_unlock(&thread_list_mutex);
    entry();
    return nullptr;
}

// Caller holds thread_list_mutex.
RUFT_THREAD* find_calling_thread_locked()
{
    // Newest first: a finished thread's record that is still listed may carry a
    // handle the system has since given to a newer thread.
    pthread_t self = pthread_self();
    for (int32 i = thread_list.count - 1; i >= 0; --i) {
        RUFT_THREAD* thread = static_cast<RUFT_THREAD*>(thread_list.items[i]);
        if (pthread_equal(thread->handle, self))
            return thread;
    }
    return nullptr;
}

RUFT_THREAD* resolve(RUFT_THREAD* thread)
{
    return thread != nullptr ? thread : get_current_thread();
}

}  // namespace

int get_max_threads()
{
    return RUFT_MAX_THREADS;
}

RUFT_THREAD* create_thread(RUFT_THREAD_ENTRY entry, void* user_data)
{
    if (entry == nullptr)
        return nullptr;
    RUFT_THREAD* thread = new (std::nothrow) RUFT_THREAD;
    if (thread == nullptr)
        return nullptr;
    thread->user_data = user_data;
    thread->thread_id = 0;
    if (pthread_attr_init(&thread->attributes) != 0) {
        delete thread;
        return nullptr;
    }
    THREAD_START* start = new (std::nothrow) THREAD_START{entry};
    if (start == nullptr) {
        pthread_attr_destroy(&thread->attributes);
        delete thread;
        return nullptr;
    }

    pthread_mutex_lock(&thread_list_mutex);
    // Room in the list first, so a failure leaves no thread running unlisted.
    bool listed = thread_list.add(thread);
    if (!listed || pthread_create(&thread->handle, &thread->attributes, thread_start, start) != 0) {
        if (listed)
            thread_list.remove_at(thread_list.count - 1);
        pthread_mutex_unlock(&thread_list_mutex);
        delete start;
        pthread_attr_destroy(&thread->attributes);
        delete thread;
        return nullptr;
    }
    thread->thread_id = next_thread_id++;
    pthread_mutex_unlock(&thread_list_mutex);
    return thread;
}

int join_thread(RUFT_THREAD* thread)
{
    if (thread == nullptr)
        return EINVAL;
    return pthread_join(thread->handle, nullptr);
}

void destroy_thread(RUFT_THREAD* thread)
{
    if (thread == nullptr)
        return;
    pthread_mutex_lock(&thread_list_mutex);
    for (int32 i = 0; i < thread_list.count; ++i) {
        // By record, not by handle: handles of ended threads get reused.
        if (thread_list.items[i] == thread) {
            thread_list.remove_at(i);
            break;
        }
    }
    pthread_mutex_unlock(&thread_list_mutex);
    pthread_attr_destroy(&thread->attributes);
    delete thread;
}

RUFT_THREAD* get_current_thread()
{
    pthread_mutex_lock(&thread_list_mutex);
    RUFT_THREAD* thread = find_calling_thread_locked();
    pthread_mutex_unlock(&thread_list_mutex);
    return thread;
}

int get_thread_id(RUFT_THREAD* thread)
{
    thread = resolve(thread);
    return thread != nullptr ? thread->thread_id : 0;
}

void* get_thread_user_data(RUFT_THREAD* thread)
{
    thread = resolve(thread);
    return thread != nullptr ? thread->user_data : nullptr;
}

void set_thread_user_data(void* user_data, RUFT_THREAD* thread)
{
    thread = resolve(thread);
    if (thread != nullptr)
        thread->user_data = user_data;
}

RUFT_MUTEX* create_mutex(bool recursive)
{
    RUFT_MUTEX* mutex = new (std::nothrow) RUFT_MUTEX;
    if (mutex == nullptr)
        return nullptr;
    if (pthread_mutexattr_init(&mutex->mutex_attributes) != 0) {
        delete mutex;
        return nullptr;
    }
    if ((recursive &&
         pthread_mutexattr_settype(&mutex->mutex_attributes, PTHREAD_MUTEX_RECURSIVE) != 0) ||
        pthread_mutex_init(&mutex->mutex, &mutex->mutex_attributes) != 0) {
        pthread_mutexattr_destroy(&mutex->mutex_attributes);
        delete mutex;
        return nullptr;
    }
    return mutex;
}

void destroy_mutex(RUFT_MUTEX* mutex)
{
    if (mutex == nullptr)
        return;
    pthread_mutex_destroy(&mutex->mutex);
    pthread_mutexattr_destroy(&mutex->mutex_attributes);
    delete mutex;
}

int lock_mutex(RUFT_MUTEX* mutex)
{
    return mutex != nullptr ? pthread_mutex_lock(&mutex->mutex) : EINVAL;
}

int unlock_mutex(RUFT_MUTEX* mutex)
{
    return mutex != nullptr ? pthread_mutex_unlock(&mutex->mutex) : EINVAL;
}

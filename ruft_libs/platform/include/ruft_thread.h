// Platform threads and mutexes over POSIX threads. Every thread started with
// create_thread has a record with a process-unique id (1, 2, 3 ..., never
// reused) and a user-data pointer, kept in one process-wide thread list.
#pragma once

#include <pthread.h>

#include "ruft_types.h"

struct RUFT_THREAD {
  pthread_t handle;
  pthread_attr_t attributes;
  void* user_data;
  int32 thread_id;
};

struct RUFT_MUTEX {
  pthread_mutex_t mutex;
  pthread_mutexattr_t mutex_attributes;
};

typedef void (*RUFT_THREAD_ENTRY)();

constexpr int RUFT_MAX_THREADS = 511;

int get_max_threads();

// Starts a thread running entry(). The record is in the thread list, with its
// id and user data, before entry() runs. Null (nothing kept) on failure.
RUFT_THREAD* create_thread(RUFT_THREAD_ENTRY entry, void* user_data);
// POSIX join; returns its result code.
int join_thread(RUFT_THREAD* thread);
// Removes the record from the thread list and frees it; neither joins nor detaches.
void destroy_thread(RUFT_THREAD* thread);
// Record of the calling thread; null for threads not made by create_thread.
RUFT_THREAD* get_current_thread();
// For the three below, a null thread means the calling thread.
int get_thread_id(RUFT_THREAD* thread = nullptr);
void* get_thread_user_data(RUFT_THREAD* thread = nullptr);
void set_thread_user_data(void* user_data, RUFT_THREAD* thread = nullptr);

// A mutex created without `recursive` must never be locked twice by one thread.
RUFT_MUTEX* create_mutex(bool recursive);
void destroy_mutex(RUFT_MUTEX* mutex);
int lock_mutex(RUFT_MUTEX* mutex);
int unlock_mutex(RUFT_MUTEX* mutex);

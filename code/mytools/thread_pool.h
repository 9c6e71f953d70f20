// The worker pool and its jobs.
//
// Every parallel pass of the game is a TASK run over item numbers 0..count-1
// by the one global THREAD_POOL: the caller splits the items into contiguous
// pieces, queues them for the workers and waits until all are done. A pass
// runs on the calling thread instead when the pool is already busy (which
// covers every pass started from inside a piece), has no workers, is stopping,
// or the pass has fewer than two items.
//
// The pool also owns one THREAD_CONTEXT per thread id: the thread's scratch
// texts, random generator, template engine and text-engine state. Pool workers
// have ids from 1; every thread the pool did not start has id 0 and shares the
// id-0 context, so such threads must not use the per-thread accessors while the
// application thread does.
#pragma once

#include <pthread.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "random_numbers.h"
#include "ruft_thread.h"
#include "ruft_types.h"
#include "thread_scratch.h"

class TASK;
class THREAD_POOL;
class TEMPLATES_ENGINE;   // the report engine's template cache
struct TEXT_OBJECT_STATE; // the text engine's per-text draw state

// Base of classes that must never be copied.
class NOCOPY {
 protected:
  NOCOPY() = default;
  ~NOCOPY() = default;

 public:
  NOCOPY(const NOCOPY&) = delete;
  NOCOPY& operator=(const NOCOPY&) = delete;
};

// One piece of a pass: items first..last (inclusive). task is empty when the
// pass runs serially.
struct TASK_RANGE {
  std::shared_ptr<TASK> task;
  uint8 piece = 0;
  int32 first = 0;
  int32 last = -1;
};

// A background job; always held by std::shared_ptr.
class TASK : public NOCOPY {
 public:
  // Names the job, always beginning "t_"; also its profiler section name.
  virtual const char* get_thread_name() = 0;
  // Processes items range.first..range.last of the job's own list. Called for
  // several pieces of one task at the same time on different workers.
  virtual void run(const TASK_RANGE& range) = 0;
  // Called once on the calling thread before any piece of a pass runs.
  virtual void begin() {}
  // Called once on the calling thread after every piece of a pass finished.
  virtual void end() {}
  virtual ~TASK() {}
};

typedef std::unordered_map<int32, TEXT_OBJECT_STATE> TEXT_USAGE_MAP;

// Per-thread state, owned by the pool's context map.
struct THREAD_CONTEXT {
  THREAD_CONTEXT();
  ~THREAD_CONTEXT();
  THREAD_CONTEXT(const THREAD_CONTEXT&) = delete;
  THREAD_CONTEXT& operator=(const THREAD_CONTEXT&) = delete;

  THREAD_SCRATCH scratch;
  TEMPLATES_ENGINE* templates = nullptr;  // made through the installed hooks
  TEXT_USAGE_MAP* text_usage = nullptr;   // made through the installed hooks
  std::unordered_map<int32, int32> last_text;  // a missing key reads as -1
  void* token_context = nullptr;
  RNG rng;
};

// How the pool makes and frees the parts of a context whose classes live in
// the report and text engines. Installed by those engines at start-up; while
// a hook is missing the part stays null.
struct THREAD_CONTEXT_HOOKS {
  TEMPLATES_ENGINE* (*create_templates)() = nullptr;
  void (*delete_templates)(TEMPLATES_ENGINE* engine) = nullptr;
  // True when the engine holds any template (then it is cleared before delete).
  bool (*templates_in_use)(TEMPLATES_ENGINE* engine) = nullptr;
  // TEMPLATES_ENGINE::clear_templates.
  void (*clear_templates)(TEMPLATES_ENGINE* engine) = nullptr;
  TEXT_USAGE_MAP* (*create_text_usage)() = nullptr;
  void (*delete_text_usage)(TEXT_USAGE_MAP* map) = nullptr;
};
void set_thread_context_hooks(const THREAD_CONTEXT_HOOKS& hooks);

// Called on the waiting thread after every wake-up of a parallel pass (with
// the pool unlocked): the application refreshes its progress dialog and keeps
// the window answering there. Null: nothing.
typedef void (*POOL_WAIT_CALLBACK)();
void set_pool_wait_callback(POOL_WAIT_CALLBACK callback);

// Errors the user must see (error_msgbox of the dialogs layer): text and an
// extra log text. Until one is installed they go to the "VARO Utilities" channel.
typedef void (*UTILITY_ERROR_HANDLER)(const char* text, const char* extra);
void set_utility_error_handler(UTILITY_ERROR_HANDLER handler);
void report_utility_error(const char* text, const char* extra = nullptr);

struct POOL_WORKER {
  RUFT_THREAD* thread = nullptr;
  uint8 index = 0;  // 1-based position in the pool's worker array
  THREAD_POOL* pool = nullptr;
};

class THREAD_POOL {
 public:
  THREAD_POOL();
  ~THREAD_POOL();  // stops the workers and destroys every context
  THREAD_POOL(const THREAD_POOL&) = delete;
  THREAD_POOL& operator=(const THREAD_POOL&) = delete;

  // Starts count workers (-1: one per processor), none when threading_enabled
  // is false or count is 0 or less; creates the calling thread's context.
  void start(int count);
  // Stops and joins all workers. Only while no pass is under way.
  void stop();
  // Runs task over items 0..count-1 and returns when all are done. pieces is
  // the requested number of pieces; 0 or less means one per worker.
  void run(std::shared_ptr<TASK>& task, int count, int pieces);
  // Wakes the thread waiting for a pass so that it refreshes its progress
  // display (jobs call it, e.g. every 20 finished games).
  void notify_piece_done();

  // The entry of every worker thread (the pool is the thread's user data).
  void worker_main();

  // The context of thread_id, created when missing.
  THREAD_CONTEXT& get_context(int thread_id);
  // Erases and destroys the calling thread's context, if any.
  void remove_context();
  // clear_templates on the template engine of every context.
  void clear_templates();

  // Read without the lock by other code: above 0 while a pass is under way.
  std::atomic<bool> stopping{false};
  std::atomic<int32> worker_count{0};
  std::atomic<int32> pending_pieces{0};
  RUFT_MUTEX* mutex = nullptr;
  pthread_cond_t work_available;
  pthread_cond_t piece_done;
  int32 main_thread_id = 0;
  std::deque<TASK_RANGE> queue;
  std::vector<POOL_WORKER*> workers;
  std::map<int32, std::unique_ptr<THREAD_CONTEXT>> contexts;

 private:
  THREAD_CONTEXT& find_or_create_context_locked(int thread_id);
  void wait_for_pieces();
};

// True by default; false makes start create no workers for the rest of the run.
extern bool threading_enabled;
// The global pool: null until the start-up publishes it. While it is null the
// per-thread accessors use a private pool without workers.
extern THREAD_POOL* global_thread_pool;

// Processor count of the machine (at least 1).
int get_processor_count();

// THREAD_POOL::run on the global pool (serially on the calling thread while
// there is none): the way every job is started.
void run_task(std::shared_ptr<TASK> task, int count, int pieces);
// The whole range on the calling thread: begin, one run with piece 0, items
// 0..count-1 and an empty task pointer, end.
void run_task_serial(std::shared_ptr<TASK>& task, int count);
// True while a parallel pass of the global pool is under way.
bool is_pool_busy();

// Context of thread_id in the global pool, created when missing.
THREAD_CONTEXT& get_thread_context(int thread_id);
// The calling thread's context (cached per thread).
THREAD_CONTEXT& get_current_thread_context();
void remove_thread_context();
void clear_thread_templates();

// Per-thread accessors of the calling thread's context.
TEXT_USAGE_MAP* get_thread_text_usage(bool main_thread);
TEMPLATES_ENGINE* get_thread_templates();
void set_thread_token_context(void* context);
void* get_thread_token_context();
int32& get_thread_last_text(int key);

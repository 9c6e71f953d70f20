// Worker pool, jobs and per-thread contexts.

#include "thread_pool.h"

#include <unistd.h>

#include <cmath>

#include "debug_tools/debug_stream.h"
#include "performance_timer.h"

bool threading_enabled = true;
THREAD_POOL* global_thread_pool = nullptr;

namespace {

DEBUG_STREAM& utility_channel()
{
  static DEBUG_STREAM channel("VARO Utilities");
  return channel;
}

THREAD_CONTEXT_HOOKS context_hooks;
std::atomic<POOL_WAIT_CALLBACK> wait_callback{nullptr};
std::atomic<UTILITY_ERROR_HANDLER> error_handler{nullptr};

// Bumped whenever a context is destroyed or a pool goes away, so that the
// per-thread cache below never hands out a destroyed context.
std::atomic<uint64> context_epoch{1};

struct CONTEXT_CACHE {
  THREAD_POOL* pool = nullptr;
  uint64 epoch = 0;
  THREAD_CONTEXT* context = nullptr;
};
thread_local CONTEXT_CACHE context_cache;
// The pool a worker thread belongs to; null on every other thread.
thread_local THREAD_POOL* own_pool = nullptr;

// Used by the per-thread accessors while no pool is published (tools, tests,
// and code that runs before the start-up made the real pool). Never destroyed,
// so destructors of other globals may still format text at exit.
THREAD_POOL& standby_pool()
{
  static THREAD_POOL* pool = new THREAD_POOL;
  return *pool;
}

THREAD_POOL& current_pool()
{
  THREAD_POOL* pool = own_pool;
  if (pool != nullptr) return *pool;
  pool = global_thread_pool;
  return pool ? *pool : standby_pool();
}

void worker_entry()
{
  THREAD_POOL* pool = static_cast<THREAD_POOL*>(get_thread_user_data());
  if (pool == nullptr) pool = global_thread_pool;
  if (pool == nullptr) return;
  pool->worker_main();
}

}  // namespace

// ---------------------------------------------------------------------------
// Hooks

void set_thread_context_hooks(const THREAD_CONTEXT_HOOKS& hooks) { context_hooks = hooks; }

void set_pool_wait_callback(POOL_WAIT_CALLBACK callback) { wait_callback.store(callback); }

void set_utility_error_handler(UTILITY_ERROR_HANDLER handler) { error_handler.store(handler); }

void report_utility_error(const char* text, const char* extra)
{
  UTILITY_ERROR_HANDLER handler = error_handler.load();
  if (handler != nullptr) {
    handler(text ? text : "", extra);
    return;
  }
  format_message(&utility_channel(), "%s%s%s\n", text ? text : "", extra ? " " : "",
                 extra ? extra : "");
}

// ---------------------------------------------------------------------------
// THREAD_CONTEXT

THREAD_CONTEXT::THREAD_CONTEXT()
{
  if (context_hooks.create_templates) templates = context_hooks.create_templates();
  if (context_hooks.create_text_usage) text_usage = context_hooks.create_text_usage();
}

THREAD_CONTEXT::~THREAD_CONTEXT()
{
  if (templates != nullptr) {
    if (context_hooks.templates_in_use && context_hooks.clear_templates &&
        context_hooks.templates_in_use(templates))
      context_hooks.clear_templates(templates);
    if (context_hooks.delete_templates) context_hooks.delete_templates(templates);
    templates = nullptr;
  }
  if (text_usage != nullptr && context_hooks.delete_text_usage) {
    context_hooks.delete_text_usage(text_usage);
    text_usage = nullptr;
  }
}

// ---------------------------------------------------------------------------
// THREAD_POOL

THREAD_POOL::THREAD_POOL()
{
  mutex = create_mutex(false);
  pthread_cond_init(&work_available, nullptr);
  pthread_cond_init(&piece_done, nullptr);
  main_thread_id = get_thread_id();
}

THREAD_POOL::~THREAD_POOL()
{
  if (!workers.empty()) stop();
  if (global_thread_pool == this) global_thread_pool = nullptr;
  context_epoch.fetch_add(1);
  contexts.clear();
  queue.clear();
  pthread_cond_destroy(&work_available);
  pthread_cond_destroy(&piece_done);
  destroy_mutex(mutex);
  mutex = nullptr;
}

THREAD_CONTEXT& THREAD_POOL::find_or_create_context_locked(int thread_id)
{
  auto found = contexts.find(thread_id);
  if (found != contexts.end()) return *found->second;
  auto made = contexts.emplace(thread_id, std::make_unique<THREAD_CONTEXT>());
  return *made.first->second;
}

THREAD_CONTEXT& THREAD_POOL::get_context(int thread_id)
{
  lock_mutex(mutex);
  THREAD_CONTEXT& context = find_or_create_context_locked(thread_id);
  unlock_mutex(mutex);
  return context;
}

void THREAD_POOL::remove_context()
{
  std::unique_ptr<THREAD_CONTEXT> gone;
  lock_mutex(mutex);
  auto found = contexts.find(get_thread_id());
  if (found != contexts.end()) {
    gone = std::move(found->second);
    contexts.erase(found);
    context_epoch.fetch_add(1);
  }
  unlock_mutex(mutex);
  // Destroyed outside the lock: clearing templates may take other locks.
}

void THREAD_POOL::clear_templates()
{
  if (context_hooks.clear_templates == nullptr) return;
  lock_mutex(mutex);
  for (auto& entry : contexts) {
    if (entry.second->templates != nullptr) context_hooks.clear_templates(entry.second->templates);
  }
  unlock_mutex(mutex);
}

void THREAD_POOL::start(int count)
{
  lock_mutex(mutex);
  stopping = false;
  // Pieces left behind by a stop are dropped with the count: run by new
  // workers they would count down a later pass and end its wait early.
  pending_pieces = 0;
  queue.clear();
  int wanted = 0;
  if (threading_enabled) wanted = count == -1 ? get_processor_count() : count;
  if (wanted < 0) wanted = 0;
  for (int i = 0; i < wanted; i++) {
    POOL_WORKER* worker = new POOL_WORKER;
    worker->index = uint8(workers.size() + 1);
    worker->pool = this;
    // The pool is the thread's user data before the entry runs.
    worker->thread = create_thread(worker_entry, this);
    if (worker->thread == nullptr) {
      // Run with the workers we have; every pass still completes.
      format_message(&utility_channel(), "THREAD_POOL::start - unable to create worker %d of %d\n",
                     i + 1, wanted);
      delete worker;
      break;
    }
    workers.push_back(worker);
  }
  worker_count = int32(workers.size());
  find_or_create_context_locked(get_thread_id());
  unlock_mutex(mutex);
}

void THREAD_POOL::stop()
{
  lock_mutex(mutex);
  stopping = true;
  unlock_mutex(mutex);
  pthread_cond_broadcast(&work_available);
  for (POOL_WORKER* worker : workers) {
    join_thread(worker->thread);
    destroy_thread(worker->thread);
    delete worker;
  }
  workers.clear();
  worker_count = 0;
}

void THREAD_POOL::worker_main()
{
  own_pool = this;
  get_context(get_thread_id());
  TASK_RANGE range;  // kept until the next piece, so a task may outlive its pass
  while (!stopping) {
    lock_mutex(mutex);
    while (!stopping && queue.empty()) pthread_cond_wait(&work_available, &mutex->mutex);
    if (stopping) {
      unlock_mutex(mutex);
      break;
    }
    range = std::move(queue.front());
    queue.pop_front();
    unlock_mutex(mutex);

    if (range.task) range.task->run(range);

    lock_mutex(mutex);
    pending_pieces--;
    unlock_mutex(mutex);
    pthread_cond_signal(&piece_done);
  }
  range = TASK_RANGE();
  remove_context();
  context_cache = CONTEXT_CACHE();
  own_pool = nullptr;
}

void THREAD_POOL::notify_piece_done() { pthread_cond_signal(&piece_done); }

void THREAD_POOL::wait_for_pieces()
{
  lock_mutex(mutex);
  while (pending_pieces > 0) {
    pthread_cond_wait(&piece_done, &mutex->mutex);
    POOL_WAIT_CALLBACK callback = wait_callback.load();
    if (callback != nullptr) {
      // Unlocked: the progress refresh runs event handling, which may reach
      // code that needs the pool (contexts, serial passes).
      unlock_mutex(mutex);
      callback();
      lock_mutex(mutex);
    }
  }
  unlock_mutex(mutex);
}

void THREAD_POOL::run(std::shared_ptr<TASK>& task, int count, int pieces)
{
  if (count <= 0 || !task) return;
  const char* name = task->get_thread_name();
  if (performance_table != nullptr) performance_table->start_section(name);

  int workers_now = worker_count;
  if (pending_pieces > 0 || workers_now <= 0 || stopping || count < 2) {
    run_task_serial(task, count);
  } else {
    task->begin();
    lock_mutex(mutex);
    int n = pieces > 0 ? pieces : workers_now;
    if (n > count) n = count;
    if (n < workers_now) n = workers_now;
    int remaining = count, next = 0;
    for (int k = n; k >= 1; k--) {
      uint8 piece = uint8(n - k);
      int size = int(std::round(double(remaining) / double(k)));
      if (size == 0) continue;
      queue.push_back(TASK_RANGE{task, piece, next, next + size - 1});
      next += size;
      remaining -= size;
      pending_pieces++;
      pthread_cond_signal(&work_available);
    }
    unlock_mutex(mutex);
    wait_for_pieces();
    task->end();
  }

  if (performance_table != nullptr) performance_table->add_sample(name, 1);
}

// ---------------------------------------------------------------------------
// Free functions

int get_processor_count()
{
  long processors = sysconf(_SC_NPROCESSORS_ONLN);
  return processors > 0 ? int(processors) : 1;
}

void run_task(std::shared_ptr<TASK> task, int count, int pieces)
{
  THREAD_POOL* pool = global_thread_pool;
  if (pool != nullptr) {
    pool->run(task, count, pieces);
    return;
  }
  if (count <= 0 || !task) return;
  run_task_serial(task, count);
}

void run_task_serial(std::shared_ptr<TASK>& task, int count)
{
  if (!task) return;
  task->begin();
  TASK_RANGE range;  // empty task pointer: a serial run
  range.piece = 0;
  range.first = 0;
  range.last = count - 1;
  task->run(range);
  task->end();
}

bool is_pool_busy()
{
  THREAD_POOL* pool = global_thread_pool;
  return pool != nullptr && pool->pending_pieces > 0;
}

THREAD_CONTEXT& get_thread_context(int thread_id) { return current_pool().get_context(thread_id); }

THREAD_CONTEXT& get_current_thread_context()
{
  THREAD_POOL* pool = &current_pool();
  CONTEXT_CACHE& cache = context_cache;
  uint64 epoch = context_epoch.load(std::memory_order_acquire);
  if (cache.context != nullptr && cache.pool == pool && cache.epoch == epoch) return *cache.context;
  cache.context = &pool->get_context(get_thread_id());
  cache.pool = pool;
  cache.epoch = epoch;
  return *cache.context;
}

void remove_thread_context()
{
  current_pool().remove_context();
  context_cache = CONTEXT_CACHE();
}

void clear_thread_templates() { current_pool().clear_templates(); }

TEXT_USAGE_MAP* get_thread_text_usage(bool main_thread)
{
  THREAD_CONTEXT& context = main_thread ? get_thread_context(current_pool().main_thread_id)
                                        : get_current_thread_context();
  if (context.text_usage == nullptr && context_hooks.create_text_usage)
    context.text_usage = context_hooks.create_text_usage();
  return context.text_usage;
}

TEMPLATES_ENGINE* get_thread_templates()
{
  THREAD_CONTEXT& context = get_current_thread_context();
  if (context.templates == nullptr && context_hooks.create_templates)
    context.templates = context_hooks.create_templates();
  return context.templates;
}

void set_thread_token_context(void* context) { get_current_thread_context().token_context = context; }

void* get_thread_token_context() { return get_current_thread_context().token_context; }

int32& get_thread_last_text(int key)
{
  auto& map = get_current_thread_context().last_text;
  return map.try_emplace(key, -1).first->second;
}

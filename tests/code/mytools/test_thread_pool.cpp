// Worker pool: how passes are split, when they run serially, and the
// per-thread contexts the pool keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "performance_timer.h"
#include "thread_pool.h"

// The template engine belongs to the report engine; a stand-in with a counter
// is enough to see what the pool does with it.
class TEMPLATES_ENGINE {
 public:
  int templates = 0;
  int clears = 0;
};

namespace {

struct PIECE {
  int piece, first, last, thread_id;
  bool has_task;
  bool operator<(const PIECE& other) const { return first < other.first; }
};

class RECORDING_TASK : public TASK {
 public:
  const char* get_thread_name() override { return "t_recording"; }
  void run(const TASK_RANGE& range) override
  {
    std::lock_guard<std::mutex> lock(mutex);
    pieces.push_back({range.piece, range.first, range.last, get_thread_id(), bool(range.task)});
  }
  void begin() override { begins++, begin_thread = get_thread_id(); }
  void end() override { ends++, end_thread = get_thread_id(); }

  std::vector<PIECE> sorted()
  {
    std::vector<PIECE> copy = pieces;
    std::sort(copy.begin(), copy.end());
    return copy;
  }

  std::mutex mutex;
  std::vector<PIECE> pieces;
  int begins = 0, ends = 0, begin_thread = -1, end_thread = -1;
};

// Starts a private pool and stops it at the end of the test.
struct ThreadPool : ::testing::Test {
  THREAD_POOL pool;
  void TearDown() override { pool.stop(); }
  std::shared_ptr<TASK> run(const std::shared_ptr<TASK>& task, int count, int pieces)
  {
    std::shared_ptr<TASK> held = task;
    pool.run(held, count, pieces);
    return held;
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Splitting a pass

struct SPLIT_CASE {
  int workers, pieces, count;
  std::vector<PIECE> expected;  // piece, first, last (sorted by first)
};

TEST_F(ThreadPool, SplitsPassesIntoOrderedContiguousPieces)
{
  const std::vector<SPLIT_CASE> cases = {
      // Four workers, one piece per worker.
      {4, -1, 10, {{0, 0, 2, 0, true}, {1, 3, 4, 0, true}, {2, 5, 7, 0, true}, {3, 8, 9, 0, true}}},
      // More workers than items: steps that round to 0 queue nothing but use their index.
      {8, -1, 3, {{2, 0, 0, 0, true}, {4, 1, 1, 0, true}, {6, 2, 2, 0, true}}},
      // A requested piece count below the worker count: the worker count wins.
      {8, 6, 30, {{0, 0, 3, 0, true}, {1, 4, 7, 0, true}, {2, 8, 11, 0, true}, {3, 12, 15, 0, true},
                  {4, 16, 19, 0, true}, {5, 20, 22, 0, true}, {6, 23, 26, 0, true}, {7, 27, 29, 0, true}}},
  };
  for (const SPLIT_CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.workers << " workers, pieces " << c.pieces << ", "
                                    << c.count << " items");
    pool.start(c.workers);
    ASSERT_EQ(pool.worker_count, c.workers);
    auto task = std::make_shared<RECORDING_TASK>();
    run(task, c.count, c.pieces);
    std::vector<PIECE> got = task->sorted();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].piece, c.expected[i].piece) << "piece " << i;
      EXPECT_EQ(got[i].first, c.expected[i].first) << "piece " << i;
      EXPECT_EQ(got[i].last, c.expected[i].last) << "piece " << i;
      EXPECT_TRUE(got[i].has_task);
      EXPECT_GE(got[i].thread_id, 1) << "pieces run on workers";
    }
    EXPECT_EQ(task->begins, 1);
    EXPECT_EQ(task->ends, 1);
    EXPECT_EQ(task->begin_thread, get_thread_id());
    EXPECT_EQ(task->end_thread, get_thread_id());
    EXPECT_EQ(pool.pending_pieces, 0);
    pool.stop();
  }
}

TEST_F(ThreadPool, RequestedPieceCountAboveWorkersGivesEqualPieces)
{
  pool.start(8);
  auto task = std::make_shared<RECORDING_TASK>();
  run(task, 1000, 50);
  std::vector<PIECE> got = task->sorted();
  ASSERT_EQ(got.size(), 50u);
  for (size_t i = 0; i < got.size(); i++) {
    EXPECT_EQ(got[i].piece, int(i));
    EXPECT_EQ(got[i].first, int(i) * 20);
    EXPECT_EQ(got[i].last, int(i) * 20 + 19);
  }
}

// Every item is processed exactly once over many shapes of pass.
TEST_F(ThreadPool, EveryItemRunsExactlyOnce)
{
  class COUNTING_TASK : public TASK {
   public:
    explicit COUNTING_TASK(int n) : hits(size_t(n)) {}
    const char* get_thread_name() override { return "t_counting"; }
    void run(const TASK_RANGE& range) override
    {
      for (int i = range.first; i <= range.last; i++) hits[size_t(i)]++;
    }
    std::vector<std::atomic<int>> hits;
  };
  pool.start(5);
  for (int count : {2, 5, 6, 7, 99, 1000, 4097}) {
    for (int pieces : {-1, 0, 1, 3, 50, 300}) {
      auto task = std::make_shared<COUNTING_TASK>(count);
      run(task, count, pieces);
      for (int i = 0; i < count; i++)
        ASSERT_EQ(task->hits[size_t(i)].load(), 1) << count << " items, pieces " << pieces << ", item " << i;
    }
  }
}

// ---------------------------------------------------------------------------
// Serial runs

TEST_F(ThreadPool, EmptyAndSingleItemPasses)
{
  pool.start(4);
  auto none = std::make_shared<RECORDING_TASK>();
  run(none, 0, -1);
  EXPECT_EQ(none->begins, 0);
  EXPECT_EQ(none->ends, 0);
  EXPECT_TRUE(none->pieces.empty());

  auto one = std::make_shared<RECORDING_TASK>();
  run(one, 1, -1);
  ASSERT_EQ(one->pieces.size(), 1u);
  EXPECT_EQ(one->pieces[0].piece, 0);
  EXPECT_EQ(one->pieces[0].first, 0);
  EXPECT_EQ(one->pieces[0].last, 0);
  EXPECT_FALSE(one->pieces[0].has_task) << "a serial range carries an empty task pointer";
  EXPECT_EQ(one->pieces[0].thread_id, get_thread_id());
  EXPECT_EQ(one->begins, 1);
  EXPECT_EQ(one->ends, 1);
}

TEST_F(ThreadPool, PoolsWithoutWorkersRunOnTheCaller)
{
  struct SETUP {
    const char* what;
    bool threading;
    int count;
  };
  for (SETUP setup : {SETUP{"threading off", false, 4}, SETUP{"count 0", true, 0},
                      SETUP{"negative count", true, -3}}) {
    SCOPED_TRACE(setup.what);
    threading_enabled = setup.threading;
    pool.start(setup.count);
    threading_enabled = true;
    EXPECT_EQ(pool.worker_count, 0);
    EXPECT_TRUE(pool.workers.empty());
    auto task = std::make_shared<RECORDING_TASK>();
    run(task, 100, -1);
    ASSERT_EQ(task->pieces.size(), 1u);
    EXPECT_EQ(task->pieces[0].first, 0);
    EXPECT_EQ(task->pieces[0].last, 99);
    EXPECT_EQ(task->pieces[0].thread_id, get_thread_id());
    pool.stop();
  }
}

TEST_F(ThreadPool, PassStartedInsideAPieceRunsSeriallyOnThatWorker)
{
  class OUTER_TASK : public TASK {
   public:
    explicit OUTER_TASK(THREAD_POOL& p) : pool(p) {}
    const char* get_thread_name() override { return "t_outer"; }
    void run(const TASK_RANGE& range) override
    {
      auto inner = std::make_shared<RECORDING_TASK>();
      std::shared_ptr<TASK> held = inner;
      pool.run(held, 10, -1);
      std::lock_guard<std::mutex> lock(mutex);
      outer_threads.push_back(get_thread_id());
      inners.push_back(inner);
      (void)range;
    }
    THREAD_POOL& pool;
    std::mutex mutex;
    std::vector<int> outer_threads;
    std::vector<std::shared_ptr<RECORDING_TASK>> inners;
  };
  pool.start(3);
  auto outer = std::make_shared<OUTER_TASK>(pool);
  run(outer, 3, -1);
  ASSERT_EQ(outer->inners.size(), 3u);
  for (size_t i = 0; i < outer->inners.size(); i++) {
    auto& inner = outer->inners[i];
    ASSERT_EQ(inner->pieces.size(), 1u);
    EXPECT_EQ(inner->pieces[0].last, 9);
    EXPECT_FALSE(inner->pieces[0].has_task);
    EXPECT_EQ(inner->pieces[0].thread_id, outer->outer_threads[i]);
  }
}

TEST_F(ThreadPool, StopJoinsWorkersAndStartCanFollow)
{
  pool.start(3);
  pool.get_context(0);  // the caller's context exists from start
  EXPECT_EQ(pool.worker_count, 3);
  auto first = std::make_shared<RECORDING_TASK>();
  run(first, 30, -1);
  pool.stop();
  EXPECT_EQ(pool.worker_count, 0);
  EXPECT_TRUE(pool.workers.empty());
  // The workers removed their own contexts when they left.
  EXPECT_EQ(pool.contexts.size(), 1u);
  EXPECT_EQ(pool.contexts.count(get_thread_id()), 1u);

  auto serial = std::make_shared<RECORDING_TASK>();
  run(serial, 30, -1);
  EXPECT_EQ(serial->pieces.size(), 1u);

  pool.start(2);
  auto again = std::make_shared<RECORDING_TASK>();
  run(again, 30, -1);
  std::set<int> ids;
  for (const PIECE& p : again->pieces) ids.insert(p.thread_id);
  for (int id : ids) EXPECT_GE(id, 1);
  for (const PIECE& p : first->pieces) EXPECT_EQ(ids.count(p.thread_id), 0u) << "restarted workers get new ids";
}

TEST_F(ThreadPool, StartDropsPiecesLeftBehindByAStop)
{
  auto stale = std::make_shared<RECORDING_TASK>();
  pool.queue.push_back(TASK_RANGE{stale, 0, 0, 99});
  pool.pending_pieces = 1;
  pool.start(3);
  auto task = std::make_shared<RECORDING_TASK>();
  run(task, 300, -1);
  EXPECT_EQ(task->pieces.size(), 3u);
  EXPECT_TRUE(stale->pieces.empty());
  EXPECT_EQ(pool.pending_pieces, 0);
}

TEST(RunTask, WithoutGlobalPoolRunsSerially)
{
  ASSERT_EQ(global_thread_pool, nullptr);
  auto task = std::make_shared<RECORDING_TASK>();
  run_task(task, 5, -1);
  ASSERT_EQ(task->pieces.size(), 1u);
  EXPECT_EQ(task->pieces[0].last, 4);
  EXPECT_EQ(task->begins, 1);
  EXPECT_FALSE(is_pool_busy());
}

TEST(RunTask, GlobalPoolRunsPassesAndIsBusyMeanwhile)
{
  class BUSY_TASK : public TASK {
   public:
    const char* get_thread_name() override { return "t_busy"; }
    void run(const TASK_RANGE&) override
    {
      if (is_pool_busy()) busy_seen++;
    }
    std::atomic<int> busy_seen{0};
  };
  THREAD_POOL pool;
  global_thread_pool = &pool;
  pool.start(4);
  auto task = std::make_shared<BUSY_TASK>();
  run_task(task, 40, -1);
  EXPECT_EQ(task->busy_seen.load(), 4);
  EXPECT_FALSE(is_pool_busy());
  pool.stop();
  global_thread_pool = nullptr;
}

// ---------------------------------------------------------------------------
// Waiting for a pass

namespace {
std::atomic<int> wait_callbacks{0};
void pool_wait_callback()
{
  wait_callbacks++;
  // The refresh may reach code that needs the pool; it must not deadlock.
  get_thread_context(0);
  get_thread_scratch();
}
}  // namespace

TEST_F(ThreadPool, WaitCallbackRunsOnEveryWakeUpWithThePoolUnlocked)
{
  class NOTIFYING_TASK : public TASK {
   public:
    explicit NOTIFYING_TASK(THREAD_POOL& p) : pool(p) {}
    const char* get_thread_name() override { return "t_notifying"; }
    // On the pool, each item wakes the waiting thread until its callback has
    // run once more: the count does not depend on how the threads are timed.
    void run(const TASK_RANGE& range) override
    {
      for (int i = range.first; i <= range.last; i++) {
        const int seen = wait_callbacks.load();
        while (range.task && wait_callbacks.load() == seen) {
          pool.notify_piece_done();
          std::this_thread::yield();
        }
      }
    }
    THREAD_POOL& pool;
  };
  wait_callbacks = 0;
  set_pool_wait_callback(pool_wait_callback);
  pool.start(2);
  auto task = std::make_shared<NOTIFYING_TASK>(pool);
  run(task, 20, -1);  // two pieces of 10 items
  set_pool_wait_callback(nullptr);
  EXPECT_GE(wait_callbacks.load(), 10);  // 10 items one after another in each piece
  EXPECT_EQ(pool.pending_pieces, 0);
}

// ---------------------------------------------------------------------------
// Per-thread contexts

TEST_F(ThreadPool, EachWorkerHasItsOwnContext)
{
  class CONTEXT_TASK : public TASK {
   public:
    const char* get_thread_name() override { return "t_context"; }
    void run(const TASK_RANGE& range) override
    {
      // Pin every piece to a distinct worker for a moment.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back({get_thread_id(), get_thread_rng(), get_thread_scratch()});
      (void)range;
    }
    struct SEEN {
      int id;
      RNG* rng;
      THREAD_SCRATCH* scratch;
    };
    std::mutex mutex;
    std::vector<SEEN> seen;
  };
  pool.start(4);
  auto task = std::make_shared<CONTEXT_TASK>();
  run(task, 4, -1);
  ASSERT_EQ(task->seen.size(), 4u);
  std::set<int> ids;
  std::set<RNG*> rngs;
  std::set<THREAD_SCRATCH*> scratches;
  for (auto& s : task->seen) {
    ids.insert(s.id);
    rngs.insert(s.rng);
    scratches.insert(s.scratch);
    EXPECT_NE(s.rng, get_thread_rng());
    EXPECT_EQ(&pool.get_context(s.id).rng, s.rng) << "workers use their own pool's contexts";
  }
  EXPECT_EQ(ids.size(), rngs.size());
  EXPECT_EQ(ids.size(), scratches.size());
}

TEST(ThreadContext, ThreadsThePoolDidNotStartShareOneContext)
{
  RNG* mine = get_thread_rng();
  THREAD_SCRATCH* my_scratch = get_thread_scratch();
  RNG* other = nullptr;
  THREAD_SCRATCH* other_scratch = nullptr;
  std::thread thread([&] {
    other = get_thread_rng();
    other_scratch = get_thread_scratch();
  });
  thread.join();
  EXPECT_EQ(mine, other);
  EXPECT_EQ(my_scratch, other_scratch);
  EXPECT_EQ(&get_thread_context(0).rng, mine);
}

TEST(ThreadContext, LastTextTokenContextAndRemoval)
{
  EXPECT_EQ(get_thread_last_text(17), -1);
  get_thread_last_text(17) = 4;
  EXPECT_EQ(get_thread_last_text(17), 4);
  int marker = 0;
  set_thread_token_context(&marker);
  EXPECT_EQ(get_thread_token_context(), &marker);

  // After removal the next access builds a fresh context.
  remove_thread_context();
  EXPECT_EQ(get_thread_last_text(17), -1);
  EXPECT_EQ(get_thread_token_context(), nullptr);
}

namespace {
int engines_made = 0, engines_deleted = 0;
TEMPLATES_ENGINE* make_engine()
{
  engines_made++;
  return new TEMPLATES_ENGINE;
}
void delete_engine(TEMPLATES_ENGINE* engine)
{
  engines_deleted++;
  delete engine;
}
bool engine_in_use(TEMPLATES_ENGINE* engine) { return engine->templates > 0; }
int clears_of_deleted = 0;
void clear_engine(TEMPLATES_ENGINE* engine)
{
  engine->templates = 0;
  engine->clears++;
  clears_of_deleted++;
}
}  // namespace

TEST(ThreadContext, TemplateEnginesAreMadeClearedAndDeletedWithContexts)
{
  THREAD_CONTEXT_HOOKS hooks;
  hooks.create_templates = make_engine;
  hooks.delete_templates = delete_engine;
  hooks.templates_in_use = engine_in_use;
  hooks.clear_templates = clear_engine;
  set_thread_context_hooks(hooks);
  {
    THREAD_POOL pool;
    THREAD_CONTEXT& a = pool.get_context(0);
    THREAD_CONTEXT& b = pool.get_context(7);
    EXPECT_EQ(engines_made, 2);
    ASSERT_NE(a.templates, nullptr);
    a.templates->templates = 3;
    b.templates->templates = 1;
    pool.clear_templates();
    EXPECT_EQ(a.templates->clears, 1);
    EXPECT_EQ(b.templates->clears, 1);
    a.templates->templates = 5;  // still in use when the pool goes
    clears_of_deleted = 0;
  }
  EXPECT_EQ(clears_of_deleted, 1) << "only the engine holding templates is cleared first";
  EXPECT_EQ(engines_deleted, 2);
  set_thread_context_hooks(THREAD_CONTEXT_HOOKS());
}

// ---------------------------------------------------------------------------
// Profiler sections of passes

TEST_F(ThreadPool, PassesAreTimedUnderTheirThreadName)
{
  performance_table = new PERFORMANCE_TABLE;
  pool.start(2);
  auto parallel = std::make_shared<RECORDING_TASK>();
  run(parallel, 10, -1);
  auto serial = std::make_shared<RECORDING_TASK>();
  run(serial, 1, -1);
  run(std::make_shared<RECORDING_TASK>(), 0, -1);  // count 0: no section work
  lock_mutex(performance_table->mutex);
  PERFORMANCE_SECTION* section = performance_table->find_section("t_recording");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->count, 2);
  unlock_mutex(performance_table->mutex);
  delete performance_table;
  performance_table = nullptr;
}

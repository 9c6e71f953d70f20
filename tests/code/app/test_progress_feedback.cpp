// Progress feedback: the dialog's throttled refresh, steps, texts and cancel
// callback; the hint rotation; the count line; the zip sinks' throttle and
// marks; and steps reported from worker threads of the pool.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include <atomic>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app_monitor.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "database.h"
#include "date_texts.h"
#include "folder.h"
#include "folder_operations.h"
#include "global_objects.h"
#include "msgbox.h"
#include "platform.h"
#include "progress_dialog.h"
#include "progress_feedback.h"
#include "progress_feedback_dialog.h"
#include "thread_pool.h"
#include "translation.h"
#include "wm/wm_button.h"
#include "wm/wm_progress_bar.h"
#include "../../ruft_libs/platform/support/stepped_clock.h"

namespace {

std::vector<std::string> boxes;
int record_box(const char*, const char* text, int)
{
  boxes.push_back(text ? text : "");
  return MSGBOX_ANSWER_OK;
}

class ProgressFeedbackTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    set_async_blit(false);
    resize_back_buffer(1024, 600);
    server_mode = false;
    progress_background_dimmed = false;
    progress_keep_open = 0;
    set_msgbox_hook(&record_box);
    install_progress_bar_services();
    boxes.clear();
    clear_progress_hints();
    progress_hint_text.set("");
    progress_hint_shown_at = 0;
    progress_hint_position = 0;
    league_hint_countdown = 0;
    language = LANGUAGE_ENGLISH;
  }
  void TearDown() override
  {
    close_progress_bar();
    clear_progress_hints();
    set_msgbox_hook(nullptr);
    set_progress_text_hook(nullptr);
    delete_back_buffer();
    language = LANGUAGE_ENGLISH;
  }
  static VARO_PROGRESS_BAR_DIALOG* open(int steps, const char* text = "Working")
  {
    open_progress_bar("Loading", text, steps, true, 0);
    return progress_dialog;
  }
};

TEST_F(ProgressFeedbackTest, RefreshIsThrottledUnlessForced)
{
  STEPPED_CLOCK clock;
  VARO_PROGRESS_BAR_DIALOG* d = open(10);  // opening counts as a refresh
  ASSERT_NE(d, nullptr);
  d->position = 4;
  clock.advance(500);
  EXPECT_FALSE(d->refresh(false));
  EXPECT_EQ(d->bar->value, 0);  // nothing reached the bar
  clock.advance(1);  // more than 500 ms
  EXPECT_TRUE(d->refresh(false));
  EXPECT_EQ(d->bar->value, 4);
  EXPECT_FALSE(d->refresh(false));  // 500 ms from now on
  d->position = 6;
  EXPECT_TRUE(d->refresh(true));
  EXPECT_EQ(d->bar->value, 6);

  // A smaller maximum lowers the bar's position with it.
  d->maximum = 3;
  EXPECT_TRUE(d->refresh(true));
  EXPECT_EQ(d->bar->max_value, 3);
  EXPECT_LE(d->bar->value, 3);
}

TEST_F(ProgressFeedbackTest, StepsStopAtTheMaximumAndABarlessDialogOnlyCounts)
{
  VARO_PROGRESS_BAR_DIALOG* d = open(3);
  for (int i = 0; i < 5; ++i)
    d->step(false);
  EXPECT_EQ(d->position, 3);
  EXPECT_TRUE(d->dirty);
  d->refresh(true);
  EXPECT_EQ(d->bar->value, 3);
  EXPECT_FALSE(d->dirty);
  close_progress_bar();

  d = open(0);
  EXPECT_EQ(d->bar, nullptr);
  d->maximum = 5;
  d->step(true);
  d->step(true);
  EXPECT_EQ(d->position, 2);
  EXPECT_TRUE(d->refresh(true));  // no bar to draw, nothing breaks
}

TEST_F(ProgressFeedbackTest, TextsTitleAndNullsAreHandled)
{
  VARO_PROGRESS_BAR_DIALOG* d = open(5);
  d->set_text("Reading\tplayers\nand teams", true);
  EXPECT_STREQ(d->message_text.c_str(), "Reading players and teams");
  EXPECT_STREQ(d->shown_message.c_str(), "Reading players and teams");
  d->set_text(nullptr, true);
  EXPECT_STREQ(d->message_text.c_str(), "Reading players and teams");

  d->set_title("saving the game");
  EXPECT_STREQ(d->get_title(), "SAVING THE GAME");
  d->set_title(nullptr);
  EXPECT_STREQ(d->get_title(), "SAVING THE GAME");

  d->set_hint("A hint", false);  // pending only
  EXPECT_STREQ(d->hint_text.c_str(), "A hint");
  d->set_hint(nullptr, true);
  EXPECT_STREQ(d->hint_text.c_str(), "A hint");
  close_progress_bar();

  // Opened with an empty text: no message line, status texts are ignored.
  d = open(5, "");
  EXPECT_EQ(d->message_line, nullptr);
  d->set_text("ignored", true);
  EXPECT_STREQ(d->message_text.c_str(), "");
}

TEST_F(ProgressFeedbackTest, CancelCallbackReportsBadArguments)
{
  VARO_PROGRESS_BAR_DIALOG* d = open(5);
  ASSERT_NE(d->cancel_button, nullptr);
  EXPECT_EQ(VARO_PROGRESS_BAR_DIALOG::handle_callback(nullptr, d, 1), 0);
  EXPECT_EQ(VARO_PROGRESS_BAR_DIALOG::handle_callback(d->cancel_button, nullptr, 1), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "VARO_PROGRESS_BAR_DIALOG::handle_callback - invalid object");
  EXPECT_FALSE(d->cancel_flag);
  EXPECT_EQ(VARO_PROGRESS_BAR_DIALOG::handle_callback(d->cancel_button, d, 2), 0);
  EXPECT_FALSE(d->cancel_flag);
  EXPECT_EQ(d->cancel_button->fire_callback(d->cancel_button), 0);
  EXPECT_TRUE(d->cancel_flag);
  EXPECT_TRUE(progress_bar_cancel_requested());
}

TEST_F(ProgressFeedbackTest, HintsStayLongerForLongerTextsAndCjk)
{
  STEPPED_CLOCK clock;
  const std::string forty(40, 'h');
  for (const char* h : {"first", "second"})
    progress_hints.add(new RUFT_STRING(h));
  struct {
    int lang;
    uint32 shown_ago;
    bool changes;
  } cases[] = {// 40 characters x 95 ms = 3800 ms, three times that for CJK
               {LANGUAGE_ENGLISH, 3800, false},  {LANGUAGE_ENGLISH, 3801, true},
               {LANGUAGE_JAPANESE, 11400, false}, {LANGUAGE_KOREAN, 11401, true},
               {LANGUAGE_CHINESE, 11401, true},   {LANGUAGE_SPANISH, 3801, true}};
  for (const auto& c : cases) {
    language = c.lang;
    progress_hint_text.set(forty.c_str());
    progress_hint_shown_at = clock.now() - c.shown_ago;
    EXPECT_EQ(rotate_progress_hint(), c.changes) << c.lang << " " << c.shown_ago;
  }
  // The list wraps (reshuffled): every full pass serves each text once.
  progress_hint_position = 0;
  int firsts = 0, seconds = 0;
  for (int i = 0; i < 4; ++i) {
    progress_hint_text.set("");
    progress_hint_shown_at = clock.now() - 1;
    ASSERT_TRUE(rotate_progress_hint());
    const std::string s = progress_hint_text.c_str();
    firsts += s == "first";
    seconds += s == "second";
  }
  EXPECT_EQ(firsts, 2);
  EXPECT_EQ(seconds, 2);

  // An empty list leaves an empty hint, replaced again at the next rotation.
  clear_progress_hints();
  progress_hint_position = 0;
  progress_hint_shown_at = clock.now() - 1000;
  EXPECT_TRUE(rotate_progress_hint());
  EXPECT_STREQ(progress_hint_text.c_str(), "");
  progress_hint_shown_at = clock.now() - 1;
  EXPECT_TRUE(rotate_progress_hint());
}

bool make_league_hint(RUFT_STRING* out)
{
  out->set("Did you know that the Owls lead the league?");
  return true;
}

TEST_F(ProgressFeedbackTest, LoadedGameGetsLeagueHintsLoggedForDevelopers)
{
  char pattern[] = "/tmp/varo_hints_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  progress_hints.add(new RUFT_STRING("general"));
  // Never shown (0): the first hint is due, also past 2^31 ms (about 25 days
  // after the system started).
  STEPPED_CLOCK clock(0x90000000u);
  {
    DATABASE db{nullptr};
    db.game_folder = new FOLDER();
    ASSERT_TRUE(db.game_folder->set_path(dir.c_str()));
    DATABASE* saved_db = current_database;
    const int32 saved_status = load_status;
    const bool saved_dev = developer_tools_enabled;
    current_database = &db;
    load_status = 2;
    developer_tools_enabled = true;
    progress_league_hint_generator = &make_league_hint;

    EXPECT_TRUE(rotate_progress_hint());
    EXPECT_STREQ(progress_hint_text.c_str(), "Did you know that the Owls lead the league?");
    EXPECT_GE(league_hint_countdown, 1);
    EXPECT_LE(league_hint_countdown, 4);
    // Until the countdown runs out, general hints come in between.
    const int between = league_hint_countdown;
    for (int i = 0; i < between; ++i) {
      progress_hint_shown_at = clock.now() - 10000;
      EXPECT_TRUE(rotate_progress_hint());
      EXPECT_STREQ(progress_hint_text.c_str(), "general") << i;
    }
    EXPECT_EQ(league_hint_countdown, 0);
    developer_tools_enabled = false;  // shown, not logged
    progress_hint_shown_at = clock.now() - 10000;
    EXPECT_TRUE(rotate_progress_hint());
    EXPECT_STREQ(progress_hint_text.c_str(), "Did you know that the Owls lead the league?");

    // Without a loaded game the countdown waits and general hints show.
    load_status = 0;
    league_hint_countdown = 0;
    progress_hint_shown_at = clock.now() - 10000;
    EXPECT_TRUE(rotate_progress_hint());
    EXPECT_STREQ(progress_hint_text.c_str(), "general");
    EXPECT_EQ(league_hint_countdown, 0);

    progress_league_hint_generator = nullptr;
    current_database = saved_db;
    load_status = saved_status;
    developer_tools_enabled = saved_dev;
  }
  std::ifstream log(dir + "/league_hints.txt");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(text.str(), "Did you know that the Owls lead the league?\n");
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(ProgressFeedbackTest, CountLineUsesTheCountFormat)
{
  show_progress_count(3, true);  // no dialog: nothing, no crash
  VARO_PROGRESS_BAR_DIALOG* d = open(5);
  show_progress_count(7, true);
  EXPECT_STREQ(d->message_text.c_str(), "7 done");
  d->count_format.set("%d reports written");
  show_progress_count(12, true);
  EXPECT_STREQ(d->shown_message.c_str(), "12 reports written");
}

TEST_F(ProgressFeedbackTest, SinkReportsAreThrottledExceptHalfWayAndNearlyDone)
{
  VARO_PROGRESS_BAR_DIALOG* d = open(0);
  PROGRESS_SINK_STATE& st = INSTALL_GAME_FILES_PROGRESS::sink_state;
  st = PROGRESS_SINK_STATE{};
  STEPPED_CLOCK clock;  // the reports below come at one instant
  st.last_report = clock.now() - 1000;
  INSTALL_GAME_FILES_PROGRESS sink;
  bool abort = true;
  struct {
    int percent;
    bool shown;
    bool half, nearly;
  } steps[] = {
      {10, true, false, false}, {20, false, false, false},  // dropped: within 500 ms
      {50, true, false, false}, {50, true, false, false},   // shown, sets no mark
      {51, true, true, false},  {60, false, true, false},
      {91, true, true, true},   {95, false, true, true},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(sink.percent_done(s.percent, &abort), s.shown) << s.percent;
    EXPECT_FALSE(abort);
    EXPECT_EQ(st.half_way, s.half) << s.percent;
    EXPECT_EQ(st.nearly_done, s.nearly) << s.percent;
  }
  EXPECT_EQ(get_last_progress_text(),
            std::string("Installing game data. 91 percent done, please wait..."));
  clock.advance(500);
  EXPECT_FALSE(sink.percent_done(10, &abort));
  EXPECT_TRUE(st.half_way);
  clock.advance(1);  // more than 500 ms since the last report
  EXPECT_TRUE(sink.percent_done(10, &abort));
  EXPECT_FALSE(st.half_way);
  EXPECT_FALSE(st.nearly_done);
  EXPECT_STREQ(d->message_text.c_str(), "Installing game data. 10 percent done, please wait...");

  // Each sink class keeps its own marks; the zip kit's per-file reports
  // arrive as percentages.
  UNZIP_FILE_PROGRESS::sink_state = PROGRESS_SINK_STATE{};
  UNZIP_FILE_PROGRESS unzip;
  EXPECT_TRUE(unzip.file_starting("a.txt", 3, 4));  // 75 %
  EXPECT_TRUE(UNZIP_FILE_PROGRESS::sink_state.half_way);
  EXPECT_FALSE(st.half_way);
  EXPECT_STREQ(d->message_text.c_str(), "Unpacking zip file. 75 percent done, please wait...");

  ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK::sink_state = PROGRESS_SINK_STATE{};
  ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK single;
  EXPECT_TRUE(single.percent_done(50, &abort));
  EXPECT_STREQ(d->message_text.c_str(), "50 done");
}

// The program's percentage sink for single files and the utilities' per-file
// text receiver are two classes of the zip kit's receiver; each answers
// through its own virtual functions when both live in one program.
TEST_F(ProgressFeedbackTest, SingleFileSinkAndUnzipTextReceiverKeepTheirOwnBehaviour)
{
  VARO_PROGRESS_BAR_DIALOG* d = open(0);
  ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK::sink_state = PROGRESS_SINK_STATE{};
  ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK single;
  UNZIP_PROGRESS_TEXT_RECEIVER text;
  ZIP_PROGRESS_RECEIVER* receivers[] = {&single, &text};

  // 1 of 2 files done is 50 %: shown at once as the dialog's count line.
  EXPECT_TRUE(receivers[0]->file_starting("a.txt", 1, 2));
  EXPECT_STREQ(d->message_text.c_str(), "50 done");
  EXPECT_FALSE(ZIP_SINGLE_FILE_PROGRESS_TEXT_FEEDBACK::sink_state.half_way);
  EXPECT_EQ(text.files_reported, 0);

  // The text receiver counts files from one and keeps its own line.
  EXPECT_TRUE(receivers[1]->file_starting("b.txt", 0, 3));
  EXPECT_EQ(text.files_reported, 1);
  EXPECT_STREQ(text.last_text.c_str(), "Unpacking b.txt (1 / 3)");
  EXPECT_STREQ(d->message_text.c_str(), "50 done");
}

// Workers step the one dialog while the application thread waits for the
// pass; each step lands exactly once and the waiting thread redraws.
class StepTask : public TASK {
public:
  const char* get_thread_name() override { return "t_progress_test"; }
  void run(const TASK_RANGE& range) override;
  std::atomic<int> done{0};
};

std::atomic<int> wait_refreshes{0};
void counting_refresh()
{
  ++wait_refreshes;
  progress_pool_wait_refresh();
}

void StepTask::run(const TASK_RANGE& range)
{
  // On the pool, no piece ends before the application thread's wait has
  // refreshed once: each wakes the wait until it has, whatever the load.
  while (range.task && wait_refreshes.load() == 0) {
    global_thread_pool->notify_piece_done();
    std::this_thread::yield();
  }
  for (int32 i = range.first; i <= range.last; ++i) {
    step_progress_bar();
    ++done;
  }
}

TEST_F(ProgressFeedbackTest, WorkerThreadsStepTheDialogSafely)
{
  THREAD_POOL pool;
  pool.start(4);
  if (pool.worker_count.load() < 1)
    GTEST_SKIP() << "no worker threads";
  THREAD_POOL* saved = global_thread_pool;
  global_thread_pool = &pool;
  set_pool_wait_callback(&counting_refresh);
  wait_refreshes = 0;

  constexpr int N = 4000;
  VARO_PROGRESS_BAR_DIALOG* d = open(N);
  auto task = std::make_shared<StepTask>();
  std::shared_ptr<TASK> base = task;
  pool.run(base, N, 8);
  EXPECT_EQ(task->done.load(), N);
  EXPECT_EQ(d->position, N);
  EXPECT_GT(wait_refreshes.load(), 0);

  // Past the maximum the position stays there.
  pool.run(base, 100, 4);
  EXPECT_EQ(d->position, N);
  d->refresh(true);
  EXPECT_EQ(d->bar->value, N);

  set_pool_wait_callback(nullptr);
  global_thread_pool = saved;
  pool.stop();
}

}  // namespace

TEST(ThrottledRefresh, RunsOnlyAfterMoreThanHalfASecond)
{
  const struct {
    uint32 last, now;
    bool due;
  } cases[] = {
      {1000, 1499, false}, {1000, 1500, false}, {1000, 1501, true},
      {0xFFFFFF00u, 0xFFFFFF00u + 500, false},  // across the clock's wrap
      {0xFFFFFF00u, 0x000000F5u, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now - c.last);
    EXPECT_EQ(throttled_refresh_due(c.now, c.last), c.due);
  }
}

// The game's application object: its callbacks and configuration keys, the
// whole program loop on a private X server, and the varo program itself.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>
#include <cstring>
#include <string>

#include "../../../ruft_libs/platform/code/shell/shell_internal.h"
#include "../../ruft_libs/platform/support/shell_test_display.h"
#include "app_config.h"
#include <cstdio>
#include <cstdlib>
#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "back_buffer.h"
#include "config_file.h"
#include "folder.h"
#include "image.h"
#include "loading_sequence.h"
#include "blocking_msg_box.h"
#include "wm/wm_button.h"
#include "msgbox.h"
#include "platform_settings.h"
#include "entry_page.h"
#include "support/windowed_app.h"
#include <algorithm>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Start-up runs against the build's data folder (found beside the test
// program) and a private home; without a display it runs as a server
// (no window). A fatal start-up message fails the test instead of ending it.
class AppTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    home = shell_test::make_private_home();
    windowed_app::keep_fatal_stops(true);
  }
  void TearDown() override
  {
    if (application)
      destroy_application();
    EXPECT_TRUE(windowed_app::fatal_stops().empty()) << windowed_app::fatal_stops().front();
    set_fatal_startup_hooks(nullptr);
    server_mode = false;
    shell_test::remove_tree(home);
  }
  std::string home;
};

// A key of this run's app.cfg (-1 when missing).
int read_key(const char* key)
{
  CONFIG_FILE config(false);
  config.set_file(APP_CFG_NAME, false);
  int value = -1;
  return config.read_number(config_files.app_folder, key, value) ? value : -1;
}

TEST_F(AppTest, PlatformSettingsAreTheGamesBeforeTheEntryPoint)
{
  EXPECT_STREQ(platform_settings.application_name, "VARO Vavuderu 24");
  EXPECT_EQ(platform_settings.shader_mode, -1);
  EXPECT_TRUE(platform_settings.macos_show_about);
  EXPECT_FALSE(platform_settings.macos_show_preferences);
  EXPECT_TRUE(platform_settings.macos_use_async_blit);
  EXPECT_FALSE(platform_settings.exit_message);
  EXPECT_EQ(platform_settings.touch_mode, 2);
  EXPECT_EQ(platform_settings.touch_decision_delay, 200);
  EXPECT_EQ(platform_settings.touch_drag_delay, 500);
  EXPECT_EQ(platform_settings.bits, 64);
}

TEST_F(AppTest, CreateCopiesTheArgumentsAndRegistersTheCallbacks)
{
  char a0[] = "varo", a1[] = "-foo";
  char* argv[] = {a0, a1, nullptr};
  create_application(2, argv);
  ASSERT_NE(application, nullptr);
  EXPECT_TRUE(application->is_started());
  a1[1] = 'X';
  ASSERT_EQ(application->argument_count, 2);
  EXPECT_STREQ(application->arguments[1], "-foo");
  EXPECT_EQ(shell_state.quit_callback, &app_quit_callback);
  EXPECT_EQ(shell_state.resize_callback, &app_resize_callback);
  EXPECT_STREQ(application->window_settings.title.c_str(), "VARO Vavuderu 24");
  // No minimum: the size handler refuses sizes too small for the pages.
  EXPECT_EQ(application->window_settings.minimum_width, 0);
  EXPECT_EQ(application->window_settings.minimum_height, 0);
  destroy_application();
  EXPECT_EQ(application, nullptr);
}

TEST_F(AppTest, MonitorEndsAfterAQuitRequestOrAForcedShutdown)
{
  struct CASE {
    int code;
    bool allow_forced;
    bool forced;
  };
  for (CASE c : {CASE{0, true, false}, CASE{-1, true, true}, CASE{-1, false, false}, CASE{3, true, false}}) {
    SCOPED_TRACE(c.code);
    create_application(0, nullptr);
    ASSERT_NE(application, nullptr);
    application->allow_forced_quit = c.allow_forced;
    EXPECT_NE(app_monitor(), 0);
    EXPECT_EQ(app_quit_callback(c.code), 0);  // the platform leaves the ending to the monitor
    EXPECT_EQ(application->forced_shutdown, c.forced ? 1 : 0);
    EXPECT_EQ(application->quit_requested, c.forced ? 0 : 1);
    EXPECT_EQ(app_monitor(), 0);
    destroy_application();
  }
  EXPECT_EQ(app_monitor(), 0);  // no application object
}

TEST_F(AppTest, ResizeCallbackRefusesSmallSizesAndStoresAcceptedOnes)
{
  create_application(0, nullptr);
  ASSERT_NE(application, nullptr);
  struct CASE {
    int w, h, maximised;
    bool accepted;
    int stored_kind;
  };
  const CASE cases[] = {
      {1023, 700, 0, false, 97},
      {1024, 699, 0, false, 97},
      {1280, 800, 1, true, APP_WINDOW_SIZE_MAXIMISED},
      {1300, 820, 0, true, APP_WINDOW_SIZE_UDF},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    application->rebuild_pages = 0;
    EXPECT_EQ(app_resize_callback(nullptr, c.w, c.h, c.maximised), c.accepted);
    EXPECT_EQ(application->rebuild_pages, c.accepted ? 1 : 0);
    EXPECT_EQ(read_key(APP_KEY_WINDOW_SIZE), c.stored_kind);
    if (c.accepted) {
      EXPECT_EQ(read_key(APP_KEY_WINDOW_SIZE_UDF_WIDTH), c.w);
      EXPECT_EQ(read_key(APP_KEY_WINDOW_SIZE_UDF_HEIGHT), c.h);
    }
  }
  // The stored size is the next window's size.
  OPEN_WINDOW_SETTINGS settings;
  application->fill_window_settings(settings);
  EXPECT_EQ(settings.width, 1300);
  EXPECT_EQ(settings.height, 820);

  // A fixed window size accepts without storing.
  application->fixed_window_size = 1;
  EXPECT_TRUE(app_resize_callback(nullptr, 1500, 900, 0));
  EXPECT_EQ(read_key(APP_KEY_WINDOW_SIZE_UDF_WIDTH), 1300);
}

// ---------------------------------------------------------------------------
// On a display.

std::atomic<int> frames_presented{0};
std::atomic<bool> saw_logo{false};
std::atomic<bool> saw_loading{false};
std::atomic<bool> saw_window{false};

colour read_pixel(int x, int y)
{
  uint8 rgba[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return rgba[0] | (rgba[1] << 8) | (rgba[2] << 16) | ((colour)rgba[3] << 24);
}

void probe(int width, int height)
{
  // data/logo.png (blue 0x2050A0) in the middle of the logo page.
  if ((read_pixel(width / 2, height / 2) & 0x00FFFFFFu) == 0xA05020u)
    saw_logo = true;
  // The marker square (0x30C060) in the middle of every frame of
  // data/loading.png, drawn at (width / 2 + 100, 70); GL rows count upwards.
  if ((read_pixel(width / 2 + 100 + 24, height - 1 - (70 + 24)) & 0x00FFFFFFu) == 0x60C030u)
    saw_loading = true;
  ++frames_presented;
}

// Quits once the loading animation was seen and the sequence is done (or a
// few seconds after the sequence, so that a failure cannot hang the test).
int ticks_since_loaded = 0;
void quit_when_presented()
{
  if (shell_delegate.window_created)
    saw_window = true;
  if (frames_presented > 0 && loading_sequence_completed()) {
    ++ticks_since_loaded;
    if ((saw_loading && ticks_since_loaded >= 3) || ticks_since_loaded == 300)
      request_quit();
  }
}

class AppOnDisplay : public AppTest {
protected:
  void SetUp() override
  {
    AppTest::SetUp();
    app.home = home;
    app.set_up();
  }
  void TearDown() override
  {
    app.tear_down();
    AppTest::TearDown();
  }
  windowed_app::WINDOWED_APP app;
};

TEST_F(AppOnDisplay, WholeLoopOpensTheWindowPresentsAndEndsOnAQuitRequest)
{
  frames_presented = 0;
  ticks_since_loaded = 0;
  saw_window = false;
  saw_logo = false;
  saw_loading = false;
  int rc = app.run(get_application_hooks(), probe, quit_when_presented);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(saw_window);
  EXPECT_GT(frames_presented, 0);
  EXPECT_TRUE(saw_logo);  // the logo page was shown
  // The default skin of the program data loaded, its cache written beside it.
  EXPECT_STREQ(get_loaded_skin_name(), "varo dark");
  EXPECT_EQ(access((app.data_copy + "/skins/varo dark/skin.bin").c_str(), F_OK), 0);
  EXPECT_TRUE(saw_loading);  // with the loading animation over it
  EXPECT_EQ(application, nullptr);                 // destroyed by the application thread
  EXPECT_EQ(get_back_buffer(0), nullptr);
  EXPECT_EQ(shell_state.app_thread_running.load(), 0);
  // The logo page ran the loading sequence, which marks the start as done.
  EXPECT_EQ(read_key("crashed_on_startup"), 0);
}

// The whole loop again through each presentation path and on a screen too
// low for a window.
TEST_F(AppOnDisplay, FastBlitPathAndLowScreenStillShowTheLoadingScreen)
{
  struct CASE {
    const char* name;
    const char* screen;
    const char* app_cfg;
    bool full_screen_after;
    int effective_mode;
  };
  const CASE cases[] = {
      {"fast blit", "1280x800x24", "opengl_mode\n\t1\n", false, EGLM_USE_OPENGL_AND_FAST_BLIT_ALL_THE_TIME},
      {"screen 600 high", "1024x600x24", "", true, EGLM_USE_OPENGL_ALL_THE_TIME},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    app.server.stop();
    ASSERT_TRUE(app.server.start(c.screen));
    app.write_app_cfg(c.app_cfg);
    ASSERT_FALSE(HasFatalFailure());
    reset_loading_sequence();
    reset_app_settings();
    config_files.app.set_file(APP_CFG_NAME, true);  // forget the last run's cached file
    frames_presented = 0;
    ticks_since_loaded = 0;
    saw_logo = saw_loading = false;
    const int rc = app.run(get_application_hooks(), probe, quit_when_presented);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(saw_logo);
    EXPECT_TRUE(saw_loading);
    EXPECT_EQ(effective_opengl_mode, c.effective_mode);
    EXPECT_EQ(full_screen, c.full_screen_after);
    EXPECT_EQ(!pending_notice.is_empty(), c.full_screen_after);
    EXPECT_EQ(read_key("crashed_on_startup"), 0);
  }
}

// A box asked for by the loading sequence (on the application thread, with
// the skin loaded) is the program's message box: the test presses its OK.
std::string box_text;
int box_answer = -1;
void press_ok(BLOCKING_MSG_BOX* box)
{
  box_text = box->text_given.c_str();
  BLOCKING_MSG_BOX::button_callback(box->buttons[1], box);
}
void ask_during_loading()
{
  blocking_msg_box_loop_step = press_ok;
  blocking_msg_box_pass_limit = 50;
  box_answer = msgbox("Attention", "Asked while loading", MSGBOX_OK);
  blocking_msg_box_loop_step = nullptr;
  blocking_msg_box_pass_limit = 0;
}

// (A run that showed a box must be the last whole loop of this process: a
// later loop in the same process crashes in the font system's shut-down.)
TEST_F(AppOnDisplay, MessageBoxesOfTheLoadingSequenceAreThePrograms)
{
  box_text.clear();
  box_answer = -1;
  LOADING_SEQUENCE_STEPS steps;
  steps.apply_team_colours = ask_during_loading;
  set_loading_sequence_steps(&steps);
  frames_presented = 0;
  ticks_since_loaded = 0;
  saw_loading = false;
  const int rc = app.run(get_application_hooks(), probe, quit_when_presented);
  set_loading_sequence_steps(nullptr);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(box_text, "Asked while loading");
  EXPECT_EQ(box_answer, MSGBOX_ANSWER_OK);
  // Shutdown takes the hook back: boxes are trace lines again.
  EXPECT_EQ(msgbox("Attention", "After the run", MSGBOX_OK), MSGBOX_ANSWER_NONE);
}

// Child processes of the tests below are waited for by their state, never
// for a time; this is a guard against a hang only, far beyond the slowest
// start of a loaded machine.
constexpr auto CHILD_HANG_GUARD = std::chrono::seconds(300);

// Whether a process has a handler of its own for the signal (the caught
// mask of its /proc status).
bool catches_signal(pid_t pid, int signal_number)
{
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "rb");
  if (!f)
    return false;
  char line[256];
  unsigned long long mask = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "SigCgt: %llx", &mask) == 1)
      break;
  std::fclose(f);
  return (mask >> (signal_number - 1)) & 1;
}

// Waits for the child to end (its pid then) or for ready() to hold (0);
// -1 when the hang guard ran out first.
template <typename READY>
pid_t wait_for_child(pid_t pid, int* status, READY ready)
{
  const auto guard = std::chrono::steady_clock::now() + CHILD_HANG_GUARD;
  for (;;) {
    const pid_t done = waitpid(pid, status, WNOHANG);
    if (done != 0)
      return done;
    if (ready())
      return 0;
    if (std::chrono::steady_clock::now() > guard)
      return -1;
    usleep(10 * 1000);
  }
}

TEST_F(AppOnDisplay, TheProgramQuitsCleanlyWhenAskedToTerminate)
{
  std::string program = std::string(VARO_BINARY_DIR) + "/varo";
  if (access(program.c_str(), X_OK) != 0)
    GTEST_SKIP() << "the varo program is not built";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) {
      dup2(null_fd, 1);
      dup2(null_fd, 2);
    }
    execl(program.c_str(), "varo", app.data_argument.c_str(), (char*)nullptr);
    _exit(127);
  }
  // SDL turns the termination signal into a quit request once it has set up
  // its handler; a signal before that would end the program by default.
  int status = 0;
  pid_t done = wait_for_child(pid, &status, [&] { return catches_signal(pid, SIGTERM); });
  if (done < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_EQ(done, 0) << (done < 0 ? "varo never took the termination signal" : "varo ended by itself")
                     << ", status " << status;
  kill(pid, SIGTERM);
  done = wait_for_child(pid, &status, [] { return false; });
  if (done < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "varo did not quit when asked to terminate";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A program data folder without the loading picture ends the program with
// the loading sequence's fatal message and status -1.
TEST_F(AppOnDisplay, TheProgramEndsWithTheFatalMessageWithoutTheLoadingPicture)
{
  std::string program = std::string(VARO_BINARY_DIR) + "/varo";
  if (access(program.c_str(), X_OK) != 0)
    GTEST_SKIP() << "the varo program is not built";
  unlink((app.data_copy + "/loading.png").c_str());
  const std::string output = home + "/varo_output.txt";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    execl(program.c_str(), "varo", app.data_argument.c_str(), (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  const pid_t done = wait_for_child(pid, &status, [] { return false; });
  if (done < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "varo did not end";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 255);
  FILE* f = std::fopen(output.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    text.append(buffer, n);
  std::fclose(f);
  EXPECT_NE(text.find("APP_FRAMEWORK::logo_displaying - Failed to load loading animation image. Please "
                      "reinstall VARO."),
            std::string::npos)
      << text;
}


// The first page after loading is the start screen in the skin's look: each
// start runs in its own process (a fresh user folder the first time, the
// skin cache it wrote the second time), reads the presented frames back and
// quits once the start screen is on the window.
std::atomic<bool> first_page_seen{false};
std::atomic<long> first_page_ms{-1};
std::chrono::steady_clock::time_point run_start;

void probe_first_page(int width, int height)
{
  if (first_page_seen || entry_page_builds == 0)
    return;
  // Not the loading screen (its marker square), and not one flat colour.
  if ((read_pixel(width / 2 + 100 + 24, height - 1 - (70 + 24)) & 0x00FFFFFFu) == 0x60C030u)
    return;
  std::vector<colour> seen;
  for (int gy = 1; gy < 8; ++gy)
    for (int gx = 1; gx < 8; ++gx) {
      const colour c = read_pixel(width * gx / 8, height * gy / 8) & 0x00FFFFFFu;
      if (std::find(seen.begin(), seen.end(), c) == seen.end())
        seen.push_back(c);
    }
  if (seen.size() < 4)
    return;
  first_page_ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - run_start)
                      .count();
  first_page_seen = true;
}

void quit_on_first_page()
{
  static bool asked = false;
  if (first_page_seen && !asked) {
    asked = true;
    request_quit();
  }
  // A start that never gets there ends anyway (a guard against a hang only).
  if (!asked && std::chrono::steady_clock::now() - run_start > CHILD_HANG_GUARD) {
    asked = true;
    request_quit();
  }
}

// Runs one start in a child process; the time to the first page in ms, or -1.
long start_in_child(const std::string& data_argument)
{
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0)
    return -1;
  const pid_t pid = fork();
  if (pid < 0)
    return -1;
  if (pid == 0) {
    close(pipe_fds[0]);
    // Earlier runs in this process built the start screen too.
    entry_page_builds = 0;
    run_start = std::chrono::steady_clock::now();
    set_frame_probe(probe_first_page);
    platform_settings.macos_main_thread_callback = quit_on_first_page;
    char a0[] = "varo";
    std::string argument = data_argument;
    char* argv[] = {a0, argument.data(), nullptr};
    RUFT_APP_HOOKS hooks = get_application_hooks();
    const int rc = ruft_main(2, argv, &hooks);
    const long result = rc == 0 && first_page_seen ? first_page_ms.load() : -1;
    if (write(pipe_fds[1], &result, sizeof(result)) != (ssize_t)sizeof(result))
      _exit(2);
    _exit(0);
  }
  close(pipe_fds[1]);
  long result = -1;
  if (read(pipe_fds[0], &result, sizeof(result)) != (ssize_t)sizeof(result))
    result = -1;
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : -1;
}

TEST_F(AppOnDisplay, TheFirstPageIsTheStartScreenAndASecondStartFindsTheSkinCache)
{
  const std::string cache = app.data_copy + "/skins/varo dark/skin.bin";
  ASSERT_NE(access(cache.c_str(), F_OK), 0) << "the copy starts without the skin cache";
  const long first = start_in_child(app.data_argument);
  ASSERT_GE(first, 0) << "no start screen on the window";
  EXPECT_EQ(access(cache.c_str(), F_OK), 0) << "the first start writes the skin cache";
  const long second = start_in_child(app.data_argument);
  ASSERT_GE(second, 0) << "no start screen on the second start";
  RecordProperty("first_start_ms", (int)first);
  RecordProperty("second_start_ms", (int)second);
  std::printf("start screen after %ld ms (fresh), %ld ms (skin cache)\n", first, second);
}

}  // namespace

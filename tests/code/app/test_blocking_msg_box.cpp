// The blocking message box: answers by key and button, automatic close, help
// button, button row layout, text growth, and msgbox / error_msgbox's
// refusals, server mode and worker-job guard.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_settings.h"
#include "blocking_msg_box.h"
#include "file_helpers.h"
#include "folder.h"
#include "game_style_sets.h"
#include "gui_skin.h"
#include "input.h"
#include "msgbox.h"
#include "platform.h"
#include "progress_feedback.h"
#include "progress_feedback_dialog.h"
#include "test_tagged_text_skin.h"
#include "text_box.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "wm/wm_button.h"

namespace {

std::vector<std::string> os_boxes;
void record_os_box(const char* title, const char* text)
{
  os_boxes.push_back(std::string(title) + "|" + text);
}

std::string help_opened;
void record_help(const char* topic) { help_opened = topic; }

// The key the loop step delivers on its first pass, and the modifier held.
int key_to_send = -1;
int modifier_held = -1;
int loop_passes = 0;
void send_key(BLOCKING_MSG_BOX*)
{
  if (loop_passes++ == 0 && key_to_send >= 0)
    post_special_key(key_to_send);
}

class BlockingMsgBoxTest : public SkinFixture {
protected:
  void SetUp() override
  {
    SkinFixture::SetUp();
    for (const char* prefix : {"DIALOG_MESSAGE_", ""}) {
      add_style((std::string(prefix) + TEXT_BOX_STYLE_WORD).c_str(), 10);
      add_style((std::string(prefix) + TEXT_BOX_STYLE_BACKGROUND).c_str(), 10);
    }
    add_style(TEXT_BOX_STYLE_BLANK, 10)->grid_scrollbar_width = 10;
    for (const char* name : {"DIALOG_BUTTON_POSITIVE_ACTION", "DIALOG_BUTTON_NEGATIVE_ACTION",
                             "DIALOG_BUTTON_HELP", "DIALOG_BUTTON_ACKNOWLEDGE",
                             "DIALOG_BUTTON_CANCEL", "DIALOG_BACKGROUND", "DIALOG_TITLE"})
      add_style(name, 10);
    add_constant("DIALOG_DEFAULT_CONTROL_HEIGHT", 20);
    reset_key_buffer(10);
    set_message_box_hook(&record_os_box);
    blocking_msg_box_open_help = &record_help;
    blocking_msg_box_loop_step = &send_key;
    blocking_msg_box_pass_limit = 20;
    os_boxes.clear();
    help_opened.clear();
    key_to_send = modifier_held = -1;
    loop_passes = 0;
    server_mode = false;
    reset_trace_state();
  }
  void TearDown() override
  {
    if (modifier_held >= 0)
      posted_input.key_state[modifier_held] = 0;
    set_message_box_hook(nullptr);
    blocking_msg_box_open_help = nullptr;
    blocking_msg_box_loop_step = nullptr;
    blocking_msg_box_pass_limit = 0;
    server_mode = false;
    set_msgbox_hook(nullptr);
    SkinFixture::TearDown();
  }

  static BLOCKING_MSG_BOX* make(int kind, const char* text = "Save the game?")
  {
    if (kind == BLOCKING_MSG_KIND_CUSTOM)
      return new BLOCKING_MSG_BOX("T", text, nullptr, -1, "Keep", 2, "Drop", 3, nullptr, 5);
    return new BLOCKING_MSG_BOX(kind, "T", text, nullptr, -1);
  }
  // x of a button inside the box's body.
  static int rel_x(BLOCKING_MSG_BOX* box, int slot) { return box->buttons[slot]->x - box->body->x; }
  static int inner_width(BLOCKING_MSG_BOX* box)
  {
    return box->width - 2 * box->frame_style.get_border_width_x() -
           box->body_style.border_left_gap - box->body_style.border_right_gap;
  }
};

TEST_F(BlockingMsgBoxTest, KeysAnswerByKind)
{
  struct {
    int kind;
    int key;
    int modifier;
    int answer;  // 5: the box stays (the test loop gives up)
    bool help;
  } cases[] = {
      {0, OS_KEY_RETURN, -1, 0, false},  {0, OS_KEY_ESCAPE, -1, 0, false},
      {1, OS_KEY_RETURN, -1, 0, false},  {1, OS_KEY_ESCAPE, -1, 1, false},
      {2, OS_KEY_RETURN, -1, 2, false},  {2, OS_KEY_ESCAPE, -1, 3, false},
      {2, 16 /* Y */, -1, 2, false},     {2, 45 /* N */, -1, 3, false},
      {0, 16 /* Y */, -1, 5, false},     {3, OS_KEY_ESCAPE, -1, 1, false},
      {3, OS_KEY_RETURN, -1, 2, false},  {4, OS_KEY_RETURN, -1, 5, false},
      {4, OS_KEY_ESCAPE, -1, 5, false},  {5, OS_KEY_RETURN, -1, 5, false},
      {5, OS_KEY_ESCAPE, -1, 5, false},  {3, 122 /* F1 */, -1, 5, true},
      {3, 122, OS_KEY_SHIFT, 5, false},  {3, 122, OS_KEY_RIGHT_CONTROL, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " key " << c.key << " mod " << c.modifier);
    key_to_send = c.key;
    loop_passes = 0;
    help_opened.clear();
    modifier_held = c.modifier;
    if (c.modifier >= 0)
      posted_input.key_state[c.modifier] = 1;
    EXPECT_EQ(run_blocking_msg_box(make(c.kind), "topic_name"), c.answer);
    if (c.modifier >= 0)
      posted_input.key_state[c.modifier] = 0;
    EXPECT_EQ(help_opened, c.help ? "topic_name" : "");
  }
}

TEST_F(BlockingMsgBoxTest, ButtonsAnswerAndHelpNeverCloses)
{
  BLOCKING_MSG_BOX* box = make(3);
  ASSERT_NE(box->buttons[0], nullptr);
  BLOCKING_MSG_BOX::button_callback(box->buttons[0], box);
  EXPECT_EQ(box->answer, BLOCKING_MSG_ANSWER_NONE);
  EXPECT_EQ(help_opened, "");  // topic set by run_blocking_msg_box only
  const int expected[4] = {5, 2, 3, 1};
  for (int slot = 1; slot < 4; ++slot) {
    box->answer = BLOCKING_MSG_ANSWER_NONE;
    BLOCKING_MSG_BOX::button_callback(box->buttons[slot], box);
    EXPECT_EQ(box->answer, expected[slot]) << slot;
  }
  delete box;

  // Without a help engine the help button does nothing; the default topic is the text.
  blocking_msg_box_open_help = nullptr;
  key_to_send = 122;
  EXPECT_EQ(run_blocking_msg_box(make(3), nullptr), 5);
  blocking_msg_box_open_help = &record_help;
  loop_passes = 0;
  EXPECT_EQ(run_blocking_msg_box(make(3), ""), 5);
  EXPECT_EQ(help_opened, "Save the game?");
}

// Both constructors give the box its title line; the program's skin has
// every style the boxes use, so no button is drawn from an empty style.
TEST_F(BlockingMsgBoxTest, BoxesShowTheirTitleAndTheSkinStylesTheirButtons)
{
  for (int kind : {0, 1, 2, 3, 4, 5}) {
    BLOCKING_MSG_BOX* box = make(kind);
    ASSERT_NE(box->title, nullptr) << kind;
    EXPECT_STREQ(box->get_title(), "T") << kind;
    EXPECT_GT(box->get_title_height(), box->frame_style.border_top_gap) << kind;
    delete box;
  }
  const std::string folder = std::string(VARO_SOURCE_DIR) + "/data/skins/varo dark/style_sets/";
  for (const char* file : {"dialog_background", "dialog_title", "dialog_button_acknowledge",
                           "dialog_button_positive_action", "dialog_button_negative_action",
                           "dialog_button_cancel", "dialog_button_help"}) {
    std::ifstream in(folder + file + ".ss");
    std::string key, name;
    EXPECT_TRUE(std::getline(in, key) && std::getline(in, name)) << file;
    std::string upper = file;
    for (char& c : upper)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(name, "\t" + upper) << file;
  }
}

TEST_F(BlockingMsgBoxTest, AutomaticCloseAnswersOkWhateverTheKind)
{
  blocking_msg_box_pass_limit = 0;
  blocking_msg_box_loop_step = nullptr;  // real event passes and clock
  const uint32 start = get_time_msec();
  EXPECT_EQ(run_blocking_msg_box(new BLOCKING_MSG_BOX(2, "T", "x", nullptr, 1), nullptr), 0);
  EXPECT_GE(get_time_msec() - start, 1000u);

  RUFT_STRING title;
  compose_msgbox_title("Saving game", 3, &title);
  EXPECT_STREQ(title.c_str(), "SAVING GAME (closes after 3 sec.)");
  compose_msgbox_title("Saving game", -1, &title);
  EXPECT_STREQ(title.c_str(), "SAVING GAME");
}

TEST_F(BlockingMsgBoxTest, ButtonRowLayout)
{
  // Kinds 0-2: the row ends one pixel inside the right edge of the inner area.
  for (int kind : {0, 1, 2}) {
    BLOCKING_MSG_BOX* box = make(kind);
    WM_BUTTON* last = box->buttons[kind == 0 ? 1 : 2];
    EXPECT_EQ(rel_x(box, kind == 0 ? 1 : 2) + last->width, inner_width(box) - 1) << kind;
    for (WM_BUTTON* b : box->buttons) {
      if (b) {
        EXPECT_EQ(b->width, box->button_width) << kind;
      }
    }
    delete box;
  }
  // Kinds 3 and 4 and a custom box with a first button start at 8.
  for (int kind : {3, 4}) {
    BLOCKING_MSG_BOX* box = make(kind);
    EXPECT_EQ(box->row_x, 8) << kind;
    EXPECT_EQ(rel_x(box, kind == 3 ? 0 : 1), 8) << kind;
    delete box;
  }
  BLOCKING_MSG_BOX* box = make(4);
  EXPECT_EQ(box->button_width, inner_width(box) / 2 - 14);
  delete box;

  box = new BLOCKING_MSG_BOX("T", "x", nullptr, -1, "Only", 7, nullptr, 5, nullptr, 5);
  ASSERT_NE(box->buttons[0], nullptr);
  EXPECT_EQ(box->buttons[1], nullptr);
  EXPECT_EQ(box->layout_count, 1);
  EXPECT_EQ(rel_x(box, 0), 8);
  EXPECT_EQ(box->answer_codes[0], 7);
  delete box;

  // An id of 5 or a null text makes no button.
  box = new BLOCKING_MSG_BOX("T", "x", nullptr, -1, "A", 0, "B", 5, nullptr, 3);
  EXPECT_NE(box->buttons[0], nullptr);
  EXPECT_EQ(box->buttons[1], nullptr);
  EXPECT_EQ(box->buttons[2], nullptr);
  EXPECT_EQ(box->layout_count, 1);
  delete box;
}

TEST_F(BlockingMsgBoxTest, CustomButtonStylesFollowTheirIds)
{
  struct {
    int id;
    const char* style;
  } cases[] = {{0, "DIALOG_BUTTON_POSITIVE_ACTION"}, {2, "DIALOG_BUTTON_POSITIVE_ACTION"},
               {3, "DIALOG_BUTTON_NEGATIVE_ACTION"}, {4, "DIALOG_BUTTON_HELP"},
               {5, "DIALOG_BUTTON_ACKNOWLEDGE"},     {1, "DIALOG_BUTTON_CANCEL"},
               {7, "DIALOG_BUTTON_CANCEL"}};
  for (const auto& c : cases)
    EXPECT_EQ(BLOCKING_MSG_BOX::style_for_answer(c.id), gui_skin_manager.find_style_set(c.style))
        << c.id;
}

TEST_F(BlockingMsgBoxTest, LongTextGrowsInStepsUpToTwoThirdsOfTheScreen)
{
  BLOCKING_MSG_BOX* small = make(0, "Short");
  const int base_w = small->width, base_h = small->height;
  EXPECT_EQ(base_w, 460);
  delete small;

  std::string some, endless;
  for (int i = 0; i < 14; ++i)
    some += "line\n";
  for (int i = 0; i < 400; ++i)
    endless += "line\n";
  BLOCKING_MSG_BOX* grown = make(0, some.c_str());
  const int g = grown->width - base_w;
  EXPECT_GT(g, 0);
  EXPECT_EQ(g % 8, 0);
  EXPECT_EQ(grown->height - base_h, g);
  EXPECT_FALSE(grown->message_box->needs_scroll_bar());
  delete grown;

  // 200 x 150 screen: growth stops at the first step reaching 100 pixels.
  BLOCKING_MSG_BOX* capped = make(0, endless.c_str());
  EXPECT_EQ(capped->width - base_w, 104);
  EXPECT_TRUE(capped->message_box->needs_scroll_bar());
  delete capped;

  // The message as shown and copied: text, detail line, final line break.
  BLOCKING_MSG_BOX* detailed = new BLOCKING_MSG_BOX(0, "T", "Disk full", "error 28", -1);
  EXPECT_STREQ(detailed->get_message(), "Disk full\nerror 28\n");
  EXPECT_STREQ(detailed->message_box->get_text(), "Disk full\nerror 28\n");
  delete detailed;
}

TEST_F(BlockingMsgBoxTest, RefusalsServerModeAndMissingSkin)
{
  EXPECT_EQ(msgbox(nullptr, "x", 0, nullptr, nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5), 5);
  EXPECT_EQ(msgbox("T", "", 0, nullptr, nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5), 5);
  // No skin loaded in the tests: the system box shows the text.
  EXPECT_EQ(msgbox("T", "Hello", 1, nullptr, nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5), 5);
  ASSERT_EQ(os_boxes.size(), 3u);
  EXPECT_EQ(os_boxes[0], "Error|msgbox() called with invalid parameters!");
  EXPECT_EQ(os_boxes[1], "Error|msgbox() called with invalid parameters!");
  EXPECT_EQ(os_boxes[2], "Error|Hello");

  os_boxes.clear();
  error_msgbox("", "some detail");
  ASSERT_EQ(os_boxes.size(), 1u);
  EXPECT_EQ(os_boxes[0], "Error|error_msgbox() called with invalid parameters!");
  EXPECT_EQ(std::string(get_pending_trace_text().c_str()).find("error_msgbox"), std::string::npos);

  os_boxes.clear();
  server_mode = true;
  EXPECT_EQ(msgbox("T", "Question?", 2, nullptr, nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5), 5);
  error_msgbox("Cannot save", "disk full");
  EXPECT_TRUE(os_boxes.empty());
  const std::string trace = get_pending_trace_text().c_str();
  EXPECT_NE(trace.find("Question?"), std::string::npos);
  EXPECT_NE(trace.find("Cannot save"), std::string::npos);
  EXPECT_NE(trace.find("disk full"), std::string::npos);
}

// What the first pass of the modal loop finds on the screen.
struct SEEN_BOX {
  int passes = 0;
  int x = 0, y = 0, rest_x = 0, rest_y = 0, width = 0, height = 0;
  std::string title;
  colour title_line = 0, frame_bottom = 0, ok_button = 0;
};
SEEN_BOX seen;

// The program's own skin, an in-memory screen of 640 x 480 and the dialogs'
// default opening slide: what the trace-mode start shows when the face kit is
// missing.
class MsgBoxOnTheSkinTest : public wm_test::WmFixture {
protected:
  static constexpr int W = 640, H = 480;
  void SetUp() override
  {
    WmFixture::SetUp();
    resize_back_buffer(W, H);
    back_buffer = get_back_buffer(0);
    ASSERT_EQ(std::system(("mkdir -p '" + home + "/app/skins' && cp -r '" VARO_SOURCE_DIR
                           "/data/skins/varo dark' '" + home + "/app/skins/' && rm -f '" + home +
                           "/app/skins/varo dark/skin.bin'")
                              .c_str()),
              0);
    FOLDER app;
    ASSERT_TRUE(app.set_path((home + "/app").c_str()));
    ASSERT_TRUE(register_path_alias("$MYAPPDATA", app));
    ASSERT_TRUE(register_path_alias("$MYCUSTDATA", app));
    ASSERT_TRUE(GUI_SKIN::load("varo dark", 0, 0, GUI_SKIN_PRIMARY_BASE, GUI_SKIN_PREFERRED_BASE, false));
    load_varo_style_sets();
    server_mode = false;
    blocking_msg_box_loop_step = &look_and_click;
    blocking_msg_box_pass_limit = 20;
    seen = SEEN_BOX();
  }
  void TearDown() override
  {
    blocking_msg_box_loop_step = nullptr;
    blocking_msg_box_pass_limit = 0;
    gui_skin_manager.clear();
    WmFixture::TearDown();
  }

  static colour at(int px, int py)
  {
    IMAGE* bb = get_back_buffer(0);
    bb->set_clip_window(0, 0, W - 1, H - 1);
    return bb->get_pixel(int16(px), int16(py));
  }


  // Pass 0 reads the box off the back buffer; passes 1 and 2 press and
  // release the mouse over its OK button.
  static void look_and_click(BLOCKING_MSG_BOX* box)
  {
    WM_BUTTON* ok = box->buttons[1];
    const int pass = seen.passes++;
    if (!ok)
      return;
    if (pass == 0) {
      seen.x = box->x;
      seen.y = box->y;
      seen.rest_x = box->get_x();
      seen.rest_y = box->get_y();
      seen.width = box->width;
      seen.height = box->height;
      seen.title = box->get_title() ? box->get_title() : "(no text)";
      // Frame gap 6: a point of the title line left of its centred text, one
      // in the frame's bottom-left corner below the message, one inside the
      // OK button left of its text.
      seen.title_line = at(box->x + 10, box->y + 8);
      seen.frame_bottom = at(box->x + 12, box->y + box->height - 8);
      seen.ok_button = at(ok->x + 6, ok->y + ok->height / 2);
    } else if (pass == 1 || pass == 2) {
      input_state.mouse_x = int16(ok->x + ok->width / 2);
      input_state.mouse_y = int16(ok->y + ok->height / 2);
      set_mouse_button(INPUT_BUTTON_LEFT, pass == 1);
    }
  }
};

// Colours of the skin's palette (data/skins/_make_varo_dark.py), #RRGGBB as
// the back buffer holds them (red in the low byte).
constexpr colour PANEL = 0xFF2D2622u;        // #22262D, DIALOG_BACKGROUND
constexpr colour PANEL_LIGHT = 0xFF3A312Cu;  // #2C313A, DIALOG_TITLE
constexpr colour ACCENT = 0xFFED802Fu;       // #2F80ED, DIALOG_BUTTON_ACKNOWLEDGE

// The box is drawn whole at its centred place at once (not from where its
// opening slide starts), with its title line and an OK button in the skin's
// acknowledge style that a mouse click answers.
TEST_F(MsgBoxOnTheSkinTest, ErrorBoxShowsWholeWithTitleAndAnOkButtonThatAClickAnswers)
{
  const int answer = msgbox("Error", "startup - Facegen disabled: myfacegen constructor failed", 0, nullptr,
                            nullptr, -1, nullptr, 5, nullptr, 5, nullptr, 5);
  EXPECT_EQ(answer, BLOCKING_MSG_ANSWER_OK);
  EXPECT_EQ(seen.passes, 3) << "the click on OK did not answer the box";
  EXPECT_EQ(seen.title, "ERROR");
  EXPECT_EQ(seen.x, seen.rest_x);
  EXPECT_EQ(seen.y, seen.rest_y);
  EXPECT_EQ(seen.x, (W - seen.width) / 2);
  EXPECT_EQ(seen.y, (H - seen.height) / 2);
  EXPECT_EQ(seen.title_line, PANEL_LIGHT) << std::hex << seen.title_line;
  EXPECT_EQ(seen.frame_bottom, PANEL) << std::hex << seen.frame_bottom;
  EXPECT_EQ(seen.ok_button, ACCENT) << std::hex << seen.ok_button;
}

// error_msgbox from a parallel job of the worker pool only writes the trace;
// so does the database layer's error box routed through the installed hook.
class ErrorTask : public TASK {
public:
  const char* get_thread_name() override { return "t_error_test"; }
  void run(const TASK_RANGE& range) override
  {
    for (int32 i = range.first; i <= range.last; ++i) {
      if (i % 2)
        error_msgbox("Worker failed", nullptr);
      else
        ::error_msgbox("Worker failed too");
      ++done;
    }
  }
  std::atomic<int> done{0};
};

TEST_F(BlockingMsgBoxTest, ErrorsFromWorkerJobsOnlyReachTheTrace)
{
  install_blocking_msg_box_hook();
  THREAD_POOL pool;
  pool.start(3);
  if (pool.worker_count.load() < 1)
    GTEST_SKIP() << "no worker threads";
  THREAD_POOL* saved = global_thread_pool;
  global_thread_pool = &pool;
  auto task = std::make_shared<ErrorTask>();
  std::shared_ptr<TASK> base = task;
  pool.run(base, 12, 3);
  global_thread_pool = saved;
  pool.stop();
  EXPECT_EQ(task->done.load(), 12);
  EXPECT_TRUE(os_boxes.empty());
  EXPECT_NE(std::string(get_pending_trace_text().c_str()).find("Worker failed"), std::string::npos);
}

TEST_F(BlockingMsgBoxTest, StartUpWiringRoutesTheDatabaseAndUtilityBoxes)
{
  install_shared_dialog_services();
  // No skin in the tests: a shown box ends in the system box, proving the route.
  EXPECT_EQ(::msgbox("Save", "Overwrite?", MSGBOX_YES_NO), MSGBOX_ANSWER_NONE);
  utility_error_box("Bad file");
  ASSERT_EQ(os_boxes.size(), 2u);
  EXPECT_EQ(os_boxes[0], "Error|Overwrite?");
  EXPECT_EQ(os_boxes[1], "Error|Bad file");

  os_boxes.clear();
  server_mode = true;
  EXPECT_EQ(::msgbox("Save", "Overwrite?", MSGBOX_YES_NO), MSGBOX_ANSWER_NONE);
  EXPECT_TRUE(os_boxes.empty());

  utility_services = UTILITY_SERVICES{};
  set_progress_text_hook(nullptr);
  set_pool_wait_callback(nullptr);
}

}  // namespace

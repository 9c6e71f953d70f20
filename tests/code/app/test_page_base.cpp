// PAGE_BASE: a page built on the skin draws with the skin's look, titles
// record recent links, common events are handled before the page's own,
// message boxes answer to the page and close alone, program-wide requests
// turn into boxes on the next frame, page callbacks run in time slices,
// page cycles, and the interface colours that follow a team.
// Headless: the page manager draws into the in-memory back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../ruft_libs/platform/support/stepped_clock.h"
#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "colour/colour.h"
#include "folder.h"
#include "game_style_sets.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "input.h"
#include "main_window_frame.h"
#include "message_box.h"
#include "msgbox.h"
#include "page_base.h"
#include "platform.h"
#include "recent_pages.h"
#include "thread_pool.h"
#include "tutorial.h"
#include "wm/wm_script.h"

namespace {

constexpr int W = 640, H = 480;

struct EVENT {
  int32 event;
  int64 value;
};

class TEST_PAGE : public PAGE_BASE {
public:
  explicit TEST_PAGE(int32 id = 7, int32 user = 1, int32 colour_team_arg = 0)
      : PAGE_BASE(id, 0, colour_team_arg), user_id(user)
  {
  }
  bool write_to_page_link(PAGE_LINK* link) override
  {
    return write_ok && link->put_32bit(user_id) && link->put_32bit(tab_id);
  }
  void create_page() override
  {
    ++created;
    label = new WM_SCRIPT(20, 20, 219, 59, get_skin_style_set(gui_skin(), "BLUE_BACKGROUND"), nullptr);
    add_object(label, false);
    set_title(page_title.c_str(), "Roster");
  }
  int handle_page(WM_SCREEN_OBJECT*, int32 event, int64 value) override
  {
    events.push_back({event, value});
    return answer;
  }

  int32 user_id;
  bool write_ok = true;
  int created = 0;
  int answer = 0;  // what handle_page answers
  std::string page_title = "Team Page";
  WM_SCRIPT* label = nullptr;
  std::vector<EVENT> events;
};

std::vector<std::string> error_boxes;
int help_topic = 0;
int64 stored_selection = 0;
std::vector<int32> carried_out;

class PageBaseTest : public wm_test::WmFixture {
protected:
  int16 area_count() const override { return 8; }

  void SetUp() override
  {
    WmFixture::SetUp();
    resize_back_buffer(W, H);
    back_buffer = get_back_buffer(0);
    std::system(("mkdir -p '" + home + "/app/skins' && cp -r '" VARO_SOURCE_DIR "/data/skins/varo dark' '" + home +
                 "/app/skins/' && rm -f '" + home + "/app/skins/varo dark/skin.bin'")
                    .c_str());
    FOLDER app;
    ASSERT_TRUE(app.set_path((home + "/app").c_str()));
    ASSERT_TRUE(register_path_alias("$MYAPPDATA", app));
    ASSERT_TRUE(register_path_alias("$MYCUSTDATA", app));
    ASSERT_TRUE(GUI_SKIN::load("varo dark", 0, 0, GUI_SKIN_PRIMARY_BASE, GUI_SKIN_PREFERRED_BASE, false));
    load_varo_style_sets();
    saved_animation = WM_DIALOG::default_animation;
    WM_DIALOG::default_animation = {0, 0, 0, 192};

    upper_area_page = &upper;
    lower_area_page = &lower;
    page_requests = PAGE_REQUESTS();
    page_base_hooks = PAGE_BASE_HOOKS();
    page_base_hooks.interface_ready = [] { return true; };
    page_base_hooks.open_help = [](int32 topic) { help_topic = topic; };
    page_base_hooks.store_list_selection = [](int64 value) { stored_selection = value; };
    page_base_hooks.carry_out_action = [](PAGE_BASE*, int32 action, bool) { carried_out.push_back(action); };
    page_base_hooks.save_page_links = [] {};
    RECENT_PAGE_LINKS::clear_recent_page_links();
    current_page_link.clear();
    starting_page_link.clear();
    default_page_link.clear();
    last_title_key.set("");
    colour_team = -2;
    colour_team_override = 0;
    error_boxes.clear();
    carried_out.clear();
    help_topic = 0;
    set_msgbox_hook([](const char*, const char* text, int) {
      error_boxes.push_back(text ? text : "");
      return 0;
    });
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
    // The content area covers the (resized) screen; the other areas' roots
    // would cover it, so they are out of use here.
    manager->get_area_root(0)->resize(W, H, false);
    for (int a = 1; a < area_count(); ++a)
      manager->get_area_root(a)->hide(false, true);
  }

  void TearDown() override
  {
    set_msgbox_hook(nullptr);
    upper_area_page = nullptr;
    lower_area_page = nullptr;
    page_base_hooks = PAGE_BASE_HOOKS();
    page_requests = PAGE_REQUESTS();
    RECENT_PAGE_LINKS::clear_recent_page_links();
    WM_DIALOG::default_animation = saved_animation;
    WmFixture::TearDown();
    gui_skin_manager.clear();
  }

  // Shows a new page: the change its maker asks for with WMM_GOTO_PAGE,
  // then one frame.
  TEST_PAGE* show(TEST_PAGE* page)
  {
    manager->goto_page(0);
    frame();
    return page;
  }
  int frame() { return manager->monitor(false); }
  colour at(int px, int py)
  {
    back_buffer->set_clip_window(0, 0, W - 1, H - 1);
    return back_buffer->get_pixel((int16)px, (int16)py);
  }
  TEST_PAGE* current() { return static_cast<TEST_PAGE*>(manager->areas[0].current_record().object); }
  // The topmost open box, or null.
  DIALOG_BASE* top_box() { return dynamic_cast<DIALOG_BASE*>(WM_SCREEN_OBJECT::top_visible_popup(WMK_DIALOG)); }
  void click(WM_SCREEN_OBJECT* object)
  {
    input_state.mouse_x = (int16)(object->x + object->width / 2);
    input_state.mouse_y = (int16)(object->y + object->height / 2);
    set_mouse_button(INPUT_BUTTON_LEFT, true);
    frame();
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    frame();
  }

  UPPER_AREA_PAGE upper;
  LOWER_AREA_PAGE lower;
  WM_DIALOG_ANIMATION saved_animation{};
};

// ---------------------------------------------------------------------------

TEST_F(PageBaseTest, PageIsBuiltOnItsAreaAndDrawsWithTheSkin)
{
  TEST_PAGE* page = show(new TEST_PAGE());
  EXPECT_EQ(current(), page);
  EXPECT_EQ(page->created, 1);
  EXPECT_EQ(at(100, 40), get_skin_style_set(gui_skin(), "BLUE_BACKGROUND")->bg_colour);
  EXPECT_STREQ(upper.shown_title.c_str(), "Team Page");
  EXPECT_STREQ(upper.shown_subtitle.c_str(), "Roster");
  EXPECT_EQ(current_page_link.page_id, 7);
  EXPECT_STREQ(current_page_link.get_title(), "team page");
  EXPECT_EQ(starting_page_link.page_id, 7);
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 1);
  EXPECT_TRUE(page->has_history_entry);
}

TEST_F(PageBaseTest, PageIsNotBuiltWithoutTheFrameOrAnOpenGame)
{
  upper_area_page = nullptr;
  TEST_PAGE* page = show(new TEST_PAGE());
  EXPECT_EQ(page->created, 0);
  ASSERT_EQ(error_boxes.size(), 1u);
  EXPECT_EQ(error_boxes[0], "PAGE_BASE::create - invalid upper area page");

  upper_area_page = &upper;
  page_base_hooks.interface_ready = [] { return false; };
  page = show(new TEST_PAGE(8));
  EXPECT_EQ(page->created, 0);
  page = show(new TEST_PAGE(PAGE_ID_CREDITS));
  EXPECT_EQ(page->created, 1);  // the credits page needs no game
}

TEST_F(PageBaseTest, TitlesRecordRecentLinks)
{
  TEST_PAGE* page = show(new TEST_PAGE(7, 1));
  ASSERT_EQ(RECENT_PAGE_LINKS::get_count(), 1);
  // The same title again records nothing new.
  EXPECT_TRUE(page->set_title("Team Page", "Roster"));
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), 1);

  // Sixteen distinct pages keep the newest fifteen.
  for (int32 user = 2; user <= 17; ++user) {
    TEST_PAGE* next = new TEST_PAGE(7, user);
    next->page_title = "Team " + std::to_string(user);
    show(next);
  }
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), RECENT_PAGE_LINK_LIMIT);
  EXPECT_STREQ(RECENT_PAGE_LINKS::get(0)->get_title(), "team 17");
  EXPECT_STREQ(RECENT_PAGE_LINKS::get(RECENT_PAGE_LINK_LIMIT - 1)->get_title(), "team 3");

  // A page already in the list moves to the front without growing it.
  TEST_PAGE* again = new TEST_PAGE(7, 10);
  again->page_title = "Team 10";
  show(again);
  EXPECT_EQ(RECENT_PAGE_LINKS::get_count(), RECENT_PAGE_LINK_LIMIT);
  EXPECT_STREQ(RECENT_PAGE_LINKS::get(0)->get_title(), "team 10");
  EXPECT_STREQ(RECENT_PAGE_LINKS::get(1)->get_title(), "team 17");

  // The new-game page never becomes a recent, starting or default link.
  starting_page_link.clear();
  default_page_link.clear();
  TEST_PAGE* new_game = new TEST_PAGE(PAGE_ID_NEW_GAME);
  new_game->page_title = "New Game";
  show(new_game);
  EXPECT_NE(RECENT_PAGE_LINKS::get(0)->page_id, PAGE_ID_NEW_GAME);
  EXPECT_EQ(starting_page_link.page_id, 0);
  EXPECT_EQ(default_page_link.page_id, 0);
  EXPECT_EQ(current_page_link.page_id, PAGE_ID_NEW_GAME);

  // A page that cannot write its link clears the current link.
  TEST_PAGE* broken = new TEST_PAGE(9);
  broken->page_title = "Broken";
  broken->write_ok = false;
  show(broken);
  EXPECT_EQ(current_page_link.page_id, 0);
  EXPECT_STREQ(RECENT_PAGE_LINKS::get(0)->get_title(), "team 10");

  // Titles without a title or a bottom bar fail with their messages.
  EXPECT_FALSE(broken->set_title(nullptr));
  lower_area_page = nullptr;
  EXPECT_FALSE(broken->set_title("Other"));
  EXPECT_EQ(error_boxes, std::vector<std::string>({"PAGE_BASE::set_title - invalid main string",
                                                   "PAGE_BASE::set_title - invalid lower area page"}));
}

TEST_F(PageBaseTest, CommonEventsComeBeforeThePagesOwn)
{
  TEST_PAGE* page = show(new TEST_PAGE());
  WM_BUTTON button(0, 0, 10, 10, nullptr, "b", nullptr, nullptr, nullptr, nullptr, WM_EVENT_RELEASE);
  wm_test::TEST_BOX link(0, 0, 10, 10);  // neither a button nor a menu item
  struct CASE {
    int32 event;
    bool from_button;
    int result;
    bool to_page;
  };
  const CASE cases[] = {
      {PAGE_EVENT_MESSAGE_CANCEL, false, WMM_CLOSE_POPUP, false},
      {PAGE_EVENT_MESSAGE_OK, true, WMM_CLOSE_POPUP, false},
      {PAGE_EVENT_QUIT_CONFIRMED, true, -1, false},
      {PAGE_EVENT_QUIT_CONFIRMED, false, 0, true},
      {-17, true, WMM_CLOSE_POPUP, false},
      {-17, false, 0, true},
      {PAGE_EVENT_QUESTION_DROPPED, true, WMM_CLOSE_POPUP, false},
      {HELP_TOPIC_MESSAGE_BOX, true, 0, false},
      {PAGE_EVENT_LIST_SELECTION, false, 0, false},
      {1234, true, 0, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.event);
    page->events.clear();
    WM_SCREEN_OBJECT* object = c.from_button ? (WM_SCREEN_OBJECT*)&button : (WM_SCREEN_OBJECT*)&link;
    EXPECT_EQ(page->handle_callback(object, c.event, 42), c.result);
    EXPECT_EQ(page->events.size(), c.to_page ? 1u : 0u);
  }
  EXPECT_EQ(carried_out, std::vector<int32>({250}));
  EXPECT_EQ(help_topic, HELP_TOPIC_MESSAGE_BOX);
  EXPECT_EQ(stored_selection, 42);
  // The page's widgets report through the page manager to the current page.
  page->events.clear();
  PAGE_BASE::fire_handle_page(&button, (void*)(intptr_t)77, (void*)(intptr_t)5);
  ASSERT_EQ(page->events.size(), 1u);
  EXPECT_EQ(page->events[0].event, 77);
  EXPECT_EQ(page->events[0].value, 5);
}

TEST_F(PageBaseTest, MessageBoxAnswersThePageAndClosesAlone)
{
  TEST_PAGE* page = show(new TEST_PAGE());
  MESSAGE_BOX* box = page->show_message_box("Note", "Something happened.");
  ASSERT_NE(box, nullptr);
  frame();
  frame();
  EXPECT_EQ(top_box(), box);
  EXPECT_EQ(box->get_button(1), nullptr);  // "HELP" is never shown: only "OK"
  click(box->get_button(0));
  EXPECT_EQ(top_box(), nullptr);
  EXPECT_EQ(current(), page);  // only the box closed
  EXPECT_TRUE(page->events.empty());

  // Escape answers a question through its cancelling button; the page's
  // answer closes the box.
  page->answer = WMM_CLOSE_POPUP;
  MESSAGE_BOX* question = page->show_question_box("Question", "Go on?", 500, 501);
  frame();
  frame();
  ASSERT_EQ(top_box(), question);
  post_special_key(53);
  frame();
  EXPECT_EQ(top_box(), nullptr);
  ASSERT_EQ(page->events.size(), 1u);
  EXPECT_EQ(page->events[0].event, 501);
}

TEST_F(PageBaseTest, RequestsBecomeBoxesOnTheNextFrame)
{
  TEST_PAGE* page = show(new TEST_PAGE());

  // A quit request asks first; a forced one quits at once.
  page_requests.quit = true;
  frame();
  ASSERT_NE(top_box(), nullptr);
  EXPECT_STREQ(top_box()->get_title(), "QUIT PROGRAM");
  EXPECT_EQ(page->quit_box, top_box());
  root->remove_popup(top_box(), true, false);
  page_requests.quit = page_requests.force_quit = true;
  EXPECT_EQ(frame(), -1);
  EXPECT_FALSE(page_requests.force_quit);

  // A question and a notice in the same frame: the question first.
  page_requests.action = 12;
  page_requests.question = true;
  page_requests.question_text.set("Release him?");
  page_requests.notice = true;
  page_requests.notice_text.set("A trade proposal arrived.");
  frame();
  MESSAGE_BOX* first = dynamic_cast<MESSAGE_BOX*>(top_box());
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->get_text(), "Release him?");
  EXPECT_TRUE(page_requests.notice);
  root->remove_popup(first, true, false);
  frame();
  MESSAGE_BOX* second = dynamic_cast<MESSAGE_BOX*>(top_box());
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->get_text(), "A trade proposal arrived.");
  EXPECT_FALSE(page_requests.notice);
  root->remove_popup(second, true, false);

  // An empty notice shows nothing; its page jump follows on the next frame.
  static int32 jumped = 0;
  page_base_hooks.make_jump_page = [](int32 id, int32, int32, int32) {
    jumped = id;
    return false;
  };
  page_requests.notice = true;
  page_requests.jump_page_id = PAGE_ID_MANAGER_HOME;
  frame();
  EXPECT_EQ(top_box(), nullptr);
  EXPECT_EQ(jumped, 0);
  frame();
  EXPECT_EQ(jumped, PAGE_ID_MANAGER_HOME);
  EXPECT_EQ(page_requests.jump_page_id, 0);

  // A skipped frame does nothing else; a quit request still comes first.
  page_requests.skip_frame = true;
  page_requests.notice = true;
  page_requests.notice_text.set("Later.");
  frame();
  EXPECT_FALSE(page_requests.skip_frame);
  EXPECT_TRUE(page_requests.notice);
  EXPECT_EQ(top_box(), nullptr);
  page_requests.notice = false;
  page_requests.skip_frame = page_requests.quit = true;
  frame();
  EXPECT_TRUE(page_requests.skip_frame);
  EXPECT_EQ(page->quit_box, top_box());
}

// Counts its runs; each run takes `takes_ms` of the test's clock.
class COUNT_TASK : public TASK {
public:
  explicit COUNT_TASK(STEPPED_CLOCK& c, uint32 takes = 0) : clock(c), takes_ms(takes) {}
  const char* get_thread_name() override { return "t_page_callback"; }
  void run(const TASK_RANGE&) override
  {
    ++runs;
    clock.advance(takes_ms);
  }
  STEPPED_CLOCK& clock;
  uint32 takes_ms;
  int runs = 0;
};

TEST_F(PageBaseTest, PageCallbacksRunInSlicesWithAPause)
{
  // Past 2^31 ms (about 25 days after the system started) a pace of 0, never
  // set, still lets the first turn run.
  STEPPED_CLOCK clock(0x90000000u);
  TEST_PAGE* page = show(new TEST_PAGE());
  auto a = std::make_shared<COUNT_TASK>(clock);
  auto b = std::make_shared<COUNT_TASK>(clock);
  page_callback_pace = 0;
  EXPECT_EQ(page->queue_page_callback(a), 1);
  EXPECT_EQ(page->queue_page_callback(b), 2);
  frame();
  EXPECT_EQ(a->runs, 1);
  EXPECT_EQ(b->runs, 1);
  EXPECT_EQ(page->callback_count(), 0u);

  // The next turn waits for the pause of 100 ms.
  page->queue_page_callback(a);
  clock.advance(99);
  frame();
  EXPECT_EQ(a->runs, 1);
  clock.advance(1);
  frame();
  EXPECT_EQ(a->runs, 2);

  // A turn ends once 25 ms have gone; the rest waits for the next turn.
  auto slow = std::make_shared<COUNT_TASK>(clock, 25);
  page->queue_page_callback(slow);
  page->queue_page_callback(b);
  clock.advance(100);
  frame();
  EXPECT_EQ(slow->runs, 1);
  EXPECT_EQ(b->runs, 1);
  clock.advance(99);  // the pause counts from the end of the turn
  frame();
  EXPECT_EQ(b->runs, 1);
  clock.advance(1);
  frame();
  EXPECT_EQ(b->runs, 2);

  // Leaving the page drops what is still queued.
  page->queue_page_callback(a);
  EXPECT_EQ(a.use_count(), 2);
  page->clear_page_callbacks();
  EXPECT_EQ(a.use_count(), 1);
}

TEST_F(PageBaseTest, TutorialStepOfThePageShowsInABox)
{
  TUTORIAL_STEP* step = new TUTORIAL_STEP();
  step->page_id = 7;
  step->tab = 0;
  step->step_id = 501;
  step->position = 1;
  step->enabled = 1;
  step->text[TUTORIAL_EN] = new char[16];
  std::snprintf(step->text[TUTORIAL_EN], 16, "%s", "Welcome aboard");
  tutorial_data.steps.push_back(step);

  TEST_PAGE* page = show(new TEST_PAGE());
  frame();
  MESSAGE_BOX* box = dynamic_cast<MESSAGE_BOX*>(top_box());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(page->tutorial_box, box);
  EXPECT_STREQ(box->get_text(), "Welcome aboard");
  EXPECT_FALSE(page_requests.show_tutorial);

  // "Disable Tutorial" switches the per-screen tutorials off and closes it.
  click(box->get_button(0));
  EXPECT_EQ(top_box(), nullptr);
  EXPECT_FALSE(page_requests.tutorials_enabled);
  clear_tutorial_data();
  tutorial_state = TUTORIAL_STATE();
}

// A step naming a screen object waits until that object is on screen, then
// its box stands next to the object rather than in the middle.
TEST_F(PageBaseTest, TutorialStepWaitsForItsObjectAndStandsBesideIt)
{
  TUTORIAL_STEP* step = new TUTORIAL_STEP();
  step->page_id = 7;
  step->tab = 0;
  step->step_id = 502;
  step->position = 1;
  step->enabled = 1;
  step->screen_object_id = FRAME_SCREEN_OBJECT_ID;
  step->text[TUTORIAL_EN] = new char[16];
  std::snprintf(step->text[TUTORIAL_EN], 16, "%s", "This frame");
  tutorial_data.steps.push_back(step);

  TEST_PAGE* page = show(new TEST_PAGE());
  frame();
  EXPECT_EQ(top_box(), nullptr);
  EXPECT_EQ(step->shown, 0);
  EXPECT_TRUE(page_requests.tutorial_step_unfinished);
  // Id 0 means "none": it never finds the objects that carry no id.
  int32 none = 0;
  EXPECT_EQ(manager->find_object(&has_screen_object_id, &none), nullptr);

  page->set_frame_style(nullptr);  // no object: nothing to mark, no crash
  page->set_frame_style(page->label);
  EXPECT_EQ(page->label->screen_object_id, FRAME_SCREEN_OBJECT_ID);
  int32 id = FRAME_SCREEN_OBJECT_ID;
  EXPECT_EQ(manager->find_object(&has_screen_object_id, &id), page->label);

  page_requests.show_tutorial = true;
  frame();
  MESSAGE_BOX* box = dynamic_cast<MESSAGE_BOX*>(top_box());
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->get_text(), "This frame");
  EXPECT_FALSE(page_requests.tutorial_step_unfinished);
  EXPECT_EQ(step->shown, 1);
  ASSERT_NE(screen_darkener, nullptr);
  EXPECT_EQ(page->label->parent, screen_darkener);
  EXPECT_EQ(screen_darkener->bg_colour, SCREEN_DARKENER_HIGHLIGHT_COLOUR);
  EXPECT_TRUE(page_requests.tutorial_highlight);
  // No room above the label (y 20): the box goes below it, kept on screen.
  EXPECT_GT(box->y, page->label->y + page->label->height - 1);
  EXPECT_EQ(box->x, 8);
  click(box->get_button(0));
  EXPECT_EQ(screen_darkener, nullptr);
  clear_tutorial_data();
  tutorial_state = TUTORIAL_STATE();
}

// The mouse's back (or middle) and forward buttons step through the page
// history once per click; not on the ballpark page, and only while the
// content area is shown.
TEST_F(PageBaseTest, MouseSideButtonsStepThroughThePageHistory)
{
  static std::vector<std::pair<bool, bool>> steps;  // (back, skip similar)
  page_base_hooks.navigate_page_history = [](bool back, bool skip_similar) {
    steps.push_back({back, skip_similar});
    return 0;
  };
  struct CASE {
    int32 page;
    int button;
    bool content_shown;
    bool stepped, back, skip_similar;
  } cases[] = {
      {7, INPUT_BUTTON_BACK, true, true, true, false},
      {7, INPUT_BUTTON_OTHER, true, true, true, false},
      {7, INPUT_BUTTON_FORWARD, true, true, false, false},
      {PAGE_ID_PLAYER, INPUT_BUTTON_BACK, true, true, true, true},
      {PAGE_ID_COACH, INPUT_BUTTON_FORWARD, true, true, false, true},
      {PAGE_ID_BALLPARK, INPUT_BUTTON_BACK, true, false, false, false},
      {7, INPUT_BUTTON_BACK, false, false, false, false},
      {7, INPUT_BUTTON_RIGHT, true, false, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " button " << c.button);
    show(new TEST_PAGE(c.page));
    steps.clear();
    if (!c.content_shown)
      manager->get_area_root(AREA_CONTENT)->hide(false, true);
    set_mouse_button(c.button, true);
    frame();
    ASSERT_EQ(steps.size(), c.stepped ? 1u : 0u);
    if (c.stepped) {
      EXPECT_EQ(steps[0].first, c.back);
      EXPECT_EQ(steps[0].second, c.skip_similar);
      // The step waited for the release: the next frame takes no second step.
      EXPECT_EQ(input_state.mouse_buttons, 0);
      frame();
      EXPECT_EQ(steps.size(), 1u);
    }
    set_mouse_button(c.button, false);
    manager->get_area_root(AREA_CONTENT)->show(true);
  }
}

// Developer keys: "v" lists the screen-object ids on screen in a help box
// over a darkener that lifts those objects; "`" marks the general tutorials
// unseen. Neither works outside developer mode or with a modifier held.
TEST_F(PageBaseTest, DeveloperKeysHelpBuildTutorials)
{
  TEST_PAGE* page = show(new TEST_PAGE());
  page->set_frame_style(page->label);
  post_special_key(OS_KEY_V);
  frame();
  EXPECT_EQ(top_box(), nullptr);
  get_last_key();

  page_requests.developer_mode = true;
  posted_input.key_state[OS_KEY_SHIFT] = 1;
  post_special_key(OS_KEY_V);
  frame();
  EXPECT_EQ(top_box(), nullptr);
  posted_input.key_state[OS_KEY_SHIFT] = 0;
  get_last_key();

  post_special_key(OS_KEY_V);
  frame();
  MESSAGE_BOX* box = dynamic_cast<MESSAGE_BOX*>(top_box());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(page->tutorial_box, box);
  EXPECT_STREQ(box->get_text(), "page_id = 7 \ntab_id = 0\nscreen_object_ids highlighted = 214, ");
  ASSERT_NE(screen_darkener, nullptr);
  EXPECT_EQ(page->label->parent, screen_darkener);
  EXPECT_TRUE(page_requests.tutorial_highlight);
  click(box->get_button(1));  // "Ok" closes the box and the darkener
  EXPECT_EQ(top_box(), nullptr);
  EXPECT_EQ(screen_darkener, nullptr);

  TUTORIAL_STEP* step = new TUTORIAL_STEP();
  step->shown = 1;
  tutorial_data.steps.push_back(step);
  post_special_key(50);  // grave accent
  frame();
  EXPECT_EQ(step->shown, 0);
  clear_tutorial_data();
  tutorial_state = TUTORIAL_STATE();
}

TEST_F(PageBaseTest, ScreenDarkenerLiftsObjectsAndSwallowsOtherClicks)
{
  TEST_PAGE* page = show(new TEST_PAGE());
  static int lifted_clicks = 0, other_clicks = 0;
  lifted_clicks = other_clicks = 0;
  auto counter = [](WM_SCREEN_OBJECT*, void* data1, void*) {
    ++*static_cast<int*>(data1);
    return 0;
  };
  WM_BUTTON* lifted = new WM_BUTTON(300, 300, 379, 329, nullptr, "Lifted", nullptr, counter, &lifted_clicks,
                                    nullptr, WM_EVENT_RELEASE);
  WM_BUTTON* other = new WM_BUTTON(400, 300, 479, 329, nullptr, "Other", nullptr, counter, &other_clicks,
                                   nullptr, WM_EVENT_RELEASE);
  page->add_object(lifted, false);
  page->add_object(other, false);
  WM_SCREEN_OBJECT* home_parent = lifted->parent;
  frame();

  WM_HELPER_SCREEN_DARKENER* darkener = open_screen_darkener();
  darkener->highlight(lifted);
  EXPECT_EQ(lifted->parent, darkener);
  frame();
  click(other);
  EXPECT_EQ(other_clicks, 0);  // swallowed by the darkener
  click(lifted);
  EXPECT_EQ(lifted_clicks, 1);  // its own callback, with its own data
  EXPECT_EQ(lifted->parent, darkener);

  // -105 closes the darkener; the object goes back with its callback.
  EXPECT_EQ(page->handle_callback(nullptr, PAGE_EVENT_MESSAGE_CANCEL, 0), WMM_CLOSE_POPUP);
  EXPECT_EQ(screen_darkener, nullptr);
  EXPECT_EQ(lifted->parent, home_parent);
  EXPECT_EQ(lifted->data1, &lifted_clicks);
  input_state.mouse_x = 420;  // the button sees the pointer up first
  input_state.mouse_y = 310;
  frame();
  click(other);
  EXPECT_EQ(other_clicks, 1);
}

TEST(PageCycles, NextAndPreviousPositions)
{
  struct CASE {
    int32 id, tab;
    bool backwards;
    bool found;
    int32 next_id, next_tab;
  };
  const CASE cases[] = {
      {3, 890, false, true, 3, 1},  {3, 1, true, true, 3, 890},  {15, 7, false, true, 16, 1},
      {15, 0, true, true, 18, 9},   {5, 10, false, true, 5, 1},  {12, 0, false, true, 5, 9},
      {99, 1, false, false, 0, 0},  {4, 24, false, true, 4, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << "/" << c.tab << (c.backwards ? " back" : ""));
    int32 id = 0, tab = 0;
    EXPECT_EQ(find_cycle_page(c.id, c.tab, c.backwards, &id, &tab), c.found);
    if (c.found) {
      EXPECT_EQ(id, c.next_id);
      EXPECT_EQ(tab, c.next_tab);
    }
  }
  // In card mode without three areas only the team page cycles.
  card_mode_active = true;
  EXPECT_FALSE(find_cycle_page(4, 1, false, nullptr, nullptr));
  EXPECT_TRUE(find_cycle_page(3, 1, false, nullptr, nullptr));
  card_mode_active = false;
}

TEST_F(PageBaseTest, InterfaceColoursFollowTheTeamShown)
{
  // Team 5: light yellow and dark blue, kept by the team record with red
  // and blue exchanged.
  page_base_hooks.team_colours = [](int32 team, uint32* primary, uint32* secondary) {
    if (team != 5)
      return false;
    *primary = 0xFF40F0F0u;    // stored form of red F0, green F0, blue 40
    *secondary = 0xFF802010u;  // red 10, green 20, blue 80
    return true;
  };
  show(new TEST_PAGE(7, 1, 5));
  EXPECT_EQ(page_colours.primary, 0xFFF0F040u);
  EXPECT_EQ(page_colours.secondary, 0xFF102080u);
  EXPECT_EQ(page_colours.primary_text, 0xFF000000u);    // light colour: black text
  EXPECT_EQ(page_colours.secondary_text, 0xFFFFFFFFu);  // dark colour: white text
  EXPECT_EQ(upper.colour_refreshes, 1);
  EXPECT_EQ(varo_style_sets[VSS_BANNER_SCORE].fg_colour, 0xFF000000u);

  // The same team again recolours nothing.
  show(new TEST_PAGE(7, 2, 5));
  EXPECT_EQ(upper.colour_refreshes, 1);
  // No team: the skin's defaults.
  show(new TEST_PAGE(7, 3, 0));
  EXPECT_EQ(page_colours.primary, *get_skin_colour("DEFAULT_PRIMARY_COLOUR"));
  EXPECT_EQ(upper.colour_refreshes, 2);
  EXPECT_DOUBLE_EQ(colour_luminance(0xFFFFFFFFu), 1.0);
}

TEST_F(PageBaseTest, HoverPopUpsOpenOnlyWithADelay)
{
  TEST_PAGE* page = show(new TEST_PAGE());
  static int made = 0;
  made = 0;
  page_base_hooks.make_player_popup = [](int32 player, WM_SCREEN_OBJECT*) -> WM_SCREEN_OBJECT* {
    ++made;
    EXPECT_EQ(player, 31);
    return new wm_test::TEST_BOX(0, 0, 40, 30);
  };
  WM_BUTTON* name = new WM_BUTTON(300, 200, 379, 219, nullptr, "Player", nullptr, &PAGE_BASE::fire_handle_page,
                                  (void*)(intptr_t)-1005, (void*)(intptr_t)31, WM_EVENT_RELEASE);
  page->add_object(name, false);
  frame();

  page_requests.hover_delay = 0;
  input_state.mouse_x = 320;
  input_state.mouse_y = 210;
  frame();
  sleep_msec(5);
  frame();
  EXPECT_EQ(made, 0);

  page_requests.hover_delay = 1;
  input_state.mouse_x = 321;
  frame();
  sleep_msec(5);
  frame();
  EXPECT_EQ(made, 1);
  ASSERT_NE(shared_player_popup, nullptr);
  // Too near the right edge for the 406-pixel pop-up: left of the mouse;
  // just below the link.
  EXPECT_EQ(shared_player_popup->x, 321 - 406);
  EXPECT_EQ(shared_player_popup->y, 200 + 20 - 6);
  // A button press closes it.
  set_mouse_button(INPUT_BUTTON_LEFT, true);
  frame();
  set_mouse_button(INPUT_BUTTON_LEFT, false);
  EXPECT_EQ(shared_player_popup, nullptr);
}

}  // namespace

// DIALOG_BASE: skinned buttons along the bottom edge, the one callback per
// dialog class, Escape / F1 / F12, sizes, and the full-screen sibling.
// Headless: the page manager draws into the in-memory back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../ruft_libs/platform/support/wm_test_support.h"
#include "colour/colour.h"
#include "dialog_base.h"
#include "folder.h"
#include "game_style_sets.h"
#include "global_objects.h"
#include "gui_skin.h"
#include "input.h"
#include "msgbox.h"
#include "page_base.h"

namespace {

constexpr int W = 640, H = 480;
constexpr intptr_t ID_OK = 1, ID_CANCEL = 2, ID_OTHER = 3;

std::vector<intptr_t> presses;
std::vector<std::string> error_boxes;

class SAMPLE_DIALOG : public DIALOG_BASE {
public:
  SAMPLE_DIALOG(int16 w = 300, int16 h = 160) : DIALOG_BASE(-1, -1, w, h, "Sample", false) {}

  static int handle_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2)
  {
    if (!dialog_callback_ok("SAMPLE_DIALOG", object, data1))
      return 0;
    presses.push_back((intptr_t)data2);
    return (intptr_t)data2 == ID_OTHER ? 0 : WMM_CLOSE_POPUP;
  }
  WM_BUTTON* add(const char* title, intptr_t id, uint8 kind, int16 w = 0)
  {
    return add_button(gui_skin(), title, this, (void*)id, &SAMPLE_DIALOG::handle_callback, kind, w);
  }
};

class DialogBaseTest : public wm_test::WmFixture {
protected:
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
    WM_DIALOG::default_animation = {0, 0, 0, 192};  // open and close at once
    presses.clear();
    error_boxes.clear();
    set_msgbox_hook([](const char*, const char* text, int) {
      error_boxes.push_back(text ? text : "");
      return 0;
    });
    page_requests = PAGE_REQUESTS();
    input_state.mouse_x = input_state.mouse_y = -1;
    input_state.mouse_buttons = 0;
  }
  void TearDown() override
  {
    set_msgbox_hook(nullptr);
    WM_DIALOG::default_animation = saved_animation;
    gui_skin_manager.clear();
    WmFixture::TearDown();
  }

  SAMPLE_DIALOG* open(SAMPLE_DIALOG* dialog)
  {
    root->add_popup(dialog, false);
    dialog->show(true);
    frame();
    frame();
    return dialog;
  }
  int frame() { return manager->monitor(false); }
  void click(WM_SCREEN_OBJECT* object)
  {
    const int16 cx = (int16)(object->x + object->width / 2), cy = (int16)(object->y + object->height / 2);
    input_state.mouse_x = cx;
    input_state.mouse_y = cy;
    set_mouse_button(INPUT_BUTTON_LEFT, true);
    frame();
    set_mouse_button(INPUT_BUTTON_LEFT, false);
    frame();
  }
  int key(int code)
  {
    post_special_key(code);
    return frame();
  }
  colour at(int px, int py)
  {
    back_buffer->set_clip_window(0, 0, W - 1, H - 1);
    return back_buffer->get_pixel((int16)px, (int16)py);
  }
  bool is_open(WM_SCREEN_OBJECT* dialog) { return WM_SCREEN_OBJECT::is_popup(dialog); }

  WM_DIALOG_ANIMATION saved_animation{};
};

TEST_F(DialogBaseTest, ButtonsDrawWithTheSkinAndAnswerThroughTheClassCallback)
{
  SAMPLE_DIALOG* dialog = new SAMPLE_DIALOG(420, 160);
  WM_BUTTON* ok = dialog->add("OK", ID_OK, DIALOG_BUTTON_POSITIVE);
  WM_BUTTON* cancel = dialog->add("Cancel", ID_CANCEL, DIALOG_BUTTON_NEGATIVE);
  WM_BUTTON* other = dialog->add("More", ID_OTHER, DIALOG_BUTTON_SECONDARY);
  open(dialog);

  // Cancel left of OK on the right, the secondary action on the left; all
  // on one row at the bottom of the client area.
  EXPECT_LT(cancel->x + cancel->width, ok->x + 2);
  EXPECT_LT(other->x + other->width, cancel->x);
  EXPECT_EQ(ok->y, cancel->y);
  EXPECT_GT(ok->y, dialog->y + dialog->height / 2);
  EXPECT_LE(ok->y + ok->height, dialog->y + dialog->height);
  EXPECT_GE(ok->width, DIALOG_BUTTON_MIN_WIDTH);

  // The skin's colours on screen.
  const colour positive = get_skin_style_set(gui_skin(), "DIALOG_BUTTON_POSITIVE_ACTION")->bg_colour;
  const colour negative = get_skin_style_set(gui_skin(), "DIALOG_BUTTON_NEGATIVE_ACTION")->bg_colour;
  EXPECT_EQ(at(ok->x + 3, ok->y + ok->height / 2), positive);
  EXPECT_EQ(at(cancel->x + 3, cancel->y + cancel->height / 2), negative);

  EXPECT_NE(at(dialog->x + dialog->width / 2, dialog->y + dialog->height / 2), wm_test::BACKGROUND);

  ASSERT_NE(dialog->get_close_icon(), nullptr);
  EXPECT_FALSE(dialog->get_close_icon()->visible);  // shown with the dialog, hidden again
  click(other);  // stays open
  EXPECT_EQ(presses, std::vector<intptr_t>({ID_OTHER}));
  EXPECT_TRUE(is_open(dialog));
  click(ok);     // 4 closes it
  EXPECT_EQ(presses, std::vector<intptr_t>({ID_OTHER, ID_OK}));
  EXPECT_FALSE(is_open(dialog));
}

TEST_F(DialogBaseTest, EscapePressesTheCancellingButton)
{
  struct BUTTON {
    const char* title;
    intptr_t id;
    uint8 kind;
  };
  struct CASE {
    const char* what;
    std::vector<BUTTON> buttons;
    intptr_t fired;  // 0 = none
  };
  const CASE cases[] = {
      {"only OK fires by its title", {{"OK", ID_OK, DIALOG_BUTTON_POSITIVE}}, ID_OK},
      {"Apply alone does nothing", {{"Apply", ID_OTHER, 7}}, 0},
      {"a later kind 2 beats an earlier kind 4",
       {{"Close", ID_OK, DIALOG_BUTTON_CLOSING}, {"Back", ID_CANCEL, DIALOG_BUTTON_NEGATIVE}}, ID_CANCEL},
      {"kind 4 without kind 2", {{"Done", ID_OK, DIALOG_BUTTON_CLOSING}, {"Go", ID_OTHER, 3}}, ID_OK},
      {"title match ignores case", {{"Go", ID_OTHER, 3}, {"cLoSe", ID_OK, 8}}, ID_OK},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    presses.clear();
    SAMPLE_DIALOG* dialog = new SAMPLE_DIALOG();
    for (const BUTTON& b : c.buttons)
      dialog->add(b.title, b.id, b.kind);
    open(dialog);
    key(DIALOG_KEY_ESCAPE);
    EXPECT_EQ(key_queue.last_raw_key, -1);  // the key was taken
    if (c.fired) {
      EXPECT_EQ(presses, std::vector<intptr_t>({c.fired}));
      EXPECT_FALSE(is_open(dialog));
    } else {
      EXPECT_TRUE(presses.empty());
      EXPECT_TRUE(is_open(dialog));
      root->remove_popup(dialog, true, false);
    }
  }
}

TEST_F(DialogBaseTest, DialogKeysAndKeysTypedBeforeTheFirstFrame)
{
  SAMPLE_DIALOG* dialog = new SAMPLE_DIALOG();
  dialog->add("OK", ID_OK, DIALOG_BUTTON_POSITIVE);
  dialog->add("Cancel", ID_CANCEL, DIALOG_BUTTON_NEGATIVE);
  // Typed before the dialog shows: dropped at its first frame.
  post_typed_key('x');
  post_special_key(DIALOG_KEY_ESCAPE);
  open(dialog);
  EXPECT_TRUE(is_open(dialog));
  EXPECT_EQ(get_typed_key(), 0);

  // F1 is swallowed (help buttons are never shown).
  key(DIALOG_KEY_F1);
  EXPECT_EQ(key_queue.last_raw_key, -1);
  EXPECT_TRUE(is_open(dialog));
  EXPECT_TRUE(presses.empty());

  // F12: a screenshot and the notice for the page monitor.
  static int shots = 0;
  shots = 0;
  dialog_take_screenshot = [] { return ++shots > 0; };
  key(DIALOG_KEY_F12);
  dialog_take_screenshot = nullptr;
  EXPECT_EQ(shots, 1);
  EXPECT_TRUE(page_requests.notice);
  EXPECT_STREQ(page_requests.notice_text.c_str(), SCREENSHOT_NOTICE_TEXT);
  EXPECT_TRUE(is_open(dialog));

  // Return stays with the dialog's controls.
  key(36);
  EXPECT_TRUE(is_open(dialog));
  EXPECT_TRUE(presses.empty());
  root->remove_popup(dialog, true, false);
}

TEST_F(DialogBaseTest, SizesButtonTableAndCloseIcon)
{
  {
    SAMPLE_DIALOG bare(-1, -1);
    EXPECT_EQ(bare.width, DIALOG_DEFAULT_WIDTH);
    EXPECT_EQ(bare.height, DIALOG_DEFAULT_HEIGHT);
  }
  {
    SAMPLE_DIALOG wide(W + 50, H + 10);
    EXPECT_EQ(wide.width, W);
    EXPECT_EQ(wide.height, H);
  }
  SAMPLE_DIALOG* dialog = new SAMPLE_DIALOG(500, 200);
  EXPECT_EQ(dialog->add("Yes", ID_OK, DIALOG_BUTTON_POSITIVE)->width, DIALOG_BUTTON_MIN_WIDTH);
  EXPECT_EQ(dialog->add("Wide", ID_OTHER, 7, 130)->width, 130);
  EXPECT_EQ(dialog->add("Help", 20000004, DIALOG_BUTTON_HELP), nullptr);
  for (int i = 0; i < 8; ++i)
    ASSERT_NE(dialog->add("x", 100 + i, 8), nullptr);
  EXPECT_EQ(dialog->add("eleventh", 999, 8), nullptr);

  // The close icon follows the kind-3 button and stays hidden.
  ASSERT_NE(dialog->get_close_icon(), nullptr);
  EXPECT_FALSE(dialog->get_close_icon()->visible);
  EXPECT_EQ((intptr_t)dialog->get_close_icon()->data2, ID_OK);

  // Enabling by kind and id; a disabled button does not fire.
  dialog->enable_buttons(DIALOG_BUTTON_POSITIVE, false);
  EXPECT_EQ(dialog->press_button_of_kind(DIALOG_BUTTON_POSITIVE), 0);
  EXPECT_TRUE(presses.empty());
  dialog->set_buttons_enabled_by_id(ID_OK, true);
  EXPECT_EQ(dialog->press_button_of_kind(DIALOG_BUTTON_POSITIVE), WMM_CLOSE_POPUP);
  dialog->set_buttons_enabled_by_title("WIDE", false);
  EXPECT_FALSE(dialog->get_button(1)->enabled);
  dialog->set_button_titles_by_kind(7, nullptr);
  EXPECT_STREQ(dialog->get_button(1)->get_title(), "");
  delete dialog;
}

TEST_F(DialogBaseTest, ContentAreaTakesTheChildren)
{
  SAMPLE_DIALOG* dialog = new SAMPLE_DIALOG();
  dialog->add("OK", ID_OK, DIALOG_BUTTON_POSITIVE);
  wm_test::TEST_BOX* box = new wm_test::TEST_BOX(0, 0, 10, 10);
  dialog->add_child(box, true);
  EXPECT_EQ(box->parent, dialog->get_content());
  // The content stops above the button row.
  open(dialog);
  EXPECT_LE(dialog->get_content()->y + dialog->get_content()->height, dialog->get_button(0)->y + 1);
  dialog->remove_child(box, true, false);
  EXPECT_EQ(dialog->get_content()->children.count, 0);
  root->remove_popup(dialog, true, false);
}

TEST_F(DialogBaseTest, CallbackFaultsAreReported)
{
  SAMPLE_DIALOG dialog;
  EXPECT_EQ(SAMPLE_DIALOG::handle_callback(nullptr, &dialog, (void*)ID_OK), 0);
  EXPECT_EQ(SAMPLE_DIALOG::handle_callback(&dialog, nullptr, (void*)ID_OK), 0);
  ASSERT_EQ(error_boxes.size(), 2u);
  EXPECT_EQ(error_boxes[0], "SAMPLE_DIALOG::handle_callback - invalid object");
  EXPECT_EQ(error_boxes[1], "SAMPLE_DIALOG::handle_callback - invalid dialog ptr1");
  EXPECT_TRUE(presses.empty());
}

TEST_F(DialogBaseTest, FullScreenDialogCoversThePageAreaAndEscapes)
{
  class FULL : public FULLSCREEN_DIALOG_BASE {
  public:
    FULL() : FULLSCREEN_DIALOG_BASE("Recap") {}
  };
  FULL* dialog = new FULL();
  EXPECT_EQ(dialog->get_y(), 96);  // the skin's UPPER_AREA_HEIGHT
  EXPECT_EQ(dialog->width, W - 1);
  EXPECT_EQ(dialog->height, H - 96);
  dialog->add_button(gui_skin(), "Done", dialog, (void*)ID_OK, &SAMPLE_DIALOG::handle_callback, DIALOG_BUTTON_CLOSING);
  dialog->add_button(gui_skin(), "OK", dialog, (void*)ID_OTHER, &SAMPLE_DIALOG::handle_callback,
                     DIALOG_BUTTON_POSITIVE);
  root->add_popup(dialog, false);
  dialog->show(true);
  frame();
  frame();
  WM_BUTTON* done = dialog->get_button(0);
  EXPECT_EQ(done->y + done->height + 4, dialog->get_y() + dialog->height);
  key(DIALOG_KEY_ESCAPE);
  EXPECT_EQ(presses, std::vector<intptr_t>({ID_OK}));
  EXPECT_FALSE(is_open(dialog));
}

}  // namespace

// HYPER_TEXT: word objects laid out line by line, value styles, link buttons
// and the link handler they report to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hyper_text.h"
#include "hyper_text_links.h"
#include "test_tagged_text_skin.h"
#include "input.h"
#include "trace_log.h"
#include "wm/wm_button.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"

namespace {

struct PLACED {
  std::string text;
  int16 x, y;
  bool button;
};

class HyperTextTest : public SkinFixture {
protected:
  void SetUp() override
  {
    SkinFixture::SetUp();
    script = add_style(HYPER_TEXT_STYLE_SCRIPT, 10);
    add_style(HYPER_TEXT_STYLE_BUTTON, 10);
    high = add_style(HYPER_TEXT_STYLE_HIGH_VALUE, 10);
    high->fg_colour = 0xFF00FF00u;
    link_handler_hooks = LINK_HANDLER_HOOKS();
  }
  void TearDown() override
  {
    link_handler_hooks = LINK_HANDLER_HOOKS();
    SkinFixture::TearDown();
  }

  // Background with gaps 2, 3, 4, 5 (left, right, top, bottom).
  void use_background(bool wrap)
  {
    add_style(HYPER_TEXT_STYLE_BACKGROUND, 10, 2, 3, 4, 5, wrap ? uint32(ssf_wrap_text) : 0u);
  }

  HYPER_TEXT* make(int16 w, int16 h, const char* text)
  {
    HYPER_TEXT* t = new HYPER_TEXT(gui_skin(), 10, 20, int16(10 + w - 1), int16(20 + h - 1), nullptr);
    root->add_child(t, false);
    t->set_text(text);
    return t;
  }

  // Word objects relative to the container's inner corner.
  std::vector<PLACED> placed(HYPER_TEXT* t)
  {
    std::vector<PLACED> out;
    WM_SCRIPT* box = t->get_container();
    LLIST_NODE* node = box->children.first;
    for (; node; node = node->next) {
      WM_SCREEN_OBJECT* o = static_cast<WM_SCREEN_OBJECT*>(PTRLLIST::stored_pointer(node));
      PLACED p;
      p.button = (o->kind & WMK_BUTTON) != 0;
      p.text = p.button ? static_cast<WM_BUTTON*>(o)->get_title()
                        : static_cast<WM_SCRIPT*>(o)->get_shown_text();
      p.x = int16(o->x - box->x);
      p.y = int16(o->y - box->y);
      out.push_back(p);
    }
    return out;
  }

  int16 line_height()
  {
    WM_SCRIPT probe(0, 0, -1, -1, script, " ");
    return probe.get_height();
  }
  int16 width_of(const char* text)
  {
    WM_SCRIPT probe(0, 0, -1, -1, script, text);
    return probe.get_width();
  }

  WM_STYLE_SET* script = nullptr;
  WM_STYLE_SET* high = nullptr;
};

TEST_F(HyperTextTest, WrapsWordsAndKeepsBlanksExceptAtLineStart)
{
  use_background(true);
  const int16 lh = line_height();
  const int16 word = width_of("aaaa"), blank = width_of(" ");
  // Room for "aaaa aaaa" (plus the gaps) but not for a third word.
  const int16 w = int16(2 * word + blank + 2 + 2 + 3);
  HYPER_TEXT* t = make(w, 100, "aaaa aaaa  bbbb\ncc");
  std::vector<PLACED> p = placed(t);
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].text, "aaaa");
  EXPECT_EQ(p[0].x, 2);
  EXPECT_EQ(p[0].y, 4);
  EXPECT_EQ(p[2].text, "aaaa");
  EXPECT_EQ(p[2].x, 2 + word + blank);
  // The first of the two blanks starts the new line and is dropped; the
  // second is shown.
  EXPECT_EQ(p[3].text, " ");
  EXPECT_EQ(p[3].x, 2);
  EXPECT_EQ(p[3].y, 4 + lh);
  EXPECT_EQ(p[4].text, "bbbb");
  EXPECT_EQ(p[4].x, 2 + blank);
  // The line feed breaks the line.
  EXPECT_EQ(p[5].text, "cc");
  EXPECT_EQ(p[5].y, 4 + 2 * lh);
  EXPECT_EQ(t->get_content_height(), 4 + 2 * lh + lh + 5);
}

TEST_F(HyperTextTest, WithoutWrappingOneCentredLine)
{
  use_background(false);
  const int16 lh = line_height();
  HYPER_TEXT* t = make(40, 41, "ab\ncd ef");
  std::vector<PLACED> p = placed(t);
  ASSERT_EQ(p.size(), 4u);  // the line feed is ignored
  const int16 y = int16(4 + (41 - 4 - 5 - lh) / 2);
  for (const PLACED& q : p)
    EXPECT_EQ(q.y, y);
  EXPECT_EQ(p[1].text, "cd");
  EXPECT_EQ(p[1].x, 2 + width_of("ab"));
}

TEST_F(HyperTextTest, EmptyTextAndResize)
{
  use_background(true);
  const int16 lh = line_height();
  HYPER_TEXT* t = make(60, 50, nullptr);
  EXPECT_TRUE(placed(t).empty());
  EXPECT_EQ(t->get_content_height(), 4 + lh + 5);

  t->set_text("aaaa bbbb cccc");
  const int32 wide = t->get_content_height();
  t->resize(60, 50, true);  // same size: nothing
  EXPECT_EQ(t->get_content_height(), wide);
  t->resize(int16(width_of("aaaa") + 2 + 3 + 6), 50, true);
  EXPECT_EQ(t->get_content_height(), wide + 2 * lh);
  EXPECT_EQ(t->get_container()->get_width(), t->get_width());
}

TEST_F(HyperTextTest, ValueStylesAreCaseSensitiveLinksAreNot)
{
  use_background(true);
  reset_trace_state();
  HYPER_TEXT* t = make(200, 50, "<85:value_high#0> <85:Value_High#0>");
  std::vector<PLACED> p = placed(t);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FALSE(p[0].button);
  WM_SCRIPT* styled = static_cast<WM_SCRIPT*>(
      PTRLLIST::stored_pointer(t->get_container()->children.first));
  EXPECT_EQ(styled->fg_colour, high->fg_colour);
  EXPECT_TRUE(p[2].button);
  WM_BUTTON* b = static_cast<WM_BUTTON*>(PTRLLIST::stored_pointer(t->get_container()->children.last));
  EXPECT_EQ(b->callback, nullptr);
  EXPECT_EQ(std::string(get_pending_trace_text().c_str()).find("Invalid link info"),
            std::string::npos);
}

TEST_F(HyperTextTest, UnknownTagGivesPlainButtonAndTrace)
{
  use_background(true);
  reset_trace_state();
  HYPER_TEXT* t = make(200, 50, "x <y: z # w > v");
  std::vector<PLACED> p = placed(t);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_TRUE(p[2].button);
  EXPECT_EQ(p[2].text, "y");
  const std::string trace = get_pending_trace_text().c_str();
  EXPECT_NE(trace.find("HYPER_TEXT::set_hyper_text_button_callback_info"), std::string::npos);
  EXPECT_NE(trace.find("Invalid link info y"), std::string::npos);
}

TEST_F(HyperTextTest, PlainLinksUseTheScriptStyleButStayLinks)
{
  use_background(true);
  HYPER_TEXT* t = new HYPER_TEXT(gui_skin(), 0, 0, 199, 49, nullptr);
  root->add_child(t, false);
  t->plain_links = true;
  t->set_text("<Al:player#3>");
  WM_BUTTON* b = static_cast<WM_BUTTON*>(PTRLLIST::stored_pointer(t->get_container()->children.first));
  ASSERT_TRUE(b->kind & WMK_BUTTON);
  EXPECT_EQ(b->callback, &global_handle_callback);
  EXPECT_EQ(b->get_height(), line_height());
}

int32 playing_manager() { return 77; }

TEST_F(HyperTextTest, LinkTable)
{
  use_background(true);
  link_handler_hooks.current_manager_id = &playing_manager;
  struct {
    const char* markup;
    intptr_t event;
    intptr_t number;      // argument when not a text
    const char* text;     // argument text, null = a number
    intptr_t right_event; // 0 = none
  } cases[] = {
      {"<T:team#7>", LINK_EVENT_TEAM, 7, nullptr, 0},
      {"<P:Player#12>", LINK_EVENT_PLAYER, 12, nullptr, LINK_EVENT_PLAYER_MENU},
      {"<C:coach#5>", LINK_EVENT_COACH, 5, nullptr, LINK_EVENT_COACH_MENU},
      {"<M:manager#77>", LINK_EVENT_MANAGER_HOME, 77, nullptr, 0},
      {"<M:manager#78>", LINK_EVENT_OTHER_MANAGER, 78, nullptr, 0},
      {"<L:link#0ABCDEF>", LINK_EVENT_PAGE_LINK, 0, "0ABCDEF", 0},
      {"<G:page#3>", LINK_EVENT_SHORTCUT_PAGE, 3, nullptr, 0},
      {"<H:help#20000004>", LINK_EVENT_HELP, 0, "20000004", 0},
      {"<W:weburl#http://127.0.0.1/x>", LINK_EVENT_WEB_URL, 0, "http://127.0.0.1/x", 0},
      {"<B:box#9>", LINK_EVENT_BOX_SCORE, 9, nullptr, 0},
      {"<G:log#9>", LINK_EVENT_GAME_LOG, 9, nullptr, 0},
      {"<V:highlight#9>", LINK_EVENT_HIGHLIGHTS, 9, nullptr, 0},
      {"<N:message#4>", LINK_EVENT_MESSAGE, 4, nullptr, 0},
      {"<K:kxshop#31>", LINK_EVENT_CARD_MARKET, 31, nullptr, 0},
      {"<X:team#abc>", LINK_EVENT_TEAM, 0, nullptr, 0},
  };
  for (const auto& c : cases) {
    HYPER_TEXT* t = make(300, 40, c.markup);
    WM_BUTTON* b =
        static_cast<WM_BUTTON*>(PTRLLIST::stored_pointer(t->get_container()->children.first));
    ASSERT_TRUE(b && (b->kind & WMK_BUTTON)) << c.markup;
    EXPECT_EQ(b->callback, &global_handle_callback) << c.markup;
    EXPECT_EQ(reinterpret_cast<intptr_t>(b->data1), c.event) << c.markup;
    EXPECT_EQ(b->event_mask, WM_EVENT_RELEASE) << c.markup;
    if (c.text)
      EXPECT_STREQ(static_cast<const char*>(b->data2), c.text) << c.markup;
    else
      EXPECT_EQ(reinterpret_cast<intptr_t>(b->data2), c.number) << c.markup;
    if (c.right_event) {
      EXPECT_EQ(b->right_callback, &global_handle_callback) << c.markup;
      EXPECT_EQ(reinterpret_cast<intptr_t>(b->right_data1), c.right_event) << c.markup;
      EXPECT_EQ(reinterpret_cast<intptr_t>(b->right_data2), c.number) << c.markup;
    } else {
      EXPECT_EQ(b->right_callback, nullptr) << c.markup;
    }
    root->remove_child(t, true, false);
  }
}

// ---- The link handler

int32 last_team = 0;
bool open_team(int32 id)
{
  last_team = id;
  return true;
}
std::string last_url;
bool open_url(const char* url)
{
  last_url = url;
  return true;
}
int32 last_help = 0;
void open_help(int32 topic) { last_help = topic; }

TEST_F(HyperTextTest, HandlerUsesHooksAndAnswersPageChanges)
{
  auto call = [](int32 event, intptr_t argument) {
    return global_handle_callback(nullptr, reinterpret_cast<void*>(intptr_t(event)),
                                  reinterpret_cast<void*>(argument));
  };
  // Without hooks nothing happens.
  EXPECT_EQ(call(LINK_EVENT_TEAM, 7), WMM_NONE);
  EXPECT_EQ(call(LINK_EVENT_PAGE_LINK, 0), WMM_NONE);
  EXPECT_EQ(call(LINK_EVENT_OTHER_MANAGER, 1), WMM_NONE);
  EXPECT_EQ(call(12345, 1), WMM_NONE);

  link_handler_hooks.open_team_page = &open_team;
  link_handler_hooks.open_url = &open_url;
  link_handler_hooks.open_help = &open_help;
  EXPECT_EQ(call(LINK_EVENT_TEAM, 7), WMM_GOTO_PAGE);
  EXPECT_EQ(last_team, 7);
  const char url[] = "http://127.0.0.1/page";
  EXPECT_EQ(call(LINK_EVENT_WEB_URL, reinterpret_cast<intptr_t>(url)), WMM_NONE);
  EXPECT_EQ(last_url, url);
  const char topic[] = "20000004";
  call(LINK_EVENT_HELP, reinterpret_cast<intptr_t>(topic));
  EXPECT_EQ(last_help, 20000004);
  // -1009 goes to the current page's handler: no page, nothing.
  EXPECT_EQ(call(LINK_EVENT_MESSAGE, 4), WMM_NONE);
}

TEST_F(HyperTextTest, ClickOnALinkOpensItsTarget)
{
  use_background(true);
  link_handler_hooks.open_team_page = &open_team;
  last_team = 0;
  HYPER_TEXT* t = make(100, 40, "to the <Tigers:team#7>.");
  WM_BUTTON* b = static_cast<WM_BUTTON*>(PTRLLIST::stored_pointer(t->get_container()->children.last));
  ASSERT_TRUE(b->kind & WMK_BUTTON);
  input_state.mouse_x = int16(b->x + 1);
  input_state.mouse_y = int16(b->y + 1);
  animate_time = 1000;
  root->monitor();
  set_mouse_button(INPUT_BUTTON_LEFT, true);
  animate_time = 1010;
  root->monitor();
  EXPECT_EQ(last_team, 0);  // fires on release only
  set_mouse_button(INPUT_BUTTON_LEFT, false);
  animate_time = 1020;
  EXPECT_EQ(root->monitor(), WMM_GOTO_PAGE);
  EXPECT_EQ(last_team, 7);
}

}  // namespace

#include "hyper_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "hyper_text_links.h"
#include "trace_log.h"
#include "wm/wm_button.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_script.h"
#include "wm/wm_style_set.h"

namespace {

// The value styles, in the order of the HYPER_TEXT_VALUE_* codes.
const char* const value_tags[] = {"value_very_high", "value_high", "value_medium",
                                  "value_low",       "value_very_low", "value_bold"};
const char* const value_styles[] = {HYPER_TEXT_STYLE_VERY_HIGH_VALUE, HYPER_TEXT_STYLE_HIGH_VALUE,
                                    HYPER_TEXT_STYLE_MEDIUM_VALUE,    HYPER_TEXT_STYLE_LOW_VALUE,
                                    HYPER_TEXT_STYLE_VERY_LOW_VALUE,  HYPER_TEXT_STYLE_BOLD};

// A tag value read as a decimal integer (0 when it holds none).
int32 value_number(const char* value)
{
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(value, &end, 10);
  if (end == value)
    return 0;
  if (n > INT32_MAX)
    return INT32_MAX;
  if (n < INT32_MIN)
    return INT32_MIN;
  return int32(n);
}

void* as_data(intptr_t v) { return reinterpret_cast<void*>(v); }

}  // namespace

int get_hyper_text_value_style(const char* tag)
{
  if (!tag)
    return HYPER_TEXT_VALUE_NONE;
  for (int i = 0; i < 6; ++i)
    if (std::strcmp(tag, value_tags[i]) == 0)
      return i + 1;
  return HYPER_TEXT_VALUE_NONE;
}

// ---------------------------------------------------------------------------
// HYPER_TEXT_BASE
// ---------------------------------------------------------------------------

HYPER_TEXT_BASE::HYPER_TEXT_BASE(GUI_SKIN_HANDLE skin_handle, int16 left, int16 top, int16 right,
                                 int16 bottom, const char* prefix)
    : WM_SCREEN_OBJECT(true, nullptr, nullptr, nullptr), skin(skin_handle)
{
  skin_prefix[0] = 0;
  if (prefix) {
    std::strncpy(skin_prefix, prefix, HYPER_TEXT_PREFIX_MAX);
    skin_prefix[HYPER_TEXT_PREFIX_MAX] = 0;
  }
  x = left;
  y = top;
  width = int16(right - left + 1);
  height = int16(bottom - top + 1);
  WM_STYLE_SET* background = get_skin_style_set(skin, HYPER_TEXT_STYLE_BACKGROUND, skin_prefix);
  container = new WM_SCRIPT(0, 0, int16(width - 1), int16(height - 1), background, "");
  add_child(container, true);
}

HYPER_TEXT_BASE::~HYPER_TEXT_BASE() = default;

void HYPER_TEXT_BASE::set_text(const char* new_text)
{
  TAGGED_TEXT::set_text(new_text);
  build_objects();
}

void HYPER_TEXT_BASE::resize(int16 new_width, int16 new_height, bool with_children)
{
  if (new_width == width && new_height == height)
    return;
  WM_SCREEN_OBJECT::resize(new_width, new_height, false);
  if (container)
    container->resize(new_width, new_height, with_children);
  build_objects();
}

void HYPER_TEXT_BASE::build_objects()
{
  if (!container)
    return;
  WM_STYLE_SET* button_style = get_skin_style_set(skin, HYPER_TEXT_STYLE_BUTTON, skin_prefix);
  WM_STYLE_SET* background = get_skin_style_set(skin, HYPER_TEXT_STYLE_BACKGROUND, skin_prefix);
  WM_STYLE_SET* script_style = get_skin_style_set(skin, HYPER_TEXT_STYLE_SCRIPT, skin_prefix);
  WM_STYLE_SET* value_style[6];
  for (int i = 0; i < 6; ++i)
    value_style[i] = get_skin_style_set(skin, value_styles[i], skin_prefix);

  container->delete_children(false, false, true);

  int16 line_height;
  {
    WM_SCRIPT probe(0, 0, -1, -1, script_style, " ");
    line_height = probe.get_height();
  }

  const bool wrap = (background->ssf_flags & ssf_wrap_text) != 0;
  const int16 gap_l = container->gap_left, gap_r = container->gap_right;
  const int16 gap_t = container->gap_top, gap_b = container->gap_bottom;
  const int16 box_w = container->get_width(), box_h = container->get_height();
  const int limit = box_w - (gap_l + gap_r);

  int x_pos = gap_l;
  int y_pos = wrap ? gap_t : gap_t + (box_h - gap_t - gap_b - line_height) / 2;
  bool line_start = true;

  for (int32 i = 0; i < words.count; ++i) {
    TAGGED_TEXT_WORD* word = get_word(i);
    if (word->text[0] == '\n' && word->text[1] == 0) {
      if (wrap) {
        x_pos = gap_l;
        y_pos += line_height;
        line_start = true;
      }
      continue;
    }

    WM_SCREEN_OBJECT* object;
    if (!word->tag) {
      object = new WM_SCRIPT(0, 0, -1, -1, script_style, word->text);
    } else {
      const int value = get_hyper_text_value_style(word->tag->tag);
      if (value != HYPER_TEXT_VALUE_NONE) {
        object = new WM_SCRIPT(0, 0, -1, -1, value_style[value - 1], word->text);
      } else {
        WM_BUTTON* button = new WM_BUTTON(0, 0, -1, -1, plain_links ? script_style : button_style,
                                          word->text, nullptr, nullptr, nullptr, nullptr,
                                          WM_EVENT_PRESS | WM_EVENT_RELEASE);
        set_hyper_text_button_callback_info(button, word->tag);
        object = button;
      }
    }

    const int16 object_w = object->get_width();
    if (wrap && x_pos + object_w > limit) {
      x_pos = gap_l;
      y_pos += line_height;
      line_start = true;
    }
    if (line_start && word->text[0] == ' ' && word->text[1] == 0) {
      delete object;
    } else {
      object->move_to(int16(x_pos), int16(y_pos));
      container->add_child(object, true);
      x_pos += object_w;
    }
    line_start = false;
  }

  content_height = y_pos + line_height + gap_b;
  container->show(true);
}

// ---------------------------------------------------------------------------
// HYPER_TEXT
// ---------------------------------------------------------------------------

HYPER_TEXT::HYPER_TEXT(GUI_SKIN_HANDLE skin_handle, int16 left, int16 top, int16 right,
                       int16 bottom, const char* prefix)
    : HYPER_TEXT_BASE(skin_handle, left, top, right, bottom, prefix)
{
}

HYPER_TEXT::~HYPER_TEXT() = default;

void HYPER_TEXT::set_hyper_text_button_callback_info(WM_BUTTON* button, TAGGED_TEXT_TAG* tag)
{
  if (!button || !tag)
    return;
  const char* kind = tag->tag;
  intptr_t event = 0;
  intptr_t argument = 0;
  bool right_menu = false;
  intptr_t right_event = 0;

  if (strcasecmp(kind, "team") == 0) {
    event = LINK_EVENT_TEAM;
    argument = value_number(tag->value);
  } else if (strcasecmp(kind, "player") == 0) {
    event = LINK_EVENT_PLAYER;
    argument = value_number(tag->value);
    right_menu = true;
    right_event = LINK_EVENT_PLAYER_MENU;
  } else if (strcasecmp(kind, "coach") == 0) {
    event = LINK_EVENT_COACH;
    argument = value_number(tag->value);
    right_menu = true;
    right_event = LINK_EVENT_COACH_MENU;
  } else if (strcasecmp(kind, "manager") == 0) {
    argument = value_number(tag->value);
    const int32 playing = link_handler_hooks.current_manager_id
                              ? link_handler_hooks.current_manager_id()
                              : 0;
    event = (playing != 0 && argument == playing) ? LINK_EVENT_MANAGER_HOME
                                                  : LINK_EVENT_OTHER_MANAGER;
  } else if (strcasecmp(kind, "link") == 0) {
    event = LINK_EVENT_PAGE_LINK;
    argument = reinterpret_cast<intptr_t>(tag->value);
  } else if (strcasecmp(kind, "page") == 0) {
    event = LINK_EVENT_SHORTCUT_PAGE;
    argument = value_number(tag->value);
  } else if (strcasecmp(kind, "HELP") == 0) {
    event = LINK_EVENT_HELP;
    argument = reinterpret_cast<intptr_t>(tag->value);
  } else if (strcasecmp(kind, "weburl") == 0) {
    event = LINK_EVENT_WEB_URL;
    argument = reinterpret_cast<intptr_t>(tag->value);
  } else if (strcasecmp(kind, "box") == 0) {
    event = LINK_EVENT_BOX_SCORE;
    argument = value_number(tag->value);
  } else if (strcasecmp(kind, "log") == 0) {
    event = LINK_EVENT_GAME_LOG;
    argument = value_number(tag->value);
  } else if (strcasecmp(kind, "highlight") == 0) {
    event = LINK_EVENT_HIGHLIGHTS;
    argument = value_number(tag->value);
  } else if (strcasecmp(kind, "message") == 0) {
    event = LINK_EVENT_MESSAGE;
    argument = value_number(tag->value);
  } else if (strcasecmp(kind, "kxshop") == 0) {
    event = LINK_EVENT_CARD_MARKET;
    argument = value_number(tag->value);
  } else {
    for (const char* value_tag : value_tags)
      if (strcasecmp(kind, value_tag) == 0)
        return;
    log_trace("HYPER_TEXT::set_hyper_text_button_callback_info", "Invalid link info", tag->label);
    return;
  }

  button->callback = &global_handle_callback;
  button->data1 = as_data(event);
  button->data2 = as_data(argument);
  button->event_mask = WM_EVENT_RELEASE;
  if (right_menu) {
    button->right_callback = &global_handle_callback;
    button->right_data1 = as_data(right_event);
    button->right_data2 = as_data(argument);
  }
}

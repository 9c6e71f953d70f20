// PAGE_BASE::monitor: the per-frame work of the page shown in each area.
// Program-wide requests left by other parts of the program turn into
// something visible here; each is consumed by the first monitor that runs
// while it is set.
#include <cstdio>

#include "date_texts.h"
#include "global_objects.h"
#include "input.h"
#include "message_box.h"
#include "page_base.h"
#include "back_buffer.h"
#include "platform.h"
#include "screen_scaling.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "translation.h"
#include "tutorial.h"
#include "wm/wm_screen_object.h"

namespace {

const char* tr(const char* text) { return translate(1, text); }

constexpr uint32 CALLBACK_SLICE_MS = 25;
constexpr uint32 CALLBACK_PAUSE_MS = 100;
// OS key code of the grave accent key (left of 1).
constexpr int OS_KEY_GRAVE_ACCENT = 50;

// The notice text with %s replaced by the team's name.
RUFT_STRING quit_manager_text()
{
  const char* team = page_base_hooks.manager_team_name ? page_base_hooks.manager_team_name() : "";
  RUFT_STRING text(tr("Are you sure you want to quit as the manager of %team?"));
  int position = 0;
  text.replace_next("%team", team ? team : "", &position);
  return text;
}

}  // namespace

int PAGE_BASE::monitor()
{
  bool stop = false;
  const int early = monitor_requests(&stop);
  if (stop)
    return early;

  recreate_if_needed();
  const int result = page_monitor();
  if (result == 0)
    run_page_callbacks();
  if (page_requests.developer_mode)
    developer_keys();

  if (page_requests.show_tutorial) {
    show_tutorial_box();
    page_requests.tutorial_resume = false;
    page_requests.show_tutorial = false;
  }
  return result;
}

int PAGE_BASE::monitor_requests(bool* stop)
{
  *stop = true;
  PAGE_REQUESTS& r = page_requests;

  if (page_id != PAGE_ID_IN_GAME && page_id != PAGE_ID_REPLAY && page_base_hooks.real_time_step)
    page_base_hooks.real_time_step(page_id);

  if (r.quit) {
    r.quit = false;
    log_trace("page_base", "quit requested!");
    if (r.force_quit) {
      log_trace("page_base", "force quit requested!");
      r.force_quit = false;
      save_all_page_links();
      if (page_manager)
        page_manager->close_all_dialogs(true);
      return -1;
    }
    const MESSAGE_BOX_BUTTON buttons[] = {{"HELP", DIALOG_BUTTON_HELP, HELP_TOPIC_QUIT},
                                          {tr("Yes"), DIALOG_BUTTON_POSITIVE, PAGE_EVENT_QUIT_CONFIRMED},
                                          {tr("No"), DIALOG_BUTTON_CLOSING, PAGE_EVENT_MESSAGE_CANCEL}};
    quit_box = open_on_page_area(
        this, new MESSAGE_BOX(tr("QUIT PROGRAM"), tr("Are you sure you want to quit the program?"), buttons, 3));
    return 0;
  }

  if (r.skip_frame) {
    r.skip_frame = false;
    return 0;
  }

  update_player_popup();
  if (popup_reset_pending) {
    popup_reset_pending = false;
    player_popup_anchor = team_popup_anchor = nullptr;
  }
  update_team_popup();

  if (r.rebuild_all) {
    r.rebuild_all = false;
    mark_all_areas_for_rebuild();
  }

  if (r.card_page_id >= 0) {
    bool made = false;
    if (r.card_page_id == PAGE_ID_CARD_HOME && r.card_page_mode == 16 && page_base_hooks.make_card_page)
      made = page_base_hooks.make_card_page(PAGE_ID_CARD_HOME, 16);
    else if (r.card_page_id == PAGE_ID_CARD_MARKET && r.card_page_mode >= 1 && r.card_page_mode <= 3 &&
             page_base_hooks.make_card_page)
      made = page_base_hooks.make_card_page(PAGE_ID_CARD_MARKET, r.card_page_mode);
    r.card_page_id = r.card_page_mode = -1;
    return made ? WMM_GOTO_PAGE : 0;
  }

  if (r.quit_as_manager) {
    r.quit_as_manager = false;
    const RUFT_STRING text = quit_manager_text();
    const MESSAGE_BOX_BUTTON buttons[] = {
        {"HELP", DIALOG_BUTTON_HELP, HELP_TOPIC_QUIT_MANAGER},
        {tr("Yes"), DIALOG_BUTTON_POSITIVE, PAGE_EVENT_QUIT_MANAGER_CONFIRMED},
        {tr("No"), DIALOG_BUTTON_CLOSING, PAGE_EVENT_MESSAGE_OK}};
    quit_box = open_on_page_area(this, new MESSAGE_BOX(tr("Quit"), text.c_str(), buttons, 3));
    return 0;
  }

  if (r.question) {
    show_pending_question();
    r.question = false;
    r.second_text.set("");
    return 0;
  }

  if (r.notice && page_id != PAGE_ID_IN_GAME) {
    const RUFT_STRING text(r.notice_text.c_str());
    r.notice = false;
    r.notice_text.set("");
    if (std::strcmp(text.c_str(), SCREENSHOT_NOTICE_TEXT) == 0) {
      const MESSAGE_BOX_BUTTON buttons[] = {
          {tr("Open Folder"), DIALOG_BUTTON_SECONDARY, PAGE_EVENT_OPEN_SCREENSHOTS},
          {tr("OK"), DIALOG_BUTTON_NEGATIVE, PAGE_EVENT_MESSAGE_CANCEL}};
      open_on_page_area(this, new MESSAGE_BOX(tr("Information"), tr(SCREENSHOT_NOTICE_TEXT), buttons, 2));
    } else if (!text.is_empty()) {
      show_message_box(tr("Attention!"), text.c_str(), r.jump_page_id + HELP_TOPIC_NOTICE_BASE);
    }
    return 0;
  }

  if (r.achievement && page_id != PAGE_ID_IN_GAME && page_id != PAGE_ID_AUTO_PLAY) {
    const MESSAGE_BOX_BUTTON buttons[] = {{tr("OK"), DIALOG_BUTTON_POSITIVE, PAGE_EVENT_MESSAGE_OK}};
    open_on_page_area(this, new MESSAGE_BOX(tr("CONGRATULATIONS!"), r.achievement_text.c_str(), buttons, 1));
    if (page_base_hooks.record_usage_event)
      page_base_hooks.record_usage_event(2, 1055);
    r.achievement = false;
    r.achievement_text.set("");
    return 0;
  }

  if (r.jump_page_id > 0 && page_id != PAGE_ID_IN_GAME) {
    const int32 id = r.jump_page_id;
    r.jump_page_id = 0;
    if (page_base_hooks.make_jump_page &&
        page_base_hooks.make_jump_page(id, r.jump_argument, r.jump_argument2, r.jump_team_id))
      return WMM_GOTO_PAGE;
  }

  if (int history = 0; page_id != PAGE_ID_BALLPARK && mouse_history_step(&history))
    return history;

  *stop = false;
  return 0;
}

bool PAGE_BASE::mouse_history_step(int* result)
{
  const int32 back_bits = (1 << (INPUT_BUTTON_OTHER - 1)) | (1 << (INPUT_BUTTON_BACK - 1));
  const int32 forward_bit = 1 << (INPUT_BUTTON_FORWARD - 1);
  const int32 held = input_state.mouse_buttons & (back_bits | forward_bit);
  if (!held || !page_manager || !page_base_hooks.navigate_page_history)
    return false;
  WM_SCREEN_OBJECT* first = page_manager->get_area_root(AREA_CONTENT);
  if (!first || !first->visible)
    return false;
  const bool back = (held & back_bits) != 0;
  // One step per click: wait for the release so the next frame does not step
  // again. The wait is bounded so a lost release cannot hang the program.
  const uint32 start = get_time_msec();
  while ((input_state.mouse_buttons & held) && get_time_msec() - start < 10000)
    process_os_events();
  const bool skip_similar = page_id == PAGE_ID_PLAYER || page_id == PAGE_ID_COACH;
  *result = page_base_hooks.navigate_page_history(back, skip_similar);
  return true;
}

void PAGE_BASE::show_tutorial_box()
{
  bool unfinished = page_requests.tutorial_step_unfinished;
  TUTORIAL_STEP* step =
      tutorial_due_step(page_id, tab_id, tutorial_step, page_requests.tutorial_resume, &unfinished);
  page_requests.tutorial_step_unfinished = unfinished;
  if (!step)
    return;
  const char* step_text = step->get_text(language);
  if (!step_text || !*step_text)
    return;
  // A step about an object that is not on screen waits for a later attempt.
  WM_SCREEN_OBJECT* target = nullptr;
  if (step->screen_object_id != 0) {
    int32 id = step->screen_object_id;
    if (page_manager)
      target = page_manager->find_object(&has_screen_object_id, &id);
    if (!target || target->screen_object_id != id) {
      step->shown = 0;
      page_requests.tutorial_step_unfinished = true;
      return;
    }
  }
  const int count = count_page_tutorial_steps(page_id, tab_id);
  TUTORIAL_BOX_BUTTON pair[2];
  tutorial_box_buttons(tutorial_step, count, pair);
  const MESSAGE_BOX_BUTTON buttons[] = {{tr(pair[0].text), DIALOG_BUTTON_SECONDARY, pair[0].event},
                                        {tr(pair[1].text), DIALOG_BUTTON_POSITIVE, pair[1].event}};
  const RUFT_STRING box_title = tutorial_box_title(tutorial_step, count);
  WM_HELPER_SCREEN_DARKENER* darkener = open_screen_darkener();
  MESSAGE_BOX* box = new MESSAGE_BOX(box_title.c_str(), step_text, buttons, 2);
  // Next to the step's object when it has one, else in the middle.
  const int line = 26;
  const TUTORIAL_BOX place =
      target ? tutorial_box_geometry(get_screen_width(0), get_screen_height(0), line, true, target->x,
                                     target->y, target->width, target->height)
             : tutorial_box_geometry(get_screen_width(0), get_screen_height(0), line, false, 0, 0, 0, 0);
  box->move_to((int16)place.x, (int16)place.y);
  box->resize((int16)place.width, (int16)place.height, true);
  tutorial_box = open_on_page_area(this, box);
  // The box opens after the darkener and so stands above it; the step's
  // object is lifted out of the dimmed screen.
  if (darkener && target) {
    darkener->highlight(target);
    const ::colour shade = SCREEN_DARKENER_HIGHLIGHT_COLOUR;
    darkener->set_colours(&shade, nullptr, nullptr, false);
    page_requests.tutorial_highlight = true;
  }
  step->shown = 1;
}

int PAGE_BASE::show_pending_question()
{
  PAGE_REQUESTS& r = page_requests;
  const int32 action = r.action;
  if (action == 47 || action == 268) {
    const bool fee = action == 268;
    const MESSAGE_BOX_BUTTON buttons[] = {
        {tr("OK"), DIALOG_BUTTON_POSITIVE, fee ? PAGE_EVENT_FEE_ENTERED : PAGE_EVENT_SHORTLIST_NAME},
        {tr("Cancel"), DIALOG_BUTTON_NEGATIVE, PAGE_EVENT_MESSAGE_CANCEL}};
    entry_dialog = open_on_page_area(
        this, new ENTER_TEXT_DIALOG(fee ? tr("Please Enter Fee") : tr("Please Enter Shortlist Name"),
                                    fee ? r.question_text.c_str() : nullptr, fee ? tr("Fee") : tr("Name"),
                                    "", 50, buttons, 2));
    return 0;
  }
  if ((action == 249 || action == 315 || action == 341 || action == 342) &&
      page_base_hooks.show_action_question && page_base_hooks.show_action_question(this, action))
    return 0;
  if (action == 260 || action == 256) {
    const bool first = action == 260;
    const MESSAGE_BOX_BUTTON buttons[] = {{tr("Yes, pull back"), DIALOG_BUTTON_POSITIVE, first ? -28 : -26},
                                          {tr("NO"), DIALOG_BUTTON_CLOSING, first ? -27 : -25}};
    open_on_page_area(this, new MESSAGE_BOX(tr("Question"),
                                      tr("Do you want the player to be automatically removed from waivers if claimed?"),
                                      buttons, 2));
    return 0;
  }
  show_question_box(tr("Question"), r.question_text.c_str(), PAGE_EVENT_QUESTION_CONFIRMED,
                    PAGE_EVENT_MESSAGE_CANCEL, action + HELP_TOPIC_QUESTION_BASE);
  return 0;
}

void PAGE_BASE::run_page_callbacks()
{
  const uint32 now = get_time_msec();
  // A pace of 0 was never set: no pause to wait for, whatever the clock reads.
  if (callback_queue.empty() || (page_callback_pace != 0 && (int32)(now - page_callback_pace) < 0))
    return;
  do {
    std::shared_ptr<TASK> task = callback_queue.front();
    callback_queue.pop_front();
    if (task) {
      task->begin();
      TASK_RANGE range;
      range.first = 0;
      range.last = 0;
      task->run(range);
      task->end();
    }
  } while (!callback_queue.empty() && get_time_msec() - now < CALLBACK_SLICE_MS);
  page_callback_pace = get_time_msec() + CALLBACK_PAUSE_MS;
}

// ---------------------------------------------------------------------------
// Hover pop-ups
// ---------------------------------------------------------------------------

namespace {

struct HOVER {
  uint32& start;
  int16& hover_x;
  int16& hover_y;
  WM_SCREEN_OBJECT*& anchor;
  WM_SCREEN_OBJECT*& popup;
};

// The link under the mouse: a visible button or image whose event is `event`
// (value = the id), or whose right-button event is `right_event`.
WM_SCREEN_OBJECT* find_link(int16 mx, int16 my, int32 event, int32 right_event, int32* id, bool* by_right)
{
  if (!the_page_manager)
    return nullptr;
  WM_SCREEN_OBJECT* object = the_page_manager->find_object_at(mx, my);
  if (!object || !object->visible || !(object->kind & (WMK_BUTTON | WMK_IMAGE)))
    return nullptr;
  if ((int32)(intptr_t)object->data1 == event) {
    *id = (int32)(intptr_t)object->data2;
    *by_right = false;
    return object;
  }
  if (right_event && (int32)(intptr_t)object->right_data1 == right_event) {
    *id = (int32)(intptr_t)object->right_data2;
    *by_right = true;
    return object;
  }
  return nullptr;
}

void close_hover(HOVER& h)
{
  if (h.popup) {
    if (h.popup->parent)
      h.popup->parent->remove_popup(h.popup, true, false);
    else
      delete h.popup;
  }
  h.popup = nullptr;
  h.anchor = nullptr;
}

void run_hover(PAGE_BASE* page, HOVER h, bool player)
{
  lock_input_state();
  const int16 mx = input_state.mouse_x, my = input_state.mouse_y;
  const int32 buttons = input_state.mouse_buttons;
  unlock_input_state();
  const uint32 now = get_time_msec();

  if (mx != h.hover_x || my != h.hover_y) {
    h.hover_x = mx;
    h.hover_y = my;
    h.start = now;
    if (h.popup && h.anchor && !h.anchor->contains_point(mx, my))
      close_hover(h);
  }
  if (h.popup && (buttons & 3)) {
    close_hover(h);
    return;
  }
  const int32 delay = page_requests.hover_delay;
  if (h.popup || delay <= 0 || (int32)(now - h.start) <= delay || mx < 0 || my < 0)
    return;
  if (player && player_popup_suppressed)
    return;

  int32 id = 0;
  bool by_right = false;
  WM_SCREEN_OBJECT* anchor =
      player ? find_link(mx, my, -1005, -1006, &id, &by_right) : find_link(mx, my, -1004, 0, &id, &by_right);
  if (!anchor)
    return;
  WM_SCREEN_OBJECT* made = player ? (page_base_hooks.make_player_popup ? page_base_hooks.make_player_popup(id, anchor) : nullptr)
                                  : (page_base_hooks.make_team_popup ? page_base_hooks.make_team_popup(id, anchor) : nullptr);
  if (!made)
    return;
  WM_SCREEN_OBJECT* root =
      page->page_manager ? page->page_manager->get_area_root(page->popup_area) : nullptr;
  if (!root) {
    delete made;
    return;
  }
  // Placement inside the page's area; S is the font-size step, P its extra width.
  const int area_x = root->get_x(), area_y = root->get_y();
  const int area_w = root->get_width(), area_h = root->get_height();
  const int step = ui_font_size_step;
  const int extra = 80 * step;
  int px, py;
  if (player) {
    const int w = 406 + (step > 0 ? extra : 0);
    px = mx - area_x <= area_w - w - extra - 4 ? mx + 4 : mx - w - extra;
  } else {
    px = mx - area_x <= area_w - extra - 390 ? mx + 4 : mx - 386 - extra;
    made->resize((int16)(386 + (step > 0 ? extra : 0)), (int16)(9 * ui_small_control_height + 56), true);
  }
  const int anchor_top = anchor->get_y(), anchor_h = anchor->get_height();
  if (player && by_right) {
    py = anchor_top - 6;
  } else if (player && anchor_h >= 83) {
    py = my - 82;
  } else {
    const int estimated = 164 + 30 * step;
    if (my - area_y + anchor_h > area_h - estimated)
      py = anchor_top - anchor_h - estimated;
    else
      py = anchor_top + (anchor_h < ui_standard_control_height ? anchor_h : ui_standard_control_height) - 6;
  }
  made->move_to((int16)px, (int16)py);
  root->add_popup(made, false);
  made->show(true);
  h.anchor = anchor;
  h.popup = made;
}

}  // namespace

void PAGE_BASE::update_player_popup()
{
  if (popup_reset_pending) {
    popup_reset_pending = false;
    player_popup_anchor = team_popup_anchor = nullptr;
  }
  run_hover(this, HOVER{player_hover_start, player_hover_x, player_hover_y, player_popup_anchor,
                        shared_player_popup},
            true);
}

void PAGE_BASE::update_team_popup()
{
  run_hover(this, HOVER{team_hover_start, team_hover_x, team_hover_y, team_popup_anchor, shared_team_popup},
            false);
}

void PAGE_BASE::developer_keys()
{
  const int key = key_queue.last_raw_key;
  if (key != OS_KEY_V && key != OS_KEY_GRAVE_ACCENT)
    return;
  if (is_key_down(OS_KEY_SHIFT) || is_key_down(OS_KEY_RIGHT_SHIFT) || is_key_down(OS_KEY_CONTROL) ||
      is_key_down(OS_KEY_RIGHT_CONTROL) || is_key_down(OS_KEY_OPTION) || is_key_down(OS_KEY_RIGHT_OPTION))
    return;
  get_last_key();
  if (key == OS_KEY_GRAVE_ACCENT) {
    reset_tutorial_group("");
    return;
  }
  // Tutorial builder help: the page's ids and every screen-object id on screen.
  RUFT_STRING text;
  text.format("page_id = %d \ntab_id = %d\n", (int)page_id, (int)tab_id);
  text.append("screen_object_ids highlighted = ");
  std::vector<WM_SCREEN_OBJECT*> found;
  for (int32 id = 1; id <= 224 && page_manager; ++id) {
    int32 sought = id;
    WM_SCREEN_OBJECT* object = page_manager->find_object(&has_screen_object_id, &sought);
    if (!object || object->screen_object_id != id)
      continue;
    text.append_format("%d, ", (int)id);
    if (id != 204)
      found.push_back(object);
  }
  WM_HELPER_SCREEN_DARKENER* darkener = open_screen_darkener();
  const MESSAGE_BOX_BUTTON buttons[] = {{tr("Disable Tutorials"), DIALOG_BUTTON_SECONDARY, TUTORIAL_EVENT_DISABLE},
                                        {tr("Ok"), DIALOG_BUTTON_POSITIVE, TUTORIAL_EVENT_OK}};
  MESSAGE_BOX* box = new MESSAGE_BOX(tr("Tutorial Builder Helper"), text.c_str(), buttons, 2);
  const TUTORIAL_BOX place =
      tutorial_box_geometry(get_screen_width(0), get_screen_height(0), 26, false, 0, 0, 0, 0);
  box->move_to((int16)place.x, (int16)place.y);
  box->resize((int16)place.width, (int16)place.height, true);
  tutorial_box = open_on_page_area(this, box);
  // The box is a popup opened after the darkener, so it already stands above
  // it; only the found objects are lifted.
  if (darkener)
    for (WM_SCREEN_OBJECT* object : found)
      darkener->highlight(object);
  page_requests.tutorial_highlight = true;
}

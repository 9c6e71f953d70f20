// The application-wide handler of hyper-text link clicks. A link button of a
// HYPER_TEXT reports here with the event code as data1 and the argument as
// data2 (a number, or a pointer to the tag's value text).
//
// Most targets are screens that are built later (team, player and coach
// pages, action menus, box scores, the card market ...): they are reached
// through LINK_HANDLER_HOOKS; a hook left null means "not there yet" and the
// click does nothing. What exists already is done here: the current page's
// own handler (-1009) and web links.
//
// Application thread only.
#pragma once

#include "ruft_types.h"

class WM_SCREEN_OBJECT;

// Link event codes (data1 of a link button).
enum : int32 {
  LINK_EVENT_TEAM = -1004,
  LINK_EVENT_PLAYER = -1005,
  LINK_EVENT_PLAYER_MENU = -1006,
  LINK_EVENT_PAGE_LINK = -1007,
  LINK_EVENT_MESSAGE = -1009,
  LINK_EVENT_COACH = -1010,
  LINK_EVENT_COACH_MENU = -1011,
  LINK_EVENT_MANAGER_HOME = -1015,
  LINK_EVENT_OTHER_MANAGER = -1016,
  LINK_EVENT_HELP = -1026,
  LINK_EVENT_SHORTCUT_PAGE = -1028,
  LINK_EVENT_WEB_URL = -1029,
  LINK_EVENT_BOX_SCORE = -1041,
  LINK_EVENT_GAME_LOG = -1042,
  LINK_EVENT_HIGHLIGHTS = -1043,
  LINK_EVENT_CARD_MARKET = -1052,
};

// Services of later screens. Each answers whether it opened a page (the
// handler then answers WMM_GOTO_PAGE); null = not available yet.
struct LINK_HANDLER_HOOKS {
  bool (*open_team_page)(int32 team_id) = nullptr;
  bool (*open_player_page)(int32 player_id) = nullptr;
  bool (*open_player_menu)(int32 player_id, WM_SCREEN_OBJECT* anchor) = nullptr;
  bool (*open_coach_page)(int32 coach_id) = nullptr;
  bool (*open_coach_menu)(int32 coach_id, WM_SCREEN_OBJECT* anchor) = nullptr;
  bool (*open_manager_home)() = nullptr;
  // A page link in its string form: rebuilt and its page opened.
  bool (*open_page_link)(const char* link_text) = nullptr;
  bool (*open_shortcut_page)(int32 number) = nullptr;
  bool (*show_box_score)(int32 scheduled_game_id) = nullptr;
  bool (*show_game_log)(int32 scheduled_game_id) = nullptr;
  bool (*play_highlights)(int32 scheduled_game_id) = nullptr;
  bool (*open_card_market)(int32 card_player_id) = nullptr;
  // The id of the human manager now playing (0 = none).
  int32 (*current_manager_id)() = nullptr;
  // Opens the help dialog on a topic number.
  void (*open_help)(int32 topic) = nullptr;
  // Opens an address; null = the system's default handler.
  bool (*open_url)(const char* url) = nullptr;
};
extern LINK_HANDLER_HOOKS link_handler_hooks;

// The handler (a WM_CALLBACK): data1 the event code, data2 the argument.
// Answers WMM_GOTO_PAGE when a page was opened, else the page's answer for
// -1009, else 0.
int global_handle_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2);

#include "hyper_text_links.h"

#include <cstdint>
#include <cstdlib>

#include "shell_services.h"
#include "wm/wm_manager.h"
#include "wm/wm_page_manager.h"

LINK_HANDLER_HOOKS link_handler_hooks;

namespace {

int32 number_of(void* data) { return int32(reinterpret_cast<intptr_t>(data)); }

// The argument text of a text link; null when the button carries none.
const char* text_of(void* data) { return static_cast<const char*>(data); }

int opened(bool made) { return made ? WMM_GOTO_PAGE : WMM_NONE; }

template <typename FN, typename... ARGS>
int call_hook(FN hook, ARGS... args)
{
  return hook ? opened(hook(args...)) : WMM_NONE;
}

}  // namespace

int global_handle_callback(WM_SCREEN_OBJECT* object, void* data1, void* data2)
{
  const LINK_HANDLER_HOOKS& h = link_handler_hooks;
  switch (number_of(data1)) {
    case LINK_EVENT_TEAM:
      return call_hook(h.open_team_page, number_of(data2));
    case LINK_EVENT_PLAYER:
      return call_hook(h.open_player_page, number_of(data2));
    case LINK_EVENT_PLAYER_MENU:
      return call_hook(h.open_player_menu, number_of(data2), object);
    case LINK_EVENT_PAGE_LINK:
      if (!text_of(data2))
        return WMM_NONE;
      return call_hook(h.open_page_link, text_of(data2));
    case LINK_EVENT_MESSAGE:
      // The current page's own handler decides.
      return WM_PAGE_BASE::dispatch_handle_page(object, data1, data2);
    case LINK_EVENT_COACH:
      return call_hook(h.open_coach_page, number_of(data2));
    case LINK_EVENT_COACH_MENU:
      return call_hook(h.open_coach_menu, number_of(data2), object);
    case LINK_EVENT_MANAGER_HOME:
      return call_hook(h.open_manager_home);
    case LINK_EVENT_OTHER_MANAGER:
      return WMM_NONE;
    case LINK_EVENT_HELP: {
      const char* topic = text_of(data2);
      if (!topic || !h.open_help)
        return WMM_NONE;
      h.open_help(int32(std::strtol(topic, nullptr, 10)));
      return WMM_NONE;
    }
    case LINK_EVENT_SHORTCUT_PAGE:
      return call_hook(h.open_shortcut_page, number_of(data2));
    case LINK_EVENT_WEB_URL: {
      const char* url = text_of(data2);
      if (!url || !*url)
        return WMM_NONE;
      if (h.open_url)
        h.open_url(url);
      else
        open_url_externally(url);
      return WMM_NONE;
    }
    case LINK_EVENT_BOX_SCORE:
      return call_hook(h.show_box_score, number_of(data2));
    case LINK_EVENT_GAME_LOG:
      return call_hook(h.show_game_log, number_of(data2));
    case LINK_EVENT_HIGHLIGHTS:
      return call_hook(h.play_highlights, number_of(data2));
    case LINK_EVENT_CARD_MARKET:
      return call_hook(h.open_card_market, number_of(data2));
    default:
      return WMM_NONE;
  }
}

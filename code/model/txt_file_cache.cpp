#include "txt_file_cache.h"

TXT_FILE_CACHE_HOOKS txt_file_cache_hooks;

void TXT_FILE_CACHE::flush_txt_file_cache()
{
  if (txt_file_cache_hooks.flush)
    txt_file_cache_hooks.flush();
}

void TXT_FILE_CACHE::clear_player_history_entries(int player_id)
{
  if (txt_file_cache_hooks.clear_player_history_entries)
    txt_file_cache_hooks.clear_player_history_entries(player_id);
}

void clear_txt_file(int type, int id, int flags)
{
  if (txt_file_cache_hooks.clear_txt_file)
    txt_file_cache_hooks.clear_txt_file(type, id, flags);
}

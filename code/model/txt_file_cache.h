// The queue of text-log lines (news, transactions, injuries, histories, draft
// logs) as the database uses it. The queue itself arrives with the text-log
// writer; until then nothing is ever queued, so flushing writes nothing and
// the clearing calls only drop what an installed hook holds.
#pragma once

class TXT_FILE_CACHE {
 public:
  // Writes every queued line (to the text files or the text database).
  static void flush_txt_file_cache();
  // Drops a player's queued history lines.
  static void clear_player_history_entries(int player_id);
};

// Empties a text log (type 14: a player's history) or deletes its rows.
void clear_txt_file(int type, int id, int flags);

// Observers for the calls above (tests, the text-log writer).
struct TXT_FILE_CACHE_HOOKS {
  void (*flush)() = nullptr;
  void (*clear_player_history_entries)(int player_id) = nullptr;
  void (*clear_txt_file)(int type, int id, int flags) = nullptr;
};
extern TXT_FILE_CACHE_HOOKS txt_file_cache_hooks;

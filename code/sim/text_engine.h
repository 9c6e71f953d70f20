// The text engine as the play-by-play uses it: numbered categories of texts
// read from a text category file, one text of a category handed out per
// request, the phrase operation that says a phrase as a play-by-play line,
// and the play-by-play phrase builders.
//
// This is the engine's narrow form: a request takes a text of the category
// (rotating through the category's texts on each thread) without conditions
// or token expansion; the builders are hooks that the full text engine fills.
#pragma once

#include <map>
#include <vector>

#include "ruft_string.h"
#include "ruft_types.h"

class FOLDER;
class GAME;
class TEXT_ENGINE;

// Object kinds of a text request.
enum TEXT_OBJECT_KIND : int {
  TEXT_OBJECT_GAME = 1,
  TEXT_OBJECT_PLAYER = 2,
  TEXT_OBJECT_PLAYER_SECOND = 7,
  TEXT_OBJECT_TEAM = 8,
  TEXT_OBJECT_TEXT = 9,
  TEXT_OBJECT_LEAGUE = 11,
  TEXT_OBJECT_RECORD = 19,
  TEXT_OBJECT_NONE = 22
};

// One (object, kind) pair of a request.
struct TEXT_OBJECT_PAIR {
  const void* object = nullptr;
  int kind = TEXT_OBJECT_NONE;
};

class TEXT_CATEGORY {
 public:
  int32 id = 0;
  std::vector<RUFT_STRING> texts;  // file order

  // One text of the category for the objects, in a temporary string of the
  // calling thread; "#ERROR: category not found" for an unknown or empty
  // category (empty when quiet), "#ERROR: ..." without an engine.
  static RUFT_STRING* get_text(TEXT_ENGINE* engine, int category, const TEXT_OBJECT_PAIR* pairs = nullptr,
                               int pair_count = 0, int variation = -1, bool quiet = false);
};

class TEXT_ENGINE {
 public:
  TEXT_ENGINE() = default;
  TEXT_ENGINE(const TEXT_ENGINE&) = delete;
  TEXT_ENGINE& operator=(const TEXT_ENGINE&) = delete;

  // Reads a text category file (CAT elements with id, OBJ elements with a
  // text attribute or a TXT element). The categories are cleared first;
  // false when the file cannot be read or is not well-formed XML.
  bool load_text_file(const FOLDER* folder, const char* name);
  // Adds one text to a category (made when missing).
  void add_text(int category, const char* text);
  // The category, or null.
  const TEXT_CATEGORY* find_category(int category) const;
  void clear_categories();

  RUFT_STRING file_version;
  bool loaded = false;
  std::map<int32, TEXT_CATEGORY> categories;
};

// The program's text engine (null until one is made and loaded).
extern TEXT_ENGINE* text_engine;

// Says a phrase: asks the text engine for a text of the phrase id with the
// game (kind 1) and up to four pairs and writes it with add_pbp_line at the
// movement entry (-1: the current one) unless it holds "#ERROR". Nothing for
// a quick game when the commentary dump is off and either no replay is
// recorded or the game is an exhibition (type 1). Returns true when a line
// was written.
bool say_phrase(GAME* game, int phrase_id, const void* object1 = nullptr, int kind1 = TEXT_OBJECT_NONE,
                const void* object2 = nullptr, int kind2 = TEXT_OBJECT_NONE, const void* object3 = nullptr,
                int kind3 = TEXT_OBJECT_NONE, const void* object4 = nullptr, int kind4 = TEXT_OBJECT_NONE,
                int entry_index = -1);

// The play-by-play phrase builders. Each calls its hook; a null hook (the
// default until the full text engine installs them) says nothing.
struct PBP_PHRASE_BUILDERS {
  static void (*first_pitch)(GAME* game);
  static void (*delivery)(GAME* game);
  static void (*contact)(GAME* game);
  static void (*ball_direction)(GAME* game, int mode);
  static void (*ground_ball)(GAME* game);
  static void (*fielding)(GAME* game);
  static void (*throw_to)(GAME* game, int base);
  static void (*out_at_base)(GAME* game, int base, int flag);
  static void (*fielder_reaches)(GAME* game);
  static void (*catch_ball)(GAME* game);
  static void (*double_play)(GAME* game, int v1, int v2, int v3, int v4, int v5);
  static void (*runner_result)(GAME* game, int v1, int v2, int v3, int v4, int v5);
  static void (*game_intro)(GAME* game);
  static void (*new_pitcher)(GAME* game);
  static void (*new_batter)(GAME* game, int base);
  static void (*new_fielder)(GAME* game, int position);
  static void (*extra_inning_runner)(GAME* game);
  static void (*half_inning_end)(GAME* game);
  static void (*round_won)(GAME* game);
  static void (*game_over)(GAME* game);
  static void (*play_remark)(GAME* game, int code);
};

void pbp_first_pitch(GAME* game);
void pbp_delivery(GAME* game);
void pbp_contact(GAME* game);
void pbp_ball_direction(GAME* game, int mode);
void pbp_ground_ball(GAME* game);
void pbp_fielding(GAME* game);
void pbp_throw(GAME* game, int base);
void pbp_out_at_base(GAME* game, int base, int flag);
void pbp_fielder_reaches(GAME* game);
void pbp_catch(GAME* game);
void pbp_double_play(GAME* game, int v1, int v2, int v3, int v4, int v5);
void pbp_runner_result(GAME* game, int v1, int v2, int v3, int v4, int v5);
void pbp_game_intro(GAME* game);
void pbp_new_pitcher(GAME* game);
void pbp_new_batter(GAME* game, int base);
void pbp_new_fielder(GAME* game, int position);
void pbp_extra_inning_runner(GAME* game);
void pbp_half_inning_end(GAME* game);
void pbp_round_won(GAME* game);
void pbp_game_over(GAME* game);
void pbp_play_remark(GAME* game, int code);

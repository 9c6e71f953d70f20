// Box score, recap and game log of a finished game: the headline and recap
// chosen from text categories by what happened, the recap mails, the box
// score page "game_box_<id>.html" and the plain-text game log
// "log_<id>.txt".
#pragma once

#include <initializer_list>
#include <vector>

#include "batting_stats.h"
#include "game.h"
#include "pitching_stats.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "scheduled_game.h"

class FOLDER;
class HUMAN_MANAGER;
class MAIL_MESSAGE;

// Kinds of the objects passed with a text request.
enum GAME_TEXT_OBJECT_KIND : int {
  GTO_GAME = 1,
  GTO_PLAYER = 2,
  GTO_PLAYER_GAME = 7,  // a player with his statistics of this game
  GTO_TEAM = 8,
  GTO_LEAGUE = 11,
  GTO_PLAY = 17  // a GAME_REPLAY_ENTRY
};

struct GAME_TEXT_OBJECT {
  const void* object = nullptr;  // may be null
  int kind = 0;
};

// Text categories of headlines and recaps.
enum GAME_TEXT_CATEGORY : int {
  GTC_ALLSTAR_HEADLINE = 764,
  GTC_ALLSTAR_RECAP = 765,
  GTC_EVENT_HEADLINE = 951,  // home run derby, prospects game
  GTC_EVENT_RECAP = 950,
  GTC_PLAYOFF_HEADLINE = 859,
  GTC_TIE_HEADLINE = 1084,
  GTC_GENERAL_HEADLINE = 815,  // also walk-off and extra innings
  GTC_STARTER_HEADLINE = 813,
  GTC_HITTER_HEADLINE = 814,
  GTC_LOSER_STAR_HEADLINE = 822,
  GTC_LED_AFTER_SEVEN_HEADLINE = 823,
  GTC_TIE_RECAP = 1085,
  GTC_PLAYOFF_OPENING = 860,
  GTC_FIRST_GAME_OPENING = 839,
  GTC_DELAY_OPENING = 828,
  GTC_OPENING = 829,
  GTC_PITCHERS_SENTENCE = 831,
  GTC_SAVE_SENTENCE = 830,
  GTC_STANDINGS_LATE = 832,
  GTC_STANDINGS_EARLY = 838,
  GTC_PITCHING_GEM = 840,
  GTC_KEY_PLAY = 833,
  GTC_LOSER_PLAY_POSITIVE = 834,
  GTC_LOSER_PLAY_OTHER = 835,
  GTC_NO_KEY_PLAY = 837,
  GTC_PLAYER_OF_GAME = 836
};

// ---- Text engine interface.
// One text of a category, its tokens expanded for the objects. Null while no
// text engine is installed: the short built-in texts of get_game_text serve.
extern RUFT_STRING (*game_text_hook)(GAME* game, int category, const GAME_TEXT_OBJECT* objects, int count);
RUFT_STRING get_game_text(GAME* game, int category, std::initializer_list<GAME_TEXT_OBJECT> objects);

// ---- Outputs of a finished game.
// Headline, recap and mail (once), the WPA graph and the box score file;
// force writes the box score whatever the output filters say.
void make_boxscore(GAME* game, bool force);
// "log_<id>.txt" in the database's game log folder: every non-empty log line
// and a line feed; sets the scheduled game's log_written.
void write_log(GAME* game);

// ---- Box score page.
struct BOX_SCORE_BATTER {
  PLAYER* player = nullptr;
  int slot = 0;            // batting-order slot 0-8
  int position = 0;        // position code when he entered
  bool substitute = false; // entered after the first holder of the slot
  BASIC_BATTING_STATS line;
};
struct BOX_SCORE_PITCHER {
  PLAYER* player = nullptr;
  BASIC_PITCHING_STATS line;
  char decision = 0;  // 'W', 'L', 'S' or 0
};
struct BOX_SCORE_SIDE {
  TEAM* team = nullptr;
  int inning_runs[SCHEDULED_GAME_SCORE_INNINGS] = {};  // [1..innings]
  int runs = 0;
  int hits = 0;
  int errors = 0;
  int left_on_base = 0;
  std::vector<BOX_SCORE_BATTER> batters;
  std::vector<BOX_SCORE_PITCHER> pitchers;
  BASIC_BATTING_STATS batting_total;
  BASIC_PITCHING_STATS pitching_total;
};
struct BOX_SCORE {
  int innings = 0;
  BOX_SCORE_SIDE sides[2];
  // The inning runs of each side add up to its runs.
  bool line_score_balances() const;
};
// Gathers the line score (scheduled game), the batting lines of every holder
// of each batting-order slot and the pitchers' lines in order of use.
void build_box_score(const GAME* game, BOX_SCORE* out);
// The HTML page of the box score.
RUFT_STRING render_box_score_html(const GAME* game, const BOX_SCORE& box, bool with_wpa_graph);
// Writes the page under file_name (a plain file name, no folders) into the
// folder; false when the name is not plain or the file cannot be written.
bool write_boxscores(const char* file_name, FOLDER* folder, GAME* game, bool with_wpa_graph);

// ---- Player game records.
// Rebuilds the player's display records of this game from his game lines
// (each cleared first; nothing added for a missing line).
void fill_game_stats(PLAYER* player);
// Only the record of his role: pitching for a pitcher, else batting.
void fill_game_stats_for_role(GAME* game, PLAYER* player);
// The player pitches in this game (his game position, else his position, is 1).
bool is_game_pitcher(const GAME* game, const PLAYER* player);
// The team index (0, 1) the player plays for in this game; -1 when none.
int game_team_of(const GAME* game, const PLAYER* player);

// ---- Neighbouring services (null: the behaviour given).
// Draws the WPA graph "wpa_<id>.png" (null: no graph).
extern void (*write_wpa_graph_hook)(GAME* game, GAME_REPLAY* replay, double visitor_win_probability);
// The manager wants a recap mail of each game of his team (null: no).
extern bool (*wants_game_recap_mail_hook)(const HUMAN_MANAGER* manager);
// The human manager's id, 0 when none (null: his 1-based place in the
// database's list).
extern int32 (*human_manager_id_hook)(const HUMAN_MANAGER* manager);
// The player's season summary sentence (null: "").
extern RUFT_STRING (*season_summary_hook)(PLAYER* player, LEAGUE* league);
// The simulation module's "Save Boxscore + Game Logs" option (null: off).
extern bool (*simulation_module_saves_outputs_hook)(const DATABASE* database);
// The team's probable starter for a scheduled game (null: 0, none).
extern int32 (*probable_starter_hook)(TEAM* team, int32 game_id);
// Files a mail: (nl) becomes a line break; a recipient entry for every
// addressed manager. Returns false when the mail cannot be filed.
extern bool (*add_message_hook)(DATABASE* database, MAIL_MESSAGE* message);
bool add_game_message(DATABASE* database, MAIL_MESSAGE* message);
// Appends "(nl)(nl)" and the box score, log and highlight link lines that the
// world's output filters keep; sets the message's game id.
void add_game_links(MAIL_MESSAGE* message, GAME* game);
// A mail about this game to this manager within 179 days of the game.
bool has_game_mail(DATABASE* database, int32 manager_id, GAME* game);
// The recap mail to a team's human manager.
void send_game_recap_mail(GAME* game, TEAM* team);

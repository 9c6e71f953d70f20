// Notices of a finished game's feats: complete-game gems of the winning
// pitcher, the pitchers' walk and strikeout notes, the players' game
// achievements, the big batting games and the hitting-streak notices. Each
// notice goes to the game ticker, the teams' news, the players' histories,
// the transaction log, the league's accomplishments, the players' game
// achievements, the storylines and the game-note mails, as fits the feat.
// The steps run inside post_game_credits, on the thread that steps the game,
// through the POST_GAME_SERVICES hooks that install_game_feats sets.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class BASIC_BATTING_STATS;
class BASIC_PITCHING_STATS;
class DATABASE;
class GAME;
class HUMAN_MANAGER;
class LEAGUE;
class MAIL_MESSAGE;
class PLAYER;
class TEAM;
class CALENDAR_DATE;

// Codes of the players' game achievements given after a game.
enum GAME_FEAT_ACHIEVEMENT : int {
  FEAT_TEN_STRIKEOUTS = 3,
  FEAT_LOW_HIT_COMPLETE_GAME = 4,  // one to three hits
  FEAT_NO_HIT_COMPLETE_GAME = 5,
  FEAT_PERFECT_COMPLETE_GAME = 6,
  FEAT_THREE_HOME_RUNS = 7,
  FEAT_FIVE_HITS = 8,
  FEAT_SIX_RBI = 9,
  FEAT_FOUR_RUNS = 10,
  FEAT_FOUR_STEALS = 11
};

// League accomplishment types of the game feats.
enum GAME_FEAT_ACCOMPLISHMENT : int {
  FEAT_ACC_MULTI_HOMER = 1,
  FEAT_ACC_SIX_HITS = 2,
  FEAT_ACC_FIFTEEN_STRIKEOUTS = 3,
  FEAT_ACC_CYCLE = 4,
  FEAT_ACC_PERFECT_GAME = 5,
  FEAT_ACC_HITTING_STREAK_ENDED = 17
};

// Storyline events of the game feats.
enum GAME_FEAT_STORYLINE : int {
  FEAT_STORY_FIELDING_ERRORS = 56,  // three or more errors in the field
  FEAT_STORY_PITCHER_WALKS = 57     // ten or more walks
};

// Text categories of the game-note mails (subject, body).
enum GAME_NOTE_CATEGORY : int {
  GNC_SHUTOUT_BODY = 22,
  GNC_SHUTOUT_SUBJECT = 23,
  GNC_THREE_HOME_RUNS_BODY = 24,
  GNC_THREE_HOME_RUNS_SUBJECT = 25,
  GNC_PERFECT_GAME_SUBJECT = 375,
  GNC_PERFECT_GAME_BODY = 376,
  GNC_FIVE_HITS_BODY = 377,
  GNC_FIVE_HITS_SUBJECT = 378,
  GNC_FOUR_HOME_RUNS_BODY = 379,
  GNC_FOUR_HOME_RUNS_SUBJECT = 380,
  GNC_CYCLE_SUBJECT = 381,
  GNC_CYCLE_BODY = 382,
  GNC_STREAK_EXTENDED_BODY = 654,
  GNC_STREAK_EXTENDED_SUBJECT = 655,
  GNC_STREAK_ENDED_BODY = 656,
  GNC_STREAK_ENDED_SUBJECT = 657
};

// The fixed parts of every game-note mail.
enum : int {
  GAME_NOTE_MESSAGE_TYPE = 3,  // first category number (MAIL_MESSAGE::message_type)
  GAME_NOTE_SUB_KIND = 4,      // second category number (MAIL_MESSAGE::importance)
  GAME_NOTE_SENDER_TYPE = 5
};

// One game-note mail about a player's feat.
struct GAME_NOTE_MAIL {
  PLAYER* player = nullptr;
  TEAM* team = nullptr;      // the player's team in this game (T)
  TEAM* opponent = nullptr;  // the other team (OT)
  int grade = 2;             // 3 for the rarest feats
  int subject_category = 0;
  int body_category = 0;
  bool pitching = false;  // the scratch statistics get the pitching line, else the batting line
  // The fifth text object: this text (kind 9, the object a const char*)
  // where set, else T's league (kind 11). subject_takes_league keeps the
  // league for the subject.
  const char* extra_text = nullptr;
  bool subject_takes_league = false;
  // Put between the body and the season line (after "(nl)"); null: nothing.
  const char* body_insert = nullptr;
  // Outside playoff games the subject and body become the game's headline
  // and recap; only_when_no_headline keeps a headline already there. Links:
  // the box score and game log links are added.
  bool sets_story = false;
  bool only_when_no_headline = false;
  bool links = false;
};

// Builds and files a game-note mail (true when filed). The mail is dated
// with the world's date, addressed to all managers, tied to T, names the
// player, T and OT and their leagues; subject and body come from the text
// engine with the player (kind 7), T and OT (kind 8), the game (kind 1) and
// the fifth object; the body ends with "(nl)(nl)" and the player's season
// line.
bool send_game_note_mail(GAME* game, const GAME_NOTE_MAIL& note);

// ---- Tests on game lines (pure).

// A perfect game: no hit, at least nine innings, three batters an inning,
// no hit batsman, no walk and no error by his side.
bool is_perfect_game(const BASIC_PITCHING_STATS& line, int innings, int side_errors);
// The same without the innings condition (the complete-game achievement).
bool is_perfect_complete_game(const BASIC_PITCHING_STATS& line, int innings, int side_errors);
// A cycle: a double, a triple, a home run and at least one single.
bool is_cycle(const BASIC_BATTING_STATS& line);
// The game achievement codes of a player's game lines (either may be null)
// in the order given; perfect: the complete game was perfect.
void game_achievement_codes(const BASIC_BATTING_STATS* batting, const BASIC_PITCHING_STATS* pitching, bool perfect,
                            int* codes, int* count);

// ---- The steps (run by post_game_credits through its hooks).

// The complete-game feats of the winning pitcher (first that applies:
// perfect game, no-hitter, shutout, fifteen strikeouts).
void announce_complete_game_feats(GAME* game, PLAYER* pitcher, int side);
// The walks storyline and the strikeout notes of a pitcher of the side.
void announce_pitcher_notes(GAME* game, int side, PLAYER* pitcher);
// The per-player pass: game achievements, the errors storyline, the
// fifteen-strikeout accomplishment, the batting feats and the hitting
// streak notices (before the streak itself is updated).
void announce_player_feats(GAME* game, int side, PLAYER* player, HUMAN_MANAGER* manager);
// Its parts.
void give_player_game_achievements(GAME* game, int side, PLAYER* player);
void announce_batting_feats(GAME* game, int side, PLAYER* player);
void announce_hitting_streak(GAME* game, int side, PLAYER* player);

// News of a no-hitter and of a many-strikeout game: T's news line (also to
// the league) and the pitcher's history line.
void post_no_hitter_news(GAME* game, PLAYER* pitcher, TEAM* own, TEAM* other);
void post_strikeout_game_news(GAME* game, PLAYER* pitcher, int side);

// An anchor to the team's page with its name ("the " in front when asked
// and the interface speaks English); empty for no team.
RUFT_STRING team_html_link(const TEAM* team, bool with_article);

// The length of the player's running hitting streak in the league (0 none).
int running_hitting_streak(const PLAYER* player, int32 league_id);

// Appends a league accomplishment dated with the world's date under the
// league's lock (nothing for a record-exempt player) and raises the
// player's performance morale by 50 (types below 4) or 150.
void add_league_accomplishment(GAME* game, LEAGUE* league, int type, PLAYER* player, int32 team_id,
                               const int values[5]);
// Appends a game achievement "<text> (League: <league name>)".
void add_player_game_achievement(PLAYER* player, int code, const char* text, const LEAGUE* league);

// What the feats need of other parts of the program. Each starts with a
// default that does what exists so far (said at each); tests may replace
// them.
struct GAME_FEATS_SERVICES {
  // TEAM::add_news_line; to_messages: the line also goes to the team's
  // messages. Default: GAME_RECORD_SERVICES::add_team_news_line when set.
  static void (*add_news_line)(TEAM* team, const char* text, bool to_messages);
  // PLAYER::add_history_entry. Default: nothing (no history store yet).
  static void (*add_history_entry)(PLAYER* player, int category, const char* text);
  // A transaction note of the team's log (kind 11). Default:
  // GAME_RECORD_SERVICES::add_to_txt_files when set.
  static void (*add_transaction_note)(int32 team_id, const CALENDAR_DATE* date, const char* text);
  // LEAGUE::add_accomplishment. Default: add_league_accomplishment.
  static void (*add_accomplishment)(GAME* game, LEAGUE* league, int type, PLAYER* player, int32 team_id,
                                    const int values[5]);
  // PLAYER::add_game_achievement. Default: add_player_game_achievement.
  static void (*add_game_achievement)(PLAYER* player, int code, const char* text, const LEAGUE* league);
  // DATABASE::add_message. Default: add_game_message (the box score's).
  static bool (*file_mail)(DATABASE* database, MAIL_MESSAGE* mail);
  // make_plate_appearances_text. Default: null, "".
  static RUFT_STRING (*plate_appearances_text)(GAME* game, PLAYER* player);
  // make_player_season_text. Null: the box score's season_summary_hook
  // when set, else "".
  static RUFT_STRING (*season_text)(PLAYER* player, LEAGUE* league);
  // PLAYER::get_hitting_streak. Default: running_hitting_streak.
  static int (*hitting_streak)(const PLAYER* player, int32 league_id);
};

// Installs the steps into POST_GAME_SERVICES (complete_game_feats,
// no_hitter_news, strikeout_news, pitcher_notes, player_feats). A
// player_feats hook already set by another part runs right after the feats
// (install_play_resolution calls this last).
void install_game_feats();

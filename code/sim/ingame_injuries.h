// In-game injuries: whether a player put at risk by a play gets hurt, how
// long and with which injury type, the team doctor's prevention, the injury
// record on the player, its texts (game notes, history, team logs, inbox,
// news, ticker) and the trainer's visit in the play-by-play. A hurt player
// only gets his per-game flag to leave the game; the game step's
// substitution logic replaces him. At most one player is hurt per play:
// injured_player blocks every later check until the game step clears it.
#pragma once

#include "game.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;
class INJURY_TYPE;
class PLAYER;
class PLAYER_INJURY;
class TEAM;

// The kinds of action that put a player at risk (the kind argument). Any
// other value never injures anybody.
constexpr int INJURY_KIND_PITCHING = 0;
constexpr int INJURY_KIND_RUNNING = 1;
constexpr int INJURY_KIND_STEALING = 2;
constexpr int INJURY_KIND_DEFENSIVE_PLAY = 4;
constexpr int INJURY_KIND_BASE_COLLISION = 5;
constexpr int INJURY_KIND_PLATE_COLLISION = 6;
constexpr int INJURY_KIND_THROWING = 7;
constexpr int INJURY_KIND_HIT_BY_PITCH = 8;

// Injury categories of the injury types (the "possible in" flags).
constexpr int INJURY_CATEGORY_ARM = 1;        // pitching and throwing
constexpr int INJURY_CATEGORY_RUNNING = 2;
constexpr int INJURY_CATEGORY_COLLISION = 3;  // collisions and fielding
constexpr int INJURY_CATEGORY_HIT_BY_PITCH = 4;

// Body regions of an injury type.
constexpr int BODY_FOOT = 1, BODY_KNEE = 2, BODY_LEG = 3, BODY_HIP = 4, BODY_UPPER_BODY = 5, BODY_BACK = 6,
              BODY_HAND = 7, BODY_ELBOW = 8, BODY_SHOULDER = 9, BODY_ARM = 10, BODY_HEAD = 11;

// True when the player was injured (the record exists, injured_player is
// set, his flag to leave the game is set and play_interrupted is set);
// false in every other case, including an injury scare.
bool check_in_game_injury(GAME* game, int kind, PLAYER* player);

// The frequency factor of an injury of that length under the world's
// "Short Injury Frequency" and "Long Injury Frequency" levels (-4..2): up
// to 14 days the short factor, from 45 the long one, between them a linear
// blend (single precision). The first form reads the current database's
// world (levels 0 without one).
double get_injury_frequency_factor(int days);
double injury_frequency_factor(int short_level, int long_level, int days);
// The factor of one frequency level: below -3 0, -3 0.02, -2 0.1, -1 0.5,
// 0 0.85, 1 1.0, above 1 1.3.
double injury_frequency_level_factor(int level);
// The range of the draw that halves an injury's length under a frequency
// factor below 1: the factor in per cent, truncated.
int injury_halving_range(double factor);

// The three play-by-play lines of a hurt player (the trainer examines him;
// he leaves the game or shakes it off).
void narrate_trainer_visit(GAME* game, PLAYER* player, const INJURY_TYPE* type, bool leaves_game);

// An injury type of the category (1..4) for a length in days from the
// database's injury types, with the world's frequency caps: above 45 days
// 45 when "Long Injury Frequency" is "None Allowed" (-4), 9 days or less 10
// when "Short Injury Frequency" is -4, and the career flag only while the
// long level is -2 or higher. Null when none fits (or no database).
INJURY_TYPE* get_random_injury(DATABASE* db, int category, int days, bool career_ending, PLAYER* player);

// ---- Pure parts, usable on their own.

// E(x) of the chance formulas: 20x - 3000 from 151 on, else 0.
int injury_prone_excess(int prone);
// The chance value v of a kind before the draw (the player's ratings and
// state gathered in INJURY_CHANCE_INPUT); 0 for an unknown kind.
struct INJURY_CHANCE_INPUT {
  int prone_overall = 0;
  int prone_leg = 0;
  int prone_back = 0;
  int prone_arm = 0;
  int age = 27;
  bool spring_training = false;
  bool starter = false;            // his pitching line of this game shows a start
  int pitch_count = 0;             // pitches in this game
  int pitch_capacity = 0;          // pitches he can throw today
  int pitcher_stamina_level = 0;   // the league's "Pitcher Stamina" (-2..2)
  int current_injuries = 0;
  int available_pitchers = 9;      // of his team
  int running_injury_effect = 0;   // 0..3
  int throwing_injury_effect = 0;  // 0..3
  bool tired = false;
  int game_position = 0;           // in-game position code
  int speed = 100;                 // in-game speed rating
};
int injury_chance_value(int kind, const INJURY_CHANCE_INPUT& in);
// The scale of random_chance for a kind (0 for an unknown kind).
int injury_chance_scale(int kind);
// The category of the injury type that a kind draws (0 for an unknown
// kind), and its activity phrase and sentence (untranslated; null for an
// unknown kind).
int injury_category_of_kind(int kind);
const char* injury_activity_phrase(int kind);
const char* injury_sentence(int kind);

// The length in days: draws r = U(1..1160) and the bands of the kind.
// career_candidate is set when the draw gives a career-ending candidate
// (its length is 1). year: the world's year; age: the player's.
int draw_injury_length(int kind, int year, int age, bool* career_candidate);

// The doctor's rating that guards a body region: legs (1-4), back (5-6),
// arms (7-10), other.
struct DOCTOR_PREVENTION {
  int legs = 100;
  int back = 100;
  int arms = 100;
  int other = 100;
};
int doctor_rating_for_region(const DOCTOR_PREVENTION& doctor, int body_region);

// A day-to-day injury stays day-to-day at this length with this effect:
// effect 1 always, 2 up to 30 days, 3 or more up to 14 days; 0 never.
bool stays_day_to_day(int effect, int length);

// The diagnosis of a new injury is delayed (tried in order until one
// holds): U(1..5) = 1 while the body region is known; above 14 days
// U(1..3) = 1; above 30 days again; above 60 days U(1..2) = 1; above 90
// days always. Draws.
bool draw_pending_diagnosis(int body_region, int length);

// The injury is breaking news: career-ending, at least 120 days, a tier 6
// or 7 player out at least 21 days, or a tier 7 starter or position player
// (position code, for a pitcher his role 11..13, below 12) out at least 7
// days; and only when it keeps him out longer than before (days_before
// below days_left) and is not day-to-day unless his tier is 5 or more.
bool injury_makes_news(bool career_ending, int days_left, int tier, int position_code, bool day_to_day,
                       int days_before);

// The ratings-setback weight w of an injury (before the draws): kind 0
// (2 length + 150, doubled above age 29), other kinds (length < 30 ?
// 20 length - 400 : 200) + 3 length; divided by the frequency factor when
// it is above 0, rounded, clamped to 10..700.
int injury_setback_weight(int kind, int length, int age, double frequency_factor);

// The days until the player is healthy: 0 without injuries; 1000 when he
// is flagged career-ending or one of his current injuries is pending or
// career-ending; else the largest days left, leaving out excluded.
int injury_days_left(const PLAYER* player, const PLAYER_INJURY* excluded);

// The body region 1..11 of an injury type (injury_type_body_part_hook when
// installed, else the type's kind); 0 without a type.
int injury_body_region(const INJURY_TYPE* type);

// Services of other parts of the program; each starts null and a null hook
// does what is noted.
struct INJURY_SERVICES {
  // The type pick. Null: get_random_injury over the game's database.
  static INJURY_TYPE* (*random_injury)(GAME* game, int category, int days, bool career_ending, PLAYER* player);
  // The day-to-day effect of a type (0 never). Null: the type's own value.
  static int (*day_to_day_effect)(const INJURY_TYPE* type);
  // The team doctor of the player's organisation and his prevention
  // ratings; false when there is none. Null: no doctor.
  static bool (*team_doctor)(GAME* game, PLAYER* player, DOCTOR_PREVENTION* doctor);
  // The player is a ghost player. Null: a temporary player (negative id or
  // the temporary flag).
  static bool (*is_ghost)(const PLAYER* player);
  // The league's "Pitcher Stamina" level (-2..2). Null: the league's field.
  static int (*pitcher_stamina_level)(const GAME* game);
  // The player's overall tier 1..7. Null: 4 (an average player).
  static int (*overall_tier)(const PLAYER* player);
  // The running and throwing injury effects 0..3. Null: the plate
  // appearance ratings' injury effect (PA_RATING_SERVICES).
  static int (*injury_effect)(const PLAYER* player, int kind);  // 1 running, 2 throwing
  // The days until healthy. Null: injury_days_left.
  static int (*days_left)(const PLAYER* player, const PLAYER_INJURY* excluded);
  // The short name of his position ("SS"; for a pitcher his role, "SP").
  // Null: the in-game position code or the pitching role abbreviation.
  static RUFT_STRING (*position_name)(const GAME* game, const PLAYER* player);
  // A line of the player's history (category 3 injuries). Null: nothing.
  static void (*add_history_entry)(PLAYER* player, int category, const char* text);
  // A line of the team's injury log (and the league's). Null: nothing.
  static void (*log_injury)(TEAM* team, const char* text);
  // The inbox notice of the injury (the manager's settings apply there).
  // Null: nothing.
  static void (*send_injury_mail)(PLAYER* player, TEAM* team, PLAYER_INJURY* injury);
  // The breaking news of a serious injury. Null: nothing.
  static void (*send_injury_news)(PLAYER* player, TEAM* team, TEAM* opponent, GAME* game, RUFT_STRING* text,
                                  PLAYER_INJURY* injury);
  // The development step's ratings setback. Null: nothing.
  static void (*injury_setback)(PLAYER* player, bool severe);
  // The human manager's auto-play settings: "Do not disturb!" is on.
  // Null: off.
  static bool (*do_not_disturb)(const GAME* game);
  // The manager wants auto-play stopped for this injury of his player ("When
  // a player is injured:", the injury limit; career_ending always counts).
  // Null: never.
  static bool (*stop_for_injury)(const GAME* game, const PLAYER* player, bool career_ending);
  // The simulation-stop request (only when none is pending; the service
  // tests and sets it in one step). Null: nothing.
  static void (*request_simulation_stop)(int team_id, const char* text, int target_kind, int target_value);
  // The world setting that makes stop requests plain messages. Null: off.
  static bool (*plain_stop_messages)();
  // The in-game debug log is on (the trainer's visit is narrated in a quick
  // game). Null: off.
  static bool (*debug_log_on)(const GAME* game);
  // The developer tools are on / a developer counter. Null: off / nothing.
  static bool (*developer_tools)();
  static void (*developer_tally)(GAME* game, const char* name, int key);
};

// Developer counters.
constexpr const char* TALLY_INJURIES_BY_LENGTH = "In-game injuries by length band";
constexpr const char* TALLY_INJURIES_LONG = "In-game injuries above 89 days (0 pitching, 1 other)";
constexpr const char* TALLY_INJURIES_BY_CLASS = "In-game injuries by length class and pitcher";

// Installs check_in_game_injury into PLAY_HOOKS (install_play_resolution).
void install_ingame_injuries();

// In-game injuries: the check a play asks for a player it put at risk, the
// length and type drawn, the doctor, the record, its texts and the
// trainer's visit.
#include "ingame_injuries.h"

#include <algorithm>
#include <cmath>

#include "database.h"
#include "game_pbp.h"
#include "injury.h"
#include "league.h"
#include "lineup_changes.h"
#include "number_texts.h"
#include "pa_ratings.h"
#include "pitching_stats.h"
#include "play_common.h"
#include "player.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "translation.h"
#include "world.h"

INJURY_TYPE* (*INJURY_SERVICES::random_injury)(GAME*, int, int, bool, PLAYER*) = nullptr;
int (*INJURY_SERVICES::day_to_day_effect)(const INJURY_TYPE*) = nullptr;
bool (*INJURY_SERVICES::team_doctor)(GAME*, PLAYER*, DOCTOR_PREVENTION*) = nullptr;
bool (*INJURY_SERVICES::is_ghost)(const PLAYER*) = nullptr;
int (*INJURY_SERVICES::pitcher_stamina_level)(const GAME*) = nullptr;
int (*INJURY_SERVICES::overall_tier)(const PLAYER*) = nullptr;
int (*INJURY_SERVICES::injury_effect)(const PLAYER*, int) = nullptr;
int (*INJURY_SERVICES::days_left)(const PLAYER*, const PLAYER_INJURY*) = nullptr;
RUFT_STRING (*INJURY_SERVICES::position_name)(const GAME*, const PLAYER*) = nullptr;
void (*INJURY_SERVICES::add_history_entry)(PLAYER*, int, const char*) = nullptr;
void (*INJURY_SERVICES::log_injury)(TEAM*, const char*) = nullptr;
void (*INJURY_SERVICES::send_injury_mail)(PLAYER*, TEAM*, PLAYER_INJURY*) = nullptr;
void (*INJURY_SERVICES::send_injury_news)(PLAYER*, TEAM*, TEAM*, GAME*, RUFT_STRING*, PLAYER_INJURY*) = nullptr;
void (*INJURY_SERVICES::injury_setback)(PLAYER*, bool) = nullptr;
bool (*INJURY_SERVICES::do_not_disturb)(const GAME*) = nullptr;
bool (*INJURY_SERVICES::stop_for_injury)(const GAME*, const PLAYER*, bool) = nullptr;
void (*INJURY_SERVICES::request_simulation_stop)(int, const char*, int, int) = nullptr;
bool (*INJURY_SERVICES::plain_stop_messages)() = nullptr;
bool (*INJURY_SERVICES::debug_log_on)(const GAME*) = nullptr;
bool (*INJURY_SERVICES::developer_tools)() = nullptr;
void (*INJURY_SERVICES::developer_tally)(GAME*, const char*, int) = nullptr;

using SERVICES = INJURY_SERVICES;

namespace {

int draw(int low, int high) { return random_int_in_range(low, high); }

int round_half(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

bool valid_kind(int kind) { return (kind >= 0 && kind <= 8) && kind != 3; }

// Proneness step A of the pitching, throwing and running chances.
int prone_step_a(int v, int prone_overall)
{
  if (prone_overall < 2)
    return v / 100;
  if (prone_overall <= 10)
    return v / 4;
  if (prone_overall <= 20)
    return v / 2;
  return v;
}

// Proneness step B of the running and collision chances.
int prone_step_b(int v, int prone_overall)
{
  if (prone_overall < 2)
    return 10;
  if (prone_overall <= 10)
    return v / 4;
  return v;
}

int spring(int v, bool spring_training) { return spring_training ? round_half(v * static_cast<double>(1.1f)) : v; }

// An age bonus by steps: the bonus of the first step whose last age the
// player is not past, else the bonus beyond the table.
struct AGE_STEP {
  int last_age;
  int bonus;
};
template <size_t N>
int age_bonus(int age, const AGE_STEP (&steps)[N], int beyond)
{
  for (const AGE_STEP& step : steps)
    if (age <= step.last_age)
      return step.bonus;
  return beyond;
}

constexpr AGE_STEP PITCHING_AGE[] = {{18, 150}, {20, 100}, {25, 50}, {30, 0}, {32, 50}, {34, 75}, {36, 100}, {38, 125}};
constexpr AGE_STEP THROWING_AGE[] = {{18, 150}, {20, 100}, {22, 75}, {25, 50}, {30, 0}, {32, 50}, {36, 75}, {38, 125}};
constexpr AGE_STEP RUNNING_AGE[] = {{30, 0}, {32, 20}, {36, 50}, {38, 75}};
constexpr AGE_STEP COLLISION_AGE[] = {{30, 0}, {32, 50}, {36, 100}, {38, 150}};

int pitching_age_bonus(int age) { return age_bonus(age, PITCHING_AGE, 175); }
int throwing_age_bonus(int age) { return age_bonus(age, THROWING_AGE, 150); }
int running_age_bonus(int age) { return age_bonus(age, RUNNING_AGE, 200); }
int collision_age_bonus(int age) { return age_bonus(age, COLLISION_AGE, 300); }

// ---- Reading the game and the player

WORLD* world_of(const GAME* game) { return game && game->database ? game->database->world : nullptr; }

int game_type_of(const GAME* game)
{
  return game && game->scheduled_game ? static_cast<int>(game->scheduled_game->game_type) : GT_REGULAR;
}

// The side the player plays for in this game (roster, then team ids); -1.
int side_of(const GAME* game, const PLAYER* player)
{
  for (int t = 0; t < 2; ++t)
    if (game->sides[t].game_roster.index_of(const_cast<PLAYER*>(player)) >= 0)
      return t;
  const GAME_PLAYER_STATE* st = game->find_player_state(player);
  for (int t = 0; t < 2; ++t) {
    const TEAM* team = game->teams[t];
    if (!team)
      continue;
    if ((st && st->game_team_id == team->team_id) || player->team_id == team->team_id)
      return t;
  }
  return -1;
}

bool ghost(const PLAYER* player)
{
  if (SERVICES::is_ghost)
    return SERVICES::is_ghost(player);
  return player->id < 0 || player->is_temporary;
}

int effect_of(const PLAYER* player, int kind)
{
  if (SERVICES::injury_effect)
    return std::clamp(SERVICES::injury_effect(player, kind), 0, 3);
  return PA_RATING_SERVICES::injury_effect ? std::clamp(PA_RATING_SERVICES::injury_effect(player, kind), 0, 3) : 0;
}

int tier_of(const PLAYER* player) { return SERVICES::overall_tier ? SERVICES::overall_tier(player) : 4; }

int days_left_of(const PLAYER* player, const PLAYER_INJURY* excluded)
{
  return SERVICES::days_left ? SERVICES::days_left(player, excluded) : injury_days_left(player, excluded);
}

int dtd_effect_of(const INJURY_TYPE* type)
{
  if (SERVICES::day_to_day_effect)
    return SERVICES::day_to_day_effect(type);
  return type ? type->day_to_day_effect : 0;
}

// The type can end a career (the catalogue keeps it in any_age).
bool can_end_career(const INJURY_TYPE* type) { return type && type->any_age != 0; }

bool developer_on() { return play_developer_tools(SERVICES::developer_tools); }

void tally(GAME* game, const char* name, int key)
{
  play_tally(SERVICES::developer_tally, SERVICES::developer_tools, game, name, key);
}

RUFT_STRING default_position_name(const PLAYER* player)
{
  static const char* const positions[] = {"", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH"};
  if (player->position == 1) {
    if (player->role == 11)
      return RUFT_STRING(translate(1, "SP"));
    if (player->role == 12)
      return RUFT_STRING(translate(1, "RP"));
    if (player->role == 13)
      return RUFT_STRING(translate(1, "CL"));
  }
  const int p = player->position;
  return RUFT_STRING(p >= 1 && p <= 10 ? translate(1, positions[p]) : "");
}

void replace_token(RUFT_STRING& text, const char* token, const char* value)
{
  int position = 0;
  text.replace_next(token, value, &position);
}

// A translated text with its "%s" replaced (no printf formatting of a
// translation).
RUFT_STRING with_s(const char* translated, const char* value)
{
  RUFT_STRING text(translated);
  replace_token(text, "%s", value);
  return text;
}

const char* body_part_word(int region)
{
  static const char* const words[] = {"body", "foot", "knee",  "leg",      "hip", "upper body",
                                      "back", "hand", "elbow", "shoulder", "arm", "head"};
  return translate(1, region >= 1 && region <= 11 ? words[region] : words[0]);
}

// The injury texts of a kind: sentence (with translator example) and
// activity phrase.
struct KIND_TEXTS {
  const char* sentence;
  const char* example;
  const char* activity;
};

const KIND_TEXTS* texts_of(int kind)
{
  static const KIND_TEXTS texts[9] = {
      {"%position %playername was injured while pitching. ", "EX: SP John Smith was injured while pitching. ",
       "throwing a pitch"},
      {"%position %playername was injured while running the bases. ",
       "EX: CF John Smith was injured while running the bases. ", "running the bases"},
      {"%position %playername was injured while stealing a base. ",
       "EX: CF John Smith was injured while stealing a base. ", "stealing a base"},
      {nullptr, nullptr, nullptr},
      {"%position %playername was injured on a defensive play. ",
       "EX: SS John Smith was injured on a defensive play. ", "making a defensive play"},
      {"%position %playername was injured in a collision at a base. ",
       "EX: 2B John Smith was injured in a collision at a base. ", "colliding with a player at a base"},
      {"%position %playername was injured in a collision at home plate. ",
       "EX: C John Smith was injured in a collision at home plate. ", "colliding with a player at home plate"},
      {"%position %playername was injured while throwing the ball. ",
       "EX: RF John Smith was injured while throwing the ball. ", "throwing the ball"},
      {"%position %playername was injured being hit by a pitch. ",
       "EX: 1B John Smith was injured being hit by a pitch. ", "being hit by a pitch"},
  };
  return valid_kind(kind) ? &texts[kind] : nullptr;
}

// The category of the scare's injury type: kinds 4 to 7 share the
// collision category.
int scare_category(int kind)
{
  if (kind == INJURY_KIND_PITCHING)
    return INJURY_CATEGORY_ARM;
  if (kind == INJURY_KIND_RUNNING || kind == INJURY_KIND_STEALING)
    return INJURY_CATEGORY_RUNNING;
  if (kind == INJURY_KIND_HIT_BY_PITCH)
    return INJURY_CATEGORY_HIT_BY_PITCH;
  return INJURY_CATEGORY_COLLISION;
}

INJURY_TYPE* pick_type(GAME* game, int category, int days, bool career, PLAYER* player)
{
  if (SERVICES::random_injury)
    return SERVICES::random_injury(game, category, days, career, player);
  return get_random_injury(game->database, category, days, career, player);
}

// The near miss of a watched game: only the trainer's visit is narrated.
void injury_scare(GAME* game, int kind, PLAYER* player, const WORLD* world)
{
  bool scare = false;
  switch (kind) {
    case INJURY_KIND_PITCHING:
      scare = draw(1, 15000) == 1;
      break;
    case INJURY_KIND_THROWING:
      scare = draw(1, 1500) == 1;
      break;
    case INJURY_KIND_RUNNING:
    case INJURY_KIND_STEALING:
      scare = draw(1, 500) == 1;
      break;
    default:
      scare = draw(1, 20) == 1;
      if (!scare && kind == INJURY_KIND_DEFENSIVE_PLAY)
        scare = draw(1, 100) == 1;
      break;
  }
  if (!scare || game->quick_sim)
    return;
  if (kind != INJURY_KIND_THROWING && world->injury_frequency_short < -2)
    return;
  const int days = 3 + draw(1, 14);
  if (const INJURY_TYPE* type = pick_type(game, scare_category(kind), days, false, nullptr))
    narrate_trainer_visit(game, player, type, false);
}

// The length band of the developer counters: up to 7 days, 8-15, 16-30,
// 31-45, 46-120, 121-180, above 180; 7 career-ending.
int length_band(int length, bool career)
{
  if (career)
    return 7;
  if (length <= 7)
    return 0;
  if (length <= 15)
    return 1;
  if (length <= 30)
    return 2;
  if (length <= 45)
    return 3;
  if (length <= 120)
    return 4;
  if (length <= 180)
    return 5;
  return 6;
}

}  // namespace

// ---- Pure parts

int injury_prone_excess(int prone) { return prone >= 151 ? 20 * prone - 3000 : 0; }

// In single precision, as the factors are: 0.02 gives 2, not 1.
int injury_halving_range(double factor) { return static_cast<int>(static_cast<float>(factor) * 100.0f); }

double injury_frequency_level_factor(int level)
{
  if (level < -3)
    return 0.0;
  switch (level) {
    case -3:
      return static_cast<double>(0.02f);
    case -2:
      return static_cast<double>(0.1f);
    case -1:
      return 0.5;
    case 0:
      return static_cast<double>(0.85f);
    case 1:
      return 1.0;
    default:
      return static_cast<double>(1.3f);
  }
}

double injury_frequency_factor(int short_level, int long_level, int days)
{
  const float short_factor = static_cast<float>(injury_frequency_level_factor(short_level));
  const float long_factor = static_cast<float>(injury_frequency_level_factor(long_level));
  if (days <= 14)
    return short_factor;
  if (days >= 45)
    return long_factor;
  const float t = static_cast<float>(days - 14) / 31.0f;
  return static_cast<double>(t * long_factor + (1.0f - t) * short_factor);
}

double get_injury_frequency_factor(int days)
{
  const WORLD* world = current_database ? current_database->world : nullptr;
  return injury_frequency_factor(world ? world->injury_frequency_short : 0, world ? world->injury_frequency_long : 0,
                                 days);
}

int injury_chance_value(int kind, const INJURY_CHANCE_INPUT& in)
{
  int v = 0;
  switch (kind) {
    case INJURY_KIND_PITCHING: {
      v = (in.prone_back + 3 * in.prone_arm + in.prone_overall) / 5 + injury_prone_excess(in.prone_arm) + 50;
      v = spring(v, in.spring_training);
      if (in.starter)
        v = round_half(v / static_cast<double>(1.8f));
      const int excess = in.pitch_count - in.pitch_capacity;
      const int threshold = 5 * in.pitcher_stamina_level + 15;
      if (excess > threshold)
        v = round_half(v * ((excess - threshold) / 6.0 + 1.0));
      if (in.current_injuries > 0)
        v *= 3;
      v += pitching_age_bonus(in.age);
      if (in.available_pitchers < 5)
        v /= 10;
      else if (in.available_pitchers <= 6)
        v /= 5;
      else if (in.available_pitchers == 7)
        v /= 3;
      else if (in.available_pitchers == 8)
        v /= 2;
      v = prone_step_a(v, in.prone_overall);
      v = std::clamp(v, 1, 10000);
      return round_half(v * static_cast<double>(2.3f));
    }
    case INJURY_KIND_THROWING:
      v = (in.prone_back + 3 * in.prone_arm + in.prone_overall) / 5 + injury_prone_excess(in.prone_arm) + 50;
      v = spring(v, in.spring_training);
      if (in.throwing_injury_effect > 0)
        v *= 3;
      v += throwing_age_bonus(in.age);
      if (in.game_position < 7)
        v /= 10;
      v = prone_step_a(v, in.prone_overall);
      v = std::clamp(v, 1, 10000);
      return round_half(v * static_cast<double>(1.15f));
    case INJURY_KIND_RUNNING:
    case INJURY_KIND_STEALING:
      v = (in.prone_overall + 4 * in.prone_leg) / 5 + injury_prone_excess(in.prone_leg) + 50;
      v = spring(v, in.spring_training);
      if (in.running_injury_effect > 0)
        v *= 3;
      if (in.tired)
        v *= 3;
      v += running_age_bonus(in.age);
      v = prone_step_a(v, in.prone_overall);
      v = std::min(v, 10000);
      if (kind == INJURY_KIND_STEALING)
        v = round_half(v / (in.speed / 5.0 + 1.0));
      v = prone_step_b(v, in.prone_overall);
      return round_half(v * static_cast<double>(1.15f));
    case INJURY_KIND_DEFENSIVE_PLAY:
    case INJURY_KIND_BASE_COLLISION:
    case INJURY_KIND_PLATE_COLLISION:
      v = std::min(100, (in.prone_leg + in.prone_overall + 2 * in.prone_back) / 8) + 100;
      v = spring(v, in.spring_training);
      if (kind == INJURY_KIND_DEFENSIVE_PLAY && in.running_injury_effect > 0)
        v *= 3;
      if (in.tired)
        v *= 3;
      v += collision_age_bonus(in.age);
      v = std::min(v, 10000);
      if (kind == INJURY_KIND_PLATE_COLLISION)
        v = 1000;
      v = prone_step_b(v, in.prone_overall);
      return round_half(v * static_cast<double>(1.15f));
    case INJURY_KIND_HIT_BY_PITCH:
      v = in.spring_training ? 154 : 140;
      if (in.prone_overall <= 10)
        v /= 4;
      v = round_half(v * static_cast<double>(1.25f));
      if (in.prone_overall < 2)
        v = 13;
      return v;
    default:
      return 0;
  }
}

int injury_chance_scale(int kind)
{
  switch (kind) {
    case INJURY_KIND_PITCHING:
      return 105000;
    case INJURY_KIND_THROWING:
      return 15000;
    case INJURY_KIND_RUNNING:
    case INJURY_KIND_STEALING:
      return 10000;
    case INJURY_KIND_DEFENSIVE_PLAY:
    case INJURY_KIND_BASE_COLLISION:
    case INJURY_KIND_PLATE_COLLISION:
      return 12000;
    case INJURY_KIND_HIT_BY_PITCH:
      return 4000;
    default:
      return 0;
  }
}

int injury_category_of_kind(int kind)
{
  switch (kind) {
    case INJURY_KIND_PITCHING:
    case INJURY_KIND_THROWING:
      return INJURY_CATEGORY_ARM;
    case INJURY_KIND_RUNNING:
    case INJURY_KIND_STEALING:
      return INJURY_CATEGORY_RUNNING;
    case INJURY_KIND_DEFENSIVE_PLAY:
    case INJURY_KIND_BASE_COLLISION:
    case INJURY_KIND_PLATE_COLLISION:
      return INJURY_CATEGORY_COLLISION;
    case INJURY_KIND_HIT_BY_PITCH:
      return INJURY_CATEGORY_HIT_BY_PITCH;
    default:
      return 0;
  }
}

const char* injury_activity_phrase(int kind)
{
  const KIND_TEXTS* t = texts_of(kind);
  return t ? t->activity : nullptr;
}

const char* injury_sentence(int kind)
{
  const KIND_TEXTS* t = texts_of(kind);
  return t ? t->sentence : nullptr;
}

int draw_injury_length(int kind, int year, int age, bool* career_candidate)
{
  *career_candidate = false;
  // Per kind: the short band's upper end and bound, the bounds of 8..15,
  // the next band (its width), 32..45 and 46..140, the longest band's
  // width.
  struct ROW {
    int short_max, short_bound, b15, next_width, next_bound, b45, b140, longest_width;
  };
  ROW row{};
  switch (kind) {
    case INJURY_KIND_PITCHING:
      row = {7, 550, 750, 16, 850, 950, 1050, 300};
      break;
    case INJURY_KIND_THROWING:
      row = {7, 650, 800, 15, 950, 1130, 1150, 300};
      break;
    case INJURY_KIND_RUNNING:
    case INJURY_KIND_STEALING:
      row = {7, 650, 800, 15, 950, 1100, 1130, 180};
      break;
    case INJURY_KIND_DEFENSIVE_PLAY:
    case INJURY_KIND_BASE_COLLISION:
    case INJURY_KIND_PLATE_COLLISION:
      row = {15, 300, 450, 15, 900, 1030, 1130, 180};
      break;
    case INJURY_KIND_HIT_BY_PITCH:
      row = {7, 700, 850, 15, 1000, 1150, 1156, 60};
      break;
    default:
      return 0;
  }
  const int r = draw(1, 1160);
  if (r < row.short_bound || draw(1, 4) == 1)
    return draw(1, row.short_max);
  if (r < row.b15)
    return 7 + draw(1, 8);
  if (r < row.next_bound)
    return 15 + draw(1, row.next_width);
  if (r < row.b45)
    return 31 + draw(1, 14);
  if (r < row.b140)
    return 45 + draw(1, 95);
  if (kind == INJURY_KIND_PITCHING && r <= 1054 && year < 1974) {
    *career_candidate = true;
    return 1;
  }
  if ((kind == INJURY_KIND_DEFENSIVE_PLAY || kind == INJURY_KIND_BASE_COLLISION ||
       kind == INJURY_KIND_PLATE_COLLISION) &&
      r >= 1153 && age >= 35 && draw(1, 3) == 1) {
    *career_candidate = true;
    return 1;
  }
  return 120 + draw(1, row.longest_width);
}

int doctor_rating_for_region(const DOCTOR_PREVENTION& doctor, int body_region)
{
  if (body_region >= BODY_FOOT && body_region <= BODY_HIP)
    return doctor.legs;
  if (body_region == BODY_UPPER_BODY || body_region == BODY_BACK)
    return doctor.back;
  if (body_region >= BODY_HAND && body_region <= BODY_ARM)
    return doctor.arms;
  return doctor.other;
}

bool stays_day_to_day(int effect, int length)
{
  if (effect <= 0)
    return false;
  if (effect >= 3)
    return length <= 14;
  if (effect == 2)
    return length <= 30;
  return true;
}

bool draw_pending_diagnosis(int body_region, int length)
{
  if (body_region > 0 && draw(1, 5) == 1)
    return true;
  if (length > 14 && draw(1, 3) == 1)
    return true;
  if (length > 30 && draw(1, 3) == 1)
    return true;
  if (length > 60 && draw(1, 2) == 1)
    return true;
  return length > 90;
}

bool injury_makes_news(bool career_ending, int days_left, int tier, int position_code, bool day_to_day,
                       int days_before)
{
  const bool serious = career_ending || days_left >= 120 || (tier >= 6 && days_left >= 21) ||
                       (tier == 7 && days_left >= 7 && position_code < 12);
  return serious && days_before < days_left && (!day_to_day || tier >= 5);
}

int injury_setback_weight(int kind, int length, int age, double frequency_factor)
{
  int w;
  if (kind == INJURY_KIND_PITCHING) {
    w = 2 * length + 150;
    if (age > 29)
      w *= 2;
  } else {
    w = (length < 30 ? 20 * length - 400 : 200) + 3 * length;
  }
  if (frequency_factor > 0)
    w = round_half(w / frequency_factor);
  return std::clamp(w, 10, 700);
}

int injury_days_left(const PLAYER* player, const PLAYER_INJURY* excluded)
{
  if (!player || player->injuries.count == 0)
    return 0;
  if (player->injury_career_ending)
    return 1000;
  int most = 0;
  for (int i = 0; i < player->injuries.count; ++i) {
    const auto* injury = static_cast<const PLAYER_INJURY*>(player->injuries.get(i));
    if (!injury)
      continue;
    if (injury->pending || injury->career_ended != 0)
      return 1000;
    if (injury != excluded)
      most = std::max(most, static_cast<int>(injury->days_left));
  }
  return most;
}

int injury_body_region(const INJURY_TYPE* type)
{
  if (!type)
    return 0;
  return injury_type_body_part_hook ? injury_type_body_part_hook(type) : type->kind;
}

INJURY_TYPE* get_random_injury(DATABASE* db, int category, int days, bool career_ending, PLAYER* player)
{
  if (!db)
    return nullptr;
  const WORLD* world = db->world;
  const int short_level = world ? world->injury_frequency_short : 0;
  const int long_level = world ? world->injury_frequency_long : 0;
  if (days > 45 && long_level == -4)
    days = 45;
  if (days <= 9 && short_level == -4)
    days = 10;
  const bool career = career_ending && long_level >= -2;
  return db->pick_random_injury(category, days, career, player);
}

// ---- The trainer's visit

void narrate_trainer_visit(GAME* game, PLAYER* player, const INJURY_TYPE* type, bool leaves_game)
{
  if (!game || !player)
    return;
  const RUFT_STRING name(player->get_full_name(false));
  RUFT_STRING line;
  if (draw(0, 99) < 50)
    line = with_s(translate(1, "It looks like %s was injured on the play...",
                            "EX: It looks like John Smith was injured on the play..."),
                  name.c_str());
  else if (draw(0, 99) < 50)
    line = with_s(translate(1, "%s seems to be in pain...", "EX: John Smith seems to be in pain..."), name.c_str());
  else
    line = with_s(translate(1, "%s may have been hurt there...", "EX: John Smith may have been hurt there..."),
                  name.c_str());
  add_pbp_line(game, line.c_str());

  const int region = injury_body_region(type);
  const char* right =
      translate(1, "the trainer examines his right %s...", "EX: the trainer examines his right elbow...");
  const char* left = translate(1, "the trainer examines his left %s...", "EX: the trainer examines his left elbow...");
  if (region >= BODY_HAND && region <= BODY_ARM)
    line = with_s(player->throws == 1 ? right : left, body_part_word(region));
  else if (region >= BODY_FOOT && region <= BODY_LEG)
    line = with_s(draw(0, 99) < 50 ? left : right, body_part_word(region));
  else
    line = with_s(translate(1, "the trainer examines his %s...", "EX: the trainer examines his back..."),
                  body_part_word(region));
  add_pbp_line(game, line.c_str());

  line.set("...(nl)");
  if (leaves_game)
    line.append(translate(1, "and they have to take him out of the ballgame..."));
  else if (draw(0, 99) < 50)
    line.append(translate(1, "and it is not serious, he can remain in the game..."));
  else
    line.append(with_s(translate(1, "but %s is able to shake it off...", "EX: but Smith is able to shake it off..."),
                       player->get_last_name_text().c_str()));
  add_pbp_line(game, line.c_str());
}

// ---- The check

bool check_in_game_injury(GAME* game, int kind, PLAYER* player)
{
  // 1. Gates.
  if (!game || !player || !valid_kind(kind))
    return false;
  if (ghost(player) || player->retired || game->injured_player)
    return false;
  WORLD* world = world_of(game);
  if (!world || !world->injuries)
    return false;
  const int type = game_type_of(game);
  if (type == GT_EXHIBITION || type == GT_ALLSTAR || type == GT_HR_DERBY || type == GT_PROSPECTS)
    return false;
  if (game->simulated_copy)
    return false;
  if (game->league && game->league->is_tournament && draw(0, 99) < 50)
    return false;
  const int side = side_of(game, player);
  GAME_PLAYER_STATE* state = game->find_player_state(player);
  const int game_position = state ? state->game_position : 0;
  if (side < 0 || !can_substitute(game, side, game_position == 1 ? VACANCY_PITCHER : VACANCY_PINCH_HITTER, true))
    return false;

  // 2. The chance value.
  INJURY_CHANCE_INPUT in;
  in.prone_overall = player->prone_overall;
  in.prone_leg = player->prone_leg;
  in.prone_back = player->prone_back;
  in.prone_arm = player->prone_arm;
  in.age = player->age;
  in.spring_training = type == GT_SPRING;
  in.starter = player->current_game_pitching_line ? player->current_game_pitching_line->gs > 0
                                                   : state && state->started_game && game_position == 1;
  if (state) {
    in.pitch_count = state->pitch_count >= NO_PITCH_COUNT ? 0 : state->pitch_count;
    in.pitch_capacity = state->energy;
    in.tired = state->tired_at_start != 0;
  }
  in.pitcher_stamina_level = SERVICES::pitcher_stamina_level ? SERVICES::pitcher_stamina_level(game)
                             : game->league                  ? game->league->pitcher_stamina
                                                             : 0;
  in.current_injuries = player->injuries.count;
  in.available_pitchers = game->available_pitchers[side];
  in.running_injury_effect = effect_of(player, 1);
  in.throwing_injury_effect = effect_of(player, 2);
  in.game_position = game_position;
  in.speed = player->ratings.running.speed / (1 + in.running_injury_effect);
  const int v = injury_chance_value(kind, in);

  // 3. The length.
  const CALENDAR_DATE today = world->current_date;
  bool candidate = false;
  int length = draw_injury_length(kind, today.year, player->age, &candidate);

  // 4. The draw.
  const double factor = injury_frequency_factor(world->injury_frequency_short, world->injury_frequency_long, length);
  const int percent = round_half(factor * 100);
  if (!random_chance(injury_chance_scale(kind), v, percent)) {
    // 5. A near miss.
    injury_scare(game, kind, player, world);
    return false;
  }

  // 6. The type.
  if (factor < 1 && random_int_1_to_n(injury_halving_range(factor)) == 1)
    length /= 2;
  const bool candidate_kind = kind == INJURY_KIND_PITCHING || kind == INJURY_KIND_DEFENSIVE_PLAY ||
                              kind == INJURY_KIND_BASE_COLLISION || kind == INJURY_KIND_PLATE_COLLISION;
  INJURY_TYPE* injury_type =
      pick_type(game, injury_category_of_kind(kind), length, candidate_kind && candidate, player);
  if (!injury_type)
    return false;
  if (kind == INJURY_KIND_THROWING && length > 60)
    length = 60 + (length - 60) / 2;
  if (!candidate_kind)
    candidate = false;

  // 7. The team doctor.
  const int region = injury_body_region(injury_type);
  int margin = 0;
  DOCTOR_PREVENTION doctor;
  if (world->use_coaches && SERVICES::team_doctor && SERVICES::team_doctor(game, player, &doctor)) {
    const int rating = doctor_rating_for_region(doctor, region);
    margin = rating - 100;
    if (rating > 100 && draw(1, 750) <= margin)
      return false;
  }

  // 8. No career ends early in a league replaying its real history.
  if (candidate && game->league && game->league->historical_league && game->league->use_historical_transactions)
    return false;

  // 9. The record.
  const int days_before = days_left_of(player, nullptr);
  player->last_injury_date = today;
  player->last_injury_code = injury_type->id;
  if (state)
    state->must_leave() = 1;
  PLAYER_INJURY* injury = nullptr;
  for (int i = 0; i < player->injuries.count && !injury; ++i) {
    auto* current = static_cast<PLAYER_INJURY*>(player->injuries.get(i));
    if (current && current->injury_id == injury_type->id)
      injury = current;
  }
  const bool is_new = injury == nullptr;
  if (is_new) {
    injury = new PLAYER_INJURY;
    injury->injury_id = injury_type->id;
  }
  injury->date = today;

  // 10. A re-injury.
  const int effect = dtd_effect_of(injury_type);
  bool reinjury = false;
  for (int i = 0; i < player->injury_history.count && !reinjury; ++i) {
    const auto* past = static_cast<const PLAYER_INJURY*>(player->injury_history.get(i));
    reinjury = past && past->injury_id == injury_type->id;
  }
  if (reinjury) {
    if (effect == 0 && can_end_career(injury_type) && draw(1, 3) == 1)
      candidate = true;
    else
      length = round_half(length * (1.1 + draw(1, 20) / 100.0));
  }

  // 11. A weak doctor lengthens it.
  if (margin < 0)
    length += round_half((-margin / 5) * length / 100.0);

  // 12. Career end and day-to-day.
  bool career = false;
  if (candidate && effect <= 0 && world->injury_frequency_long >= -2) {
    career = true;
    player->injury_career_ending = 1;
    injury->career_ended = -1;
    length = 600;
    injury->day_to_day = 0;
    injury->dtd_effect = 0;
  } else if (is_new && effect > 0 && stays_day_to_day(effect, length)) {
    injury->day_to_day = 1;
    injury->dtd_effect = static_cast<int16>(effect);
  }
  injury->length += length;
  injury->days_left += length;
  injury->setbacks = 0;

  // 13. A diagnosis that takes a few days.
  if (is_new) {
    if (world->delayed_injuries)
      injury->pending = draw_pending_diagnosis(region, length) ? 1 : 0;
    player->injuries.add(injury);
  }

  // 14. The texts.
  const KIND_TEXTS* texts = texts_of(kind);
  RUFT_STRING sentence(translate(1, texts->sentence, texts->example));
  {
    const RUFT_STRING position =
        SERVICES::position_name ? SERVICES::position_name(game, player) : default_position_name(player);
    replace_token(sentence, "%position", position.c_str());
    replace_token(sentence, "%playername", player_html_link(player).c_str());
  }
  game->game_notes.append(sentence);
  game->injury_activity.set(translate(1, texts->activity));
  if (kind == INJURY_KIND_PITCHING || kind == INJURY_KIND_THROWING)
    injury->side = player->throws == 2 ? 2 : 1;
  else
    injury->side = draw(0, 99) < 50 ? 2 : 1;

  DATABASE* db = game->database;
  TEAM* team = db && player->team_id > 0 ? db->get_team(player->team_id) : nullptr;
  TEAM* loan_team = db && player->loan_team_id > 0 ? db->get_team(player->loan_team_id) : nullptr;
  TEAM* opponent = game->teams[1 - side];
  auto log_to_teams = [&](const RUFT_STRING& text) {
    if (!SERVICES::log_injury)
      return;
    if (team)
      SERVICES::log_injury(team, text.c_str());
    if (loan_team && loan_team != team)
      SERVICES::log_injury(loan_team, text.c_str());
  };
  const bool unattended = game->quick_sim && !game->page_stepping;
  const bool disturb = !(SERVICES::do_not_disturb && SERVICES::do_not_disturb(game));

  if (injury->pending) {
    sentence.append(translate(1, " The diagnosis is not yet known. "));
    log_to_teams(sentence);
    if (unattended && disturb && team && SERVICES::stop_for_injury &&
        SERVICES::stop_for_injury(game, player, career)) {
      const char* degree = injury->length < 15   ? translate(1, "mild", "EX: suffered a mild injury")
                           : injury->length < 31 ? translate(1, "moderate", "EX: suffered a moderate injury")
                                                 : translate(1, "severe", "EX: suffered a severe injury");
      RUFT_STRING body_part;
      get_injury_body_part_text(*injury, true, &body_part, db);
      RUFT_STRING notice(body_part.is_empty()
                             ? translate(1, "%playername (%teamname) suffered a %degree injury, but the diagnosis is "
                                            "not yet complete. Expect results within the next few days. ")
                             : translate(1, "%playername (%teamname) suffered a %degree injury %bodypart, but the "
                                            "diagnosis is not yet complete. Expect results within the next few "
                                            "days. "));
      replace_token(notice, "%playername", player->get_full_name(false).c_str());
      replace_token(notice, "%teamname", team->get_name_text(true)->c_str());
      replace_token(notice, "%degree", degree);
      replace_token(notice, "%bodypart", body_part.c_str());
      if (SERVICES::request_simulation_stop) {
        const bool plain = SERVICES::plain_stop_messages && SERVICES::plain_stop_messages();
        SERVICES::request_simulation_stop(team->team_id, notice.c_str(), plain ? 0 : 3, plain ? 0 : 5);
      }
    }
  } else {
    const RUFT_STRING injury_name(get_most_serious_injury_text(db, player));
    const RUFT_STRING days(*get_duration_string(injury->days_left, false, false));
    RUFT_STRING diagnosis, history;
    if (career) {
      diagnosis = with_s(translate(1, " The Diagnosis: %s. This is a CAREER ENDING injury! "), injury_name.c_str());
      history = with_s(translate(1, "Injured (%s),career-ending injury!"), injury_name.c_str());
    } else if (injury->day_to_day) {
      diagnosis.set(translate(1, " The Diagnosis: %injuryname. This is a day-to-day injury expected to last %days."));
      history.set(translate(1, "Injured (%injuryname),day-to-day for %days."));
    } else {
      diagnosis.set(translate(1, " The Diagnosis: %injuryname. He's expected to miss about %days."));
      history.set(translate(1, "Injured (%injuryname),out for %days."));
    }
    for (RUFT_STRING* text : {&diagnosis, &history}) {
      replace_token(*text, "%injuryname", injury_name.c_str());
      replace_token(*text, "%days", days.c_str());
    }
    sentence.append(diagnosis);
    if (SERVICES::add_history_entry)
      SERVICES::add_history_entry(player, 3, history.c_str());
    log_to_teams(sentence);
    if (unattended && disturb && team && SERVICES::send_injury_mail)
      SERVICES::send_injury_mail(player, team, injury);
    const int tier = tier_of(player);
    const int left = injury->days_left;
    const int position_code = player->position == 1 ? player->role : player->position;
    if (team && injury_makes_news(career, left, tier, position_code, injury->day_to_day != 0, days_before) &&
        SERVICES::send_injury_news)
      SERVICES::send_injury_news(player, team, opponent, game, &sentence, injury);
  }
  if (team) {
    RUFT_STRING ticker;
    ticker = with_s(translate(1, "%s leaves game with an injury. "), player->get_full_name(false).c_str());
    add_game_ticker_item(game, side, &ticker);
  }

  // 15. A setback of the ratings.
  if (length > 27 && !world->disable_development) {
    const double length_factor =
        injury_frequency_factor(world->injury_frequency_short, world->injury_frequency_long, length);
    int w = injury_setback_weight(kind, length, player->age, length_factor);
    if (kind != INJURY_KIND_PITCHING && player->age > 29 && w > 50 && draw(0, 99) < 50)
      w = 50;
    if (draw(1, 1200) <= w && draw(1, 100) < world->talent_randomness) {
      const bool severe = length > 30 && draw(1, 800) < length;
      if (SERVICES::injury_setback)
        SERVICES::injury_setback(player, severe);
    }
  }

  // Developer counters.
  if (developer_on()) {
    const bool pitcher = player->position == 1;
    if (career)
      tally(game, TALLY_INJURIES_LONG, 2);
    else if (length > 89)
      tally(game, TALLY_INJURIES_LONG, kind == INJURY_KIND_PITCHING ? 0 : 1);
    tally(game, TALLY_INJURIES_BY_CLASS, 10 * length_band(length, career) + (pitcher ? 1 : 0));
    tally(game, TALLY_INJURIES_BY_LENGTH, length_band(length, career));
  }

  // 16. He leaves the game.
  if (game_position == 10)
    game->dh_injured = 1;
  const bool narrate = !game->quick_sim || game->save_replay || game->generate_highlights ||
                       (SERVICES::debug_log_on && SERVICES::debug_log_on(game));
  if (narrate)
    narrate_trainer_visit(game, player, injury_type, true);
  game->play_interrupted = 1;
  game->injured_player = player;
  if (state)
    state->must_leave() = 1;
  return true;
}

// ---- Installation

namespace {
void injury_hook(GAME* game, PLAYER* player, int kind) { check_in_game_injury(game, kind, player); }
}  // namespace

void install_ingame_injuries() { PLAY_HOOKS::check_in_game_injury = injury_hook; }

#include "game_setup.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "attendance.h"
#include "data_file.h"
#include "database.h"
#include "folder.h"
#include "game_weather.h"
#include "league.h"
#include "load_services.h"
#include "msgbox.h"
#include "park.h"
#include "player.h"
#include "random_numbers.h"
#include "rating_scales_world.h"
#include "roster_check.h"
#include "ruft_thread.h"
#include "saved_game_file.h"
#include "scheduled_game.h"
#include "starting_pitchers.h"
#include "team.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

namespace {

std::atomic<int32> rain_out_count{0};

bool no() { return false; }
bool default_card_mode() { return is_card_mode_running(); }
bool default_trading_deadline(DATABASE* db) { return db && db->world && db->world->trading_deadline_day_active; }
bool default_league_active(const LEAGUE* league) { return league && !league->deleted; }
bool default_computer_handles(const TEAM* team, int) { return team && !team->human_team; }
bool default_human_controls(DATABASE*, const TEAM* team) { return team && team->human_team; }
bool default_real_lineups(GAME*) { return false; }

void default_rebuild_roster(GAME* game, int team)
{
  GAME_SIDE* side = game->get_side(team);
  TEAM* club = game->get_team(team);
  if (!side || !club || !game->database)
    return;
  side->game_roster.remove_all();
  for (int32 id : club->active_roster) {
    if (id == 0)
      continue;
    PLAYER* player = game->database->get_player_by_id(id);
    if (player && !player->is_deleted() && side->game_roster.index_of(player) < 0)
      side->game_roster.add(player);
  }
}

int default_importance(const TEAM*, const GAME*) { return 0; }
GAME_PLAYER_FATIGUE default_fatigue(const PLAYER*) { return GAME_PLAYER_FATIGUE(); }
double starter_stamina(const GAME* game) { return game->get_stamina_factor(true); }
double staff_stamina(const GAME* game) { return game->get_stamina_factor(false); }
int zero_pitch_count(const PLAYER*) { return 0; }

bool default_check_starter(GAME* game, int team, bool quiet) { return game->check_starting_pitcher(team, quiet); }
void default_select_lineup(GAME* game, int team, bool) { game->select_game_lineup(team); }
void default_prepare_lineup(GAME* game, int team, bool human_sets_lineup)
{
  game->prepare_lineup(team, false, human_sets_lineup);
}
bool default_wants_lineup(GAME* game, int team) { return game->lineup_needs_repair(team); }

int default_choose_position(GAME* game, int team, int)
{
  const GAME_SIDE* side = game->get_side(team);
  if (game->dh_in_use[team] && !side->defense_by_position[10])
    return 10;
  for (int position = 2; position <= 9; ++position)
    if (!side->defense_by_position[position])
      return position;
  return 10;
}

bool default_take_out(GAME* game, int team, PLAYER* player) { return game->take_out_player(team, player); }
bool default_replace_pitcher(GAME* game, int team)
{
  game->replace_pitcher(team, false);
  return true;
}
void default_reschedule(DATABASE*, SCHEDULED_GAME*) {}
void default_queue_message(const char*) {}
void default_show_error(const char* text) { error_msgbox(text); }

GAME_SETUP_SERVICES::OUTPUT_SETTINGS default_output_settings(DATABASE* db)
{
  GAME_SETUP_SERVICES::OUTPUT_SETTINGS out;
  if (!db || !db->world)
    return out;
  const WORLD* w = db->world;
  out.save_replays = w->replay_mode;
  out.generate_recaps = w->recap_mode;
  out.generate_wpa = w->wpa_mode;
  out.save_box_scores = w->box_mode;
  out.generate_highlights = w->highlights;
  out.save_movements = w->store_3d;
  out.save_game_logs = w->log_mode;
  return out;
}

uint8 default_warmup_rule() { return 1; }
void default_control_choices(uint8 areas[5]) { std::fill(areas, areas + 5, uint8{1}); }

GAME_SETTINGS default_sim_settings(SCHEDULED_GAME* game)
{
  GAME_SETTINGS settings;
  settings.designated_hitter = game && game->uses_designated_hitter() ? 1 : 0;
  settings.simulated = 1;
  settings.park_id = game ? game->park_id : 0;
  return settings;
}

void no_game(GAME*) {}
void refresh_leaders(GAME* game)
{
  if (game->league)
    refresh_league_leader_ranks(game->league->league_id);
}
PLAYOFF_SERIES* no_series(GAME*) { return nullptr; }
void zero_fatigue_settings(const LEAGUE*, int8* starter, int8* reliever)
{
  *starter = 0;
  *reliever = 0;
}
int draw_1_to_3() { return random_int_in_range(1, 3); }
void no_player(PLAYER*) {}
bool not_in_record(const GAME*, const PLAYER*) { return false; }
int zero_stuff(const PLAYER*, bool) { return 0; }
int mean_speed(const PLAYER*, const LEAGUE*) { return 100; }
// The player's own rating at the position, with or without his experience.
int player_position_rating(const PLAYER* player, int position, bool adjusted)
{
  return player ? player->position_rating(position, adjusted) : 0;
}
void no_state_reset(GAME*, PLAYER*, bool) {}
void no_records(GAME*, PLAYER*, int) {}
void no_announce(GAME*, int, PLAYER*) {}
int32 zero_base(const TEAM*) { return 0; }
double zero_payroll(const TEAM*) { return 0.0; }
int32 zero_income(const TEAM*) { return 0; }
bool no_staff_salaries(DATABASE*) { return false; }

}  // namespace

bool (*GAME_SETUP_SERVICES::pool_run_active)() = no;
bool (*GAME_SETUP_SERVICES::sim_module_active)() = no;
bool (*GAME_SETUP_SERVICES::developer_tools)() = no;
bool (*GAME_SETUP_SERVICES::card_mode)() = default_card_mode;
bool (*GAME_SETUP_SERVICES::trading_deadline_running)(DATABASE*) = default_trading_deadline;
bool (*GAME_SETUP_SERVICES::league_active)(const LEAGUE*) = default_league_active;
bool (*GAME_SETUP_SERVICES::computer_handles)(const TEAM*, int) = default_computer_handles;
bool (*GAME_SETUP_SERVICES::human_controls_team)(DATABASE*, const TEAM*) = default_human_controls;
bool (*GAME_SETUP_SERVICES::check_roster_before_game)(GAME*, int) = check_game_side_roster;
bool (*GAME_SETUP_SERVICES::assign_real_lineups)(GAME*) = default_real_lineups;
void (*GAME_SETUP_SERVICES::rebuild_game_roster)(GAME*, int) = default_rebuild_roster;
int (*GAME_SETUP_SERVICES::game_importance)(const TEAM*, const GAME*) = default_importance;
GAME_PLAYER_FATIGUE (*GAME_SETUP_SERVICES::player_fatigue)(const PLAYER*) = default_fatigue;
double (*GAME_SETUP_SERVICES::starter_factor)(const GAME*) = starter_stamina;
double (*GAME_SETUP_SERVICES::general_factor)(const GAME*) = staff_stamina;
int (*GAME_SETUP_SERVICES::usable_pitch_count)(const PLAYER*) = zero_pitch_count;
bool (*GAME_SETUP_SERVICES::check_starting_pitcher)(GAME*, int, bool) = default_check_starter;
void (*GAME_SETUP_SERVICES::select_game_lineup)(GAME*, int, bool) = default_select_lineup;
void (*GAME_SETUP_SERVICES::prepare_lineup)(GAME*, int, bool) = default_prepare_lineup;
bool (*GAME_SETUP_SERVICES::wants_new_lineup)(GAME*, int) = default_wants_lineup;
int (*GAME_SETUP_SERVICES::choose_position)(GAME*, int, int) = default_choose_position;
bool (*GAME_SETUP_SERVICES::take_out_of_game)(GAME*, int, PLAYER*) = default_take_out;
bool (*GAME_SETUP_SERVICES::replace_pitcher)(GAME*, int) = default_replace_pitcher;
void (*GAME_SETUP_SERVICES::reschedule_game)(DATABASE*, SCHEDULED_GAME*) = default_reschedule;
void (*GAME_SETUP_SERVICES::queue_message)(const char*) = default_queue_message;
void (*GAME_SETUP_SERVICES::show_error)(const char*) = default_show_error;
GAME_SETUP_SERVICES::OUTPUT_SETTINGS (*GAME_SETUP_SERVICES::output_settings)(DATABASE*) = default_output_settings;
bool (*GAME_SETUP_SERVICES::debug_movements)() = no;
uint8 (*GAME_SETUP_SERVICES::last_warmup_rule)() = default_warmup_rule;
void (*GAME_SETUP_SERVICES::last_control_choices)(uint8[5]) = default_control_choices;
GAME_SETTINGS (*GAME_SETUP_SERVICES::sim_settings)(SCHEDULED_GAME*) = default_sim_settings;
void (*GAME_SETUP_SERVICES::prepare_text_engine)(GAME*) = no_game;
PLAYOFF_SERIES* (*GAME_SETUP_SERVICES::find_series_of_game)(GAME*) = no_series;
void (*GAME_SETUP_SERVICES::fatigue_settings)(const LEAGUE*, int8*, int8*) = zero_fatigue_settings;
int (*GAME_SETUP_SERVICES::rain_out_draw)() = draw_1_to_3;
void (*GAME_SETUP_SERVICES::reset_game_ratings)(PLAYER*) = no_player;
void (*GAME_SETUP_SERVICES::refresh_leader_ranks)(GAME*) = refresh_leaders;
bool (*GAME_SETUP_SERVICES::in_historical_record)(const GAME*, const PLAYER*) = not_in_record;
int (*GAME_SETUP_SERVICES::player_stuff)(const PLAYER*, bool) = zero_stuff;
int (*GAME_SETUP_SERVICES::speed_percent)(const PLAYER*, const LEAGUE*) = mean_speed;
int (*GAME_SETUP_SERVICES::position_rating)(const PLAYER*, int, bool) = player_position_rating;
void (*GAME_SETUP_SERVICES::reset_in_game_state)(GAME*, PLAYER*, bool) = no_state_reset;
void (*GAME_SETUP_SERVICES::open_appearance_records)(GAME*, PLAYER*, int) = no_records;
void (*GAME_SETUP_SERVICES::announce_starter)(GAME*, int, PLAYER*) = no_announce;
void (*GAME_SETUP_SERVICES::prepare_start_state)(GAME*) = no_game;
void (*GAME_SETUP_SERVICES::prepare_notes)(GAME*) = no_game;
void (*GAME_SETUP_SERVICES::game_start_event)(GAME*) = no_game;
bool (*GAME_SETUP_SERVICES::sim_module_saves_logs)() = no;
int32 (*GAME_SETUP_SERVICES::base_attendance)(const TEAM*) = zero_base;
double (*GAME_SETUP_SERVICES::season_payroll)(const TEAM*) = zero_payroll;
double (*GAME_SETUP_SERVICES::staff_payroll)(const TEAM*) = zero_payroll;
int32 (*GAME_SETUP_SERVICES::game_day_income)(const TEAM*) = zero_income;
bool (*GAME_SETUP_SERVICES::staff_salaries_on)(DATABASE*) = no_staff_salaries;

using SERVICES = GAME_SETUP_SERVICES;

namespace {

bool is_tournament_league(const LEAGUE* league)
{
  return league && (league->is_tournament || league->league_level == LEAGUE_LEVEL_TOURNAMENT);
}

// A filter kind of the world's output settings (5 "None" never passes).
bool passes(const SCHEDULED_GAME* game, int kind)
{
  return kind >= GAME_FILTER_ALL_LEAGUES && kind <= GAME_FILTER_MAJOR_LEAGUES &&
         game->passes_filter(static_cast<uint8>(kind));
}

// Messages of the set-up go to the user only outside pool runs.
void show_team_error(const TEAM* team, const char* text)
{
  if (SERVICES::pool_run_active())
    return;
  RUFT_STRING message(team ? team->name.c_str() : "");
  message.append(translate(1, text));
  SERVICES::show_error(message.c_str());
}

bool is_pitcher(const PLAYER* player) { return player && player->position == 1; }

bool in_rotation(const TEAM* team, int32 id)
{
  const int size = std::clamp<int>(team->rotation_size, 0, 6);
  for (int i = 0; i < size; ++i)
    if (team->rotation[i] == id)
      return true;
  return false;
}

// Whole part of the per-game amount, plus 1 when the running fraction
// carries over on this game.
int32 per_game_payment(double season_amount, int games, int games_played)
{
  if (games <= 0 || season_amount <= 0.0)
    return 0;
  const double a = season_amount / games;
  const int32 whole = static_cast<int32>(a);
  const int f = static_cast<int>((a - whole) * 128);
  const bool carry = f > 0 && (static_cast<int64>(games_played) * f) % 128 < f;
  return whole + (carry ? 1 : 0);
}

FOLDER* game_folder_of(const GAME* game, FOLDER* folder)
{
  if (folder)
    return folder;
  return game && game->database ? game->database->game_folder : nullptr;
}

}  // namespace

int32 get_rain_out_count() { return rain_out_count.load(); }

RUFT_STRING make_game_file_name(int32 game_id, bool old_form)
{
  RUFT_STRING name("game_");
  name.append(std::to_string(game_id).c_str());
  name.append(old_form ? ".gam" : ".game");
  return name;
}

// ---- Construction

void GAME::fill_league_rules()
{
  league_rules = GAME_LEAGUE_RULES();
  if (!league)
    return;
  league_rules.tie_inning = league->ties;
  SERVICES::fatigue_settings(league, &league_rules.starter_fatigue, &league_rules.reliever_fatigue);
}

void GAME::apply_construction_choices()
{
  fill_league_rules();
  step_state = 1;
  postponed = resume_pending = background_game = exhibition_dialog_game = 0;
  sim_output = game_settings.simulated;
  dh_in_use[0] = dh_in_use[1] = game_settings.designated_hitter;
  if (!scheduled_game)
    return;
  SCHEDULED_GAME* s = scheduled_game;
  const int type = s->game_type;
  fresh_start = s->in_progress ? 0 : 1;
  if (fresh_start) {
    s->attendance = 0;
    s->innings = 1;
    attendance = 0;
  }
  stats_level = league ? league->stats_detail : 1;
  if (type == GT_EXHIBITION)
    stats_level = (quick_sim || SERVICES::sim_module_active()) ? 0 : 1;
  start_time_hhmm = s->time;
  const int local = s->time;
  start_seconds = ((local % 100) + (local / 100) * 60) * 60;

  playoff_series = playoffs ? SERVICES::find_series_of_game(this) : nullptr;

  save_replay = generate_recap = generate_wpa_graph = generate_highlights = save_movements = 0;
  text_engine_prepared = 0;
  if (quick_sim)
    return;
  const SERVICES::OUTPUT_SETTINGS out = SERVICES::output_settings(database);
  const bool shown = sim_output == 0;
  const bool exhibition = type == GT_EXHIBITION;
  const bool special = is_allstar_game_type(type);
  save_replay = (shown || passes(s, out.save_replays)) && !exhibition;
  generate_recap = ((shown || passes(s, out.generate_recaps)) && (type == GT_REGULAR || type == GT_PLAYOFF)) ||
                   special;
  generate_wpa_graph = passes(s, out.generate_wpa) && (shown || passes(s, out.save_box_scores));
  generate_highlights = ((shown || passes(s, out.generate_highlights)) && !exhibition) || special;
  save_movements = SERVICES::debug_movements() ||
                   ((save_replay || generate_highlights) && (shown || passes(s, out.save_movements)) && !exhibition);
  if (save_replay || generate_highlights || shown) {
    text_engine_prepared = 1;
    SERVICES::prepare_text_engine(this);
  }
}

GAME* construct_game(SCHEDULED_GAME* scheduled, const GAME_SETTINGS& settings, DATABASE* db, bool quick_sim)
{
  auto* game = new GAME(scheduled, settings, db, quick_sim);
  game->apply_construction_choices();
  return game;
}

// ---- Pre-game set-up

PLAYER* GAME::get_starting_pitcher(int team) const
{
  const GAME_SIDE* side = get_side(team);
  if (!side)
    return nullptr;
  if (side->defense_by_position[1])
    return side->defense_by_position[1];
  return lookup_player(side->starting_pitcher_id);
}

bool GAME::draw_rain_out()
{
  SCHEDULED_GAME* s = scheduled_game;
  if (!s || quick_sim || s->game_type == GT_EXHIBITION || SERVICES::card_mode())
    return false;
  if (s->innings >= 2 || s->attendance >= 1)
    return false;
  if (weather.weather_kind != SKY_STORMY || !weather.precipitating || weather.roof_closed)
    return false;
  bool candidate = SERVICES::rain_out_draw() == 1;
  if (!candidate && league && league->parent_league_id != 0)
    candidate = SERVICES::rain_out_draw() == 1;
  if (!candidate || s->game_type != GT_REGULAR || !league || league->use_historical_lineups || !league->rainouts)
    return false;
  postponed = 1;
  if (SERVICES::developer_tools())
    ++rain_out_count;
  return true;
}

void GAME::prepare_player(PLAYER* player, int team, bool resumed)
{
  TEAM* club = get_team(team);
  if (!player || !club)
    return;
  GAME_PLAYER_STATE* state = add_player_state(player);
  if (!state)
    return;
  state->game_team_id = club->team_id;
  state->game_team_id_2 = club->team_id;
  if (exhibition_dialog_game)
    SERVICES::reset_game_ratings(player);

  const bool pitcher_like = is_pitcher(player);
  if (pitcher_like && is_available_at_position(team, player, 1, false, true, get_importance(team)) &&
      (!in_rotation(club, player->id) || club->starters_may_relieve))
    ++available_pitchers[team];
  if (pitcher_like)
    state->game_values_b[2] = static_cast<int16>(SERVICES::usable_pitch_count(player));

  if (!resumed || quick_sim)
    state->pitch_count = 0;
  const GAME_PLAYER_FATIGUE fatigue = SERVICES::player_fatigue(player);
  const GAME_SIDE& side = sides[team];
  const bool starter = resumed ? side.defense_by_position[1] == player
                               : (side.starting_pitcher_id != 0 && side.starting_pitcher_id == player->id);
  if (starter)
    state->energy = static_cast<int16>(std::lround(fatigue.fatigue * SERVICES::starter_factor(this)));
  else
    state->energy = static_cast<int16>(fatigue.high_fatigue * SERVICES::general_factor(this));
  const uint8 condition = starter ? fatigue.starter_condition : fatigue.reliever_condition;
  state->condition_at_start = condition;
  state->condition_now = condition;
  const int threshold = pitcher_like ? (starter ? club->bench_fatigue_sp : club->bench_fatigue_rp)
                                     : club->bench_fatigue_batters;
  state->tired_at_start = (fatigue.rest < 60 || (threshold > 0 && fatigue.rest < threshold)) ? 1 : 0;
  state->needs_rest = fatigue.fatigue_class >= 4 ? 1 : 0;
  if (historical_game && SERVICES::in_historical_record(this, player)) {
    state->condition_at_start = state->condition_now = 100;
    state->tired_at_start = state->needs_rest = 0;
    if (starter && state->energy < 100)
      state->energy = 100;
  }

  state->game_values_b[0] = static_cast<int16>(SERVICES::player_stuff(player, resumed));
  state->game_values_b[1] = static_cast<int16>(std::clamp(SERVICES::speed_percent(player, league), 10, 200));
  for (int position = 1; position <= 9; ++position) {
    state->position_ratings[position] = static_cast<int16>(SERVICES::position_rating(player, position, true));
    state->game_values_a[position] = static_cast<int16>(SERVICES::position_rating(player, position, false));
  }
  SERVICES::reset_in_game_state(this, player, resumed);
}

bool GAME::set_up_game(bool on_worker)
{
  SCHEDULED_GAME* s = scheduled_game;
  if (!s || !teams[0] || !teams[1])
    return false;
  fill_league_rules();
  // Refusals.
  if (SERVICES::trading_deadline_running(database) || (league && !SERVICES::league_active(league)) || s->played)
    return false;
  if (!quick_sim && s->game_type == GT_REGULAR && league && !is_tournament_league(league) &&
      league->league_state != LEAGUE_STATE_REGULAR_SEASON)
    return false;

  // Weather and the rain-out draw.
  draw_weather();
  s->temperature = static_cast<uint8>(weather.temperature);
  s->rain = weather.weather_kind;
  if (draw_rain_out())
    return false;

  // Lineup duty and a legal roster.
  const bool alone = !database || !database->world || database->world->games_in_progress.count == 0 ||
                     (database->world->games_in_progress.count == 1 &&
                      database->world->games_in_progress.get(0) == this);
  const bool ask = !SERVICES::pool_run_active() && !quick_sim && alone;
  for (int t = 0; t < 2; ++t) {
    pitcher_batting_slot[t] = -1;
    computer_lineups[t] = ask && SERVICES::computer_handles(teams[t], 0) ? 1 : 0;
    if (!SERVICES::check_roster_before_game(this, t))
      return false;
  }

  // Starting pitchers.
  const bool historical = league && league->use_historical_lineups && SERVICES::assign_real_lineups(this);
  if (!historical) {
    for (int t = 0; t < 2; ++t) {
      TEAM* club = teams[t];
      int32 chosen = 0;
      auto usable = [this, t](int32 id) {
        PLAYER* player = id ? lookup_player(id) : nullptr;
        return player && is_available_at_position(t, player, 1, false, true, get_importance(t));
      };
      auto named = club->daily_lineups.find(s->game_id);
      if (!quick_sim && named != club->daily_lineups.end() && usable(named->second.starting_pitcher_id))
        chosen = named->second.starting_pitcher_id;
      if (!chosen) {
        const int size = std::clamp<int>(club->rotation_size, 0, 6);
        if (club->next_starter <= 0 || club->next_starter > size)
          club->next_starter = 1;
        const int32 id = size > 0 ? club->rotation[club->next_starter - 1] : 0;
        if (usable(id))
          chosen = id;
      }
      sides[t].starting_pitcher_id = chosen;
      sides[t].defense_by_position[1] = chosen ? lookup_player(chosen) : nullptr;
    }
  }

  // Importance, game rosters and the players' in-game values.
  for (int t = 0; t < 2; ++t) {
    if (importance[t] < 0)  // no override set for the game
      importance[t] = SERVICES::game_importance(teams[t], this);
    SERVICES::rebuild_game_roster(this, t);
    available_pitchers[t] = 0;
    for (int i = 0; i < sides[t].game_roster.count; ++i)
      prepare_player(static_cast<PLAYER*>(sides[t].game_roster.get(i)), t, false);
  }

  // Leader ranks for a shown game with replays or highlights.
  if (sim_output == 0 && (save_replay || generate_highlights))
    SERVICES::refresh_leader_ranks(this);

  // Starting pitchers on the mound, then the lineups.
  bool computer[2];
  for (int t = 0; t < 2; ++t) {
    computer[t] = on_worker ||
                  (game_settings.human_team[t] && !SERVICES::computer_handles(teams[t], 1));
    if (!SERVICES::check_starting_pitcher(this, t, computer[t]))
      return false;
    if (!game_settings.human_team[t] && !get_starting_pitcher(t))
      return false;
  }
  for (int t = 0; t < 2; ++t) {
    SERVICES::select_game_lineup(this, t, computer[t]);
    SERVICES::prepare_lineup(this, t, computer[t]);
  }

  // Attendance and crowd level.
  crowd_level = compute_attendance(s, park, weather.weather_kind, database);
  attendance = s->attendance;

  // The 3D view of the game.
  create_3d_engine();
  return true;
}

// ---- Last checks before the first pitch

void GAME::validate_lineups()
{
  const bool shown = sim_output == 0;
  if (shown) {
    for (int t = 0; t < 2; ++t) {
      if (game_settings.human_substitutions[t])
        continue;
      if (!get_starting_pitcher(t))
        SERVICES::check_starting_pitcher(this, t, true);
      if (SERVICES::wants_new_lineup(this, t)) {
        SERVICES::select_game_lineup(this, t, true);
        SERVICES::prepare_lineup(this, t, true);
      }
    }
  }
  fresh_start = 0;

  for (int t = 0; t < 2; ++t) {
    GAME_SIDE& side = sides[t];
    PLAYER* starter = side.defense_by_position[1];
    if (!starter) {
      show_team_error(teams[t], NO_STARTING_PITCHER_TEXT);
      continue;
    }
    if (pitchers_used[t].index_of(starter) < 0)
      pitchers_used[t].add(starter);
    if (scheduled_game)
      (t == 0 ? scheduled_game->starter0 : scheduled_game->starter1) = starter->id;
    if (GAME_PLAYER_STATE* state = add_player_state(starter))
      state->started_game = 1;
    SERVICES::announce_starter(this, t, starter);
    for (int i = 0; i < side.game_roster.count; ++i) {
      auto* player = static_cast<PLAYER*>(side.game_roster.get(i));
      if (!player || player == starter)
        continue;
      GAME_PLAYER_STATE* state = add_player_state(player);
      const GAME_PLAYER_FATIGUE fatigue = SERVICES::player_fatigue(player);
      state->energy = static_cast<int16>(fatigue.high_fatigue * SERVICES::general_factor(this));
      state->condition_at_start = state->condition_now = fatigue.reliever_condition;
      if (fatigue.reliever_condition < 50)
        state->needs_rest = 1;
    }
  }

  for (int t = 0; t < 2; ++t) {
    GAME_SIDE& side = sides[t];
    PLAYER* starter = side.defense_by_position[1];
    bool starter_bats = false;
    for (const GAME_LINEUP_SLOT& slot : side.batting_order)
      starter_bats = starter_bats || (starter && slot.player_id == starter->id);
    for (int slot_index = 8; slot_index >= 0; --slot_index) {
      GAME_LINEUP_SLOT& slot = side.batting_order[slot_index];
      if (slot.player_id == 0 && !dh_in_use[t] && starter && !starter_bats) {
        slot.player_id = starter->id;
        slot.position = 1;
        pitcher_batting_slot[t] = static_cast<int16>(slot_index);
        starter_bats = true;
      }
      PLAYER* player = slot.player_id ? lookup_player(slot.player_id) : nullptr;
      if (!player) {
        show_team_error(teams[t], EMPTY_LINEUP_SPOT_TEXT);
        continue;
      }
      if (slot.position < 1 || slot.position > 10)
        slot.position = static_cast<uint8>(std::clamp(SERVICES::choose_position(this, t, slot_index), 1, 10));
      side.defense_by_position[std::min<int>(slot.position, 10)] = player;
      GAME_PLAYER_STATE* state = add_player_state(player);
      if (state) {
        state->game_position = slot.position;
        state->started_game = 1;
      }
      PTRARRAY& history = slot_history[t][slot_index];
      if (history.count == 0 || history.get(history.count - 1) != player)
        history.add(player);
      SERVICES::open_appearance_records(this, player, slot.position);
    }
  }

  pitcher = sides[fielding_team].defense_by_position[1];
  batter = lookup_player(sides[batting_team].batting_order[batting_order_slot[batting_team]].player_id);
  batter_bats_left = bats_left_against(batter, pitcher);
  if (GAME_PLAYER_STATE* state = find_player_state(batter))
    state->responsible_pitcher = pitcher;

  set_crowd_intensity();
  calibrate_league_environment();
  SERVICES::prepare_start_state(this);
  book_game_start();
  SERVICES::prepare_notes(this);

  if (quick_sim) {
    save_game_log = SERVICES::sim_module_saves_logs() ? 1 : 0;
  } else {
    const SERVICES::OUTPUT_SETTINGS out = SERVICES::output_settings(database);
    save_game_log = (shown || (scheduled_game && passes(scheduled_game, out.save_game_logs)) || background_game ||
                     sim_output == 0)
                        ? 1
                        : 0;
  }
  SERVICES::game_start_event(this);
}

void GAME::book_game_start()
{
  SCHEDULED_GAME* s = scheduled_game;
  TEAM* home = teams[1];
  TEAM* away = teams[0];
  if (quick_sim || !s || !home || !away || s->game_type == GT_EXHIBITION)
    return;
  const int type = s->game_type;
  const bool tournament = is_tournament_league(league);
  const bool season_game = type == GT_REGULAR || type == GT_TOURNAMENT;
  if (season_game && !tournament)
    home->finances.attendance += attendance;
  if (!league || !league->rules_financials || league->parent_league_id != 0 || type == GT_SPRING)
    return;

  const double price = home->finances.ticket_price;
  const int32 base = SERVICES::base_attendance(home);
  const int share_pct = league->gate_share;
  if (type == GT_PLAYOFF) {
    const auto gate = static_cast<int32>(attendance * price);
    home->finances.playoff_revenue += gate;
    away->finances.playoff_revenue += gate;
  } else if (share_pct == 0) {
    // A crowd below the base attendance takes no money back.
    if (type == GT_REGULAR)
      home->finances.gate_revenue += std::max(0, static_cast<int32>((attendance - base) * price));
  } else if (season_game) {
    const int32 gate = std::max(0, static_cast<int32>((attendance - base) * price));
    double share = std::round(gate * share_pct / 100.0);
    const int games = league->rules_schedule_games_per_team;
    if (league->gate_share_season_tickets && base > 0) {
      double q = price;
      if (games > 2)
        q = home->finances.gate_revenue / static_cast<double>(base) / (games / 2.0);
      share += base * share_pct / 100.0 * q;
    }
    const auto booked = static_cast<int32>(std::lround(share));
    home->finances.gate_revenue += gate;
    home->finances.gate_share_lost += booked;
    away->finances.gate_share_gained += booked;
  }

  if (!season_game || tournament)
    return;
  int games = league->rules_schedule_games_per_team;
  if (league->historical_league && league->season_year == 2020 && league->use_historical_lineups)
    games = 162;
  const bool staff = SERVICES::staff_salaries_on(database);
  for (int t = 0; t < 2; ++t) {
    TEAM* club = teams[t];
    const int played = club->get_team_stats(league->league_id).g;
    if (played >= games)
      continue;
    if (t == 1)
      club->finances.gate_revenue += SERVICES::game_day_income(club);
    club->finances.player_expenses += per_game_payment(SERVICES::season_payroll(club), games, played);
    if (staff)
      club->finances.staff_expenses += per_game_payment(SERVICES::staff_payroll(club), games, played);
  }
}

// ---- Resumed games

void GAME::prepare_resumed_game()
{
  if (!park && database) {
    const int id = scheduled_game ? ATTENDANCE_SERVICES::game_park_id(database, scheduled_game) : 0;
    park = id > 0 ? database->get_park(id) : nullptr;
    if (!park && teams[1])
      park = database->get_park(teams[1]->park_id);
    if (!park)
      park = database->get_park(1);
  }
  for (int t = 0; t < 2; ++t) {
    GAME_SIDE& side = sides[t];
    if (resume_pending && !game_settings.human_substitutions[t]) {
      PLAYER* current = side.defense_by_position[1];
      const GAME_PLAYER_FATIGUE fatigue = current ? SERVICES::player_fatigue(current) : GAME_PLAYER_FATIGUE();
      const GAME_PLAYER_STATE* state = find_player_state(current);
      const bool only_one = pitchers_used[t].count <= 1;
      const bool tired = current && (fatigue.fatigue_class >= 4 ||
                                     (only_one && (get_inning() >= 6 || (state && state->condition_now < 50))));
      if (!current || tired)
        SERVICES::replace_pitcher(this, t);
    }
    if (side.game_roster.count == 0)
      SERVICES::rebuild_game_roster(this, t);
    PTRARRAY deleted;
    for (int i = side.game_roster.count - 1; i >= 0; --i) {
      auto* player = static_cast<PLAYER*>(side.game_roster.get(i));
      if (player && player->is_deleted()) {
        deleted.add(player);
        side.game_roster.remove_at(i);
      }
    }
    available_pitchers[t] = 0;
    for (int i = 0; i < side.game_roster.count; ++i)
      prepare_player(static_cast<PLAYER*>(side.game_roster.get(i)), t, true);
    for (int i = 0; i < deleted.count; ++i)
      SERVICES::take_out_of_game(this, t, static_cast<PLAYER*>(deleted.get(i)));
  }
  pitcher = sides[fielding_team].defense_by_position[1];
  GAME_SIDE& batting = sides[batting_team];
  batter = lookup_player(batting.batting_order[batting_order_slot[batting_team]].player_id);
  batter_bats_left = bats_left_against(batter, pitcher);
  create_3d_engine();
}

// ---- The file of a game in progress

bool save_game_in_progress(GAME* game, FOLDER* folder)
{
  FOLDER* where = game_folder_of(game, folder);
  if (!game || !game->scheduled_game || !where)
    return false;
  const RUFT_STRING name = make_game_file_name(game->scheduled_game->game_id);
  DATA_FILE* file = where->open_data_file(name.c_str(), DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, false);
  if (!file) {
    log_trace("save_game_in_progress", "Unable to open the target file.", name.c_str());
    return false;
  }
  const CALENDAR_DATE* date = game->database && game->database->world ? &game->database->world->current_date : nullptr;
  bool ok = write_saved_game_file_header(file, name.c_str(), GAME_FILE_RECORD_VERSION, 0, date) &&
            game->put_to_data_device(file);
  ok = close_data_file(file) && ok;
  if (!ok)
    log_trace("save_game_in_progress", "Could not write the game in progress.", name.c_str());
  return ok;
}

namespace {

// A suspended game drawn its weather again, the league's environment and
// the players' in-game values prepared to play on.
void finish_resume(GAME* game)
{
  if (game->resume_pending)
    game->draw_weather();
  game->calibrate_league_environment();
  game->prepare_resumed_game();
  game->resume_pending = 0;
}

// Reads the record of a stored game; the four failures are traced.
bool read_game_file(GAME* game, FOLDER* folder, const RUFT_STRING& name, bool has_header)
{
  DATA_FILE* file =
      folder->open_data_file(name.c_str(), DATA_FILE_READ, has_header ? DATA_FILE_ORDER_BYTE : 0, false);
  if (!file) {
    log_trace(RESTORE_GAME_TAG, RESTORE_NO_OPEN);
    return false;
  }
  const DATABASE* db = game->database;
  if (db)
    db->lock_lists();
  bool ok = true;
  int32 version = GAME_OLD_FILE_RECORD_VERSION;
  if (file->get_size() == 0) {
    log_trace(RESTORE_GAME_TAG, RESTORE_EMPTY);
    ok = false;
  } else if (has_header) {
    int header_version = -1;
    int records = 0;
    if (!read_saved_game_file_header(file, name.c_str(), &header_version, &records) || header_version < GAME_RECORD_VERSION_MIN) {
      log_trace(RESTORE_GAME_TAG, RESTORE_BAD_HEADER);
      ok = false;
    }
    version = header_version;
  }
  if (ok) {
    game->read_version_number = version;
    ok = game->get_from_data_device(file);
    game->read_version_number = GAME_RECORD_VERSION;
    if (!ok)
      log_trace(RESTORE_GAME_TAG, RESTORE_BAD_CONTENT);
  }
  close_data_file(file);
  if (db)
    db->unlock_lists();
  return ok;
}

}  // namespace

bool restore_game(GAME* game, FOLDER* folder)
{
  if (!game || !game->scheduled_game || is_tournament_league(game->league))
    return false;
  FOLDER* where = game_folder_of(game, folder);
  if (!where)
    return false;

  // What the game holds now wins over the stored game.
  const GAME_SETTINGS settings = game->game_settings;
  const uint8 sim_output = game->sim_output;
  PTRARRAY kept[2];
  for (int t = 0; t < 2; ++t) {
    GAME_SIDE* side = game->get_side(t);
    if (side->game_roster.count == 0)
      GAME_SETUP_SERVICES::rebuild_game_roster(game, t);
    for (int i = 0; i < side->game_roster.count; ++i) {
      auto* player = static_cast<PLAYER*>(side->game_roster.get(i));
      if (player && !player->is_deleted())
        kept[t].add(player);
    }
  }

  // The file.
  const int32 id = game->scheduled_game->game_id;
  RUFT_STRING name = make_game_file_name(id);
  bool has_header = true;
  if (!where->file_exists(name.c_str())) {
    name = make_game_file_name(id, true);
    has_header = false;
    if (!where->file_exists(name.c_str()))
      return false;
  }
  if (!read_game_file(game, where, name, has_header))
    return false;
  game->game_settings = settings;
  game->sim_output = sim_output;

  // The game rosters become the kept players; stored players who left
  // are taken out of the game.
  for (int t = 0; t < 2; ++t) {
    GAME_SIDE* side = game->get_side(t);
    PTRARRAY stored;
    for (int i = 0; i < side->game_roster.count; ++i)
      stored.add(side->game_roster.get(i));
    if (kept[t].count > 0) {
      side->game_roster.remove_all();
      for (int i = 0; i < kept[t].count; ++i)
        side->game_roster.add(kept[t].get(i));
    }
    for (int i = 0; i < stored.count; ++i) {
      auto* player = static_cast<PLAYER*>(stored.get(i));
      if (side->game_roster.index_of(player) >= 0)
        continue;
      if (!GAME_SETUP_SERVICES::take_out_of_game(game, t, player)) {
        side->game_roster.add(player);  // no replacement: he stays
        continue;
      }
      if (GAME_PLAYER_STATE* state = game->find_player_state(player)) {
        game->player_states.remove_at(game->player_states.index_of(state));
        delete state;
      }
    }
    for (int position = 1; position <= 10; ++position)
      side->defense_by_position[position] = nullptr;
    for (const GAME_LINEUP_SLOT& slot : side->batting_order)
      if (slot.position >= 1 && slot.position <= 10)
        side->defense_by_position[slot.position] = game->lookup_player(slot.player_id);
    PTRARRAY& used = game->pitchers_used[t];
    if (used.count > 0)
      side->defense_by_position[1] = static_cast<PLAYER*>(used.get(used.count - 1));
  }

  // The park again.
  DATABASE* db = game->database;
  if (db) {
    PARK* park = nullptr;
    const int park_id = ATTENDANCE_SERVICES::game_park_id(db, game->scheduled_game);
    if (park_id >= 1 && park_id <= db->parks.count)
      park = db->get_park(park_id);
    // Parks carry no card-mode park code yet: the card mode finds the home
    // team's park below as well.
    TEAM* home = game->teams[1];
    if (!park && home)
      park = db->get_park(home->park_id);
    if (!park)
      park = db->get_park(1);
    game->park = park;
  }

  finish_resume(game);
  return true;
}

// ---- Factories

namespace {

GAME* find_in_progress(DATABASE* db, const SCHEDULED_GAME* scheduled)
{
  if (!db || !db->world)
    return nullptr;
  WORLD* world = db->world;
  if (world->games_in_progress_mutex)
    lock_mutex(world->games_in_progress_mutex);
  GAME* found = nullptr;
  for (int i = 0; i < world->games_in_progress.count && !found; ++i) {
    auto* game = static_cast<GAME*>(world->games_in_progress.get(i));
    if (game && game->scheduled_game == scheduled)
      found = game;
  }
  if (world->games_in_progress_mutex)
    unlock_mutex(world->games_in_progress_mutex);
  return found;
}

}  // namespace

GAME* create_game_to_play(SCHEDULED_GAME* scheduled, bool exhibition_dialog_game, DATABASE* db)
{
  if (!scheduled)
    return nullptr;
  if (GAME* running = find_in_progress(db, scheduled))
    return running;
  GAME_SETTINGS settings;
  settings.designated_hitter = scheduled->uses_designated_hitter() ? 1 : 0;
  settings.simulated = 0;
  settings.pitcher_warmup_rule = SERVICES::last_warmup_rule();
  settings.park_id = SERVICES::sim_settings(scheduled).park_id;
  const int32 ids[2] = {scheduled->away_team, scheduled->home_team};
  for (int t = 0; t < 2; ++t) {
    TEAM* team = db ? db->get_team(ids[t]) : nullptr;
    if (!team || !SERVICES::human_controls_team(db, team))
      continue;
    uint8 areas[5] = {};
    SERVICES::last_control_choices(areas);
    settings.human_team[t] = 1;
    settings.human_offense[t] = areas[0];
    settings.human_defense[t] = areas[1];
    settings.human_pitching[t] = areas[2];
    settings.human_substitutions[t] = areas[3];
    settings.human_baserunning[t] = areas[4];
  }
  GAME* game = construct_game(scheduled, settings, db, false);
  game->exhibition_dialog_game = exhibition_dialog_game ? 1 : 0;
  if (scheduled->in_progress) {
    if (restore_game(game)) {
      game->reset_view_state();
      return game;
    }
    scheduled->in_progress = false;
    delete game;
    return nullptr;
  }
  if (game->set_up_game(false))
    return game;
  if (game->postponed) {
    SERVICES::reschedule_game(db, scheduled);
    SERVICES::queue_message(GAME_CANCELED_TEXT);
  }
  delete game;
  return nullptr;
}

GAME* create_background_game(SCHEDULED_GAME* scheduled, DATABASE* db)
{
  if (!scheduled || find_in_progress(db, scheduled))
    return nullptr;
  GAME_SETTINGS settings = SERVICES::sim_settings(scheduled);
  settings.pitcher_warmup_rule = SERVICES::last_warmup_rule();
  GAME* game = construct_game(scheduled, settings, db, false);
  bool from_file = false;
  if (scheduled->in_progress) {
    if (restore_game(game)) {
      game->sim_output = 1;
      return game;
    }
    scheduled->in_progress = false;
    delete game;
    game = construct_game(scheduled, settings, db, false);
    from_file = true;
  }
  if (game->set_up_game(false)) {
    game->background_game = 1;
    game->validate_lineups();
    return game;
  }
  if (game->postponed && !from_file)
    SERVICES::reschedule_game(db, scheduled);
  delete game;
  return nullptr;
}

// ---- The world's games in progress in games_in_progress.dat

namespace {

bool describe_game_in_progress(GAME* game, SCHEDULED_GAME** scheduled, int32* park_id, uint8* start_option)
{
  *scheduled = game->scheduled_game;
  const int park_index = game->database && game->park ? game->database->parks.index_of(game->park) : -1;
  *park_id = park_index >= 0 ? park_index + 1 : game->game_settings.park_id;
  *start_option = game->game_settings.designated_hitter;
  return game->scheduled_game != nullptr;
}

bool write_game_in_progress(GAME* game, DATA_DEVICE* device) { return game->put_to_data_device(device); }

bool read_game_in_progress(DATABASE* db, SCHEDULED_GAME* scheduled, int32 park_id, uint8 start_option,
                           DATA_DEVICE* device)
{
  if (!db || !db->world)
    return false;
  GAME_SETTINGS settings;
  settings.park_id = park_id;
  settings.designated_hitter = start_option;
  settings.simulated = 1;
  GAME* game = construct_game(scheduled, settings, db, false);
  game->read_version_number = GAME_RECORD_VERSION;
  if (!game->get_from_data_device(device)) {
    delete game;
    return false;
  }
  WORLD* world = db->world;
  if (world->games_in_progress_mutex)
    lock_mutex(world->games_in_progress_mutex);
  bool known = false;
  for (int i = 0; i < world->games_in_progress.count && !known; ++i) {
    auto* other = static_cast<GAME*>(world->games_in_progress.get(i));
    known = other && other->scheduled_game == scheduled;
  }
  if (!known)
    world->games_in_progress.add(game);
  if (world->games_in_progress_mutex)
    unlock_mutex(world->games_in_progress_mutex);
  if (known)
    delete game;
  return true;
}

void link_games_in_progress(WORLD* world)
{
  PTRARRAY games;
  if (world->games_in_progress_mutex)
    lock_mutex(world->games_in_progress_mutex);
  for (int i = 0; i < world->games_in_progress.count; ++i)
    games.add(world->games_in_progress.get(i));
  if (world->games_in_progress_mutex)
    unlock_mutex(world->games_in_progress_mutex);
  for (int i = 0; i < games.count; ++i)
    if (auto* game = static_cast<GAME*>(games.get(i)))
      finish_resume(game);
}

void delete_game(GAME* game) { delete game; }

}  // namespace

void install_games_in_progress_services()
{
  load_services.describe_game_in_progress = describe_game_in_progress;
  load_services.write_game_in_progress = write_game_in_progress;
  load_services.read_game_in_progress = read_game_in_progress;
  load_services.link_games_in_progress = link_games_in_progress;
  world_record_deleters.game = delete_game;
}

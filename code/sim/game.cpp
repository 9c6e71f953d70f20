#include "game.h"

#include <algorithm>
#include <cmath>

#include "database.h"
#include "defense_alignment.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "small_text_helpers.h"
#include "team.h"
#include "world.h"

void (*GAME::remove_temporary_players_hook)(TEAM*) = nullptr;
void (*GAME::sign_player_hook)(TEAM*, PLAYER*) = nullptr;
bool (*GAME::is_conditioned_hook)(const PLAYER*) = nullptr;
int (*GAME::coach_control_hook)(const TEAM*, int, int*) = nullptr;
int (*GAME::strategy_byte_hook)(int) = nullptr;
RUFT_STRING (*GAME::batter_notes_hook)(const GAME*) = nullptr;
void (*GAME::init_fielder_positions_hook)(GAME*) = nullptr;
void (*GAME::end_of_play_scene_hook)(GAME*, int, int) = nullptr;
const PARK_LIGHTING* (*GAME::park_lighting_hook)(const PARK*, int) = nullptr;

GAME_PLAYER_STATE::~GAME_PLAYER_STATE() { delete game_fielding; }

BASIC_FIELDING_STATS* GAME_PLAYER_STATE::get_game_fielding(bool create)
{
  if (!game_fielding && create)
    game_fielding = new BASIC_FIELDING_STATS();
  return game_fielding;
}

namespace {

// Minutes played, rounded half away from zero.
int minutes_played(int32 elapsed_seconds)
{
  return static_cast<int>(std::lround(static_cast<double>(elapsed_seconds) / 60.0));
}

int hhmm_to_minutes(int hhmm) { return (hhmm / 100) * 60 + hhmm % 100; }

}  // namespace

GAME::GAME(SCHEDULED_GAME* scheduled, const GAME_SETTINGS& settings, DATABASE* owner, bool quick)
    : database(owner), scheduled_game(scheduled), game_settings(settings), quick_sim(quick ? 1 : 0)
{
  for (int t = 0; t < 2; ++t) {
    control_offense[t] = settings.human_offense[t];
    control_defense[t] = settings.human_defense[t];
    control_pitching[t] = settings.human_pitching[t];
    control_substitutions[t] = settings.human_substitutions[t];
    control_baserunning[t] = settings.human_baserunning[t];
    dh_in_use[t] = settings.designated_hitter;
  }
  sim_output = settings.simulated;
  weather.temperature = static_cast<int8>(random_int_in_range(74, 76));
  player_states.grow_step = 32;

  if (scheduled) {
    fresh_start = scheduled->in_progress ? 0 : 1;
    start_time_hhmm = scheduled->time;
    start_seconds = hhmm_to_minutes(scheduled->time) * 60;
    attendance = scheduled->attendance;
  }
  if (scheduled && database) {
    teams[0] = database->get_team(scheduled->away_team);
    teams[1] = database->get_team(scheduled->home_team);
    if (database->world) {
      league = database->world->get_league(scheduled->league_id);
      if (!league && teams[1])
        league = database->world->get_league(teams[1]->league_id);
    }
    if (settings.park_id >= 1 && settings.park_id <= database->parks.count)
      park = database->get_park(settings.park_id);
    if (!park && teams[1])
      park = database->get_park(teams[1]->park_id);
    if (!park)
      park = database->get_park(1);
    if (league && (scheduled->game_type == GT_PLAYOFF || scheduled->game_type == GT_TOURNAMENT_PLAYOFF))
      playoffs = &league->playoffs;
  }
  lighting = get_daylight_level() == 2 ? 1 : 0;
  load_manager_rules();
}

GAME::~GAME()
{
  archive_pitches();
  pitches.previous_pa.records.clear();
  reset_play_animation();
  reset_view_state();
  if (database && database->teams.count > 0) {
    for (int t = 0; t < 2; ++t) {
      TEAM* team = teams[t];
      if (!team)
        continue;
      const bool tournament = database->world && database->world->find_tournament(team->league_id) != nullptr;
      if (!tournament && remove_temporary_players_hook)
        remove_temporary_players_hook(team);
    }
  }
  for (GAME_SIDE& side : sides)
    side.game_roster.remove_all();
  GAME_REPLAY* replays[3] = {game_replay, highlights_replay, shown_replay};
  for (GAME_REPLAY* replay : replays) {
    if (!replay)
      continue;
    replay->engine_3d = nullptr;
    delete replay;
  }
  game_replay = highlights_replay = shown_replay = nullptr;
  delete engine_3d;
  engine_3d = nullptr;
  for (int i = 0; i < game_texts.count; ++i)
    delete static_cast<RUFT_STRING*>(game_texts.get(i));
  game_texts.remove_all();
  for (int i = 0; i < player_states.count; ++i)
    delete static_cast<GAME_PLAYER_STATE*>(player_states.get(i));
  player_states.remove_all();
}

// ---- Pitches

void GAME::archive_pitches()
{
  // A pitch still current belongs to the plate appearance that ends.
  if (pitches.has_current)
    pitches.this_pa.records.push_back(pitches.current);
  pitches.previous_pa.records.swap(pitches.this_pa.records);
  pitches.this_pa.records.clear();
  pitches.has_current = false;
  pitches.has_last = false;
}

PITCH_RECORD* GAME::start_new_pitch()
{
  if (pitches.has_current) {
    pitches.this_pa.records.push_back(pitches.current);
    pitches.last = pitches.current;
    pitches.has_last = true;
  }
  pitches.current = PITCH_RECORD();
  pitches.has_current = true;
  return &pitches.current;
}

// The pitch thrown just before the current one (or, without a current pitch,
// before the last one): within the plate appearance, else the last pitch of
// the previous one.
const PITCH_RECORD* GAME::pitch_before_current(const PITCH_LIST** from) const
{
  const int n = pitches.this_pa.count();
  const PITCH_RECORD* found = nullptr;
  *from = &pitches.this_pa;
  if (pitches.has_current && n > 0)
    found = pitches.this_pa.get(n - 1);
  else if (!pitches.has_current && pitches.has_last && n > 1)
    found = pitches.this_pa.get(n - 2);
  if (!found) {
    *from = &pitches.previous_pa;
    found = pitches.previous_pa.last();
  }
  return found;
}

int GAME::get_current_pitch_outcome() const
{
  if (pitches.has_current)
    return pitches.current.result;
  if (pitches.has_last)
    return pitches.last.result;
  if (const PITCH_RECORD* last = pitches.this_pa.last())
    return last->result;
  return default_pitch_outcome;
}

int GAME::get_previous_pitch_outcome() const
{
  const PITCH_LIST* from = nullptr;
  const PITCH_RECORD* record = pitch_before_current(&from);
  return record ? record->result : 0;
}

int GAME::get_current_pitch_kind() const
{
  if (pitches.has_current)
    return pitches.current.pitch_type;
  if (pitches.has_last)
    return pitches.last.pitch_type;
  return 0;
}

int GAME::get_previous_pitch_kind() const
{
  const PITCH_LIST* from = nullptr;
  const PITCH_RECORD* record = pitch_before_current(&from);
  return record ? record->pitch_type : 0;
}

// ---- Players in the game

PLAYER* GAME::lookup_player(int32 id) const
{
  if (id == 0)
    return nullptr;
  if (GAME_PLAYER_STATE* state = find_player_state(id))
    if (state->player)
      return state->player;
  if (!database)
    return nullptr;
  PLAYER* player = database->get_player_by_id(id);
  if (!player || player->is_deleted())
    return nullptr;
  return player;
}

GAME_PLAYER_STATE* GAME::find_player_state(int32 player_id) const
{
  if (player_id == 0)
    return nullptr;
  for (int i = 0; i < player_states.count; ++i) {
    auto* state = static_cast<GAME_PLAYER_STATE*>(player_states.get(i));
    if (state->player_id == player_id)
      return state;
  }
  return nullptr;
}

GAME_PLAYER_STATE* GAME::find_player_state(const PLAYER* player) const
{
  if (!player)
    return nullptr;
  // The hottest lookup of a game (every availability check asks it): the
  // items are read directly.
  void* const* items = player_states.items;
  for (int i = 0; i < player_states.count; ++i) {
    auto* state = static_cast<GAME_PLAYER_STATE*>(items[i]);
    if (state->player == player)
      return state;
  }
  return nullptr;
}

GAME_PLAYER_STATE* GAME::add_player_state(PLAYER* player)
{
  if (!player)
    return nullptr;
  if (GAME_PLAYER_STATE* state = find_player_state(player))
    return state;
  auto* state = new GAME_PLAYER_STATE();
  state->player = player;
  state->player_id = player->id;
  if (!player_states.add(state)) {
    delete state;
    return nullptr;
  }
  return state;
}

int32 GAME::add_temporary_player(LEAGUE* for_league, int team, int player_kind)
{
  return join_temporary_player(for_league, team, player_kind, 0);
}

int32 GAME::add_temporary_player(LEAGUE* for_league, int team, int player_kind, int32 negative_id)
{
  return negative_id < 0 ? join_temporary_player(for_league, team, player_kind, negative_id) : 0;
}

int32 GAME::join_temporary_player(LEAGUE* for_league, int team, int player_kind, int32 id)
{
  GAME_SIDE* side = get_side(team);
  if (!side || !database)
    return 0;
  PLAYER* player = database->get_temporary_player(for_league, player_kind, id);
  if (!player)
    return 0;
  if (side->game_roster.index_of(player) < 0)
    side->game_roster.add(player);
  if (TEAM* club = teams[team]) {
    const bool tournament = database->world && database->world->find_tournament(club->league_id) != nullptr;
    if (tournament) {
      if (sign_player_hook)
        sign_player_hook(club, player);
    } else {
      player->team_id = club->team_id;
    }
  }
  return player->id;
}

void GAME::add_game_text(const char* text)
{
  auto* line = new RUFT_STRING(text ? text : "");
  if (!game_texts.add(line))
    delete line;
}

// ---- View answers

int GAME::get_inning() const { return scheduled_game ? scheduled_game->innings : 0; }

int GAME::get_batting_order_slot(int team) const
{
  return team == 0 || team == 1 ? batting_order_slot[team] : 0;
}

int GAME::get_inning_runs(int inning, int team) const
{
  if (!scheduled_game || inning < 0 || inning >= SCHEDULED_GAME_SCORE_INNINGS || (team != 0 && team != 1))
    return 0;
  return scheduled_game->score[team][inning];
}

int GAME::get_runs(int team) const
{
  if (!scheduled_game)
    return 0;
  return team == 0 ? scheduled_game->runs0 : scheduled_game->runs1;
}

int GAME::get_hits(int team) const
{
  if (!scheduled_game)
    return 0;
  return team == 0 ? scheduled_game->hits0 : scheduled_game->hits1;
}

int GAME::get_errors(int team) const
{
  if (!scheduled_game)
    return 0;
  return team == 0 ? scheduled_game->errors0 : scheduled_game->errors1;
}

PLAYER* GAME::get_fielder(int position) const
{
  const GAME_SIDE* side = get_side(fielding_team);
  if (!side)
    return nullptr;
  if (position == 0)
    position = fielding_position;
  if (position < 1 || position > 9)
    return nullptr;
  return side->defense_by_position[position];
}

bool GAME::is_human_deciding() const
{
  const bool offense = (batting_team == 0 || batting_team == 1) && control_offense[batting_team];
  const bool defense = (fielding_team == 0 || fielding_team == 1) && control_defense[fielding_team];
  return offense || defense;
}

bool GAME::set_lighting(int value)
{
  const bool changed = lighting != value;
  lighting = value;
  return changed;
}

const PARK_LIGHTING* GAME::get_park_lighting() const
{
  return park_lighting_hook && park ? park_lighting_hook(park, lighting) : nullptr;
}

namespace {

RUFT_STRING name_of(const PLAYER* player, bool short_form)
{
  if (!player)
    return RUFT_STRING("");
  return short_form ? RUFT_STRING(player->get_short_name(false)) : RUFT_STRING(player->get_full_name(false));
}

}  // namespace

RUFT_STRING GAME::get_batter_or_runner_name(int index, bool short_form) const
{
  if (index & 0x8000)
    return name_of(batter, short_form);
  return name_of(get_runner(index), short_form);
}

RUFT_STRING GAME::get_fielder_name(int position, bool short_form) const
{
  return name_of(get_fielder(position), short_form);
}

PLAYER* GAME::get_lineup_player(int team, int slot) const
{
  const GAME_SIDE* side = get_side(team);
  if (!side || slot < 0 || slot > 8)
    return nullptr;
  return lookup_player(side->batting_order[slot].player_id);
}

int GAME::get_lineup_position(int team, int slot) const
{
  const GAME_SIDE* side = get_side(team);
  if (!side || slot < 0 || slot > 8)
    return 0;
  return side->batting_order[slot].position;
}

GAME_REPLAY_DATA* GAME::get_shown_replay_data() const { return shown_replay ? shown_replay->get_data() : nullptr; }

int GAME::get_shown_replay_entry_value() const
{
  const GAME_REPLAY_DATA* data = get_shown_replay_data();
  if (!data || data->current_index < 0 || data->current_index >= static_cast<int32>(data->entry_values.size()))
    return 0;
  return data->entry_values[static_cast<size_t>(data->current_index)];
}

PLAYER* GAME::get_roster_player(int team, int index) const
{
  const GAME_SIDE* side = get_side(team);
  if (!side || !teams[team] || index < 0 || index >= side->game_roster.count)
    return nullptr;
  return static_cast<PLAYER*>(side->game_roster.get(index));
}

RUFT_STRING GAME::get_batter_notes() const { return batter_notes_hook ? batter_notes_hook(this) : RUFT_STRING(""); }

void GAME::init_fielder_positions()
{
  if (init_fielder_positions_hook)
    init_fielder_positions_hook(this);
  else
    init_fielder_positions_of(this);
}

void GAME::queue_end_of_play_scene(int a, int b)
{
  if (end_of_play_scene_hook)
    end_of_play_scene_hook(this, a, b);
}

GAME_REPLAY* GAME::create_3d_engine()
{
  if (!engine_3d && ENGINE_3D::factory)
    engine_3d = ENGINE_3D::factory();
  GAME_REPLAY* replays[3] = {game_replay, highlights_replay, shown_replay};
  for (GAME_REPLAY* replay : replays)
    if (replay)
      replay->engine_3d = engine_3d;
  if (sim_output == 0) {
    save_movements = 1;
    generate_highlights = 1;
  }
  return highlights_replay;
}

GAME_REPLAY* GAME::reset_3d_engine(bool keep_closed)
{
  GAME_REPLAY* replays[3] = {game_replay, highlights_replay, shown_replay};
  for (GAME_REPLAY* replay : replays)
    if (replay)
      replay->engine_3d = nullptr;
  return GAME_VIEW::reset_3d_engine(keep_closed);
}

void GAME::reset_play_animation()
{
  delete_timed_markers();
  for (int i = 0; i < view_items.count; ++i) {
    auto* item = static_cast<VIEW_ITEM*>(view_items.get(i));
    item->current_time = item->start_time;
  }
}

bool GAME::is_computer_deciding(int team, GAME_CONTROL control) const
{
  if (team != 0 && team != 1)
    return true;
  const uint8* controls[] = {control_offense, control_defense, control_pitching, control_substitutions,
                             control_baserunning};
  if (control > CONTROL_BASERUNNING || !controls[control][team])
    return true;
  if (control == CONTROL_SUBSTITUTIONS)
    return sim_output && !auto_play && !auto_substitutions_off;
  return (auto_play || sim_output) && !manual_override;
}

uint8 GAME::bats_left_against(const PLAYER* batter_player, const PLAYER* pitcher_player)
{
  if (!batter_player)
    return 0;
  if (batter_player->bats == 2)
    return 1;
  // A switch hitter bats left only against a pitcher who is there and does
  // not throw left.
  if (batter_player->bats == 3)
    return pitcher_player && pitcher_player->throws != 2 ? 1 : 0;
  return 0;
}

void GAME::set_crowd_excitement(int value)
{
  const int limit = crowd_size / 2;
  crowd_excitement = static_cast<int8>(std::clamp(value, -limit, limit));
}

// ---- Clock and daylight

int GAME::get_time_now_hhmm() const
{
  const int minutes = hhmm_to_minutes(start_time_hhmm) + minutes_played(elapsed_seconds);
  return (minutes / 60) * 100 + minutes % 60;
}

int GAME::get_daylight_level() const
{
  const int sunset = scheduled_game ? scheduled_game->get_sunset_offset() : 0;
  const int twilight = scheduled_game ? scheduled_game->get_twilight_minutes() : 0;
  const int now = get_time_now_hhmm();
  if (now < 1800 + sunset)
    return 0;
  if (now < 1800 + sunset + twilight)
    return 1;
  return 2;
}

RUFT_STRING GAME::get_clock_text() const
{
  int minutes = hhmm_to_minutes(start_time_hhmm) + minutes_played(elapsed_seconds);
  minutes %= 24 * 60;
  if (minutes < 0)
    minutes += 24 * 60;
  RUFT_STRING* text = get_game_time_string((minutes / 60) * 100 + minutes % 60, true);
  return text ? RUFT_STRING(*text) : RUFT_STRING("");
}

// Replay capture: one GAME_REPLAY_ENTRY per pitch into the game's replays.
#include "replay_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calendar_date.h"
#include "database.h"
#include "game.h"
#include "game_delays.h"
#include "game_pbp.h"
#include "game_steps.h"
#include "game_view.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"
#include "translation.h"
#include "world.h"

void (*REPLAY_CAPTURE_SERVICES::finish_pitch_movement)(GAME*, int, int, int) = nullptr;

namespace {

const char* tr(const char* text, const char* comment = nullptr) { return translate(1, text, comment); }

int16 to_int16(int value) { return static_cast<int16>(std::clamp(value, -32768, 32767)); }
uint8 to_byte(int value) { return static_cast<uint8>(std::clamp(value, 0, 255)); }

void fill_header(const GAME* game, GAME_REPLAY* replay)
{
  for (int side = 0; side < 2; ++side) {
    const TEAM* team = game->teams[side];
    int32& id = side == 0 ? replay->away_team_id : replay->home_team_id;
    RUFT_STRING& name = side == 0 ? replay->away_name : replay->home_name;
    RUFT_STRING& abbreviation = side == 0 ? replay->away_abbreviation : replay->home_abbreviation;
    id = team ? team->team_id : 0;
    name.clear();
    abbreviation.clear();
    if (team) {
      if (const RUFT_STRING* text = team->get_name_text(true, false))
        name = *text;
      abbreviation = team->abbr;
    }
  }
  replay->park_id = game->park ? game->park->id : 0;
  replay->crowd_level = game->crowd_size;
  replay->attendance = game->attendance;

  const WORLD* world = game->database ? game->database->world : nullptr;
  RUFT_STRING date;
  if (world)
    date = world->current_date.format(8, true, nullptr);
  replay->title = tr("%date, %teamname1 vs. %teamname2", "EX: 1/21/20201, A team vs. B team");
  int position = 0;
  replay->title.replace_next("%date", date.c_str(), &position);
  position = 0;
  replay->title.replace_next("%teamname1", replay->away_name.c_str(), &position);
  position = 0;
  replay->title.replace_next("%teamname2", replay->home_name.c_str(), &position);

  replay->scheduled_game_id = game->scheduled_game ? game->scheduled_game->game_id : 0;
  replay->year = game->league ? game->league->season_year : (world ? world->get_current_year() : 0);
  replay->current_entry = -1;
  // The field model is shared with the game, never copied.
  replay->engine_3d = game->engine_3d;
  replay->header_set = 1;
}

void copy_lines(const GAME* game, GAME_REPLAY_ENTRY* entry)
{
  for (int i = 0; i < game->pbp_lines.count; ++i) {
    const GAME_PBP* source = game->pbp_lines.line(i);
    entry->lines.add(source ? new GAME_PBP(*source) : new GAME_PBP());
  }
}

// The plate appearance ended on this pitch (ball in play, hit batter,
// interference, or a count of four balls or three strikes).
bool plate_appearance_ended(const GAME* game)
{
  return game->pitch_result == 4 || game->balls >= 4 || game->strikes >= 3;
}

void fill_snapshot(GAME* game, GAME_REPLAY_ENTRY* entry, int runs_on_play, double win_probability_change)
{
  const int bt = game->batting_team == 1 ? 1 : 0;
  const int ft = 1 - bt;
  const bool names = game->save_replay || game->generate_highlights;
  const int inning = game->get_inning();

  entry->ball_point[0] = game->diagram_ball_point[0];
  entry->ball_point[1] = game->diagram_ball_point[1];
  entry->batted_ball_type = static_cast<int8>(std::clamp(game->batted_ball_type, -1, 127));
  entry->ball_speed_class = to_byte(game->ball_speed_class);
  entry->crowd_excitement = game->crowd_excitement;
  entry->game_seconds = game->elapsed_seconds;
  entry->batting_team = static_cast<int8>(bt);
  entry->fielding_team = static_cast<int8>(ft);
  entry->inning = to_int16(inning);
  entry->batter_bats_left = game->batter_bats_left;
  entry->first_baseman_holding = game->holding_runner;

  const GAME_SIDE& side = game->sides[bt];
  for (int slot = 0; slot < 9; ++slot) {
    PLAYER* p = game->lookup_player(side.batting_order[slot].player_id);
    if (!p)
      continue;
    if (names)
      entry->lineup_names[slot] = p->get_last_name_text();
    entry->lineup_positions[slot] = side.batting_order[slot].position;
    entry->lineup_ids[slot] = p->id;
  }
  for (int position = 1; position <= 9; ++position) {
    PLAYER* p = game->sides[ft].defense_by_position[position];
    entry->fielders[position] = p;
    if (!p)
      continue;
    if (names)
      entry->fielder_names[position - 1] = p->get_last_name_text();
    entry->fielder_ids[position - 1] = p->id;
  }
  for (int b = 0; b < 3; ++b) {
    const PLAYER* p = game->runners_before_play[b];
    entry->runners[b] = p ? 1 : 0;
    if (!p)
      continue;
    if (names)
      entry->runner_names[b] = p->get_last_name_text();
    entry->runner_ids[b] = p->id;
  }
  for (int t = 0; t < 2; ++t) {
    const int play_runs = t == bt ? runs_on_play : 0;
    entry->lineup_slot[t] = game->batting_order_slot[t];
    entry->score_before[t] = to_int16(game->get_runs(t) - play_runs);
    entry->hits_before[t] = game->hits_before_play[t];
    entry->errors_before[t] = game->errors_before_play[t];
    entry->inning_runs_before[t] = to_int16(game->get_inning_runs(inning, t) - play_runs);
    entry->runs[t] = to_int16(game->get_runs(t));
  }
  entry->outs = static_cast<int8>(std::clamp<int>(game->outs, 0, 3));
  entry->count_before[0] = to_byte(game->count_before_pitch[0]);
  entry->count_before[1] = to_byte(game->count_before_pitch[1]);
  entry->wpa = static_cast<float>(win_probability_change);
  entry->leverage = static_cast<float>(game->leverage_before_play);
  entry->ball_location = game->ball_location;
  entry->fielder = game->fielder >= 0 && game->fielder <= 9 ? game->fielder : 0;
  entry->play_difficulty = game->play_difficulty;
  entry->hr_distance = static_cast<int16>(static_cast<uint16>(game->hit_distance & 0xFFFF));
  entry->runs_on_play = to_int16(runs_on_play);
  entry->range_changed_result = game->range_changed_result;
  entry->error_on_play = game->error_on_play;
  const bool over = game->game_over || game->is_game_over();
  entry->walk_off = runs_on_play > 0 && over && game->is_winning(bt) ? 1 : 0;
  entry->last_error_position = game->last_error_position;

  const PITCH_RECORD* pitch = game->pitches.has_current ? &game->pitches.current
                              : game->pitches.has_last  ? &game->pitches.last
                                                      : nullptr;
  entry->pitch_type = pitch ? pitch->pitch_type : 0;
  entry->pitch_speed = pitch ? pitch->speed : 0;

  // The batter, and the fields box scores read.
  entry->batter = game->batter;
  entry->ended_game = over ? 1 : 0;
}

// Runs batted in on the pitch, by the step's rule: scorers of a finished
// plate appearance, less the play's no-RBI scorers and the batter himself
// unless he homered.
int runs_batted_in(const GAME* game)
{
  if (!game->pa_complete)
    return 0;
  int rbi = 0;
  for (int i = 0; i < game->scoring_runners.count; ++i) {
    auto* runner = static_cast<PLAYER*>(game->scoring_runners.get(i));
    if (game->no_rbi_on_play && (i == 0 || game->outs == 2))
      continue;
    if (game->no_rbi_runners.index_of(runner) >= 0 || (runner == game->batter && game->pa_result != 9))
      continue;
    ++rbi;
  }
  return rbi;
}

// The base fields of a finished plate appearance: a result above 0 only when
// the batter reached (walk, hit, hit batter, interference) and the runs
// batted in.
void fill_plate_appearance(const GAME* game, GAME_REPLAY_ENTRY* entry)
{
  if (!plate_appearance_ended(game) || game->defense_order == DEFENSE_PICKOFF_FIRST ||
      game->defense_order == DEFENSE_PICKOFF_SECOND || game->defense_order == DEFENSE_PICKOFF_THIRD)
    return;
  entry->kind = REPLAY_KIND_PLATE_APPEARANCE;
  const int r = game->pa_result;
  const bool reached = r == 2 || (r >= 6 && r <= 11);
  entry->result = reached ? r : 0;
  entry->rbi = to_byte(runs_batted_in(game));
}

void copy_movements(GAME* game, GAME_REPLAY_ENTRY* entry)
{
  if (REPLAY_CAPTURE_SERVICES::finish_pitch_movement)
    REPLAY_CAPTURE_SERVICES::finish_pitch_movement(game, 0, entry->pitch_result, entry->pitch_type);
  entry->movement_copy.clear();
  entry->infield_alignment = game->infield_alignment;
  entry->outfield_alignment = game->outfield_alignment;
  entry->holding_flag = game->holding_runner;
  for (const MOVEMENT_ENTRY* source : game->movement_entries.entries) {
    if (!source)
      continue;
    auto* copy = new MOVEMENT_ENTRY;
    copy->batter_animation = source->batter_animation;
    copy->animation_rate = source->animation_rate;
    copy->start_time = source->start_time;
    copy->hold_time = source->hold_time;
    copy->start_delay = source->start_delay;
    // The copy points at the entry's own lines, never at the game's.
    for (GAME_PBP* line : source->lines) {
      const int index = game->pbp_lines.index_of(line);
      if (index >= 0 && index < entry->lines.count)
        copy->lines.push_back(entry->lines.line(index));
    }
    entry->movement_copy.line_count += static_cast<int32>(copy->lines.size());
    entry->movement_copy.movements.push_back(copy);
    ++entry->movement_copy.movement_count;
  }
}

bool is_pickoff_order(int order)
{
  return order == DEFENSE_PICKOFF_FIRST || order == DEFENSE_PICKOFF_SECOND || order == DEFENSE_PICKOFF_THIRD;
}

}  // namespace

int32 compute_replay_play_code(const GAME* game, int runs_on_play, uint8* pitch_result_out)
{
  if (!game)
    return 0;
  int32 code = game->pa_result;
  uint8 p = to_byte(game->pitch_result);
  const int m = game->defense_order;
  const bool count_done = game->balls >= 4 || game->strikes >= 3;
  if (count_done)
    p = 4;
  if (pitch_result_out)
    *pitch_result_out = p;
  if (count_done) {
    if (m == DEFENSE_INTENTIONAL_WALK)
      return REPLAY_PLAY_INTENTIONAL_WALK;
  } else if (m == DEFENSE_INTENTIONAL_WALK) {
    const int year = game->league ? game->league->historical_year : 0;
    // From 2017 the walk is awarded on the pitch that orders it.
    if (p == 4 || year > 2016)
      return REPLAY_PLAY_INTENTIONAL_WALK;
  }
  if (is_pickoff_order(m))
    return -(m + 1);
  if (game->sacrifice)
    return game->pa_result == 5 ? REPLAY_PLAY_SACRIFICE_FLY : REPLAY_PLAY_SACRIFICE;
  if (game->pa_result == 0 || game->pa_result == 3 || p != 4) {
    if (runs_on_play > 0 || game->error_on_play || game->outs > game->outs_before_play)
      return REPLAY_PLAY_FIELD_CHANGE;
    bool same = true;
    for (int b = 0; b < 3; ++b)
      same = same && game->runners[b] == game->runners_before_play[b];
    return same ? REPLAY_PLAY_NOTHING : REPLAY_PLAY_FIELD_CHANGE;
  }
  return code;
}

bool capture_replay_entry(GAME* game, int runs_on_play, GAME_REPLAY** replay, double win_probability_change)
{
  if (!game || !replay)
    return false;
  if (!*replay) {
    GAME_REPLAY* made = GAME_REPLAY::factory ? GAME_REPLAY::factory() : nullptr;
    if (!made)
      return false;
    fill_header(game, made);
    *replay = made;
  }
  GAME_REPLAY* r = *replay;

  auto* entry = new GAME_REPLAY_ENTRY;
  entry->number = static_cast<int16>(game->replay_entry_counter);
  ++game->replay_entry_counter;
  copy_lines(game, entry);
  fill_snapshot(game, entry, runs_on_play, win_probability_change);

  const int inning = game->get_inning();
  if (inning >= 1 && inning < REPLAY_LINE_SCORE_INNINGS)
    for (int t = 0; t < 2; ++t)
      r->line_score[t][inning] =
          std::max<uint8>(r->line_score[t][inning], to_byte(game->get_inning_runs(inning, t)));

  entry->play_code = compute_replay_play_code(game, runs_on_play, &entry->pitch_result);
  entry->exit_velocity = entry->pitch_result > 2 ? to_byte(game->exit_velocity) : 0;
  entry->launch_angle = entry->pitch_result > 2 ? to_byte(game->launch_angle) : 0;
  fill_plate_appearance(game, entry);

  if (game->view_3d)
    copy_movements(game, entry);

  r->plays.add(entry);
  r->current_entry = r->plays.count - 1;
  return true;
}

void clear_replay_entries(GAME_REPLAY* replay)
{
  if (!replay)
    return;
  for (int i = 0; i < replay->plays.count; ++i)
    delete static_cast<GAME_REPLAY_ENTRY*>(replay->plays.get(i));
  replay->plays.remove_all();
  replay->current_entry = -1;
}

bool is_highlight_pitch(const GAME* game, int runs_on_play, double win_probability_change)
{
  if (!game)
    return false;
  if (game->game_over || game->is_game_over())
    return true;
  const int m = game->defense_order;
  if (m >= DEFENSE_PICKOFF_FIRST && m <= DEFENSE_INTENTIONAL_WALK)
    return false;
  if (!plate_appearance_ended(game))
    return false;
  const int code = game->pa_result;
  if (code == 3 || code < 1 || code > 9 || (code > 3 && game->ball_location <= 0))
    return false;
  const int bt = game->batting_team == 1 ? 1 : 0;
  const int inning = game->get_inning();
  const int margin = std::abs(game->get_runs(0) - game->get_runs(1));
  const bool hit = code >= 6 && code <= 9;
  return (runs_on_play > 0 && inning >= 7 && margin <= 3) || std::fabs(win_probability_change) > 0.075 ||
         game->leverage_before_play >= 2.0 || game->get_current_leverage() > 2.0 || code == 8 || code == 9 ||
         runs_on_play >= 2 || (inning >= 8 && margin <= 3 && hit) ||
         (inning >= 7 && hit && game->get_hits(bt) == 1) || (runs_on_play > 0 && margin <= 1);
}

void capture_pitch_replays(GAME* game, int runs_on_play)
{
  if (!game || game->quick_sim)
    return;
  const double w = game->get_win_probability(game->batting_team) - game->win_prob_before_play;
  if (game->save_replay)
    capture_replay_entry(game, runs_on_play, &game->game_replay, w);
  if (game->generate_highlights && is_highlight_pitch(game, runs_on_play, w))
    capture_replay_entry(game, runs_on_play, &game->highlights_replay, w);
  if (!game->sim_output) {
    clear_replay_entries(game->shown_replay);
    capture_replay_entry(game, runs_on_play, &game->shown_replay, w);
  }
}

void capture_final_replay_state(GAME* game)
{
  if (game && !game->quick_sim && game->save_replay)
    capture_replay_entry(game, 0, &game->game_replay, 0.0);
}

void install_replay_capture()
{
  GAME_STEP_SERVICES::capture_replays = capture_pitch_replays;
  GAME_STEP_SERVICES::capture_final_state = capture_final_replay_state;
  GAME_STEP_SERVICES::update_live_scores = keep_other_games_in_step;
  GAME_DELAY_HOOKS::update_live_scores = keep_other_games_in_step;
  GAME_DELAY_HOOKS::update_bullpen_warmups = bullpen_warmup_step;
}

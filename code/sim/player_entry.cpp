// Players entering a game (pitchers taking the mound, first-time batters),
// forced replacements of players who can no longer play, and the queries of
// the situation around each plate appearance.
#include "player_entry.h"

#include <algorithm>
#include <cmath>

#include "game_lineups.h"
#include "player.h"
#include "team.h"

using namespace lineup;

int compute_pitch_budget(bool opener, double stamina_factor, const PITCHER_FATIGUE& fatigue, bool card_mode)
{
  if (opener) {
    int energy = static_cast<int>(std::lround(stamina_factor * fatigue.reliever_budget));
    if (energy > 30)
      energy = (energy + 30) / 2;
    return energy;
  }
  int energy = static_cast<int>(std::lround(stamina_factor * fatigue.starter_budget));
  if (card_mode && fatigue.starter_readiness < 90) {
    const int cut = static_cast<int>(std::lround((90 - fatigue.starter_readiness) / 5.0));
    energy = std::max(energy - cut, energy / 2);
  }
  return energy;
}

void lineup::append_position_played(GAME_PLAYER_STATE* st, int position)
{
  if (!st)
    return;
  uint8* played = st->game_bytes_a;
  for (int i = 0; i < 10; ++i) {
    if (played[i] != 0)
      continue;
    if (i == 0 || played[i - 1] != position)
      played[i] = static_cast<uint8>(position);
    return;
  }
}

namespace {

// The marks every player who enters gets.
void set_entry_marks(GAME_PLAYER_STATE* st)
{
  st->game_flags[GAME_FLAG_USED_IN_GAME] = 1;
}

}  // namespace

void GAME::start_pitcher_game(PLAYER* pitcher_player, TEAM* team)
{
  GAME_PLAYER_STATE* st = state_of(this, pitcher_player);
  if (!st)
    return;
  st->game_position = POS_P;
  st->moved_in_change = 1;
  append_position_played(st, POS_P);
  set_entry_marks(st);
  LINEUP_SERVICES::open_game_line(pitcher_player, scheduled_game, 2, POS_P, true, team);
  LINEUP_SERVICES::open_game_line(pitcher_player, scheduled_game, 1, POS_P, true, team);
  st->game_flags[GAME_FLAG_WARMED_UP] = 1;
  st->inning_entered = static_cast<uint8>(std::clamp(get_inning(), 0, 255));
  const PITCHER_FATIGUE f = fatigue_of(this, pitcher_player);
  const int energy = compute_pitch_budget(st->starter_like != 0, get_stamina_factor(true), f, lineup_card_mode());
  st->energy = static_cast<int16>(std::clamp(energy, 0, 32767));
}

void GAME::start_batter_game(PLAYER* player)
{
  GAME_SIDE* side = get_side(batting_team);
  GAME_PLAYER_STATE* st = state_of(this, player);
  if (!side || !st)
    return;
  TEAM* t = teams[batting_team];
  for (int i = 1; i <= POS_DH; ++i)
    if (side->defense_by_position[i] == player) {
      st->game_position = static_cast<uint8>(i);
      st->moved_in_change = 1;
      append_position_played(st, i);
    }
  set_entry_marks(st);
  if (st->game_position != POS_P)
    LINEUP_SERVICES::open_game_line(player, scheduled_game, 2, st->game_position, st->started_game != 0, t);
  LINEUP_SERVICES::open_game_line(player, scheduled_game, 0, st->game_position, st->started_game != 0, t);
}

bool GAME::replace_unavailable_players(int team, bool check_only)
{
  if (is_game_over() || (team != 0 && team != 1))
    return false;
  auto leaving = [&](PLAYER* p) {
    const GAME_PLAYER_STATE* st = p ? find_player_state(p) : nullptr;
    return st && st->game_flags[GAME_FLAG_MUST_LEAVE];
  };
  if (team == fielding_team) {
    if (!pitcher || leaving(pitcher)) {
      if (check_only)
        return true;
      LINEUP_SERVICES::replace_pitcher(this, team, true);
    }
    bool all_fit = true;
    for (int code = 1; code <= 9; ++code) {
      PLAYER* f = get_fielder(code);
      if (f && !leaving(f))
        continue;
      all_fit = false;
      if (check_only)
        return true;
      if (f)
        LINEUP_SERVICES::remove_player(this, team, f, true);
    }
    if (all_fit && check_only)
      return lineup_needs_repair(team);
  }
  if (team != batting_team)
    return false;
  for (int base = 0; base < 3; ++base)
    if (runners[base] && leaving(runners[base])) {
      if (check_only)
        return true;
      LINEUP_SERVICES::remove_player(this, team, runners[base], false);
    }
  if (batter && leaving(batter)) {
    if (check_only)
      return true;
    LINEUP_SERVICES::remove_player(this, team, batter, true);
    return false;
  }
  return !batter && check_only;
}

double GAME::get_current_leverage() const
{
  if (is_game_over())
    return 0.0;
  int inning = get_inning();
  bool home_batting = batting_team == 1;
  int out_count = outs;
  bool first = runners[0] != nullptr, second = runners[1] != nullptr, third = runners[2] != nullptr;
  if (out_count >= 3) {
    if (home_batting)
      ++inning;
    home_batting = !home_batting;
    out_count = 0;
    first = second = third = false;
  }
  inning = std::clamp(inning, 1, 9);
  const int diff = std::clamp(get_score_difference(1), -4, 4);
  double value = 0.0;
  if (!LINEUP_SERVICES::leverage_index(inning, home_batting, out_count, first, second, third, diff, &value))
    return 0.0;
  return value;
}

void GAME::update_batter_bats_left()
{
  batter_bats_left = bats_left_against(batter, pitcher);
}

// The human managers' achievements of a game: the one way they are given,
// the game-type gates, and the achievements the post-game credits give
// (series sweep, the team's and players' feats, first-time achievements,
// streak ends, four strikeouts in an inning).

#include <algorithm>
#include <vector>

#include "bases_outs.h"
#include "batting_stats.h"
#include "database.h"
#include "fielding_stats.h"
#include "game_delays.h"
#include "game_records.h"
#include "game_setup.h"
#include "human_manager.h"
#include "league.h"
#include "pitching_stats.h"
#include "player.h"
#include "play_common.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"
#include "translation.h"
#include "world.h"

namespace {

struct ACHIEVEMENT_NAME {
  int id;
  const char* name;
};

const ACHIEVEMENT_NAME ACHIEVEMENT_NAMES[] = {
    {1, "Hit Machine"}, {2, "In the Wheelhouse"}, {3, "Hot Bat"}, {4, "Double Dinger"}, {5, "Triple Dinger"},
    {6, "Slugger"}, {7, "Touch the Plate"}, {8, "Score at Will"}, {9, "Crossing the Plate"},
    {10, "Knock Them In"}, {11, "Plate the Runners"}, {12, "Drive 'em in"}, {13, "Corner Painter"},
    {14, "Rocket Game"}, {15, "Throwing Fire"}, {16, "Walk-Off Home Run"}, {17, "Walk-Off Grand Slam"},
    {18, "The Cycle"}, {19, "1-2-3, Struck out the Side"}, {20, "Putting up Zeros"}, {21, "Domination"},
    {22, "Perfection!"}, {23, "Team Effort"}, {24, "Double Digits"}, {25, "Blowout Inning"}, {26, "Slugfest"},
    {27, "Rout"}, {28, "Pounding"}, {29, "Shutting Them Down"}, {30, "Down and Out"}, {31, "Dominating Show"},
    {32, "Batting Around"}, {68, "Throw a Maddux"}, {69, "Immaculate Inning"}, {70, "Great Game"},
    {71, "Stealing Home"}, {72, "Natural Cycle"}, {73, "Running Fast"}, {74, "Running Hard"},
    {75, "Running Crazy"}, {76, "Hi Def Inning"}, {77, "Comeback"}, {78, "Comeback"}, {79, "Comeback"},
    {80, "Power Inning"}, {81, "Power Inning"}, {82, "Power Inning"}, {83, "Contact Inning"},
    {84, "Contact Inning"}, {85, "Contact Inning"}, {86, "Balanced Offense"}, {87, "All-Star MVP"},
    {88, "Leave them Loaded"}, {89, "All Hits"}, {100, "Victory!"}, {101, "Sweep!"}, {102, "Quality Outing"},
    {103, "Saved!"}, {104, "It's Outta here!"}, {105, "Stealing it"}, {200, "HR Streak"}, {201, "HR Streak"},
    {202, "HR Streak"}, {203, "Hit Streak"}, {204, "Hit Streak"}, {205, "Hit Streak"}, {206, "Run Streak"},
    {207, "Run Streak"}, {208, "Run Streak"}, {209, "RBI Streak"}, {210, "RBI Streak"}, {211, "RBI Streak"},
    {212, "Save Streak"}, {213, "Save Streak"}, {214, "Save Streak"}, {215, "Win Streak"}, {216, "Win Streak"},
    {217, "Win Streak"}, {224, "Turning Two"}, {225, "Turning Two"}, {226, "Turning Two"},
    {227, "Shared Shutout"}, {228, "Shared No-Hitter"}, {229, "Gunning them down"},
    {230, "Gunning them down"}, {231, "Gunning them down"}, {234, "One Hitter"}, {235, "XBH Machine"},
    {236, "XBH Machine"}, {237, "XBH Machine"}, {238, "Bat a Bonds"}, {239, "Grand Slam!"},
    {240, "Leading off in style"}, {241, "Walk-Off Hit"}, {242, "In Control"}, {243, "Hit Streak"},
    {244, "Shutdown Streak"}, {245, "Shutdown Streak"}, {246, "Shutdown Streak"}, {247, "On-Base Streak"},
    {248, "On-Base Streak"}, {249, "On-Base Streak"}, {250, "On-Base Streak"}, {251, "XBH Streak"},
    {252, "XBH Streak"}, {253, "XBH Streak"}, {254, "Running Insanity"}, {255, "5-Star Play"},
    {256, "5-Star Play"}, {257, "5-Star Play"}, {258, "Milestone Accomplishment"}, {259, "Quality Outings"},
    {260, "Quality Outings"}, {261, "Quality Outings"}, {262, "Nothing Earned"}, {263, "Nothing Earned"},
    {264, "Nothing Earned"},
};

const char* achievement_name(int id)
{
  for (const ACHIEVEMENT_NAME& a : ACHIEVEMENT_NAMES)
    if (a.id == id)
      return a.name;
  return nullptr;
}

int database_mode(const GAME* game)
{
  return POST_GAME_SERVICES::database_mode ? POST_GAME_SERVICES::database_mode(game) : DATABASE::protection_mode;
}

bool card_achievements(const GAME* game)
{
  return play_card_mode(POST_GAME_SERVICES::card_mode) && POST_GAME_SERVICES::card_achievements_enabled &&
         POST_GAME_SERVICES::card_achievements_enabled(game);
}

bool tournament_level(const GAME* game) { return game->league && game->league->league_level == 12; }

PLAYER* used_at(const GAME* game, int side, int index)
{
  if (index < 0 || index >= game->pitchers_used[side].count)
    return nullptr;
  return static_cast<PLAYER*>(game->pitchers_used[side].get(index));
}

int innings_played(const GAME* game)
{
  if (!game->scheduled_game)
    return 0;
  return std::min<int>(game->scheduled_game->innings, SCHEDULED_GAME_SCORE_INNINGS - 1);
}

int inning_runs(const GAME* game, int side, int inning)
{
  if (!game->scheduled_game || inning < 1 || inning >= SCHEDULED_GAME_SCORE_INNINGS)
    return 0;
  return game->scheduled_game->score[side][inning];
}

int side_errors(const GAME* game, int side)
{
  if (!game->scheduled_game)
    return 0;
  return side == 0 ? game->scheduled_game->errors0 : game->scheduled_game->errors1;
}

RUFT_STRING number_text(int n)
{
  RUFT_STRING text;
  text.set_int(n);
  return text;
}

// The translated template with its placeholders replaced in order.
RUFT_STRING fill(const char* text, const char* comment, std::initializer_list<std::pair<const char*, RUFT_STRING>> values)
{
  RUFT_STRING out(translate(1, text, comment));
  int at = 0;
  for (const auto& [pattern, value] : values)
    out.replace_next(pattern, value.c_str(), &at);
  return out;
}

// Band of a value: ids[i] when value >= lows[i] (the highest band that fits);
// 0 below the first.
int band(int value, std::initializer_list<std::pair<int, int>> lows_and_ids)
{
  int id = 0;
  for (const auto& [low, band_id] : lows_and_ids)
    if (value >= low)
      id = band_id;
  return id;
}

struct SIDE_CONTEXT {
  GAME* game = nullptr;
  int side = 0;
  TEAM* team = nullptr;
  TEAM* other_team = nullptr;
  HUMAN_MANAGER* manager = nullptr;
  RUFT_STRING other_tag;
  RUFT_STRING empty;

  void give(PLAYER* player, int id, RUFT_STRING text)
  {
    if (id != 0)
      award_manager_achievement(game, manager, player, id, &text, &empty);
  }
};

SIDE_CONTEXT make_context(GAME* game, int side)
{
  SIDE_CONTEXT c;
  c.game = game;
  c.side = side;
  c.team = game->get_team(side);
  c.other_team = game->get_team(1 - side);
  c.manager = side_manager(game, side);
  c.other_tag = team_name_tag(c.other_team);
  return c;
}

void series_sweep(SIDE_CONTEXT& c)
{
  GAME* game = c.game;
  const int type = play_game_type(game);
  if (!achievements_gate_sweep(game) || winning_side(game) != c.side || !c.team || !game->scheduled_game ||
      manager_has_achievement(c.manager, ACH_FIRST_SWEEP) || (type != GT_REGULAR && type != GT_TOURNAMENT))
    return;
  const SCHEDULED_GAME* scheduled = game->scheduled_game;
  const int32 opponent = scheduled->away_team == c.team->team_id ? scheduled->home_team : scheduled->away_team;
  int wins = 0;
  for (int i = c.team->game_results.count - 1; i >= 0; --i) {
    const auto* result = static_cast<const GAME_RESULT*>(c.team->game_results.get(i));
    if (!result || result->opponent_id != opponent || result->home != c.side)
      break;
    if (!result->is_win())
      return;
    ++wins;
  }
  if (wins < 2)
    return;
  int32 home = 0, away = 0;
  if (POST_GAME_SERVICES::next_game_of_team &&
      POST_GAME_SERVICES::next_game_of_team(game, c.team, &home, &away) && home == scheduled->home_team &&
      away == scheduled->away_team)
    return;
  c.give(nullptr, ACH_FIRST_SWEEP,
         fill("First Series Sweep, vs. the %s.", "EX: First Series Sweep, vs. the AAA team.", {{"%s", c.other_tag}}));
}

void first_time_achievements(SIDE_CONTEXT& c)
{
  GAME* game = c.game;
  if (!achievements_gate_first_time(game))
    return;
  if (winning_side(game) == c.side && !manager_has_achievement(c.manager, ACH_FIRST_WIN))
    c.give(nullptr, ACH_FIRST_WIN,
           fill("First Win - Defeated the %s.", "EX: First Win - Defeated the AAA team.", {{"%s", c.other_tag}}));
  if (PLAYER* batter = game->first_home_run_batter[c.side]; batter && !manager_has_achievement(c.manager, ACH_FIRST_HOME_RUN))
    c.give(batter, ACH_FIRST_HOME_RUN,
           fill("First home run, hit by %s.", "EX: First home run, hit by Tom", {{"%s", person_name_tag(batter)}}));
  if (PLAYER* runner = game->first_steal_runner[c.side]; runner && !manager_has_achievement(c.manager, ACH_FIRST_STOLEN_BASE))
    c.give(runner, ACH_FIRST_STOLEN_BASE,
           fill("First stolen base, by %s.", "EX: First stolen base, by Tom", {{"%s", person_name_tag(runner)}}));
}

void runs_by_inning(SIDE_CONTEXT& c)
{
  const int innings = innings_played(c.game);
  bool every_inning = innings > 0;
  for (int n = 1; n <= innings; ++n) {
    const int r = inning_runs(c.game, c.side, n);
    if (r == 0 && !(c.side == 1 && n == innings))
      every_inning = false;
    const int id = band(r, {{6, 23}, {10, 24}, {15, 25}});
    if (id)
      c.give(nullptr, id,
             fill("%numberscore runs scored vs. %teamname in %number inning.",
                  "EX: 3 runs scored vs. AAA team in 2 inning.",
                  {{"%numberscore", number_text(r)}, {"%teamname", c.other_tag}, {"%number", ordinal_text(n)}}));
  }
  if (every_inning && innings >= 9)
    c.give(nullptr, ACH_BALANCED_OFFENSE,
           fill("Scored every inning vs. %s", "EX: Scored every inning vs. AAA team", {{"%s", c.other_tag}}));
}

void team_totals(SIDE_CONTEXT& c)
{
  GAME* game = c.game;
  const int own_runs = game->get_runs(c.side);
  const int other_runs = game->get_runs(1 - c.side);
  const bool staff = game->pitchers_used[c.side].count > 1;
  if (other_runs == 0) {
    if (own_runs < 10) {
      if (staff)
        c.give(nullptr, ACH_SHARED_SHUTOUT,
               fill("Shared shutout vs. %s.", "EX: Shared shutout vs. AAA team.", {{"%s", c.other_tag}}));
    } else {
      c.give(nullptr, band(own_runs, {{10, 29}, {15, 30}, {20, 31}}),
             fill("%d runs scored in shutout vs. %s.", "EX: 2 runs scored in shutout vs. AAA team.",
                  {{"%d", number_text(own_runs)}, {"%s", c.other_tag}}));
    }
  }
  if (game->get_hits(1 - c.side) == 0 && staff)
    c.give(nullptr, ACH_SHARED_NO_HITTER,
           fill("Shared no-hitter vs. %s.", "EX: Shared no-hitter vs. AAA team.", {{"%s", c.other_tag}}));
  if (winning_side(game) == c.side && own_runs >= 15)
    c.give(nullptr, band(own_runs, {{15, 26}, {20, 27}, {25, 28}}),
           fill("%d runs scored in win vs. %s.", "EX: 2 runs scored in win vs. AAA team.",
                {{"%d", number_text(own_runs)}, {"%s", c.other_tag}}));
  const int dp = game->double_plays[c.side];
  if (dp >= 4)
    c.give(nullptr, band(dp, {{4, 224}, {5, 225}, {6, 226}}),
           fill("%d double plays vs %s.", "EX: 2 double plays vs AAA team.",
                {{"%d", number_text(dp)}, {"%s", c.other_tag}}));
  const int assists = game->outfield_assists[c.side];
  if (assists >= 2)
    c.give(nullptr, band(assists, {{2, 229}, {3, 230}, {4, 231}}),
           fill("%d OF Assists vs %s.", "EX: 2 OF Assists vs AAA team.",
                {{"%d", number_text(assists)}, {"%s", c.other_tag}}));
}

// Per-inning counts of the side's plate appearances.
struct INNING_COUNTS {
  int pa[40] = {};
  int hr[40] = {};
  int hits[40] = {};
};

bool is_hit(int result) { return result >= 6 && result <= 9; }

void batter_achievements(SIDE_CONTEXT& c, PLAYER* player, const std::vector<POST_GAME_PA>& pas, bool* all_hits)
{
  const BASIC_BATTING_STATS* b = player->current_game_batting_line;
  if (!b)
    return;
  const RUFT_STRING line(make_batter_game_line(player, c.other_team, false)->c_str());
  c.give(player, band(b->h, {{4, 1}, {5, 2}, {6, 3}}), line);
  c.give(player, band(b->hr, {{2, 4}, {3, 5}, {4, 6}}), line);
  c.give(player, band(b->r, {{4, 7}, {5, 8}, {6, 9}}), line);
  c.give(player, band(b->rbi, {{5, 10}, {8, 11}, {10, 12}}), line);
  c.give(player, band(b->sb, {{3, 73}, {4, 74}, {5, 75}, {6, 254}}), line);
  c.give(player, band(b->d + b->t + b->hr, {{3, 235}, {4, 236}, {5, 237}}), line);
  if (b->pa >= 5 && b->ab == 0) {
    RUFT_STRING text = person_name_tag(player);
    text.append(", ");
    text.append(fill("%d PA with no AB", "EX: 2 PA with no AB", {{"%d", number_text(b->pa)}}));
    c.give(player, ACH_BAT_A_BONDS, text);
  }
  for (const POST_GAME_PA& pa : pas)
    if (pa.result == 9 && pa.runners[0] && pa.runners[1] && pa.runners[2])
      c.give(player, ACH_GRAND_SLAM, line);
  const int singles = b->h - b->d - b->t - b->hr;
  if (singles >= 1 && b->d >= 1 && b->t >= 1 && b->hr >= 1) {
    std::vector<int> hits;
    for (const POST_GAME_PA& pa : pas)
      if (is_hit(pa.result))
        hits.push_back(pa.result);
    if (hits.size() >= 4 && hits[0] == 6 && hits[1] == 7 && hits[2] == 8 && hits[3] == 9)
      c.give(player, ACH_NATURAL_CYCLE, line);
    c.give(player, ACH_CYCLE, line);
  }
  const GAME_PLAYER_STATE* state = c.game->find_player_state(player);
  if (state && state->started_game && b->h == 0)
    *all_hits = false;
}

void pitcher_achievements(SIDE_CONTEXT& c, PLAYER* player)
{
  GAME* game = c.game;
  const BASIC_PITCHING_STATS* p = player->current_game_pitching_line;
  if (!p)
    return;
  POST_GAME_PITCHER_FLAGS flags;
  if (POST_GAME_SERVICES::pitcher_flags)
    POST_GAME_SERVICES::pitcher_flags(game, player, &flags);
  // The credits give the line its pitches after this pass: show the game's count.
  const RUFT_STRING line(make_pitcher_game_line(player, c.other_team, false, false, flags.game_pitch_count)->c_str());
  c.give(player, band(p->k, {{10, 13}, {15, 14}, {18, 15}}), line);
  const bool complete = game->pitchers_used[c.side].count == 1 && used_at(game, c.side, 0) == player;
  if (complete) {
    if (p->ha == 0 && p->bf == 3 * innings_played(game) && p->hp == 0 && p->bb == 0 && side_errors(game, c.side) == 0) {
      c.give(player, ACH_PERFECTION, line);
    } else {
      if (p->ha == 1)
        c.give(player, ACH_ONE_HITTER, line);
      else if (p->ha == 0)
        c.give(player, ACH_DOMINATION, line);
      if (p->r == 0) {
        c.give(player, flags.game_pitch_count < 100 && p->ip >= 9 ? ACH_MADDUX : ACH_ZEROS, line);
      }
      if (p->bb == 0)
        c.give(player, ACH_IN_CONTROL, line);
    }
  }
  if (player == game->save_pitcher && p->bf == 3 && p->k == 3)
    c.give(player, ACH_STRUCK_OUT_THE_SIDE, line);
  if (pitcher_game_score(p->ip, p->ipf, p->ha, p->r, p->er, p->bb, p->k) >= 100)
    c.give(player, ACH_GREAT_GAME, RUFT_STRING(make_pitcher_game_line(player, c.other_team, false, true)->c_str()));
  const RUFT_STRING name = person_name_tag(player);
  if (game->immaculate_inning_pitcher == player)
    c.give(player, ACH_IMMACULATE_INNING,
           fill("%name immaculate inning vs. the %team", "EX: Jone immaculate inning vs. the AAA team",
                {{"%name", name}, {"%team", c.other_tag}}));
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  if (state && state->inherited_runners == 3 && state->inherited_runners_scored == 0)
    c.give(player, ACH_LEAVE_THEM_LOADED,
           fill("%name strands bases loaded vs. the %team", "EX: Jone strands bases loaded vs. the AAA team",
                {{"%name", name}, {"%team", c.other_tag}}));
}

int default_five_star_plays(const GAME* game, const PLAYER* player)
{
  const GAME_PLAYER_STATE* state = game->find_player_state(player);
  const BASIC_FIELDING_STATS* f = state ? state->game_fielding : nullptr;
  return f ? f->opps_made[4] + f->opps_made[5] : -1;
}

void fielder_achievements(SIDE_CONTEXT& c, PLAYER* player)
{
  const int n = POST_GAME_SERVICES::five_star_plays ? POST_GAME_SERVICES::five_star_plays(c.game, player)
                                                    : default_five_star_plays(c.game, player);
  if (n < 2)
    return;
  c.give(player, band(n, {{2, 255}, {3, 256}, {4, 257}}),
         fill("%d 5-Star Plays vs %s.", nullptr, {{"%d", number_text(n)}, {"%s", c.other_tag}}));
}

void inning_achievements(SIDE_CONTEXT& c, const INNING_COUNTS& counts)
{
  const bool card = play_card_mode(POST_GAME_SERVICES::card_mode);
  for (int n = 0; n < 40; ++n) {
    const RUFT_STRING ordinal = ordinal_text(n);
    if (counts.pa[n] >= 9 && !card)
      c.give(nullptr, ACH_BATTING_AROUND,
             fill("%numbermen men come to the plate vs. %teamname in %number inning.",
                  "EX: 5 men come to the plate vs. AAA team in 2nd innings.",
                  {{"%numbermen", number_text(counts.pa[n])}, {"%teamname", c.other_tag}, {"%number", ordinal}}));
    if (counts.hr[n] >= 3)
      c.give(nullptr, band(counts.hr[n], {{3, 80}, {4, 81}, {5, 82}}),
             fill("%numberhr HR vs. %teamname in %number inning.", "EX: 5 HR vs. AAA team in 2nd innings.",
                  {{"%numberhr", number_text(counts.hr[n])}, {"%teamname", c.other_tag}, {"%number", ordinal}}));
    if (counts.hits[n] >= 6)
      c.give(nullptr, band(counts.hits[n], {{6, 83}, {9, 84}, {12, 85}}),
             fill("%numberh H vs. %teamname in %number inning.", "EX: 5 H vs. AAA team in 2nd innings.",
                  {{"%numberh", number_text(counts.hits[n])}, {"%teamname", c.other_tag}, {"%number", ordinal}}));
  }
}

// The largest deficit of the side at any half-inning boundary.
int largest_deficit(const GAME* game, int side)
{
  int runs[2] = {};
  int deficit = 0;
  for (int n = 1; n <= innings_played(game); ++n) {
    for (int half = 0; half < 2; ++half) {
      runs[half] += inning_runs(game, half, n);
      deficit = std::max(deficit, runs[1 - side] - runs[side]);
    }
  }
  return deficit;
}

void roster_achievements(SIDE_CONTEXT& c)
{
  GAME* game = c.game;
  const GAME_SIDE* side = game->get_side(c.side);
  if (!side)
    return;
  bool all_hits = true;
  INNING_COUNTS counts;
  std::vector<POST_GAME_PA> pas;
  for (int i = 0; i < side->game_roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(i));
    if (!player)
      continue;
    pas.clear();
    if (POST_GAME_SERVICES::plate_appearances)
      POST_GAME_SERVICES::plate_appearances(game, player, &pas);
    batter_achievements(c, player, pas, &all_hits);
    pitcher_achievements(c, player);
    fielder_achievements(c, player);
    for (size_t k = 0; k < pas.size(); ++k) {
      const POST_GAME_PA& pa = pas[k];
      if (pa.inning >= 0 && pa.inning < 40) {
        ++counts.pa[pa.inning];
        if (pa.result == 9)
          ++counts.hr[pa.inning];
        if (is_hit(pa.result))
          ++counts.hits[pa.inning];
      }
      if (k == 0 && pa.leading_off && pa.inning == 1 && pa.result == 9)
        c.give(player, ACH_LEADOFF_HOME_RUN,
               fill("%name Leadoff HR vs. the %team", "EX: Jone Leadoff HR vs. the AAA team",
                    {{"%name", person_name_tag(player)}, {"%team", c.other_tag}}));
    }
  }
  inning_achievements(c, counts);
  if (winning_side(game) == c.side) {
    const int deficit = largest_deficit(game, c.side);
    if (deficit >= 4)
      c.give(nullptr, band(deficit, {{4, 77}, {7, 78}, {10, 79}}),
             fill("%d run comeback vs. %s.", "EX: 5 run comeback vs. AAA team.",
                  {{"%d", number_text(deficit)}, {"%s", c.other_tag}}));
  }
  if (PLAYER* runner = game->home_steal_runner[c.side])
    c.give(runner, ACH_STEALING_HOME, fill("%s stole home!", "EX: Jone stole home!", {{"%s", person_name_tag(runner)}}));
  if (all_hits)
    c.give(nullptr, ACH_ALL_HITS,
           fill("Starting lineup all got hits vs. %s", "EX: Starting lineup all got hits vs. AAA team",
                {{"%s", c.other_tag}}));
}

// ---- The play resolution's forms.

bool counts_for_achievements_service(const GAME* game) { return game_counts_for_achievements(game); }

void award_service(GAME* game, int32 manager_id, PLAYER* player, int id, const RUFT_STRING& text,
                   const RUFT_STRING& key)
{
  HUMAN_MANAGER* manager = nullptr;
  for (int side = 0; side < 2 && !manager; ++side) {
    const TEAM* team = game->get_team(side);
    if (team && team->human_id == manager_id)
      manager = team->get_human_manager();
  }
  RUFT_STRING own_text(text.c_str());
  RUFT_STRING own_key(key.c_str());
  award_manager_achievement(game, manager, player, id, &own_text, &own_key);
}

}  // namespace

int (*POST_GAME_SERVICES::five_star_plays)(const GAME*, const PLAYER*) = nullptr;

// ---- The entry points.

bool game_counts_for_achievements(const GAME* game)
{
  if (!game)
    return false;
  if (play_card_mode(POST_GAME_SERVICES::card_mode) && tournament_level(game))
    return false;
  const int type = play_game_type(game);
  return type == GT_REGULAR || type == GT_PLAYOFF || type == GT_TOURNAMENT || type == GT_TOURNAMENT_PLAYOFF;
}

bool game_counts_for_streaks(const GAME* game)
{
  if (!game)
    return false;
  const int type = play_game_type(game);
  if (type == GT_REGULAR || type == GT_TOURNAMENT)
    return true;
  if (type == GT_PLAYOFF || type == GT_TOURNAMENT_PLAYOFF)
    return play_card_mode(POST_GAME_SERVICES::card_mode) && !tournament_level(game);
  return false;
}

void award_manager_achievement(GAME* game, HUMAN_MANAGER* manager, PLAYER* player, int id, RUFT_STRING* text,
                               RUFT_STRING* key)
{
  if (!game || id == 0 || (!game_counts_for_achievements(game) && id != ACH_ALL_STAR_MVP))
    return;
  const char* text_value = text ? text->c_str() : "";
  const WORLD* world = game->database ? game->database->world : nullptr;
  CALENDAR_DATE today{0, 0, 0};
  if (world)
    today = world->current_date;
  else if (game->scheduled_game)
    game->scheduled_game->get_date(&today);
  if (manager) {
    RUFT_STRING own_key;
    if (!key || key->is_empty()) {
      own_key.format("%d_%d", game->scheduled_game ? game->scheduled_game->year : 0,
                     game->scheduled_game ? game->scheduled_game->game_id : 0);
      if (key)
        key->set(own_key.c_str());
    } else {
      own_key.set(key->c_str());
    }
    manager->add_achievement(id, text_value, own_key.c_str(), today, get_achievement_points(id));
  }
  if (play_card_mode(POST_GAME_SERVICES::card_mode)) {
    RUFT_STRING name;
    get_achievement_name(&name, id);
    game->game_notes.append(name);
    game->game_notes.append(" (");
    game->game_notes.append(text_value);
    game->game_notes.append("). ");
    if (player && POST_GAME_SERVICES::add_player_achievement_entry)
      POST_GAME_SERVICES::add_player_achievement_entry(game, player, id, get_achievement_points(id));
  }
}

void get_achievement_name(RUFT_STRING* out, int id)
{
  if (!out)
    return;
  const char* name = achievement_name(id);
  out->set(name ? translate(1, name) : " ");
}

int get_achievement_points(int id)
{
  if (!achievement_name(id))
    return 0;
  if (id >= ACH_FIRST_WIN && id <= ACH_FIRST_STOLEN_BASE)
    return 5;
  return id == ACH_MILESTONE ? 25 : 10;
}

HUMAN_MANAGER* side_manager(const GAME* game, int side)
{
  const TEAM* team = game ? game->get_team(side) : nullptr;
  return team ? team->get_human_manager() : nullptr;
}

bool manager_has_achievement(const HUMAN_MANAGER* manager, int id)
{
  return manager && manager->achievement_count(id) > 0;
}

bool achievements_gate_sweep(const GAME* game)
{
  return game_counts_for_achievements(game) && (database_mode(game) == 1 || card_achievements(game));
}

bool achievements_gate_main(const GAME* game)
{
  return (!game->quick_sim || play_card_mode(POST_GAME_SERVICES::card_mode)) && game_counts_for_achievements(game) &&
         (game->managed_steps > 19 || database_mode(game) != 1);
}

bool achievements_gate_first_time(const GAME* game)
{
  return achievements_gate_main(game) && (database_mode(game) == 1 || card_achievements(game));
}

bool achievements_gate_pitchers(const GAME* game)
{
  return game_counts_for_achievements(game) && (database_mode(game) == 1 || card_achievements(game));
}

void give_team_achievements(GAME* game, int side)
{
  if (!game || (side != 0 && side != 1))
    return;
  SIDE_CONTEXT c = make_context(game, side);
  if (!c.manager)
    return;
  series_sweep(c);
  if (!achievements_gate_main(game))
    return;
  first_time_achievements(c);
  runs_by_inning(c);
  team_totals(c);
  roster_achievements(c);
}

void give_pitcher_achievements(GAME* game, int side, PLAYER* pitcher, int index)
{
  if (!game || !pitcher || (side != 0 && side != 1) || !achievements_gate_pitchers(game))
    return;
  SIDE_CONTEXT c = make_context(game, side);
  if (!c.manager)
    return;
  const BASIC_PITCHING_STATS* line = pitcher->current_game_pitching_line;
  const RUFT_STRING name = person_name_tag(pitcher);
  if (index == 0 && line && line->ip >= 6 && line->er <= 3 && !manager_has_achievement(c.manager, ACH_FIRST_QUALITY_START)) {
    RUFT_STRING text = fill("First quality start, by %playername , vs. the %teamname.",
                            "EX: First quality start, by Jone , vs. the AAA team.", {{"%playername", name}});
    int at = 0;
    while (text.replace_next("%teamname", c.other_tag.c_str(), &at)) {
    }
    c.give(pitcher, ACH_FIRST_QUALITY_START, text);
  }
  if (pitcher == game->save_pitcher && !manager_has_achievement(c.manager, ACH_FIRST_SAVE)) {
    RUFT_STRING text = fill("First game saved, by %playername , vs. the %teamname.",
                            "EX: First quality start, by Jone , vs. the AAA team.", {{"%playername", name}});
    int at = 0;
    while (text.replace_next("%teamname", c.other_tag.c_str(), &at)) {
    }
    c.give(pitcher, ACH_FIRST_SAVE, text);
  }
}

void give_four_strikeout_innings(GAME* game, int side)
{
  if (!game || (side != 0 && side != 1) || !achievements_gate_main(game))
    return;
  HUMAN_MANAGER* manager = side_manager(game, 1 - side);
  const GAME_SIDE* roster = game->get_side(side);
  if (!manager || !roster)
    return;
  int32 first_pitcher[40] = {};
  int strikeouts[40] = {};
  std::vector<POST_GAME_PA> pas;
  for (int i = 0; i < roster->game_roster.count; ++i) {
    auto* player = static_cast<PLAYER*>(roster->game_roster.get(i));
    if (!player || !POST_GAME_SERVICES::plate_appearances)
      continue;
    pas.clear();
    POST_GAME_SERVICES::plate_appearances(game, player, &pas);
    for (const POST_GAME_PA& pa : pas) {
      if (pa.result != 1 || pa.inning < 1 || pa.inning >= 40)
        continue;
      if (first_pitcher[pa.inning] == 0)
        first_pitcher[pa.inning] = pa.pitcher_id;
      if (pa.pitcher_id == first_pitcher[pa.inning])
        ++strikeouts[pa.inning];
    }
  }
  const TEAM* team = game->get_team(side);
  const RUFT_STRING team_name(team ? team->get_name_text(true)->c_str() : "");
  RUFT_STRING empty;
  for (int n = 1; n < 40; ++n) {
    if (strikeouts[n] < 4)
      continue;
    PLAYER* pitcher = game->lookup_player(first_pitcher[n]);
    if (!pitcher)
      continue;
    RUFT_STRING text = fill("%playername with %numberk strikeouts in %number inning vs. %teamname",
                            "EX: Jone with 3 strikeouts in 4 inning vs. AAA team.",
                            {{"%playername", RUFT_STRING(pitcher->get_full_name(false).c_str())},
                             {"%numberk", number_text(strikeouts[n])},
                             {"%number", ordinal_text(n)},
                             {"%teamname", team_name}});
    award_manager_achievement(game, manager, pitcher, ACH_HI_DEF_INNING, &text, &empty);
  }
}

int streak_achievement_id(int kind, int length)
{
  switch (kind) {
    case PG_STREAK_HITTING:
      return band(length, {{20, 203}, {30, 204}, {40, 205}, {50, 243}});
    case PG_STREAK_HOME_RUN:
      return band(length, {{4, 200}, {6, 201}, {7, 202}});
    case PG_STREAK_EXTRA_BASE_HIT:
      return band(length, {{7, 251}, {10, 252}, {12, 253}});
    case PG_STREAK_RBI:
      return band(length, {{7, 209}, {10, 210}, {12, 211}});
    case PG_STREAK_RUN:
      return band(length, {{9, 206}, {13, 207}, {16, 208}});
    case PG_STREAK_ON_BASE:
      return band(length, {{30, 247}, {40, 248}, {50, 249}, {60, 250}});
    case PG_STREAK_WINNING:
      return band(length, {{10, 215}, {15, 216}, {20, 217}});
    case PG_STREAK_SAVES:
      return band(length, {{20, 212}, {30, 213}, {40, 214}});
    case PG_STREAK_SHUTDOWN:
      return band(length, {{10, 244}, {15, 245}, {20, 246}});
    case PG_STREAK_SCORELESS:
      return band(length, {{20, 262}, {30, 263}, {40, 264}});
    case PG_STREAK_QUALITY_START:
      return band(length, {{8, 259}, {12, 260}, {16, 261}});
    default:
      return 0;
  }
}

bool give_streak_achievement(GAME* game, HUMAN_MANAGER* manager, PLAYER* player, int kind, int length)
{
  const int id = streak_achievement_id(kind, length);
  if (!game || !manager || !player || id == 0)
    return false;
  const char* text = nullptr;
  switch (kind) {
    case PG_STREAK_HITTING:
      text = "%d game hitting streak by %s.";
      break;
    case PG_STREAK_HOME_RUN:
      text = "%d game HR streak by %s.";
      break;
    case PG_STREAK_EXTRA_BASE_HIT:
      text = "%d game extra-base-hit streak by %s.";
      break;
    case PG_STREAK_RBI:
      text = "%d game RBI streak by %s.";
      break;
    case PG_STREAK_RUN:
      text = "%d game run streak by %s.";
      break;
    case PG_STREAK_ON_BASE:
      text = "%d game on-base streak by %s.";
      break;
    case PG_STREAK_WINNING:
      text = "%d game win streak by %s.";
      break;
    case PG_STREAK_SAVES:
      text = "%d game save streak by %s.";
      break;
    case PG_STREAK_SHUTDOWN:
      text = "%d game shutdown streak by %s.";
      break;
    case PG_STREAK_SCORELESS:
      text = "%d game streak without a run by %s.";
      break;
    default:
      text = "%d game streak with a quality start by %s.";
      break;
  }
  RUFT_STRING filled = fill(text, nullptr, {{"%d", number_text(length)}, {"%s", person_name_tag(player)}});
  RUFT_STRING empty;
  award_manager_achievement(game, manager, player, id, &filled, &empty);
  return true;
}

void install_manager_achievements()
{
  BASES_SERVICES::counts_for_achievements = counts_for_achievements_service;
  BASES_SERVICES::award_manager_achievement = award_service;
}

// A STATS_CONTEXT over current_database. League views are kept per thread:
// the statistics of many players are worked out on the worker threads at
// once, and a view is refreshed from its league on every lookup.
#include "game_stats_context.h"

#include <map>

#include "database.h"
#include "database_app_services.h"
#include "league.h"
#include "league_history.h"
#include "person.h"
#include "player.h"
#include "stats_context.h"
#include "team.h"
#include "team_history.h"
#include "world.h"

namespace {

// The league's stored weights keep the caught-stealing value signed
// (negative); the statistics subtract a positive run value.
LINEAR_WEIGHTS weights_of(const LEAGUE_LINEAR_WEIGHTS& w)
{
  LINEAR_WEIGHTS out;
  out.lg_woba = w.woba;
  out.woba_scale = w.woba_scale;
  out.w_bb = w.walk;
  out.w_hbp = w.hit_by_pitch;
  out.w_1b = w.single;
  out.w_2b = w.double_;
  out.w_3b = w.triple;
  out.w_hr = w.home_run;
  out.run_sb = w.stolen_base;
  out.run_cs = -w.caught_stealing;
  return out;
}

LINEAR_WEIGHTS weights_of(const double (&w)[10])
{
  LINEAR_WEIGHTS out;
  out.lg_woba = w[0];
  out.woba_scale = w[1];
  out.w_bb = w[2];
  out.w_hbp = w[3];
  out.w_1b = w[4];
  out.w_2b = w[5];
  out.w_3b = w[6];
  out.w_hr = w[7];
  out.run_sb = w[8];
  out.run_cs = -w[9];
  return out;
}

// One league as the statistics see it.
class LEAGUE_VIEW : public STATS_LEAGUE_DATA {
 public:
  void refresh(const LEAGUE& l)
  {
    league = &l;
    league_id = l.league_id;
    season_year = static_cast<int16>(l.season_year);
    league_level = l.league_level;
    games_per_season = l.rules_schedule_games_per_team;
    {
      // Games in progress add to the totals under the league's lock.
      LEAGUE_LOCK hold(&l);
      batting_totals = l.batting_totals[0];
      // Slot 1 holds what the pitchers hit: OPS+ leaves it out.
      batting_totals_subtract = l.batting_totals[1];
      pitching_totals = l.pitching_totals;
      for (int i = 0; i < LEAGUE_FIELDING_TOTALS; ++i)
        fielding_totals[i] = l.fielding_totals[i];
    }
    pitching_totals.compute_derived();
    reference_totals.ab = l.league_totals_ab;
    reference_totals.h = l.league_totals_h;
    reference_totals.d = l.league_totals_d;
    reference_totals.t = l.league_totals_t;
    reference_totals.hr = l.league_totals_hr;
    reference_totals.bb = l.league_totals_bb;
    reference_totals.hp = l.league_totals_hp;
    reference_totals.k = l.league_totals_k;
    reference_totals.pa = l.league_totals_pa;
    weights = weights_of(l.linear_weights);
    // The spreads are stored in the order of the averages: overall,
    // contact, gap, power, eye, strikeouts, stuff, movement, control.
    averages.contact = static_cast<int16>(l.avg_rating_contact);
    averages.gap = static_cast<int16>(l.avg_rating_gap);
    averages.power = static_cast<int16>(l.avg_rating_power);
    averages.eye = static_cast<int16>(l.avg_rating_eye);
    averages.strikeouts = static_cast<int16>(l.avg_rating_strikeouts);
    averages.stuff = static_cast<int16>(l.avg_rating_stuff);
    averages.movement = static_cast<int16>(l.avg_rating_movement);
    averages.control = static_cast<int16>(l.avg_rating_control);
    averages.contact_spread = l.average_deviations_a[1];
    averages.gap_spread = l.average_deviations_a[2];
    averages.power_spread = l.average_deviations_a[3];
    averages.eye_spread = l.average_deviations_a[4];
    averages.strikeouts_spread = l.average_deviations_a[5];
    averages.stuff_spread = l.average_deviations_a[6];
    averages.movement_spread = l.average_deviations_a[7];
    averages.control_spread = l.average_deviations_a[8];
    sub_leagues.clear();
    for (int i = 0; i < l.sub_league_count(); ++i)
      if (const SUB_LEAGUE* sub = l.get_sub_league(i))
        sub_leagues.push_back({sub->sub_league_id, sub->designated_hitter != 0});
  }

  // The league's own history entry of that year, copied on demand.
  STATS_LEAGUE_SEASON* find_history(int year) override
  {
    const LEAGUE_HISTORY* h = league ? league->get_history(year) : nullptr;
    if (h == nullptr)
      return nullptr;
    season = STATS_LEAGUE_SEASON();
    season.year = static_cast<int16>(h->year);
    for (int s = 0; s < 2; ++s) {
      season.batting[s] = h->batting_stats[s];
      season.pitching[s] = h->pitching_stats[s];
      season.pitching[s].compute_derived();
    }
    for (int p = 0; p < 10; ++p)
      season.fielding[p] = h->extra_fielding_stats[p];
    season.weights = weights_of(h->woba_weights);
    return &season;
  }

  int32 games_in_year(int year) const override
  {
    return league ? league->get_games_per_team_in_year(year) : games_per_season;
  }

 private:
  const LEAGUE* league = nullptr;
  STATS_LEAGUE_SEASON season;
};

WORLD* open_world()
{
  DATABASE* db = current_database;
  return db ? db->world : nullptr;
}

// The calling thread's view of the league (null without one).
STATS_LEAGUE_DATA* view_of(const LEAGUE* league)
{
  if (league == nullptr)
    return nullptr;
  thread_local std::map<int32, LEAGUE_VIEW> views;
  LEAGUE_VIEW& view = views[league->league_id];
  view.refresh(*league);
  return &view;
}

class GAME_STATS_CONTEXT : public STATS_CONTEXT {
 public:
  bool card_mode() const override
  {
    const WORLD* world = open_world();
    return world && world->card_mode_world;
  }

  STATS_LEAGUE_DATA* get_league(int32 league_id) override
  {
    const WORLD* world = open_world();
    return world ? view_of(world->get_league(league_id)) : nullptr;
  }

  STATS_LEAGUE_DATA* get_main_league() override
  {
    const WORLD* world = open_world();
    return world ? view_of(world->get_main_league()) : nullptr;
  }

  STATS_LEAGUE_DATA* get_first_league() override
  {
    const WORLD* world = open_world();
    if (world == nullptr)
      return nullptr;
    for (int i = 0; i < world->leagues.count; ++i)
      if (auto* league = static_cast<const LEAGUE*>(world->leagues.get(i)))
        return view_of(league);
    return nullptr;
  }

  bool team_exists(int32 team_id) override { return find_team(team_id) != nullptr; }

  int32 team_sub_league(int32 team_id, int year) override
  {
    const TEAM* team = find_team(team_id);
    if (team == nullptr)
      return -1;
    for (int i = team->count_team_histories() - 1; i >= 0; --i) {
      const TEAM_HISTORY* row = team->get_team_history_at(i);
      if (row && row->year == year)
        return row->sub_league_id;
    }
    return team->sub_league_id;
  }

  bool player_exists(int32 player_id) override { return find_player(player_id) != nullptr; }

  bool player_retired(int32 player_id) override
  {
    const PLAYER* player = find_player(player_id);
    return player && player->retired;
  }

  const char* player_team_name(int32 player_id) override
  {
    const PLAYER* player = find_player(player_id);
    const TEAM* team = player ? find_team(player->team_id) : nullptr;
    return team ? team->get_name_text(false)->c_str() : "-";
  }

 private:
  static TEAM* find_team(int32 team_id)
  {
    DATABASE* db = current_database;
    return db && team_id > 0 ? db->get_team(team_id) : nullptr;
  }
  static PLAYER* find_player(int32 player_id)
  {
    DATABASE* db = current_database;
    return db && player_id > 0 ? db->get_player_by_id(player_id) : nullptr;
  }
};

}  // namespace

STATS_CONTEXT* game_stats_context()
{
  static GAME_STATS_CONTEXT context;
  return &context;
}

// A small league world for the standings, structure and playoff tests: a
// database of the test's own, made current, whose world holds league 1.
#pragma once

#include "database.h"
#include "league.h"
#include "team.h"
#include "world.h"

class LEAGUE_TEST_WORLD {
 public:
  // The world on the date (day, month, year) with league 1 of sub_leagues
  // sub-leagues of divisions divisions each, 10 games a team.
  void open(int day, int month, int year, int sub_leagues, int divisions)
  {
    saved = current_database;
    db = new DATABASE(nullptr);
    db->world = new WORLD;
    db->world->current_date.set(day, month, year);
    current_database = db;
    league = new LEAGUE;
    league->league_id = 1;
    league->rules_schedule_games_per_team = 10;
    db->world->leagues.add(league);
    for (int s = 0; s < sub_leagues; ++s) {
      SUB_LEAGUE* sub = league->add_sub_league();
      for (int d = 0; d < divisions; ++d)
        sub->add_division();
    }
  }
  // Puts the previous current database back and destroys this one.
  void close()
  {
    current_database = saved;
    delete db;
    db = nullptr;
    league = nullptr;
  }

  // A new team of league 1 at the end of a division; ids count from 1.
  TEAM* add_team(int sub_league, int division)
  {
    auto* team = new TEAM;
    team->league_id = 1;
    db->add_team(team, false);
    team->sub_league_id = sub_league;
    league->get_sub_league(sub_league)->get_division(division)->team_ids.push_back(team->team_id);
    return team;
  }
  TEAM* team(int id) const { return id > 0 ? db->get_team(id) : nullptr; }
  // The team's season record in league 1.
  void record(int id, int w, int l) const
  {
    TEAM_STATS_STRUCT& s = team(id)->add_team_stats(1);
    s.g = static_cast<int16>(w + l);
    s.w = static_cast<int16>(w);
    s.l = static_cast<int16>(l);
    s.pct = w + l > 0 ? static_cast<double>(w) / (w + l) : 0.0;
  }

  DATABASE* saved = nullptr;
  DATABASE* db = nullptr;
  LEAGUE* league = nullptr;
};

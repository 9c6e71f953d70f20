// What the game tests share: the small world they play in and the strategy
// records that give players their roles.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "database.h"
#include "league.h"
#include "player.h"
#include "player_subrecords.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

// A new temporary folder /tmp/<prefix>_XXXXXX that HOME and the XDG data and
// config folders point to; empty when it cannot be made.
inline std::string make_test_home(const char* prefix)
{
  char pattern[256];
  snprintf(pattern, sizeof pattern, "/tmp/%s_XXXXXX", prefix);
  if (!mkdtemp(pattern))
    return std::string();
  setenv("HOME", pattern, 1);
  setenv("XDG_DATA_HOME", pattern, 1);
  setenv("XDG_CONFIG_HOME", pattern, 1);
  return pattern;
}

// League 3 with its teams 1 (visitors) and 2 (home), and game 77 between
// them at 19:05 in its first inning; the database becomes the current one.
inline void make_two_team_world(DATABASE& db, SCHEDULED_GAME& scheduled, const char* away_name = nullptr,
                                const char* home_name = nullptr)
{
  db.world = new WORLD;
  auto* league = new LEAGUE;
  league->league_id = 3;
  db.world->leagues.add(league);
  const char* names[2] = {away_name, home_name};
  for (int t = 0; t < 2; ++t) {
    auto* team = new TEAM(names[t]);
    team->league_id = 3;
    db.add_team(team, false);
    team->team_id = t + 1;
  }
  scheduled.game_id = 77;
  scheduled.league_id = 3;
  scheduled.away_team = 1;
  scheduled.home_team = 2;
  scheduled.time = 1905;
  scheduled.innings = 1;
  db.world->get_league(3);  // the world caches it now: threads in tests only read
  current_database = &db;
}

// The player's strategy record for a team: his primary and secondary roles
// and his usage option.
inline PLAYER_STRATEGY_STRUCT* add_strategy_record(PLAYER* player, int32 team_id, int primary_role,
                                                   int secondary_role = 0, int usage = 0)
{
  auto* record = new PLAYER_STRATEGY_STRUCT;
  record->team_id = team_id;
  record->strategy_position = static_cast<uint8>(primary_role);
  record->strategy_staff_role = static_cast<uint8>(secondary_role);
  record->strategy_role_extra = static_cast<uint8>(usage);
  player->strategies.add(record);
  return record;
}

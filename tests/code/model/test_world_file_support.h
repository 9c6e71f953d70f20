// Shared by the world file tests: a world with every list of world.dat
// filled, and its bytes.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "data_device.h"
#include "database.h"
#include "geography.h"
#include "league.h"
#include "league_event.h"
#include "nation.h"
#include "ruft_random.h"
#include "scheduled_game.h"
#include "school.h"
#include "storyline_engine.h"
#include "world.h"
#include "world_file.h"
#include "support/record_io_support.h"

// Geography, schools, three linked leagues, schedule, events, moved games, a
// tournament and options away from their defaults. db may be null.
inline void fill_world(WORLD* w, bool with_geography = true, int league_count = 3)
{
  w->current_date.set(12, 5, 2031);
  w->current_date.hour = 13;
  w->start_date.set(1, 3, 2030);
  w->world_start_year = 2030;
  w->time_stamp.set_date_time(17, 12, 2019, 20, 15, 30);
  w->world_tag.set("2026-12-17 20:15:30_24_11_85_abcdefghijklmnopqrstu");
  w->commissioner_password_key.set("key-text");
  w->main_commissioner_password.set("AB CD EF");
  w->hosted_league_value_2.set("v2");
  w->hosted_league_value_3.set("v3");
  w->league_name.set("Hosted");
  w->real_time_sim_path.set("/html/real_time_sim/");
  w->use_coaches = 0;
  w->batter_aging = 1.25;
  w->injury_frequency_short = -2;
  w->injury_frequency_long = -4;
  w->trading_preference = -1;
  w->rating_scale = 3;
  w->other_rating_scale = 4;
  w->option_numbers[2] = 77;
  w->no_beard_frequency = 45;
  w->automator_steps[8] = 1;
  w->automator_steps[13] = 0;
  w->scouting_accuracy = -2;
  w->keep_scouting = 2;
  w->currency = 3;
  w->data_language = 2;
  w->trading_deadline_minutes = 9;
  w->use_year_colors_xml_file_export = 1;
  w->last_backup_time.set(2, 2, 2031);
  w->last_scouting_date.set(3, 3, 2031);
  w->suspension_frequency = -1;

  if (with_geography) {
    w->add_language(0, "U.S. (Modern)", 0, 0);
    w->add_language(1, "Hispanic", 0, 0);
    auto* ethnicity = new PERSON_ETHNICITY;
    ethnicity->id = 1;
    ethnicity->hispanic = 800;
    ethnicity->caucasian = 200;
    w->add_ethnicity(ethnicity);
    for (int i = 0; i < 2; ++i) {
      auto* continent = new CONTINENT;
      continent->name.set(i == 0 ? "North America" : "Europe");
      continent->abbreviation.set(i == 0 ? "NOR" : "EUR");
      continent->demonym.set(i == 0 ? "North American" : "European");
      w->add_continent(continent);
    }
    const char* names[2] = {"United States", "Netherlands"};
    for (int i = 0; i < 2; ++i) {
      auto* nation = new NATION;
      nation->name.set(names[i]);
      nation->abbreviation.set(i == 0 ? "USA" : "NED");
      nation->short_name = nation->name;
      nation->demonym.set(i == 0 ? "American" : "Dutch");
      nation->untranslated_name = nation->name;
      nation->untranslated_abbreviation = nation->abbreviation;
      nation->continent_id = i + 1;
      nation->baseball_quality = 5 - 2 * i;
      nation->this_is_the_usa = i == 0;
      nation->use_hardcoded_ml_player_origins = i == 0;
      nation->time_zone = i == 0 ? -5.0f : 1.0f;
      nation->add_language(i, 100);
      w->add_nation(nation);
    }
    w->sort_nations_by_id();
    for (int i = 0; i < 2; ++i) {
      NATION* nation = w->get_nation(i + 1);
      auto* state = new STATE;
      state->name.set(i == 0 ? "Ohio" : "Holland");
      state->abbreviation.set(i == 0 ? "OH" : "HOL");
      w->add_state(nation, state);
      auto* city = new CITY;
      city->name.set(i == 0 ? "Columbus" : "Haarlem");
      city->abbreviation.set(i == 0 ? "COL" : "HAA");
      city->latitude = i == 0 ? 39.96 : 52.38;
      city->longitude = i == 0 ? -83.0 : 4.64;
      city->population = 900000 - i * 700000;
      w->add_city(nation, state, city);
    }
    auto* region = new REGION;
    region->name.set("Midwest");
    region->abbreviation.set("MID");
    region->sort_order = 2;
    region->add_state_id(1);
    w->add_region(region);
    auto* school = new SCHOOL;
    school->name.set("Ohio State");
    school->city.set("Columbus");
    school->state_abbr.set("OH");
    school->nid = 1;
    school->is_college = 1;
    w->schools.add(school);
  }

  for (int i = 0; i < league_count; ++i) {
    auto* league = new LEAGUE;
    league->league_id = i + 1;
    league->name.format("League %d", i + 1);
    league->abbr.format("L%d", i + 1);
    league->league_level = i == 0 ? 1 : 3;
    league->parent_league_id = i == 0 ? 0 : 1;
    w->leagues.add(league);
  }
  for (int i = 0; i < 3; ++i) {
    auto* game = new SCHEDULED_GAME;
    game->game_id = i + 1;
    game->league_id = 1;
    game->home_team = 1 + i;
    game->away_team = 2 + i;
    game->day = static_cast<uint8>(10 + i);
    game->month = 6;
    game->year = 2031;
    game->time = 1905;
    game->played = i == 0;
    game->score[0][1] = 3;
    game->score[1][9] = 2;
    game->runs0 = 3;
    game->runs1 = 2;
    game->note.set(i == 0 ? "Walk-off" : "");
    game->park_id = static_cast<int16>(i);
    w->scheduled_games.add(game);
  }
  auto* event = new LEAGUE_EVENT(CALENDAR_DATE(1, 7, 2031), LE_TRADING_DEADLINE, 1,
                                 "Trading Deadline");
  event->event_id = 1;
  w->league_events.add(event);
  auto* simulation = new LEAGUE_EVENT(CALENDAR_DATE(2, 7, 2031), LE_SIMULATION, 0, "Simulation",
                                      702);
  simulation->event_id = 2;
  w->league_events.add(simulation);
  auto* moved = new RESCHEDULED_GAME;
  moved->game_id = 2;
  moved->league_id = 1;
  moved->day = 9;
  moved->month = 6;
  moved->year = 2031;
  moved->flag = 1;
  w->rescheduled_games[2] = moved;
  auto* tournament = new TOURNAMENT;
  tournament->league_id = 7;
  tournament->name.set("Cup");
  w->tournaments[7] = tournament;
}

// The world's bytes, with the scramble's random draws fixed.
inline std::string world_bytes(WORLD* w, STORYLINE_ENGINE* stories, int32 version = 0)
{
  MEMORY_DEVICE out;
  w->story_container = stories;
  seed_random(get_platform_random(), 99);
  bool ok = version ? write_world_file_version(w, &out, version) : w->put_to_data_device(&out);
  return ok ? out.bytes : std::string();
}

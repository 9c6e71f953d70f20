#include "scheduled_game.h"

#include <cmath>
#include <cstdio>

#include "database.h"
#include "database_save_io.h"
#include "human_manager.h"
#include "league.h"
#include "packed_fields.h"
#include "packed_record_fields.h"
#include "random_numbers.h"
#include "file_versions.h"
#include "team.h"
#include "world.h"

void SCHEDULED_GAME::clear()
{
  note.clear();
  attendance = 0;
  park_id = 0;
  played = box_score_flag = log_written = false;
  innings = 0;
  for (auto& side : score)
    for (uint8& runs : side)
      runs = 0;
  runs0 = runs1 = hits0 = hits1 = errors0 = errors1 = 0;
  temperature = rain = 0;
  team_marks[0] = team_marks[1] = 0;
  winning_pitcher = losing_pitcher = save_pitcher = 0;
  starter0 = starter1 = 0;
  player_of_the_game = 0;
  replay_saved = highlights_saved = in_progress = at_away_park = false;
}

// ---- Saved form

namespace {

struct SIDE_REFS {
  int32* starter;
  uint8* runs;
  uint8* hits;
  uint8* errors;
  uint8* weather;
};

SIDE_REFS side_refs(SCHEDULED_GAME& g, int t)
{
  if (t == 0)
    return {&g.starter0, &g.runs0, &g.hits0, &g.errors0, &g.temperature};
  return {&g.starter1, &g.runs1, &g.hits1, &g.errors1, &g.rain};
}

}  // namespace

template <typename FIELDS>
bool SCHEDULED_GAME::transfer(FIELDS& f, int32 version)
{
  f.i32(game_id).i32(attendance).i32(league_id).i32(away_team).i32(home_team);
  f.u8(day).u8(month).i16(year).i16(time);
  f.i32(winning_pitcher).i32(losing_pitcher).i32(save_pitcher);
  f.i16(game_type).u8(innings);
  f.u8(box_score_flag).u8(log_written).u8(played);
  if (version < WORLD_V_PACKED_GAMES) {
    uint8 unused = 0;
    f.u8(unused);
  }
  f.u8(deleted).u8(playoff_game);
  for (int t = 0; t < 2; ++t) {
    SIDE_REFS s = side_refs(*this, t);
    f.i32(*s.starter).u8(*s.runs).u8(*s.hits).u8(*s.errors).u8(*s.weather).u8(team_marks[t]);
    f.u8_array(score[t]);
  }
  f.text(note);
  f.u8(replay_saved).u8(in_progress).u8(at_away_park);
  if (version < WORLD_V_GAME_PARK) {
    uint8 unused[3] = {};
    f.u8_array(unused);
  }
  if (version >= WORLD_V_PLAYER_OF_THE_GAME)
    f.i32(player_of_the_game);
  if (version >= WORLD_V_GAME_HIGHLIGHTS)
    f.u8(highlights_saved);
  if (version >= WORLD_V_GAME_PARK)
    f.i16(park_id);
  return f.ok();
}

bool SCHEDULED_GAME::read_version(DATA_DEVICE* device, int32 version)
{
  if (!transfer_version(device, false, version))
    return false;
  if (home_team == 0 || away_team == 0)
    deleted = true;
  return true;
}

bool SCHEDULED_GAME::write_version(DATA_DEVICE* device, int32 version)
{
  return transfer_version(device, true, version);
}

bool SCHEDULED_GAME::transfer_version(DATA_DEVICE* device, bool writing, int32 version)
{
  if (version >= SCHEDULED_GAME_PACKED_VERSION)
    return transfer_packed_record(device, writing, -1, [&](VARO_BITFIELD_STREAM& s) {
      PACKED_RECORD_FIELDS fields(s);
      return transfer(fields, version);
    });
  RECORD_FIELDS fields(device, writing);
  return transfer_result(device, transfer(fields, version));
}

bool SCHEDULED_GAME::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, world_current_file_version);
}

bool SCHEDULED_GAME::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, WORLD_FILE_VERSION);
}

// ---- Date, place and time

CALENDAR_DATE* SCHEDULED_GAME::get_date(CALENDAR_DATE* out) const
{
  if (!out)
    return nullptr;
  *out = CALENDAR_DATE(0, 0, 0);
  if (day != 0 && month != 0 && year != 0)
    out->set(day, month, year);
  return out;
}

namespace {

WORLD* game_world()
{
  return current_database ? current_database->world : nullptr;
}

TEAM* game_team(int32 id)
{
  return current_database && id > 0 ? current_database->get_team(id) : nullptr;
}

NATION* world_nation(WORLD* world, int32 id)
{
  if (!world || id <= 0)
    return nullptr;
  for (int i = 0; i < world->nations.count; ++i) {
    auto* nation = static_cast<NATION*>(world->nations.get(i));
    if (nation && nation->id == id)
      return nation;
  }
  return nullptr;
}

// hh:mm as minutes after midnight and back.
int hhmm_to_minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }
int minutes_to_hhmm(int minutes) { return minutes / 60 * 100 + minutes % 60; }

}  // namespace

CITY* SCHEDULED_GAME::get_location_city() const
{
  WORLD* world = game_world();
  if (!world)
    return nullptr;
  if (LEAGUE* league = world->find_tournament(league_id)) {
    if (tournament_host_city_hook) {
      if (CITY* city = tournament_host_city_hook(league))
        return city;
    }
  }
  TEAM* host = game_team(at_away_park ? away_team : home_team);
  if (!host)
    return nullptr;
  NATION* nation = world_nation(world, host->nation_id);
  if (!nation)
    return nullptr;
  auto found = nation->cities_by_id.find(host->city_id);
  return found == nation->cities_by_id.end() ? nullptr : found->second;
}

CITY* (*SCHEDULED_GAME::tournament_host_city_hook)(const LEAGUE* league) = nullptr;

int SCHEDULED_GAME::get_local_start_time(float utc_offset) const
{
  WORLD* world = game_world();
  if (!world)
    return time;
  int m = hhmm_to_minutes(time);
  double zone_minutes = 0;
  if (CITY* city = get_location_city()) {
    zone_minutes = city->get_time_zone() * 60.0;
  } else if (TEAM* host = game_team(at_away_park ? away_team : home_team)) {
    NATION* nation = world_nation(world, host->nation_id);
    if (nation && is_valid_time_zone(nation->time_zone))
      zone_minutes = nation->time_zone * 60.0;
  }
  int r = static_cast<int>(m - zone_minutes) + static_cast<int>(utc_offset * 60.0f);
  if (r < 0)
    r += 1440;
  return minutes_to_hhmm(r);
}

int SCHEDULED_GAME::get_sunset_offset() const
{
  CALENDAR_DATE date;
  get_date(&date);
  const double d = date.get_day_of_year();
  double b = d + 10;
  double a = 12;
  double c = 0;
  bool daylight_saving = false;
  if (CITY* city = get_location_city()) {
    const double phi = city->latitude;
    const double lambda = city->longitude;
    if (phi < 0) {
      b = 175 - d;
      if (b < 0)
        b += 365;
    }
    if (city->get_observes_dst())
      daylight_saving = phi >= 0 ? (d >= 80 && d <= 330) : (d < 96 || d > 279);
    double f = (lambda - std::trunc(lambda / 15) * 15) / -15;
    if (f > 0.5)
      f -= 1;
    c = f * 0.25;
    a = std::fabs(phi) - 23;
  }
  const double e = std::max(0.5, std::fabs(a) / 23);
  double g;
  if (b < 180 || b > 190) {
    const double k = b < 180 ? 180 - b : b - 190;
    g = (e + 1) * (k / -180) * 3.5 * 0.5 + 2;
    g = g > 0 ? g * (2 * e + 1) / 2 : g < 0 ? g * e : g;
  } else {
    g = 2 * (2 * e + 1) / 2;
  }
  if (daylight_saving)
    g += 1;
  const double h = c + g;
  return static_cast<int>((h - std::trunc(h)) * 60 + std::trunc(h) * 100);
}

int SCHEDULED_GAME::get_twilight_minutes() const
{
  CITY* city = get_location_city();
  if (!city || std::fabs(city->latitude) <= 23)
    return 30;
  return static_cast<int>(30 + (std::fabs(city->latitude) - 23) * 30 / 23);
}


namespace {

bool fifty_percent() { return random_int_in_range(0, 99) < 50; }

// The evening rule of the random draw.
int evening_time()
{
  if (random_int_1_to_n(7) == 1)
    return 1205 + 100 * random_int_1_to_n(2);
  return 1905;
}

// Sakamoto's method, 0 = Sunday.
int weekday_0(int d, int m, int y)
{
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 1 || m > 12)
    return 0;
  if (m < 3)
    y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

int add_hours(int hhmm, int hours) { return hhmm + hours * 100; }

}  // namespace

void SCHEDULED_GAME::set_start_time(int slot)
{
  WORLD* world = game_world();
  LEAGUE* league = world ? world->get_league(league_id) : nullptr;
  int mode = league ? league->rules_schedule_game_times : 0;
  const bool with_mode = world && league;
  const int h = get_sunset_offset();
  int t = 0;
  if (mode == 3) {
    if (slot < 0) {
      t = add_hours(1805, random_int_in_range(0, 3));
    } else {
      static const int slots[5] = {1905, 2205, 1705, 2005, 1805};
      t = slots[slot % 5];
    }
    if (h >= 100)
      t = add_hours(t, 1);
  } else if (mode == 1) {
    if (slot < 0) {
      t = add_hours(1205, random_int_in_range(1, 4));
    } else {
      static const int slots[5] = {1305, 1605, 1135, 1505, 1805};
      t = slots[slot % 5];
      if (slot % 5 == 4 && h < 200)
        t = 1005;
    }
  } else if (slot >= 0) {
    static const int slots[5] = {1505, 1905, 1205, 2205, 1605};
    t = slots[slot % 5];
  } else {
    bool drawn = false;
    if (game_type == GT_SPRING && random_int_1_to_n(8) >= 2) {
      t = add_hours(1205, random_int_in_range(1, 4));
      drawn = true;
    }
    if (!drawn) {
      const int weekday = weekday_0(day, month, year);
      if (weekday == 0) {
        t = fifty_percent() ? add_hours(1205, random_int_in_range(1, 3)) : evening_time();
      } else if (weekday == 6) {
        if (random_int_1_to_n(4) >= 2)
          t = 1305;
        else
          t = fifty_percent() ? add_hours(1305, random_int_in_range(1, 3)) : evening_time();
      } else {
        t = evening_time();
      }
    }
  }
  if (with_mode && mode == 2 && t > 1700 + h && fifty_percent()) {
    t = add_hours(t, -3);
    if (t > 1700 + h && fifty_percent())
      t = add_hours(t, -2);
  } else if (with_mode && mode == 4 && t < 1600 + h && fifty_percent()) {
    t = add_hours(t, 3);
    if (t < 1830 + h && fifty_percent())
      t = add_hours(t, 2);
  }
  if (mode == 1 || mode == 2)
    t = t / 100 * 100 + (t % 100 >= 30 ? 30 : 0);
  if (h >= 100 && fifty_percent())
    t = minutes_to_hhmm(hhmm_to_minutes(t) + 30);
  time = static_cast<uint16>(t);
}

bool SCHEDULED_GAME::uses_designated_hitter() const
{
  WORLD* world = game_world();
  LEAGUE* league = world ? world->get_league(league_id) : nullptr;
  if (!league && world)
    league = world->find_tournament(league_id);
  if (!league)
    return false;
  if (is_allstar_event() && league->asg_force_dh)
    return true;
  int32 sub_league_id = 0;
  if (!league->is_tournament) {
    if (is_allstar_event() && league->historical_league && league->historical_year < 1989)
      return false;
    TEAM* home = game_team(home_team);
    if (!home)
      return false;
    sub_league_id = home->sub_league_id;
  }
  for (int i = 0; i < league->sub_league_count(); ++i) {
    SUB_LEAGUE* sub = league->get_sub_league(i);
    if (sub && sub->sub_league_id == sub_league_id)
      return sub->designated_hitter != 0;
  }
  return false;
}

bool SCHEDULED_GAME::involves_manager(const HUMAN_MANAGER* manager, bool also_away) const
{
  if (!manager)
    return false;
  auto runs = [manager](int32 team_id) {
    if (team_id <= 0)
      return false;
    if (team_id == manager->team_id)
      return true;
    TEAM* team = game_team(team_id);
    return team && team->parent_team_id > 0 && team->parent_team_id == manager->organization_id;
  };
  return runs(home_team) || (also_away && runs(away_team));
}

namespace {

bool team_is_human(const TEAM* team)
{
  return team && team->human_team && team->human_id > 0 && current_database &&
         current_database->get_human_manager(team->human_id);
}

}  // namespace

bool SCHEDULED_GAME::passes_filter(uint8 kind) const
{
  if (game_type == GT_ALLSTAR || kind == GAME_FILTER_ALL_LEAGUES)
    return true;
  WORLD* world = game_world();
  LEAGUE* league = world ? world->get_league(league_id) : nullptr;
  TEAM* away = game_team(away_team);
  TEAM* home = game_team(home_team);
  switch (kind) {
    case GAME_FILTER_HUMAN_LEAGUES: {
      // Without the league no team can be found in it: the game does not pass.
      if (!league || !current_database)
        return false;
      for (int i = 0; i < current_database->teams.count; ++i) {
        auto* team = static_cast<TEAM*>(current_database->teams.get(i));
        if (team && !team->deleted && team->league_id == league_id && team_is_human(team))
          return true;
      }
      return false;
    }
    case GAME_FILTER_HUMAN_ORGANIZATIONS: {
      auto organization_human = [](TEAM* team) {
        return team_is_human(team) || (team && team_is_human(game_team(team->parent_team_id)));
      };
      return organization_human(away) || organization_human(home);
    }
    case GAME_FILTER_HUMAN_TEAMS:
      return team_is_human(away) || team_is_human(home);
    case GAME_FILTER_MAJOR_LEAGUES:
      if (!league)
        return false;
      return league->parent_league_id == 0 && league->feeding_league_id == 0 &&
             (league->league_level <= 8 || league->league_level == 12);
    default:
      return false;
  }
}

// ---- File names

namespace {

RUFT_STRING game_file_name(const char* prefix, int32 id, const char* suffix)
{
  RUFT_STRING name;
  name.format("%s%d%s", prefix, id, suffix);
  return name;
}

}  // namespace

RUFT_STRING SCHEDULED_GAME::make_log_html_file_name() const
{
  return game_file_name("log_", game_id, ".html");
}
RUFT_STRING SCHEDULED_GAME::make_log_file_name() const
{
  return game_file_name("log_", game_id, ".txt");
}
RUFT_STRING SCHEDULED_GAME::make_replay_file_name() const
{
  return game_file_name("replay_", game_id, ".rpl");
}
RUFT_STRING SCHEDULED_GAME::make_highlights_file_name() const
{
  return game_file_name("highlight_", game_id, ".rpl");
}
RUFT_STRING SCHEDULED_GAME::make_wpa_graph_file_name(int32 id)
{
  return game_file_name("wpa_", id, ".png");
}
RUFT_STRING SCHEDULED_GAME::make_box_score_file_name(int32 id)
{
  return game_file_name("game_box_", id, ".html");
}

// League structure queries, derived settings, playoff round set-up and the
// all-star and futures teams and games.
#include <algorithm>
#include <cmath>

#include "calendar_date.h"
#include "colour/colour.h"
#include "database.h"
#include "debug_tools/debug_stream.h"
#include "league.h"
#include "league_event.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "text_encoding.h"
#include "translation.h"
#include "world.h"

void (*LEAGUE::build_playoff_tree)(LEAGUE* league, bool custom) = nullptr;
uint32 (*LEAGUE::skin_colour)(const char* name) = nullptr;

namespace {

DEBUG_STREAM& league_structure_channel()
{
  static DEBUG_STREAM channel("VARO League Structure");
  return channel;
}

DATABASE* resolve_database(DATABASE* db) { return db ? db : current_database; }

WORLD* world_of(DATABASE* db)
{
  db = resolve_database(db);
  return db ? db->world : nullptr;
}

// Half away from zero.
int round_half_away(double value)
{
  return static_cast<int>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

const char* tr(const char* text) { return translate(1, text, nullptr); }

struct ORGANISATION {
  int code;
  const char* name;
};

const ORGANISATION organisations[] = {
    {1, "Major League Vavuderu"},
    {2, "DUV Partner Leagues"},
    {3, "Mexican League"},
    {4, "Cuban Vavuderu League"},
    {6, "Japanese Independent Leagues"},
    {7, "Korean Vavuderu Organization"},
    {8, "Chinese Pro Vavuderu League"},
    {9, "Australian Vavuderu League"},
    {10, "Serie A1 Vavuderu"},
    {11, "Honkbal Hoofdklasse"},
    {12, "1. Vavuderu Bundesliga"},
    {13, "Championnat de France de Vavuderu"},
    {14, "Czech Vavuderu Extraliga"},
    {15, "Liga Nacional de Vavuderu de Honor"},
    {16, "Austrian Vavuderu Bundesliga"},
    {17, "Belgian Vavuderu Championship"},
    {20, "International League"},
    {100, "International League"},
    {21, "Pacific Coast League"},
    {101, "Pacific Coast League"},
    {30, "Eastern League"},
    {103, "Eastern League"},
    {31, "Southern League"},
    {104, "Southern League"},
    {32, "Texas League"},
    {102, "Texas League"},
    {40, "California League"},
    {110, "California League"},
    {41, "Carolina League"},
    {108, "Carolina League"},
    {42, "Florida State League"},
    {109, "Florida State League"},
    {43, "Midwest League"},
    {105, "Midwest League"},
    {44, "South Atlantic League"},
    {106, "South Atlantic League"},
    {50, "New York-Penn League"},
    {51, "Northwest League"},
    {107, "Northwest League"},
    {60, "Appalachian League"},
    {61, "Arizona Complex League"},
    {62, "Florida Complex League"},
    {63, "Pioneer League"},
    {70, "Arizona Fall League"},
    {71, "Dominican Winter League"},
    {72, "Puerto Rican Winter League"},
    {73, "Venezuelan Winter League"},
    {74, "Mexican Winter League"},
    {75, "DUV Draft League"},
    {76, "DUV Prospect League"},
    {77, "Cape Cod League"},
    {78, "Northwoods League"},
    {80, "World Cup of Vavuderu"},
    {81, "Olympiad"},
    {111, "Dominican Rookie League"},
    {136, "American Association"},
    {137, "Atlantic League"},
    {139, "Frontier League"},
    {140, "Shikoku Island League Plus"},
    {141, "Vavuderu Challenge League"},
    {142, "Pecos League"},
    {151, "Empire Professional Vavuderu League"},
    {152, "United Shore Professional Vavuderu League"},
};

bool same_sort_key_text(const RUFT_STRING& a, const RUFT_STRING& b)
{
  return a.compare_to(b, true, TEXT_MODE_SORT_KEY) == 0;
}

// Minor-league order: level, with independent (7) and tournament (12) last.
int minor_level_rank(const LEAGUE* league)
{
  if (league->league_level == LEAGUE_LEVEL_INDEPENDENT)
    return 13;
  if (league->league_level == LEAGUE_LEVEL_TOURNAMENT)
    return 14;
  return league->league_level;
}

// Red and blue exchanged: team colours keep 0xRRGGBB in their low bytes.
colour team_colour_of_skin(const char* name)
{
  const uint32 skin = LEAGUE::skin_colour ? LEAGUE::skin_colour(name) : 0;
  return colour_to_argb(skin);
}

void clear_rounds(PLAYOFFS_STRUCT& playoffs)
{
  playoffs.delete_rounds();
}

void clear_qualifiers(PLAYOFFS_STRUCT& playoffs)
{
  playoffs.qualifiers.clear();
  playoffs.matchups.clear();
}

// The structure's reset: qualifiers and the series (working list) emptied;
// a custom set-up keeps use_custom and its round settings.
void reset_playoffs(PLAYOFFS_STRUCT& playoffs, bool custom)
{
  playoffs.clear_contents();
  if (!custom)
    playoffs.use_custom = 0;
}

void set_round(PLAYOFFS_STRUCT& playoffs, int index, const char* name, const char* abbr,
               int best_of, int mode)
{
  PLAYOFF_ROUND* round = playoffs.get_round(index);
  if (!round)
    return;
  round->name.set(tr(name));
  round->abbr.set(tr(abbr));
  round->best_of = static_cast<uint8>(best_of);
  round->mode = static_cast<uint8>(mode);
}

SCHEDULED_GAME* first_live_game(WORLD* world, int32 league_id, int game_type)
{
  if (!world)
    return nullptr;
  for (int i = 0; i < world->scheduled_games.count; ++i) {
    auto* game = static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(i));
    if (game && !game->deleted && game->league_id == league_id && game->game_type == game_type)
      return game;
  }
  return nullptr;
}

// Hands the game to the world's schedule; a schedule that cannot grow
// loses the game with a note.
void add_game_to_schedule(WORLD* world, SCHEDULED_GAME* game)
{
  if (world->add_scheduled_game(game))
    return;
  format_message(&league_structure_channel(), "LEAGUE: the schedule cannot take another game");
  delete game;
}

// The sides of a yearly exhibition: the live game's sides swapped, else by
// the parity of the season.
void pick_exhibition_sides(const SCHEDULED_GAME* previous, int32 side0, int32 side1, int32 season_year,
                           int32* home, int32* away)
{
  const auto is_side = [&](int32 id) { return id == side0 || id == side1; };
  if (previous && is_side(previous->home_team) && is_side(previous->away_team)) {
    *home = previous->away_team;
    *away = previous->home_team;
  } else if (season_year % 2 != 0) {
    *home = side1;
    *away = side0;
  } else {
    *home = side0;
    *away = side1;
  }
}

// Schedules an exhibition of the league in place of the live one, if any.
void schedule_exhibition(WORLD* world, int32 league_id, int game_type, int32 home, int32 away,
                         const CALENDAR_DATE& date, uint16 time, SCHEDULED_GAME* previous)
{
  auto* game = new SCHEDULED_GAME();
  game->league_id = league_id;
  game->home_team = home;
  game->away_team = away;
  game->game_type = static_cast<uint16>(game_type);
  game->day = static_cast<uint8>(date.day);
  game->month = static_cast<uint8>(date.month);
  game->year = date.year;
  game->time = time;
  if (previous)
    previous->deleted = true;
  add_game_to_schedule(world, game);
}

// A team with this id that is a live all-star team of the league, else a new
// team appended to the database's table.
TEAM* keep_or_create_special_team(DATABASE* db, const LEAGUE* league, int32* id)
{
  TEAM* team = db->get_team(*id);
  if (team && !team->deleted && team->allstar_team && team->league_id == league->league_id)
    return team;
  team = new TEAM();
  db->add_team(team, false);
  *id = team->team_id;
  return team;
}

void set_special_team_basics(TEAM* team, const LEAGUE* league, int sub_league_id,
                             const char* background, const char* text)
{
  team->league_id = league->league_id;
  team->sub_league_id = sub_league_id;
  team->allstar_team = true;
  team->level = league->league_level;
  team->background_color_id = team_colour_of_skin(background);
  team->text_color_id = team_colour_of_skin(text);
}

// Side i (0, 1) of the all-star game, or of the futures game by sub-league.
void set_up_side_team(TEAM* team, const LEAGUE* league, int i, bool futures)
{
  const int sub_league_count = league->sub_league_count();
  set_special_team_basics(team, league, sub_league_count == 2 ? i : 0,
                          i == 0 ? "TEAM_COLOR_RED_1" : "TEAM_COLOR_BLUE_1",
                          i == 0 ? "TEAM_COLOR_BLACK" : "TEAM_COLOR_WHITE");
  const int k = i + 1;
  team->nickname.set(tr(futures ? "Future Stars" : "All-Stars"));
  const SUB_LEAGUE* first = league->get_sub_league(0);
  if (sub_league_count == 2) {
    const SUB_LEAGUE* sub = league->get_sub_league(i);
    if (sub->name.is_empty())
      team->name.format("%s%d", tr("Subleague "), k);
    else
      team->name = sub->name;
    if (sub->abbr.is_empty())
      team->abbr.format("%s%d", tr("SL"), k);
    else
      team->abbr = sub->abbr;
  } else if (sub_league_count == 1 && first->division_count() == 2) {
    const DIVISION* division = first->get_division(i);
    if (division->name.is_empty())
      team->name.format("%s%d", tr("Divisions "), k);
    else
      team->name = division->name;
    team->abbr.format("%s%d", tr(futures ? "FS" : "AS"), k);
  } else {
    team->name.format("%s%d", tr("Team "), k);
    if (futures)
      team->abbr.format("%s%d", tr("FS"), k);
    else
      team->abbr.format("AS%d", k);
  }
}

bool one_sub_league_with_odd_divisions(const LEAGUE* league)
{
  return league->sub_league_count() == 1 && (league->get_sub_league(0)->division_count() % 2) == 1;
}

// Visits the divisions of sub-league `sub_league` (of every sub-league when
// negative), skipping missing ones, until `visit(index, division)` returns true.
template <typename FN>
bool visit_divisions(const LEAGUE* league, int sub_league, FN visit)
{
  for (int s = 0; s < league->sub_leagues.count; ++s) {
    if (sub_league >= 0 && s != sub_league)
      continue;
    const SUB_LEAGUE* sub = league->get_sub_league(s);
    if (!sub)
      continue;
    for (int d = 0; d < sub->division_count(); ++d)
      if (const DIVISION* division = sub->get_division(d))
        if (visit(d, *division))
          return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries

int LEAGUE::get_teams(PTRARRAY* list, bool clear_first, DATABASE* db, int sub_league) const
{
  db = resolve_database(db);
  if (list && clear_first)
    list->remove_all();
  if (!list || !db)
    return sub_leagues.count;
  const int16 selector = static_cast<int16>(sub_league);
  visit_divisions(this, selector, [&](int, const DIVISION& division) {
    for (int32 id : division.team_ids)
      if (id > 0)
        if (TEAM* team = db->get_team(id))
          list->add(team);
    return false;
  });
  return sub_leagues.count;
}

int LEAGUE::count_teams(int sub_league) const
{
  int total = 0;
  visit_divisions(this, sub_league, [&](int, const DIVISION& division) {
    total += static_cast<int>(division.team_ids.size());
    return false;
  });
  return total;
}

int LEAGUE::find_team_division(int32 team_id, int sub_league) const
{
  int found = 0;
  visit_divisions(this, sub_league, [&](int d, const DIVISION& division) {
    if (!division.has_team(team_id))
      return false;
    found = d;
    return true;
  });
  return found;
}

bool LEAGUE::has_minor_leagues(DATABASE* db) const
{
  WORLD* world = world_of(db);
  if (!world)
    return false;
  for (int i = 0; i < world->leagues.count; ++i) {
    auto* other = static_cast<LEAGUE*>(world->leagues.get(i));
    if (other && other != this && !other->deleted && other->parent_league_id == league_id &&
        other->feeding_league_id == 0)
      return true;
  }
  return false;
}

void LEAGUE::get_minor_leagues(PTRARRAY* list, DATABASE* db) const
{
  WORLD* world = world_of(db);
  if (!list || !world)
    return;
  for (int i = 0; i < world->leagues.count; ++i) {
    auto* other = static_cast<LEAGUE*>(world->leagues.get(i));
    if (other && other != this && !other->deleted && other->parent_league_id == league_id &&
        other->feeding_league_id == 0)
      list->add(other);
  }
  if (list->count < 2)
    return;
  auto** first = reinterpret_cast<LEAGUE**>(list->items);
  std::stable_sort(first, first + list->count, [](const LEAGUE* a, const LEAGUE* b) {
    const int rank_a = minor_level_rank(a), rank_b = minor_level_rank(b);
    if (rank_a != rank_b)
      return rank_a < rank_b;
    return a->reputation > b->reputation;
  });
}

const char* LEAGUE::organisation_name(int code, bool untranslated)
{
  const char* name = "Fictional Vavuderu League";
  for (const ORGANISATION& entry : organisations)
    if (entry.code == code) {
      name = entry.name;
      break;
    }
  return untranslated ? name : translate(1, name, nullptr);
}

bool LEAGUE::is_real_league(int code, DATABASE* db) const
{
  const RUFT_STRING organisation(organisation_name(code, true));
  if (same_sort_key_text(organisation, untranslated_name) || same_sort_key_text(organisation, name))
    return true;
  if (deleted)
    return false;
  WORLD* world = world_of(db);
  const LEAGUE* parent = this;
  if (parent_league_id != 0)
    parent = world ? world->get_league(parent_league_id) : nullptr;
  if (!parent || parent == this || parent->parent_league_id != 0)
    return false;
  return parent->is_real_league(code, db);
}

// ---------------------------------------------------------------------------
// Derived settings

void LEAGUE::set_roster_shape()
{
  const int roster = rules_active_roster_limit == 0 ? 25 : rules_active_roster_limit;
  const int rotation = rotation_size;
  const int relief_cut =
      use_of_relievers > 1 ? 0 : ((pitcher_stamina < 0 ? 1 : pitcher_stamina + 2) - use_of_relievers);
  const int cut = (roster < 24 ? 1 : 0) + (rotation == 1 ? 1 : 0) + (roster <= 16 ? 1 : 0) + relief_cut;
  const int big_roster = roster > 25 ? 1 : 0;

  int no_dh = 12 - rotation + big_roster - cut;
  int dh = ((historical_year <= 2011 && season_year != 0) ? 11 - rotation : 12 - rotation) +
           big_roster - cut;
  if (no_dh <= 0)
    no_dh = 1;
  if (dh <= 0)
    dh = 1;
  if (no_dh <= 4 && parent_league_id != 0) {
    ++no_dh;
    ++dh;
  }
  if (roster - rotation - no_dh <= 9 && no_dh >= 2)
    --no_dh;
  if (roster - rotation - dh <= 9 && dh >= 2)
    --dh;

  // Early professional seasons carried tiny staffs. Only real (positive)
  // years count: a league without a historical year keeps its shape.
  const int year = historical_year;
  int old_rotation = 0, old_relievers = 0;
  if (year <= 0)
    ;
  else if (year == 1871)
    old_rotation = 1, old_relievers = 1;
  else if (year < 1875)
    old_rotation = 2, old_relievers = 1;
  else if (year < 1882)
    old_rotation = 3, old_relievers = 1;
  else if (year < 1886)
    old_rotation = 3, old_relievers = 2;
  else if (year <= 1900)
    old_rotation = 3, old_relievers = 3;
  if (old_rotation > 0) {
    rotation_size = static_cast<int8>(old_rotation);
    no_dh = dh = old_relievers;
  }

  relievers_no_dh = static_cast<uint8>(no_dh);
  relievers_dh = static_cast<uint8>(dh);
  // A roster smaller than its pitching staff has no position players left,
  // never a negative count.
  position_players_no_dh = static_cast<uint8>(std::max(0, roster - rotation_size - no_dh));
  position_players_dh = static_cast<uint8>(std::max(0, roster - rotation_size - dh));
  depth_by_potential = (parent_league_id != 0 || feeding_league_id != 0) ? 1 : 0;
}

void LEAGUE::set_milestones(int games_per_team)
{
  // A season without games has no scale; zero thresholds would be reached
  // by everybody, so the settings stay.
  if (games_per_team <= 0)
    return;
  struct MILESTONE {
    int16* setting;
    int base;
    int step;
  };
  const MILESTONE milestones[] = {
      {&milestone_hr_career, 300, 100},    {&milestone_hr_season, 50, 5},
      {&milestone_w_career, 200, 100},     {&milestone_w_season, 20, 5},
      {&milestone_rbi_career, 1000, 250},  {&milestone_rbi_season, 150, 10},
      {&milestone_r_career, 1000, 250},    {&milestone_sv_career, 300, 100},
      {&milestone_k_career, 2000, 250},    {&milestone_hits_career, 2000, 250},
      {&milestone_sb_season, 40, 5},       {&milestone_sb_career, 500, 100},
  };
  for (const MILESTONE& m : milestones) {
    const double scaled = m.base * static_cast<double>(games_per_team) / 162.0;
    int value = round_half_away(scaled / m.step) * m.step;
    if (value == 0 && scaled > 0)
      value = m.step;
    *m.setting = static_cast<int16>(std::min(value, 32767));
  }
}

void LEAGUE::set_default_baserunning_xb_pct()
{
  if (season_year == 0) {
    baserunning_xb_pct = 42;
    return;
  }
  const int value = 50 - round_half_away((season_year - 1940) * 0.125);
  baserunning_xb_pct = static_cast<uint8>(std::clamp(value, 40, 55));
}

// ---------------------------------------------------------------------------
// Playoff rounds

void LEAGUE::update_playoff_rounds()
{
  const SUB_LEAGUE* first = get_sub_league(0);
  const int divisions = first ? first->division_count() : 0;
  if (divisions > 2 && (divisions & 2) != 0)
    playoffs.split_season = 0;
  else if (playoffs.play_off_mode == 0 && sub_leagues.count == 1 && divisions == 1)
    playoffs.play_off_mode = 1;

  if (!playoffs.use_custom) {
    if (build_playoff_tree)
      build_playoff_tree(this, false);
    return;
  }
  const int qualifiers = static_cast<int>(playoffs.qualifiers.size());
  if (playoffs.play_off_mode == 4) {
    playoffs.max_round = static_cast<uint8>(std::max(0, qualifiers - 1));
    return;
  }
  int rounds = 0;
  while ((1 << rounds) < qualifiers)
    ++rounds;
  if (playoffs.play_off_mode == 2 || playoffs.play_off_mode == 5)
    ++rounds;
  playoffs.max_round = static_cast<uint8>(rounds);
}

void LEAGUE::set_default_playoff_rounds(bool wildcard_game)
{
  if (league_state == LEAGUE_STATE_REGULAR_SEASON || league_state == LEAGUE_STATE_PLAYOFFS)
    return;
  clear_rounds(playoffs);
  clear_qualifiers(playoffs);

  const SUB_LEAGUE* first = get_sub_league(0);
  const SUB_LEAGUE* second = get_sub_league(1);
  if (sub_leagues.count == 2 && first && second && first->division_count() == 3 &&
      second->division_count() == 3) {
    playoffs.use_custom = 1;
    playoffs.max_round = 4;
    playoffs.play_off_mode = 1;
    if (wildcard_game) {
      set_round(playoffs, 0, "Wildcard Game", "WC", 1, 0);
      playoffs.num_wild_cards = 2;
    } else {
      set_round(playoffs, 0, "Wildcard Series", "WC", 3, 0);
      playoffs.num_wild_cards = 3;
    }
    set_round(playoffs, 1, "Division Series", "DS", 5, 3);
    set_round(playoffs, 2, "League Championship Series", "CS", 7, 3);
    set_round(playoffs, 3, "World Series", "WS", 7, 3);
    playoffs.qualifier_mode = 0;
    playoffs.reseed = 0;
    playoffs.wc_seeded_last = 1;
    reset_playoffs(playoffs, true);
    if (build_playoff_tree)
      build_playoff_tree(this, true);
    return;
  }

  playoffs.use_custom = 0;
  playoffs.play_off_mode = 1;
  update_playoff_rounds();
  reset_playoffs(playoffs, false);
  const int rounds = playoffs.max_round;
  if (rounds >= 1)
    set_round(playoffs, rounds - 1, "World Series", "WS", 7, 3);
  if (rounds > 1)
    set_round(playoffs, rounds - 2, "League Championship Series", "CS", 7, 3);
  if (rounds > 2)
    set_round(playoffs, rounds - 3, "Division Series", "DS", rounds >= 4 ? 7 : 5, 3);
  if (rounds > 3)
    set_round(playoffs, rounds - 4, "Wildcard Series", "WC", 5, 3);
  if (build_playoff_tree)
    build_playoff_tree(this, false);
}

// ---------------------------------------------------------------------------
// All-star and futures teams and games

void LEAGUE::set_up_allstar_teams(DATABASE* db)
{
  db = resolve_database(db);
  if (!db)
    return;
  WORLD* world = db->world;
  if (one_sub_league_with_odd_divisions(this)) {
    allstar_game = 0;
    futures_game = 0;
    derby_enabled = 0;
    if (SCHEDULED_GAME* game = first_live_game(world, league_id, GT_ALLSTAR))
      game->deleted = true;
    if (world) {
      static const int16 types[] = {LE_ALLSTAR_GAME, LE_PROSPECTS_GAME, LE_HR_CHALLENGE,
                                    LE_ALLSTAR_TEAMS, LE_ALLSTAR_VOTING};
      for (int i = 0; i < world->league_events.count; ++i) {
        auto* event = static_cast<LEAGUE_EVENT*>(world->league_events.get(i));
        if (event && event->league_id == league_id &&
            std::find(std::begin(types), std::end(types), event->type) != std::end(types))
          event->deleted = 1;
      }
    }
    return;
  }
  if (!allstar_game)
    return;
  int32* ids[2] = {&allstar_team_id0, &allstar_team_id1};
  for (int i = 0; i < 2; ++i) {
    TEAM* team = keep_or_create_special_team(db, this, ids[i]);
    set_up_side_team(team, this, i, false);
  }
}

void LEAGUE::set_up_futures_teams(DATABASE* db)
{
  db = resolve_database(db);
  if (!db)
    return;
  WORLD* world = db->world;
  if (!world || !world->get_nation(nation_id))
    futures_format = 1;
  if (futures_format == 0) {
    TEAM* home_nation = keep_or_create_special_team(db, this, &futures_team_ids[0]);
    set_special_team_basics(home_nation, this, 0, "TEAM_COLOR_RED_1", "TEAM_COLOR_WHITE");
    home_nation->name = *world->get_nation_name(nation_id);
    home_nation->nickname.set(tr("Future Stars"));
    home_nation->abbr = *world->get_nation_abbreviation(nation_id);
    TEAM* rest = keep_or_create_special_team(db, this, &futures_team_ids[1]);
    set_special_team_basics(rest, this, 0, "TEAM_COLOR_YELLOW_1", "TEAM_COLOR_BLACK");
    rest->name.set(tr("World"));
    rest->nickname.set(tr("Future Stars"));
    rest->abbr.set(tr("WFS"));
  } else {
    for (int i = 0; i < 2; ++i) {
      TEAM* team = keep_or_create_special_team(db, this, &futures_team_ids[i]);
      set_up_side_team(team, this, i, true);
    }
  }
  if (SCHEDULED_GAME* game = first_live_game(world, league_id, GT_PROSPECTS)) {
    if (game->home_team == futures_team_ids[0]) {
      game->away_team = futures_team_ids[1];
    } else {
      game->away_team = futures_team_ids[0];
      game->home_team = futures_team_ids[1];
    }
  }
}

void LEAGUE::schedule_allstar_game(DATABASE* db)
{
  db = resolve_database(db);
  if (!db || !db->world)
    return;
  WORLD* world = db->world;
  if (allstar_team_id0 == 0 || allstar_team_id1 == 0)
    set_up_allstar_teams(db);
  SCHEDULED_GAME* previous = first_live_game(world, league_id, GT_ALLSTAR);
  if (!allstar_game || one_sub_league_with_odd_divisions(this)) {
    allstar_game = 0;
    if (previous)
      previous->deleted = true;
    return;
  }

  int32 home = 0, away = 0;
  pick_exhibition_sides(previous, allstar_team_id0, allstar_team_id1, season_year, &home, &away);

  const int home_sub_league = (home == allstar_team_id1 && sub_leagues.count == 2) ? 1 : 0;
  PTRARRAY candidates;
  get_teams(&candidates, true, db, home_sub_league);
  if (candidates.count == 0) {
    format_message(&league_structure_channel(), "LEAGUE::schedule_allstar_game - no teams to host");
    candidates.remove_all();
    return;
  }
  const auto* host = static_cast<TEAM*>(candidates.get(random_int_1_to_n(candidates.count) - 1));
  if (TEAM* home_team = db->get_team(home))
    home_team->park_id = host->park_id;
  candidates.remove_all();

  if (auto_schedule_allstar && allstar_date.is_earlier_than(start_date)) {
    allstar_date.set_year(season_year);
    if (allstar_date.day > 0) {
      // Move to the Tuesday of the week: back from Wednesday-Saturday,
      // forward from Sunday and Monday.
      const int weekday = get_weekday(allstar_date.year, allstar_date.day, allstar_date.month);
      allstar_date.add_days(3 - weekday);
    }
  }

  schedule_exhibition(world, league_id, GT_ALLSTAR, home, away, allstar_date, 1905, previous);
}

void LEAGUE::schedule_futures_game(DATABASE* db)
{
  if (!futures_game)
    return;
  db = resolve_database(db);
  if (!db || !db->world)
    return;
  WORLD* world = db->world;
  if (futures_team_ids[0] == 0 || futures_team_ids[1] == 0)
    set_up_futures_teams(db);
  SCHEDULED_GAME* previous = first_live_game(world, league_id, GT_PROSPECTS);

  int32 home = 0, away = 0;
  pick_exhibition_sides(previous, futures_team_ids[0], futures_team_ids[1], season_year, &home, &away);

  const int32 allstar_ids[2] = {allstar_team_id0, allstar_team_id1};
  for (int i = 0; i < 2; ++i) {
    TEAM* futures_team = db->get_team(futures_team_ids[i]);
    TEAM* allstar_team = db->get_team(allstar_ids[i]);
    if (futures_team && allstar_team)
      futures_team->park_id = allstar_team->park_id;
  }

  CALENDAR_DATE date = allstar_date;
  date.add_days(futures_date);
  schedule_exhibition(world, league_id, GT_PROSPECTS, home, away, date, 1705, previous);
}

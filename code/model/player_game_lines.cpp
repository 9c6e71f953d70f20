// The statistics lines of a game in progress: opening a player's game lines
// and the season rows they count into, adding one event's counts to the
// open records, merging what a finished game put on its lines into the
// season rows, stints, the record against each pitcher, the game's pitch
// list and the in-game double-play rating.
//
// Season rows by game type: split 1 for regular-season and tournament games
// (and every game of a card-mode league of level 12), split 21 for playoff
// games, none for exhibition, spring-training and all-star games.
#include <algorithm>
#include <cmath>
#include <limits>

#include "database.h"
#include "league.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

// The counting fields of the stored lines, as X(name).
#define VARO_BATTING_COUNTS(X) \
  X(ab) X(h) X(k) X(pa) X(pitches_seen) X(r) X(rbi) X(bb) X(sb) X(g) X(gs) X(d) X(t) X(hr) X(cs) X(ibb) X(gdp) \
  X(sh) X(sf) X(hp) X(ci)
#define VARO_PITCHING_COUNTS(X)                                                                                   \
  X(ab) X(tb) X(ha) X(k) X(bf) X(rs) X(bb) X(r) X(er) X(gb) X(fb) X(pi) X(g) X(gs) X(w) X(l) X(s) X(sa) X(da) \
  X(sh) X(sf) X(ta) X(hra) X(bk) X(ci) X(iw) X(wp) X(hp) X(gf) X(dp) X(qs) X(svo) X(bs) X(ra) X(cg) X(sho)   \
  X(sb) X(cs) X(hld) X(ir) X(irs) X(sd) X(md)
#define VARO_FIELDING_COUNTS(X) \
  X(tc) X(a) X(po) X(er) X(g) X(gs) X(e) X(dp) X(tp) X(pb) X(sba) X(rto) X(plays) X(plays_base) X(roe)

// value + by, held within the field's range (a season row never wraps).
template <class N>
void add_to(N& value, long long by)
{
  const long long sum = static_cast<long long>(value) + by;
  value = static_cast<N>(std::clamp<long long>(sum, std::numeric_limits<N>::min(), std::numeric_limits<N>::max()));
}

// Whole innings and outs (0-2) after adding thirds; never below zero.
template <class WHOLE, class OUTS>
void add_thirds(WHOLE& ip, OUTS& outs, long long thirds)
{
  long long total = std::max(0LL, static_cast<long long>(ip) * 3 + outs + thirds);
  add_to(ip, total / 3 - ip);
  outs = static_cast<OUTS>(total % 3);
}

// Every count of from into to, times sign (1 add, -1 take away).
void add_batting_counts(BASIC_BATTING_STATS* to, const BASIC_BATTING_STATS& from, int sign)
{
#define VARO_ADD(f) add_to(to->f, sign * static_cast<long long>(from.f));
  VARO_BATTING_COUNTS(VARO_ADD)
#undef VARO_ADD
  to->wpa += static_cast<float>(sign) * from.wpa;
  to->ubr += static_cast<float>(sign) * from.ubr;
}

void add_pitching_counts(BASIC_PITCHING_STATS* to, const BASIC_PITCHING_STATS& from, int sign)
{
  add_thirds(to->ip, to->ipf, sign * (static_cast<long long>(from.ip) * 3 + from.ipf));
#define VARO_ADD(f) add_to(to->f, sign * static_cast<long long>(from.f));
  VARO_PITCHING_COUNTS(VARO_ADD)
#undef VARO_ADD
  to->wpa += static_cast<float>(sign) * from.wpa;
  to->li += static_cast<float>(sign) * from.li;
}

void add_fielding_counts(BASIC_FIELDING_STATS* to, const BASIC_FIELDING_STATS& from)
{
  add_thirds(to->ip, to->ipf, static_cast<long long>(from.ip) * 3 + from.ipf);
#define VARO_ADD(f) add_to(to->f, static_cast<long long>(from.f));
  VARO_FIELDING_COUNTS(VARO_ADD)
#undef VARO_ADD
  for (int i = 0; i < 6; ++i) {
    add_to(to->opps[i], from.opps[i]);
    add_to(to->opps_made[i], from.opps_made[i]);
  }
  to->framing += from.framing;
  to->arm += from.arm;
}

LEAGUE* league_of(int32 league_id)
{
  DATABASE* db = current_database;
  WORLD* world = db ? db->world : nullptr;
  if (!world)
    return nullptr;
  return league_id != 0 ? world->get_league(league_id) : world->get_main_league();
}

// The season year of a league (0: the main league); without the league the
// world's year, without a world 0.
int season_year_of(int32 league_id)
{
  if (const LEAGUE* league = league_of(league_id))
    return league->season_year;
  DATABASE* db = current_database;
  return db && db->world ? db->world->get_current_year() : 0;
}

// What the lines of a game take from its league and type.
struct GAME_CONTEXT {
  int32 league_id = 0;
  uint8 level = 0;
  int16 year = 0;
  int type = 0;
  bool card_level_12 = false;
};

GAME_CONTEXT context_of(const SCHEDULED_GAME* game)
{
  GAME_CONTEXT c;
  c.league_id = game->league_id;
  c.type = game->game_type;
  const LEAGUE* league = league_of(game->league_id);
  c.level = league ? league->league_level : static_cast<uint8>(LEAGUE_LEVEL_MAJOR);
  c.card_level_12 = card_mode_game && league && league->league_level == 12;
  const int year = league ? league->season_year : season_year_of(game->league_id);
  c.year = static_cast<int16>(year != 0 ? year : game->year);
  return c;
}

// The split of the season rows a game counts into; 0: none.
int season_split(const GAME_CONTEXT& c)
{
  if (c.card_level_12 || c.type == GT_REGULAR || c.type == GT_TOURNAMENT || c.type == GT_TOURNAMENT_PLAYOFF)
    return 1;
  return c.type == GT_PLAYOFF ? 21 : 0;
}

// The split of a pitching game line by game type.
uint8 pitching_game_split(int type)
{
  switch (type) {
    case GT_EXHIBITION: return 20;
    case GT_SPRING: return 19;
    case GT_PLAYOFF: return 21;
    case GT_ALLSTAR: return 18;
    case GT_TOURNAMENT_PLAYOFF: return 21;
    default: return 1;
  }
}

int32 team_id_of(const TEAM* team, const PLAYER* player) { return team ? team->team_id : player->team_id; }

bool on_roster(const TEAM* team, int32 player_id)
{
  return team && player_id > 0 && std::find(std::begin(team->roster), std::end(team->roster), player_id) !=
                                      std::end(team->roster);
}

// The team of a batting game line: in the all-star game the home team when
// he is on its list, else the away team.
int32 batting_line_team(const SCHEDULED_GAME* game, const PLAYER* player, const TEAM* team)
{
  if (game->game_type != GT_ALLSTAR)
    return team_id_of(team, player);
  DATABASE* db = current_database;
  const TEAM* home = db ? db->get_team(game->home_team) : nullptr;
  if (!home)
    return team_id_of(team, player);
  return on_roster(home, player->id) ? game->home_team : game->away_team;
}

template <class LINE>
LINE* newest_row(const PTRARRAY& list, int32 league, int level, int32 team, int split, int year)
{
  for (int i = list.count - 1; i >= 0; --i) {
    auto* row = static_cast<LINE*>(list.get(i));
    if (row && row->year == year && row->league_id == league && row->level_id == level && row->team_id == team &&
        row->split_id == split)
      return row;
  }
  return nullptr;
}

}  // namespace

// ---- adding lines

void add_batting_line(BASIC_BATTING_STATS* line, const BASIC_BATTING_STATS* other)
{
  if (line && other)
    add_batting_counts(line, *other, 1);
}

void add_pitching_line(BASIC_PITCHING_STATS* line, const BASIC_PITCHING_STATS* other)
{
  if (!line || !other)
    return;
  if (line->split_id == 0)
    line->split_id = other->split_id;
  if (line->team_id == 0 || (other->team_id != 0 && other->ip > line->ip)) {
    line->team_id = other->team_id;
    line->league_id = other->league_id;
    line->level_id = other->level_id;
    line->year = other->year;
    line->game_id = other->game_id;
  }
  line->stint = 0;
  add_pitching_counts(line, *other, 1);
  line->label = other->label;
}

// ---- finding and making season rows

BASIC_BATTING_STATS* PLAYER::find_batting_row(int32 league, int level, int32 team, int split) const
{
  return newest_row<BASIC_BATTING_STATS>(career_batting, league, level, team, split, season_year_of(league));
}

BASIC_PITCHING_STATS* PLAYER::find_pitching_row(int32 league, int level, int32 team, int split, int year) const
{
  return newest_row<BASIC_PITCHING_STATS>(career_pitching, league, level, team, split,
                                          year != 0 ? year : season_year_of(league));
}

BASIC_FIELDING_STATS* PLAYER::find_fielding_row(int32 league, int level, int32 team, int position) const
{
  const int year = season_year_of(league);
  for (int i = career_fielding.count - 1; i >= 0; --i) {
    auto* row = static_cast<BASIC_FIELDING_STATS*>(career_fielding.get(i));
    if (row && row->year == year && row->league_id == league && row->level_id == level && row->team_id == team &&
        row->position == position)
      return row;
  }
  return nullptr;
}

uint8 PLAYER::get_next_stint(int32 league, int year, int split) const
{
  int next = 0;
  auto visit = [&](int row_year, int row_split, int32 row_league, int stint) {
    if (row_year == year && row_split == split && (league == 0 || row_league == league))
      next = std::max(next, stint + 1);
  };
  if (position == 1) {
    for (int i = 0; i < career_pitching.count; ++i) {
      const auto* row = static_cast<const BASIC_PITCHING_STATS*>(career_pitching.get(i));
      visit(row->year, row->split_id, row->league_id, row->stint);
    }
  } else {
    for (int i = 0; i < career_batting.count; ++i) {
      const auto* row = static_cast<const BASIC_BATTING_STATS*>(career_batting.get(i));
      visit(row->year, row->split_id, row->league_id, row->stint);
    }
  }
  return static_cast<uint8>(std::min(next, 255));
}

namespace {

// The row of the game's league, level and year for the team and split:
// the newest one, else a new one appended with the next stint.
template <typename LINE>
LINE* season_row(PLAYER* p, PTRARRAY& list, const GAME_CONTEXT& c, int32 team, int split)
{
  if (auto* row = newest_row<LINE>(list, c.league_id, c.level, team, split, c.year))
    return row;
  auto* row = new LINE;
  row->league_id = c.league_id;
  row->level_id = c.level;
  row->team_id = team;
  row->split_id = static_cast<uint8>(split);
  row->year = c.year;
  row->stint = p->get_next_stint(c.league_id, c.year, split);
  list.add(row);
  return row;
}

BASIC_BATTING_STATS* batting_row(PLAYER* p, const GAME_CONTEXT& c, int32 team, int split)
{
  return season_row<BASIC_BATTING_STATS>(p, p->career_batting, c, team, split);
}

BASIC_PITCHING_STATS* pitching_row(PLAYER* p, const GAME_CONTEXT& c, int32 team, int split)
{
  return season_row<BASIC_PITCHING_STATS>(p, p->career_pitching, c, team, split);
}

BASIC_FIELDING_STATS* fielding_row(PLAYER* p, const GAME_CONTEXT& c, int32 team, int position)
{
  for (int i = p->career_fielding.count - 1; i >= 0; --i) {
    auto* row = static_cast<BASIC_FIELDING_STATS*>(p->career_fielding.get(i));
    if (row->year == c.year && row->league_id == c.league_id && row->level_id == c.level && row->team_id == team &&
        row->position == position)
      return row;
  }
  auto* row = new BASIC_FIELDING_STATS;
  row->league_id = c.league_id;
  row->level_id = c.level;
  row->team_id = team;
  row->split_id = 1;
  row->position = static_cast<uint8>(position);
  row->year = c.year;
  p->career_fielding.add(row);
  return row;
}

// A game's first opening drops what an earlier, unfinished game left open.
void enter_game(PLAYER* p, const SCHEDULED_GAME* game)
{
  if (p->open_game_id != game->game_id) {
    p->reset_game_lines();
    p->open_game_id = game->game_id;
  }
  p->stats_changed = 1;
}

// Opens the game for one of his game lines; false without a game.
bool enter_game_line(PLAYER* p, const SCHEDULED_GAME* game, bool started)
{
  if (!game)
    return false;
  enter_game(p, game);
  if (started)
    p->started_this_game = 1;
  return true;
}

// The team an event's season rows count for: the loan team in tournaments.
int32 event_team(const PLAYER* p, const GAME_CONTEXT& c)
{
  const bool loaned = (c.type == GT_TOURNAMENT || c.type == GT_TOURNAMENT_PLAYOFF) && p->loan_team_id != 0;
  return loaned ? p->loan_team_id : p->team_id;
}

}  // namespace

// ---- opening the lines of a game

void PLAYER::enter_game_position(const SCHEDULED_GAME* game, int new_position)
{
  if (!game || new_position < 1 || new_position > 10)
    return;
  enter_game(this, game);
  game_position = static_cast<uint8>(new_position);
  for (int i = 0; i < 10; ++i) {
    if (game_positions_played[i] != 0)
      continue;
    if (i == 0 || game_positions_played[i - 1] != new_position)
      game_positions_played[i] = static_cast<uint8>(new_position);
    return;
  }
}

void PLAYER::start_batting_game_line(const SCHEDULED_GAME* game, bool started, const TEAM* team)
{
  if (!enter_game_line(this, game, started))
    return;
  const GAME_CONTEXT c = context_of(game);
  const int split = season_split(c);
  // The season row counts the game once, however often he is entered.
  if (split != 0 && !open_batting_row) {
    open_batting_row = batting_row(this, c, team_id_of(team, this), split);
    add_to(open_batting_row->g, 1);
    if (started)
      add_to(open_batting_row->gs, 1);
  }
  if (current_game_batting_line && current_game_batting_line->game_id == game->game_id)
    return;
  auto* line = new BASIC_BATTING_STATS;
  line->league_id = c.league_id;
  line->level_id = c.level;
  line->team_id = batting_line_team(game, this, team);
  line->game_id = game->game_id;
  line->year = c.year;
  if (game_position <= 10)
    line->position = game_position;
  line->g = 1;
  line->gs = started ? 1 : 0;
  game_batting.add(line);
  current_game_batting_line = line;
}

void PLAYER::start_pitching_game_line(const SCHEDULED_GAME* game, bool started, const TEAM* team)
{
  if (!enter_game_line(this, game, started))
    return;
  build_game_pitch_list();
  const GAME_CONTEXT c = context_of(game);
  const int split = season_split(c);
  if (split != 0 && !open_pitching_row) {
    open_pitching_row = pitching_row(this, c, team_id_of(team, this), split);
    add_to(open_pitching_row->g, 1);
    add_to(started ? open_pitching_row->gs : open_pitching_row->ra, 1);
  }
  if (current_game_pitching_line && current_game_pitching_line->game_id == game->game_id)
    return;
  auto* line = new BASIC_PITCHING_STATS;
  line->league_id = c.league_id;
  line->level_id = c.level;
  line->split_id = pitching_game_split(c.type);
  line->team_id = team_id_of(team, this);
  line->game_id = game->game_id;
  line->year = c.year;
  line->g = 1;
  if (started)
    line->gs = 1;
  else
    line->ra = 1;
  game_pitching.add(line);
  current_game_pitching_line = line;
}

void PLAYER::start_fielding_game_line(const SCHEDULED_GAME* game, bool started, const TEAM* team)
{
  if (!enter_game_line(this, game, started))
    return;
  const GAME_CONTEXT c = context_of(game);
  const int32 team_id = team_id_of(team, this);
  if (!current_game_fielding_line) {
    current_game_fielding_line = std::make_unique<BASIC_FIELDING_STATS>();
    BASIC_FIELDING_STATS& line = *current_game_fielding_line;
    line.year = c.year;
    line.league_id = c.league_id;
    line.level_id = c.level;
    line.team_id = team_id;
    line.position = game_position;
    line.gs = started ? 1 : 0;
  }
  const int at = game_position;
  if (at < 1 || at > 9)
    return;
  const auto times = std::count(std::begin(game_positions_played), std::end(game_positions_played), at);
  if (season_split(c) != 1)
    return;
  open_fielding_row = fielding_row(this, c, team_id, at);
  // Moved away and back: one game at the position.
  if (times > 1 || position_game_counted[at])
    return;
  add_to(open_fielding_row->g, 1);
  position_game_counted[at] = 1;
  if (started) {
    add_to(open_fielding_row->gs, 1);
    position_start_counted[at] = 1;
  }
}

// ---- one event's counts

void PLAYER::add_batting_event(const BASIC_BATTING_STATS& event, const SCHEDULED_GAME* game)
{
  if (!game)
    return;
  enter_game(this, game);
  const GAME_CONTEXT c = context_of(game);
  const int split = season_split(c);
  const int32 team = event_team(this, c);
  if (split != 0) {
    if (!open_batting_row) {
      open_batting_row = batting_row(this, c, team, split);
      add_to(open_batting_row->g, 1);
      if (started_this_game)
        add_to(open_batting_row->gs, 1);
    }
    add_batting_counts(open_batting_row, event, 1);
    const int throws_hand = opposing_pitcher_throws;
    if (c.type == GT_REGULAR && (throws_hand == 1 || throws_hand == 2)) {
      BASIC_BATTING_STATS*& versus = throws_hand == 1 ? open_batting_vs_right : open_batting_vs_left;
      const BASIC_BATTING_STATS* other = throws_hand == 1 ? open_batting_vs_left : open_batting_vs_right;
      if (!versus) {
        versus = batting_row(this, c, team, throws_hand == 1 ? 3 : 2);
        add_to(versus->g, 1);
        if (started_this_game && !other)
          add_to(versus->gs, 1);
      }
      add_batting_counts(versus, event, 1);
    }
  }
  if (current_game_batting_line) {
    add_batting_counts(current_game_batting_line, event, 1);
    add_batting_counts(&game_events_batting, event, 1);
  }
}

void PLAYER::add_pitching_event(const BASIC_PITCHING_STATS& event, const SCHEDULED_GAME* game, bool batter_left)
{
  if (!game)
    return;
  enter_game(this, game);
  const GAME_CONTEXT c = context_of(game);
  const int split = season_split(c);
  const int32 team = event_team(this, c);
  auto count_opening = [&](BASIC_PITCHING_STATS* row, bool starts) {
    add_to(row->g, 1);
    if (starts && started_this_game)
      add_to(row->gs, 1);
    else if (starts)
      add_to(row->ra, 1);
  };
  // Rows keep their identity and stint: only the counts are added.
  if (split != 0) {
    if (!open_pitching_row) {
      open_pitching_row = pitching_row(this, c, team, split);
      count_opening(open_pitching_row, true);
    }
    add_pitching_counts(open_pitching_row, event, 1);
    if (c.type == GT_REGULAR) {
      BASIC_PITCHING_STATS*& versus = batter_left ? open_pitching_vs_left : open_pitching_vs_right;
      const BASIC_PITCHING_STATS* other = batter_left ? open_pitching_vs_right : open_pitching_vs_left;
      if (!versus) {
        versus = pitching_row(this, c, team, batter_left ? 2 : 3);
        count_opening(versus, !other);
      }
      add_pitching_counts(versus, event, 1);
    }
  }
  if (current_game_pitching_line) {
    add_pitching_counts(current_game_pitching_line, event, 1);
    add_pitching_counts(&game_events_pitching, event, 1);
  }
}

// ---- the end of a game

void PLAYER::close_game_lines(const BASIC_FIELDING_STATS* game_fielding)
{
  // What reached the game lines other than through the event operations
  // has not reached the season rows yet; games, starts and relief
  // appearances were counted on opening.
  if (open_batting_row && current_game_batting_line && current_game_batting_line->game_id == open_game_id) {
    BASIC_BATTING_STATS rest = *current_game_batting_line;
    add_batting_counts(&rest, game_events_batting, -1);
    rest.g = rest.gs = 0;
    add_batting_counts(open_batting_row, rest, 1);
  }
  if (open_pitching_row && current_game_pitching_line && current_game_pitching_line->game_id == open_game_id) {
    BASIC_PITCHING_STATS rest = *current_game_pitching_line;
    add_pitching_counts(&rest, game_events_pitching, -1);
    rest.g = rest.gs = rest.ra = 0;
    add_pitching_counts(open_pitching_row, rest, 1);
  }
  const BASIC_FIELDING_STATS* fielding = game_fielding ? game_fielding : current_game_fielding_line.get();
  if (open_fielding_row && fielding) {
    BASIC_FIELDING_STATS rest = *fielding;
    rest.g = rest.gs = 0;
    add_fielding_counts(open_fielding_row, rest);
  }
  reset_game_lines();
}

void PLAYER::reset_game_lines()
{
  open_batting_row = nullptr;
  open_pitching_row = nullptr;
  open_batting_vs_left = open_batting_vs_right = nullptr;
  open_pitching_vs_left = open_pitching_vs_right = nullptr;
  current_game_fielding_line.reset();
  open_fielding_row = nullptr;
  game_position = 0;
  std::fill(std::begin(game_positions_played), std::end(game_positions_played), 0);
  std::fill(std::begin(position_game_counted), std::end(position_game_counted), 0);
  std::fill(std::begin(position_start_counted), std::end(position_start_counted), 0);
  started_this_game = 0;
  opposing_pitcher_throws = 0;
  game_pitch_list.clear();
  game_events_batting = BASIC_BATTING_STATS();
  game_events_pitching = BASIC_PITCHING_STATS();
  open_game_id = 0;
}

// ---- records against pitchers, pitch list, double-play rating

void PLAYER::add_individual_batting_event(bool skip, int32 opponent_id, int result, bool sacrifice)
{
  if (skip)
    return;
  INDIVIDUAL_BATTING_STATS* record = nullptr;
  for (int i = individual_batting.count - 1; i >= 0 && !record; --i) {
    auto* r = static_cast<INDIVIDUAL_BATTING_STATS*>(individual_batting.get(i));
    if (r && r->opponent_id == opponent_id)
      record = r;
  }
  if (!record) {
    record = new INDIVIDUAL_BATTING_STATS;
    record->opponent_id = opponent_id;
    individual_batting.add(record);
  }
  record->count_result(result, sacrifice);
}

void PLAYER::build_game_pitch_list()
{
  game_pitch_list.clear();
  const PITCH_RATINGS& p = ratings.pitches;
  const bool sinker_first = ratings.pitching_misc.ground_fly >= 60;
  auto add = [&](uint8 kind, int16 rating, bool when) {
    if (when && rating != 0)
      game_pitch_list.emplace_back(kind, rating);
  };
  add(PITCH_KNUCKLEBALL, p.knuckleball, true);
  add(PITCH_SINKER, p.sinker, sinker_first);
  add(PITCH_CUTTER, p.cutter, p.fastball == 0);
  add(PITCH_FASTBALL, p.fastball, true);
  add(PITCH_CHANGEUP, p.changeup, true);
  add(PITCH_CURVEBALL, p.curveball, true);
  add(PITCH_SLIDER, p.slider, true);
  add(PITCH_SPLITTER, p.splitter, true);
  add(PITCH_SINKER, p.sinker, !sinker_first);
  add(PITCH_SCREWBALL, p.screwball, true);
  add(PITCH_CIRCLECHANGE, p.circlechange, true);
  add(PITCH_FORKBALL, p.forkball, true);
  add(PITCH_CUTTER, p.cutter, p.fastball != 0);
  add(PITCH_KNUCKLECURVE, p.knucklecurve, true);
}

int16 PLAYER::get_game_double_play_rating() const
{
  double rating = ratings.fielding.turn_double_play;
  if (game_position >= 1 && game_position <= 9)
    rating *= ratings.fielding_experience[game_position] / 200.0;
  return static_cast<int16>(std::lround(rating));
}

// The pre-game roster check of one team.
#include "roster_check.h"

#include <algorithm>
#include <string>

#include "database.h"
#include "game.h"
#include "game_lineups.h"
#include "league.h"
#include "pinch.h"
#include "player.h"
#include "ptrarray.h"
#include "scheduled_game.h"
#include "team.h"
#include "translation.h"
#include "world.h"

namespace {

DATABASE* database_of(const GAME* game) { return game && game->database ? game->database : current_database; }

void default_rebuild(TEAM* team, PTRARRAY* list)
{
  list->remove_all();
  DATABASE* db = current_database;
  if (!team || !db)
    return;
  for (int32 id : team->active_roster) {
    if (id == 0)
      continue;
    PLAYER* p = db->get_player_by_id(id);
    if (p && !p->is_deleted() && list->index_of(p) < 0)
      list->add(p);
  }
}

bool listed(const int32 (&ids)[200], int32 id)
{
  return id != 0 && std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

void default_collect_reserve(TEAM* team, PTRARRAY* list)
{
  list->remove_all();
  DATABASE* db = current_database;
  if (!team || !db)
    return;
  for (int32 id : team->roster) {
    if (id == 0 || listed(team->active_roster, id) || listed(team->injured_list, id))
      continue;
    PLAYER* p = db->get_player_by_id(id);
    if (p && list->index_of(p) < 0)
      list->add(p);
  }
}

bool default_computer_handles(const TEAM* team, int) { return team && !team->human_team; }
bool default_no(const TEAM*) { return false; }
void default_update(TEAM*, int, int, int) {}
bool default_auto_fix(TEAM*, bool) { return false; }
void default_team_op(TEAM*) {}
void default_team_flag_op(TEAM*, bool) {}
void default_ghosts(TEAM*, bool, bool) {}
void default_league_op(LEAGUE*) {}
bool default_is_foreign(const PLAYER*, const LEAGUE*, const TEAM*) { return false; }
bool default_available(const PLAYER* p, bool)
{
  return p && !p->is_deleted() && !p->is_suspended && !player_has_serious_injury(p);
}
bool default_automatic(bool) { return false; }
RUFT_STRING default_full_name(const PLAYER* p) { return p ? p->get_full_name(false) : RUFT_STRING(""); }
RUFT_STRING default_translate(const char* text) { return RUFT_STRING(translate(0, text)); }

bool counts_as_pitcher(const PLAYER* p, const TEAM* team)
{
  return p && (p->position == 1 || get_pinch_strategy(p, team ? team->team_id : 0).two_way);
}

// Foreign pitchers and hitters on the team's active-roster list.
void count_foreign(TEAM* team, const LEAGUE* league, int* pitchers, int* hitters)
{
  *pitchers = *hitters = 0;
  DATABASE* db = current_database;
  if (!db)
    return;
  for (int32 id : team->active_roster) {
    PLAYER* p = id != 0 ? db->get_player_by_id(id) : nullptr;
    if (!p || !ROSTER_CHECK_SERVICES::is_foreign(p, league, team))
      continue;
    if (counts_as_pitcher(p, team))
      ++*pitchers;
    else
      ++*hitters;
  }
}

bool default_foreign_ok(LEAGUE* league, TEAM* team, bool)
{
  if (!league || !team)
    return true;
  int fp = 0;
  int fh = 0;
  count_foreign(team, league, &fp, &fh);
  if (league->rules_foreigner_limit < 0 && fp + fh > 0)
    return false;
  if (league->rules_foreigner_limit > 0 && fp + fh > league->rules_foreigner_limit)
    return false;
  if (league->rules_foreigner_pitcher_limit > 0 && fp > league->rules_foreigner_pitcher_limit)
    return false;
  return !(league->rules_foreigner_hitter_limit > 0 && fh > league->rules_foreigner_hitter_limit);
}

void replace_all(std::string& text, const std::string& pattern, const std::string& with)
{
  for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + with.size()))
    text.replace(at, pattern.size(), with);
}

// The translated message with its placeholders filled.
void compose(RUFT_STRING* message, const char* text, const TEAM* team, int nplayers, int limit,
             const PLAYER* player)
{
  if (!message)
    return;
  std::string s = ROSTER_CHECK_SERVICES::translate(text).c_str();
  replace_all(s, "%team", team ? team->name.c_str() : "");
  replace_all(s, "%nplayers", std::to_string(nplayers));
  replace_all(s, "%limit", std::to_string(limit));
  if (player)
    replace_all(s, "%pname", ROSTER_CHECK_SERVICES::full_name(player).c_str());
  message->set(s.c_str());
}

// One check: the team, its leagues, its game roster and the result.
struct CHECK {
  TEAM* team = nullptr;
  TEAM* parent_team = nullptr;
  GAME* game = nullptr;
  int side = -1;
  DATABASE* db = nullptr;
  LEAGUE* tl = nullptr;
  LEAGUE* parent_league = nullptr;
  LEAGUE* game_league = nullptr;
  int type = 0;
  bool quick = false;
  bool no_repair = false;
  bool computer_roster = false;
  PTRARRAY own_list;
  PTRARRAY* list = &own_list;

  int count() const { return list->count; }
  PLAYER* at(int i) const { return static_cast<PLAYER*>(list->get(i)); }
  void rebuild() { ROSTER_CHECK_SERVICES::rebuild_game_roster(team, list); }
  bool repairs() const { return !no_repair && computer_roster; }
  bool handles(const TEAM* t, int duty) const { return t && ROSTER_CHECK_SERVICES::computer_handles(t, duty); }
  TEAM* team_or_parent() const { return parent_team ? parent_team : team; }
  bool human() const { return team->human_team || (parent_team && parent_team->human_team); }
  int pitchers(bool with_stamina) const
  {
    int n = 0;
    for (int i = 0; i < count(); ++i) {
      const PLAYER* p = at(i);
      if (with_stamina ? p && p->ratings.pitching_misc.stamina != 0 : counts_as_pitcher(p, team))
        ++n;
    }
    return n;
  }
};

// Temporary players for positions 2-9 and four pitchers.
void add_temporary_players(CHECK& c)
{
  if (!c.game || c.side < 0)
    return;
  for (int position = 2; position <= 9; ++position)
    c.game->add_temporary_player(c.game_league, c.side, position);
  for (int i = 0; i < 4; ++i)
    c.game->add_temporary_player(c.game_league, c.side, 1);
}

int active_limit(const CHECK& c)
{
  const LEAGUE* l = c.tl;
  if (!l)
    return ROSTER_NO_LIMIT;
  int a = l->rules_active_roster_limit;
  if ((l->league_state == LEAGUE_STATE_PRESEASON || l->league_state == LEAGUE_STATE_OFFSEASON) &&
      l->rules_secondary_roster_limit > l->rules_active_roster_limit)
    a = l->rules_secondary_roster_limit;
  else if (l->rosters_expanded && c.type == GT_REGULAR)
    a = l->rules_expanded_roster_limit;
  if (l->rules_active_roster_limit == 0)
    a = 0;
  if (c.game_league && c.game_league != l && c.game_league->is_tournament)
    a = ROSTER_NO_LIMIT;
  if (c.type == GT_EXHIBITION || c.type == GT_SPRING) {
    a = ROSTER_NO_LIMIT;
    if (c.type == GT_SPRING && l->spring_limit > 0)
      a = std::max<int>(l->spring_limit, l->rules_secondary_roster_limit);
  }
  return a;
}

// A move made while the database's automatic-move flag is set.
template <class MOVE>
void automatic(MOVE move)
{
  const bool old = ROSTER_CHECK_SERVICES::set_automatic_moves(true);
  move();
  ROSTER_CHECK_SERVICES::set_automatic_moves(old);
}

}  // namespace

void (*ROSTER_CHECK_SERVICES::rebuild_game_roster)(TEAM*, PTRARRAY*) = default_rebuild;
void (*ROSTER_CHECK_SERVICES::collect_reserve_players)(TEAM*, PTRARRAY*) = default_collect_reserve;
bool (*ROSTER_CHECK_SERVICES::computer_handles)(const TEAM*, int) = default_computer_handles;
bool (*ROSTER_CHECK_SERVICES::has_affiliations)(const TEAM*) = default_no;
void (*ROSTER_CHECK_SERVICES::update_roster)(TEAM*, int, int, int) = default_update;
bool (*ROSTER_CHECK_SERVICES::auto_fix_roster)(TEAM*, bool) = default_auto_fix;
void (*ROSTER_CHECK_SERVICES::rebalance_roster)(TEAM*) = default_team_op;
void (*ROSTER_CHECK_SERVICES::call_up_players)(TEAM*, bool) = default_team_flag_op;
void (*ROSTER_CHECK_SERVICES::build_postseason_roster)(TEAM*, bool) = default_team_flag_op;
void (*ROSTER_CHECK_SERVICES::resolve_designated_players)(TEAM*, bool) = default_team_flag_op;
void (*ROSTER_CHECK_SERVICES::release_ineligible_players)(TEAM*) = default_team_op;
void (*ROSTER_CHECK_SERVICES::add_ghost_players)(TEAM*, bool, bool) = default_ghosts;
void (*ROSTER_CHECK_SERVICES::choose_allstar_rosters)(LEAGUE*) = default_league_op;
void (*ROSTER_CHECK_SERVICES::choose_prospect_rosters)(LEAGUE*) = default_league_op;
bool (*ROSTER_CHECK_SERVICES::foreign_players_ok)(LEAGUE*, TEAM*, bool) = default_foreign_ok;
bool (*ROSTER_CHECK_SERVICES::is_foreign)(const PLAYER*, const LEAGUE*, const TEAM*) = default_is_foreign;
bool (*ROSTER_CHECK_SERVICES::is_available)(const PLAYER*, bool) = default_available;
bool (*ROSTER_CHECK_SERVICES::set_automatic_moves)(bool) = default_automatic;
RUFT_STRING (*ROSTER_CHECK_SERVICES::full_name)(const PLAYER*) = default_full_name;
RUFT_STRING (*ROSTER_CHECK_SERVICES::translate)(const char*) = default_translate;

bool check_roster_before_game(TEAM* team, GAME* game, SCHEDULED_GAME* scheduled, LEAGUE* game_league,
                              bool no_repair, bool computer_handles_roster, uint8* out_code,
                              RUFT_STRING* message)
{
  uint8 code_store = 0;
  uint8& code = out_code ? *out_code : code_store;
  code = ROSTER_LEGAL;
  if (!team)
    return false;
  using S = ROSTER_CHECK_SERVICES;
  CHECK c;
  c.team = team;
  c.game = game;
  c.db = database_of(game);
  WORLD* world = c.db ? c.db->world : nullptr;
  c.tl = world ? world->get_league(team->league_id) : nullptr;
  c.parent_league = c.tl && c.tl->parent_league_id != 0 && world ? world->get_league(c.tl->parent_league_id) : nullptr;
  c.game_league = game_league ? game_league : c.tl;
  c.parent_team = team->parent_team_id != 0 && c.db ? c.db->get_team(team->parent_team_id) : nullptr;
  if (!scheduled && game)
    scheduled = game->scheduled_game;
  c.type = scheduled ? static_cast<int>(scheduled->game_type) : 0;
  c.quick = game && game->quick_sim;
  c.no_repair = no_repair;
  c.computer_roster = computer_handles_roster;
  if (game)
    c.side = game->teams[0] == team ? 0 : (game->teams[1] == team ? 1 : -1);
  if (c.side >= 0)
    c.list = &game->sides[c.side].game_roster;
  const bool star_event = is_allstar_game_type(c.type);

  // 1-2. The game roster; a quick game that must not be repaired is filled up.
  c.rebuild();
  if (game && c.quick && no_repair) {
    if (c.count() < 20)
      add_temporary_players(c);
    return true;
  }

  // 3. Leagues playing with ghost players.
  const bool parent_ghosts = c.parent_league && c.parent_league->ghost_players;
  if (parent_ghosts && game) {
    bool go_on = false;
    if (c.count() < 20) {
      code = ROSTER_TOO_FEW;
      const LEAGUE* p = c.parent_league;
      if (computer_handles_roster && p->historical_year != 0 && p->season_year < 2023 &&
          !p->use_historical_transactions) {
        if (no_repair)
          return false;
        if (!team->allstar_team && c.handles(team, 3) && S::auto_fix_roster(team, true))
          S::update_roster(team, 0, 0, 0);
        c.rebuild();
      }
    } else {
      int pitchers = 0;
      int hitters = 0;
      for (int i = 0; i < c.count(); ++i) {
        const PLAYER* pl = c.at(i);
        if (!S::is_available(pl, true))
          continue;
        if (counts_as_pitcher(pl, team))
          ++pitchers;
        else
          ++hitters;
      }
      go_on = hitters > 10 && pitchers > 4;
      if (!go_on)
        code = ROSTER_TOO_FEW;
    }
    if (!go_on) {
      S::add_ghost_players(team, false, false);
      c.rebuild();
      return true;
    }
  }

  // 4. Event rosters.
  if (c.count() == 0 && computer_handles_roster) {
    if (c.type == GT_ALLSTAR)
      S::choose_allstar_rosters(c.game_league);
    else if (c.type == GT_PROSPECTS)
      S::choose_prospect_rosters(c.game_league);
    c.rebuild();
  }

  // 5. Tournaments and all-star events.
  if ((c.tl && c.tl->is_tournament) || star_event) {
    if (c.count() < 15) {
      code = ROSTER_TOO_FEW;
      if (!c.repairs())
        return false;
      S::add_ghost_players(team, true, true);
      c.rebuild();
      return true;
    }
  }
  if (star_event || parent_ghosts)
    return true;

  // 6. Reserve roster.
  if (c.tl && !c.parent_league && !c.tl->has_minor_leagues(c.db) && c.tl->reserve_roster_limit > 0 && !c.quick) {
    PTRARRAY reserve;
    S::collect_reserve_players(team, &reserve);
    const int limit = c.tl->reserve_roster_limit;
    if (reserve.count > limit) {
      code = ROSTER_RESERVE_TOO_MANY;
      if (c.repairs() && c.handles(team, 3)) {
        S::rebalance_roster(team);
        S::update_roster(team, 1, 0, 1);
        S::collect_reserve_players(team, &reserve);
        c.rebuild();
      }
      if (reserve.count > limit) {
        compose(message, "%team has an illegal number of players on the reserve roster! (%nplayers/%limit)", team,
                reserve.count, limit, nullptr);
        return false;
      }
    }
  }

  // 7. The active limit.
  int limit = active_limit(c);

  // 8. A roster without enough pitchers or players is fixed first.
  {
    int available = 0;
    for (int i = 0; i < c.count(); ++i)
      if (S::is_available(c.at(i), false))
        ++available;
    if (!((c.pitchers(false) > 2 && available > 8) || c.human() || no_repair)) {
      if (computer_handles_roster && c.handles(team, 3) && S::auto_fix_roster(team, true))
        S::update_roster(team, 0, 0, 0);
      c.rebuild();
    }
  }

  // 9. Invitees on the active roster of a user's team.
  if (c.tl && c.tl->rules_secondary_roster_limit > 0 && c.tl->rules_active_roster_limit > 0 &&
      c.tl->has_minor_leagues(c.db) && c.type == GT_REGULAR && team->human_team && !c.handles(team, 3) && !c.quick) {
    for (int i = 0; i < c.count(); ++i) {
      const PLAYER* p = c.at(i);
      if (p && listed(team->secondary_roster, p->id))
        continue;
      if (S::has_affiliations(team)) {
        code = ROSTER_INVITEE_ACTIVE;
        compose(message,
                c.tl->rules_spring_training ? "%team still has a spring training invitee (%pname) on the active roster! "
                                            : "%team still has a roster invitee (%pname) on the active roster! ",
                team, c.count(), limit, p);
        return false;
      }
      break;
    }
  }

  // 10. Over the active limit.
  bool limit_enforced = limit != 0;
  if (limit_enforced && c.parent_team)
    for (int i = 0; i < c.count(); ++i)
      if (c.at(i) && c.at(i)->rehab_days > 0)
        ++limit;
  if (limit < 15)
    limit_enforced = false;
  bool over = false;
  if (limit_enforced && c.count() > limit && !c.quick) {
    over = true;
    code = ROSTER_ACTIVE_TOO_MANY;
    if (!c.repairs())
      return false;
    S::update_roster(c.team_or_parent(), 1, 0, 1);
    c.rebuild();
  }

  // 11. Too few players.
  bool short_roster = false;
  if (c.count() < 9) {
    short_roster = true;
    code = ROSTER_TOO_FEW;
    if (!c.repairs())
      return false;
    if (c.parent_team && c.handles(c.parent_team, 2)) {
      automatic([&] { S::call_up_players(c.parent_team, true); });
      c.rebuild();
    }
    if (c.count() < 9) {
      automatic([&] { S::update_roster(c.team_or_parent(), 1, 0, 0); });
      c.rebuild();
    }
    if (c.count() < 9) {
      S::update_roster(c.team_or_parent(), 1, 0, 1);
      c.rebuild();
    }
  }

  // 12. Last repairs.
  if ((short_roster && c.count() < 9) || (over && c.count() > limit)) {
    if (!c.repairs())
      return false;
    if ((c.type == GT_PLAYOFF || c.type == GT_TOURNAMENT_PLAYOFF) && c.count() < 9 && c.tl && !c.parent_league &&
        c.tl->postseason_roster && !c.tl->rosters_expanded) {
      S::build_postseason_roster(team, false);
      S::resolve_designated_players(team, false);
    }
    if (c.handles(team, 3) && c.count() < 9)
      S::auto_fix_roster(team, true);
    S::update_roster(team, 1, 0, 1);
    c.rebuild();
    int listed_players = 0;
    for (int32 id : team->roster)
      if (id != 0)
        ++listed_players;
    if (c.handles(team, 3) && c.count() < 9 && listed_players > 8) {
      S::release_ineligible_players(team);
      S::auto_fix_roster(team, true);
      S::update_roster(team, 1, 0, 1);
      c.rebuild();
    }
  }

  // 13. What the repairs could not mend.
  if (c.count() < 9) {
    code = ROSTER_TOO_FEW;
    compose(message, "%team has an illegal number of players on the active roster! (%nplayers)", team, c.count(),
            limit, nullptr);
    return false;
  }
  if (limit_enforced && c.count() > limit && !c.quick &&
      !(!c.parent_team && c.game_league && c.game_league->use_historical_transactions)) {
    code = ROSTER_ACTIVE_TOO_MANY;
    compose(message, "%team has an illegal number of players on the active roster! (%nplayers)", team, c.count(),
            limit, nullptr);
    return false;
  }

  // 14. Foreign players. A repair that makes the roster legal lets the team play.
  if (c.type != GT_EXHIBITION && c.type != GT_SPRING && c.tl && !S::foreign_players_ok(c.tl, team, true)) {
    code = ROSTER_FOREIGN_TOO_MANY;
    bool mended = false;
    if (c.repairs()) {
      S::update_roster(c.team_or_parent(), 1, 0, 1);
      c.rebuild();
      mended = S::foreign_players_ok(c.tl, team, true);
    }
    if (!mended) {
      int fp = 0;
      int fh = 0;
      count_foreign(team, c.tl, &fp, &fh);
      compose(message, "%team has an illegal number of foreign players on the active roster!", team, c.count(), limit,
              nullptr);
      if (message) {
        const LEAGUE* l = c.tl;
        if (l->rules_foreigner_limit > 0 && fp + fh > l->rules_foreigner_limit)
          message->append_format("(total: %d/%d) ", fp + fh, static_cast<int>(l->rules_foreigner_limit));
        if (l->rules_foreigner_pitcher_limit > 0 && fp > l->rules_foreigner_pitcher_limit)
          message->append_format("(max pitchers: %d/%d) ", fp, static_cast<int>(l->rules_foreigner_pitcher_limit));
        if (l->rules_foreigner_hitter_limit > 0 && fh > l->rules_foreigner_hitter_limit)
          message->append_format("(max hitters: %d/%d) ", fh, static_cast<int>(l->rules_foreigner_hitter_limit));
      }
      return false;
    }
    code = ROSTER_LEGAL;
  }

  // 15. Pitchers.
  if (c.count() == 0 && c.quick)
    return true;
  if (c.pitchers(false) == 0 && !c.quick) {
    code = ROSTER_NO_PITCHER;
    if (!no_repair && c.handles(team, 3)) {
      S::rebalance_roster(c.parent_team && c.handles(c.parent_team, 3) ? c.parent_team : team);
      S::auto_fix_roster(team, true);
      S::update_roster(team, 1, 0, 1);
      c.rebuild();
    }
  }
  if (c.pitchers(true) == 0 && !c.quick) {
    code = ROSTER_NO_PITCHER;
    compose(message, "%team has no pitchers on the active roster!", team, c.count(), limit, nullptr);
    return false;
  }
  return true;
}

bool check_game_side_roster(GAME* game, int team)
{
  if (!game || (team != 0 && team != 1) || !game->teams[team])
    return false;
  const bool computer = !game->game_settings.human_team[team];
  uint8 code = 0;
  RUFT_STRING message;
  const bool ok = check_roster_before_game(game->teams[team], game, game->scheduled_game, game->league, false,
                                           computer, &code, &message);
  if (!ok && message.c_str()[0] != '\0')
    game->add_game_text(message.c_str());
  return ok;
}

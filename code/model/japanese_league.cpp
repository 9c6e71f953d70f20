// Conversion of Japanese professional leagues on load (see japanese_league.h).
#include "japanese_league.h"

#include <cstring>
#include <vector>

#include "calendar_date.h"
#include "coach.h"
#include "database.h"
#include "database_save.h"
#include "league.h"
#include "load_services.h"
#include "mail_message.h"
#include "msgbox.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "random_numbers.h"
#include "team.h"
#include "team_history.h"
#include "translation.h"
#include "txt_file_cache.h"
#include "world.h"

namespace {

// Names of Japanese professional teams and leagues (reference data).
const char* const japanese_names[] = {
    "Yomiuri Giants",       "Hanshin Tigers",      "Chunichi Dragons",
    "Hiroshima Toyo Carp",  "Hiroshima Carp",      "Yakult Swallows",
    "Yokohama DeNA BayStars", "Yokohama BayStars", "Fukuoka SoftBank Hawks",
    "SoftBank Hawks",       "Saitama Seibu Lions", "Seibu Lions",
    "Tohoku Rakuten Golden Eagles", "Rakuten Golden Eagles", "Chiba Lotte Marines",
    "Lotte Marines",        "Orix Buffaloes",      "Hokkaido Nippon-Ham Fighters",
    "Nippon-Ham Fighters",  "Nippon Professional Vavuderu League", "Central League",
    "Pacific League"};

const char* const league_markers[] = {"Nippon Professional Vavuderu League", "Nippon Vavuderu",
                                      "NPB ", "Nippon Professional", "Shikoku Island League"};

bool contains(const RUFT_STRING& text, const char* part)
{
  return std::strstr(text.c_str(), part) != nullptr;
}

bool name_marks_japanese(const LEAGUE* league, bool translated)
{
  for (const char* marker : league_markers) {
    const char* wanted = translated && std::strcmp(marker, "NPB ") != 0 ? translate(1, marker) : marker;
    if (contains(league->name, wanted))
      return true;
  }
  const char* challenge = translated ? translate(1, "Vavuderu Challenge League")
                                     : "Vavuderu Challenge League";
  return contains(league->name, challenge) && league->nation_id == 98;
}

int nation_id_of(const WORLD* world, const char* name)
{
  NATION* nation = world ? world->find_nation_by_name(name) : nullptr;
  return nation ? nation->id : 0;
}

// A new birth date in the same year; 29 February becomes 27 February.
void redraw_birth_date(PERSON* person)
{
  int year = person->date_of_birth.year;
  int month = random_int_1_to_n(12);
  int day = random_int_1_to_n(days_in_month(month, year > 0 ? year : 2000));
  if (month == 2 && day == 29)
    day = 27;
  person->date_of_birth.set(day, month, year);
}

template <typename LINE>
bool rows_match(const PTRARRAY& rows, int32 league_id)
{
  for (int i = 0; i < rows.count; ++i)
    if (auto* row = static_cast<LINE*>(rows.get(i)); row && row->league_id == league_id)
      return true;
  return false;
}


// Age for the world's date, a birthplace in the new nation and, for a person
// with a nickname, one of the database's pool.
void renew_person(DATABASE* db, PERSON* person, int32 nation_id)
{
  if (db->world)
    person->age = person->get_age(db->world->current_date);
  if (load_services.assign_random_birthplace)
    load_services.assign_random_birthplace(person, nation_id);
  if (person->nick_name_id != 0 && db->nickname_pool.count > 0) {
    auto* name = static_cast<PERSON_NAME*>(
        db->nickname_pool.get(random_int_1_to_n(db->nickname_pool.count) - 1));
    if (name) {
      person->nick_name = name;
      person->nick_name_id = name->id;
    }
  }
}

void convert_league(DATABASE* db, LEAGUE* league, int japan_id)
{
  WORLD* world = db->world;
  // The name and abbreviation.
  const char* name = "South Africa Vavuderu";
  const char* abbr = "SAB";
  if (league->parent_league_id != 0) {
    name = "South Africa Rookie Vavuderu";
    abbr = "SARB";
  } else if (league->league_level == 7) {
    bool shikoku = contains(league->name, "Shikoku Island League");
    name = shikoku ? "South Africa Indy Vavuderu 2" : "South Africa Indy Vavuderu";
    abbr = shikoku ? "SAIB2" : "SAIB";
  }
  league->name.set(name);
  league->untranslated_name.set(name);
  league->abbr.set(abbr);
  league->untranslated_abbr.set(abbr);

  // Messages about the league are emptied and deleted.
  for (int i = 0; i < db->messages.count; ++i) {
    auto* message = static_cast<MAIL_MESSAGE*>(db->messages.get(i));
    if (!message)
      continue;
    if (message->league_id_0 == league->league_id || message->league_id_1 == league->league_id ||
        is_japanese_league_text(message->get_body().c_str())) {
      message->deleted = 1;
      message->set_body("");
      message->set_subject("");
    }
  }

  // The league's nation.
  int new_nation = nation_id_of(world, "South Africa");
  league->nation_id = new_nation;

  // Playoff round names and abbreviations.
  for (int r = 0; r < league->playoffs.max_rounds(); ++r) {
    PLAYOFF_ROUND* round = league->playoffs.get_round(r);
    if (!round)
      continue;
    for (int at = round->name.find("Japan"); at >= 0; at = round->name.find("Japan")) {
      RUFT_STRING renamed = RUFT_STRING::construct_left(round->name, at);
      renamed.append("South Africa");
      renamed.append(round->name.c_str() + at + 5);
      round->name = renamed;
    }
    round->abbr.format("R%d", r);
  }

  // Award names, histories, logo, background and players path.
  league->mvp_award_name.set("Best Player Award");
  league->pitcher_award_name.set("Best Pitcher Award");
  league->clear_histories();
  league->logo_file_name.clear();
  league->background_picture.clear();
  league->players_path.clear();

  // Sub-league names.
  if (league->sub_league_count() >= 2) {
    league->get_sub_league(0)->name.set("Western League");
    league->get_sub_league(0)->abbr.set("WL");
    league->get_sub_league(1)->name.set("Eastern League");
    league->get_sub_league(1)->abbr.set("EL");
  }

  // Teams, their histories and their parks.
  for (int i = 0; i < db->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(db->teams.get(i));
    if (!team || team->league_id != league->league_id)
      continue;
    team->city_id = 0;
    team->division_id = 0;
    for (int h = 0; h < team->team_histories.count; ++h)
      delete static_cast<TEAM_HISTORY*>(team->team_histories.get(h));
    team->team_histories.remove_all();
    PARK* park = db->get_park(team->park_id);
    if (park) {
      park->name = *team->get_name_text(false);
      park->name.append(" Stadium");
    }
  }
  // New logo and pictures, structure, nicknames and pools.
  if (load_services.renew_converted_league)
    load_services.renew_converted_league(db, league);

  // Players and coaches of the league, and unattached Japanese ones
  // who were drafted by it.
  for (int i = 0; i < db->players.count; ++i) {
    auto* p = static_cast<PLAYER*>(db->players.get(i));
    if (!p || p->deleted || p->retired)
      continue;
    bool convert = p->league_id == league->league_id;
    if (!convert && p->league_id == 0 && japan_id != 0 && p->nation_id == japan_id) {
      const bool played = rows_match<BASIC_BATTING_STATS>(p->career_batting, league->league_id) ||
                          rows_match<BASIC_PITCHING_STATS>(p->career_pitching, league->league_id);
      const bool no_rows = p->career_batting.count == 0 && p->career_pitching.count == 0;
      convert = played || (p->draft_league_id == league->league_id && no_rows);
    }
    if (!convert)
      continue;
    p->city_of_birth_id = 0;
    p->nation_id = new_nation;
    p->school = 0;
    redraw_birth_date(p);
    renew_person(db, p, new_nation);
    p->remove_stats(league->league_id, false, 2022);
    delete p->face;
    p->face = nullptr;
    TXT_FILE_CACHE::clear_player_history_entries(p->id);
    clear_txt_file(14, p->id, 0);
  }
  for (int i = 0; i < db->coaches.count; ++i) {
    auto* c = static_cast<COACH*>(db->coaches.get(i));
    if (!c || c->deleted || c->retired)
      continue;
    if (c->league_id == league->league_id || (c->league_id == 0 && japan_id != 0 && c->nation_id == japan_id)) {
      c->city_of_birth_id = 0;
      c->nation_id = new_nation;
      redraw_birth_date(c);
      delete c->face;
      c->face = nullptr;
      renew_person(db, c, new_nation);
    }
  }
}

}  // namespace

bool is_japanese_league_text(const char* text)
{
  if (!text || !text[0])
    return false;
  for (const char* name : japanese_names)
    if (std::strstr(text, name))
      return true;
  return false;
}

bool is_japanese_league(DATABASE* db, LEAGUE* league)
{
  if (!league)
    return false;
  if (name_marks_japanese(league, false))
    return true;
  PTRARRAY teams;
  league->get_teams(&teams, true, db);
  int japanese = 0;
  for (int i = 0; i < teams.count; ++i)
    if (auto* team = static_cast<TEAM*>(teams.get(i)))
      if (is_japanese_league_text(team->get_name_text(true, false)->c_str()))
        ++japanese;
  if (japanese > 5)
    return true;
  return name_marks_japanese(league, true);
}

bool convert_japanese_leagues(DATABASE* db)
{
  WORLD* world = db ? db->world : nullptr;
  std::vector<LEAGUE*> leagues;
  if (world)
    for (int i = 0; i < world->leagues.count; ++i) {
      auto* league = static_cast<LEAGUE*>(world->leagues.get(i));
      if (league && !league->deleted)
        leagues.push_back(league);
    }
  int japan_id = nation_id_of(world, "Japan");
  uint8 converted = 0;  // counted modulo 256
  std::vector<LEAGUE*> done_list;
  for (int pass = 0; pass < 2; ++pass) {
    for (LEAGUE* league : leagues) {
      if (pass == 0 && league->parent_league_id != 0)
        continue;
      // The team nicknames are not renewed here, so a converted league is
      // remembered instead of being tested again.
      bool done = false;
      for (LEAGUE* other : done_list)
        done = done || other == league;
      if (done || !is_japanese_league(db, league))
        continue;
      convert_league(db, league, japan_id);
      done_list.push_back(league);
      ++converted;
    }
  }
  if (leagues.empty() || converted == static_cast<uint8>(leagues.size())) {
    database_message_box("Database Problem",
                         "A problem occurred while loading the league files. Please start a new "
                         "game.",
                         nullptr, MSGBOX_OK, nullptr);
    return false;
  }
  return true;
}

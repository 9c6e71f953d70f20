#include "team.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "database.h"
#include "database_app_services.h"
#include "file_helpers.h"
#include "human_manager.h"
#include "league.h"
#include "player.h"
#include "random_numbers.h"
#include "record_list.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team_history.h"
#include "thread_scratch.h"
#include "world.h"

int32 team_current_version = TEAM_VERSION;

bool team_card_mode_active()
{
  return database_app_services.card_mode_game_open || DATABASE::protection_mode == 2;
}

// ---- DAILY_LINEUP

namespace {

bool player_exists(DATABASE* db, int32 player_id)
{
  if (!db || player_id <= 0)
    return false;
  PLAYER* player = db->get_player_by_id(player_id);
  return player && !player->is_deleted();
}

// Clears the spots whose player is gone; true when a spot keeps a player.
bool validate_lineup(DATABASE* db, LINEUP& lineup)
{
  bool kept = false;
  for (LINEUP_SPOT& spot : lineup.spots) {
    if (spot.player_id != 0 && !player_exists(db, spot.player_id)) {
      spot.player_id = 0;
      spot.position = 0;
    }
    if (spot.player_id > 0)
      kept = true;
  }
  return kept;
}

}  // namespace

bool DAILY_LINEUP::validate()
{
  DATABASE* db = current_database;
  if (starting_pitcher_id != 0 && !player_exists(db, starting_pitcher_id))
    starting_pitcher_id = 0;
  bool result = starting_pitcher_id > 0 || flag_a > 1 || flag_b > 1;
  if (flag_a == 1) {
    if (validate_lineup(db, lineup_a))
      result = true;
    else
      flag_a = 0;
  }
  if (flag_b == 1) {
    if (validate_lineup(db, lineup_b))
      result = true;
    else
      flag_b = 0;
  }
  return result;
}

void DAILY_LINEUP::clear() { *this = DAILY_LINEUP(); }

// ---- TEAM

TEAM::TEAM(const char* name_text, const char* abbr_text, const char* nickname_text)
    : team_mutex(create_mutex(true))
{
  name.set(name_text);
  abbr.set(abbr_text);
  nickname.set(nickname_text);
  const bool card_mode = team_card_mode_active();
  base_lineup_on_opener = !card_mode;
  aux_flag_14 = !card_mode;
  random_value_1 = random_int_in_range(1, 10000000);
  random_value_2 = random_int_in_range(1, 10000000);
  game_results.grow_step = 200;
  work_list.grow_step = 200;
  replay_players.grow_step = 200;
  daily_lineups.max_load_factor(1.0f);
}

TEAM::~TEAM()
{
  delete_owned_records();
  record_book.clear();
  if (pending_list) {
    for (int i = 0; i < pending_list->count; ++i)
      std::free(pending_list->get(i));
    delete pending_list;
    pending_list = nullptr;
  }
  destroy_mutex(team_mutex);
}

void TEAM::delete_owned_records()
{
  delete_records<TEAM_HISTORY>(team_histories);
  delete_records<GAME_RESULT>(game_results);
  delete_records<TRADE_TEAM_NEED>(trade_needs);
  delete_records<TRADE_TEAM_NEED>(scouting_priorities);
  scouting_set.clear();
  delete_records<DRAFT_LIST>(draft_lists);
  unsigned_pick_ids.clear();
  aux_id_list.clear();
  delete_records<RETIRED_NUMBER>(retired_numbers);
  delete_records<CUSTOM_LINEUP>(custom_lineups);
  delete_records<DATA_DEVICE_CLIENT>(owned_objects);
}

void TEAM::lock() const { lock_mutex(team_mutex); }

void TEAM::unlock() const { unlock_mutex(team_mutex); }

RUFT_STRING* TEAM::get_name_text(bool with_nickname, bool with_article, bool capital_article) const
{
  RUFT_STRING* out = new_temp_string();
  out->clear();
  if (with_nickname && !nickname.is_empty()) {
    if (with_article && database_app_services.base_language)
      out->set(capital_article ? "The " : "the ");
    out->append(name);
    out->append(" ");
    out->append(nickname);
  } else if (!name.is_empty()) {
    out->set(name.c_str());
  } else {
    out->set(nickname.c_str());
  }
  return out;
}

HUMAN_MANAGER* TEAM::get_human_manager() const
{
  DATABASE* db = current_database;
  if (!db || human_id <= 0 || human_id > db->human_managers.count)
    return nullptr;
  auto* manager_record = static_cast<HUMAN_MANAGER*>(db->human_managers.get(human_id - 1));
  if (!manager_record || manager_record->is_deleted())
    return nullptr;
  return manager_record;
}

// ---- Logo names

namespace {

void lower_ascii(std::string& text)
{
  for (char& c : text)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
}

bool is_empty_or_underscore(const RUFT_STRING& text)
{
  return text.is_empty() || text == "_";
}

}  // namespace

void finish_logo_file_name(RUFT_STRING* text, const char* suffix, bool with_extension)
{
  if (!text)
    return;
  std::string work;
  for (const char* p = text->c_str(); *p; ++p) {
    if (*p == '.')
      continue;
    work.push_back(*p == ' ' ? '_' : *p);
  }
  text->set(work.c_str());
  if (!text->is_empty())
    make_valid_file_name(text, false, true);
  text->append(suffix ? suffix : "");
  text->trim_left();
  text->trim_right();
  if (is_empty_or_underscore(*text)) {
    text->clear();
    return;
  }
  if (with_extension)
    text->append(".png");
  work = text->c_str();
  lower_ascii(work);
  text->set(work.c_str());
}

void TEAM::append_logo_base_name(RUFT_STRING* text) const
{
  if (!text)
    return;
  const bool local = !database_app_services.base_language;
  text->append(local && !local_name.is_empty() ? local_name : name);
  text->append("_");
  text->append(local && !local_nickname.is_empty() ? local_nickname : nickname);
}

void TEAM::make_logo_file_name(RUFT_STRING* out, bool with_extension) const
{
  if (!out)
    return;
  out->clear();
  append_logo_base_name(out);
  out->trim_left();
  out->trim_right();
  if (is_empty_or_underscore(*out))
    out->clear();
  finish_logo_file_name(out, "", with_extension);
}

void TEAM::rebuild_placeholder_logo_name()
{
  if (logo_file_name == "_.png")
    make_logo_file_name(&logo_file_name, true);
}

// ---- Save-time pruning

void TEAM::prune_team_stats()
{
  DATABASE* db = current_database;
  WORLD* world = db ? db->world : nullptr;
  for (auto it = team_stats.begin(); it != team_stats.end();) {
    const TEAM_STATS_STRUCT& line = it->second;
    const bool played = line.g + line.w + line.l != 0 || line.batting.pa > 0 ||
                        line.pitching.bf > 0;
    const bool league_exists = world && world->get_league(it->first) != nullptr;
    if (played && league_exists)
      ++it;
    else
      it = team_stats.erase(it);
  }
}

void TEAM::prune_daily_lineups()
{
  if (daily_lineups.empty())
    return;
  DATABASE* db = current_database;
  WORLD* world = db ? db->world : nullptr;
  const int32 game_count = world ? world->scheduled_games.count : 0;
  std::vector<int32> dropped;
  for (auto& [game_id, lineup] : daily_lineups) {
    const auto* game = game_id >= 1 && game_id <= game_count
                           ? static_cast<SCHEDULED_GAME*>(world->scheduled_games.get(game_id - 1))
                           : nullptr;
    if (!game || game->played || game->deleted || !lineup.validate())
      dropped.push_back(game_id);
  }
  for (int32 game_id : dropped)
    daily_lineups.erase(game_id);
}

// ---- Slots by kind and job

int TEAM::lineup_slot_for_kind(int kind)
{
  if (kind >= 0 && kind <= 3)
    return kind;
  if (kind == 5)
    return 4;
  if (kind >= 6 && kind <= 9)
    return kind - 1;
  return -1;
}

int TEAM::personnel_slot_for_job(int job)
{
  switch (job) {
    case 1: return 7;
    case 2: return 6;
    case 3: return 10;
    case 4: return 8;
    case 5: return 9;
    case 6: return 0;
    case 12: return 12;
    case 13: return 11;
    case 14: return 13;
    case 15: return 14;
    default: return -1;
  }
}

// ---- Retained salary shares

void TEAM::set_retained_salary_share(int32 player_id, int8 percent)
{
  TEAM_LOCK hold(this);
  retained_salary_shares[player_id] = percent;
}

int8 TEAM::get_retained_salary_share(int32 player_id) const
{
  TEAM_LOCK hold(this);
  auto it = retained_salary_shares.find(player_id);
  return it == retained_salary_shares.end() ? 0 : it->second;
}

void TEAM::erase_retained_salary_share(int32 player_id)
{
  TEAM_LOCK hold(this);
  retained_salary_shares.erase(player_id);
}

// ---- Results reported by game workers

void TEAM::record_finished_game(const GAME_RESULT& result, int32 gate_revenue)
{
  TEAM_LOCK hold(this);
  add_game_result(result);
  TEAM_STATS_STRUCT& line = add_team_stats(result.league_id);
  ++line.g;
  if (result.runs_scored > result.runs_allowed)
    ++line.w;
  else if (result.runs_scored < result.runs_allowed)
    ++line.l;
  else
    ++line.t;
  finances.gate_revenue += gate_revenue;
}

bool team_ids_match_slots(const PTRARRAY& teams)
{
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team || team->team_id != i + 1)
      return false;
  }
  return true;
}

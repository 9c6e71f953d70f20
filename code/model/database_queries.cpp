// DATABASE: the small queries over trades, parks and injuries, invalid-id
// reports and the face records of a save.
#include "coach.h"
#include "data_file.h"
#include "database.h"
#include "human_manager.h"
#include "injury.h"
#include "league.h"
#include "load_services.h"
#include "mail_message.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "team.h"
#include "trace_log.h"
#include "trade.h"
#include "translation.h"
#include "world.h"

int16 DATABASE::get_trade_block_reason(int player_id)
{
  PLAYER* player = player_id != 0 ? get_player_by_id(player_id) : nullptr;
  if (!player)
    return TRADE_BLOCK_NOT_TRADEABLE;
  LEAGUE* league = get_parent_league(player->league_id);
  const bool online = world && world->online;
  const PLAYER_CONTRACT& contract = player->contract;
  if (!online && league && league->rules_financials && player->contract_extension.years == 0 &&
      contract.is_major && load_services.is_free_agency_eligible &&
      load_services.is_free_agency_eligible(league, player) &&
      contract.current_year + 1 >= contract.years &&
      league->league_state == LEAGUE_STATE_OFFSEASON)
    return TRADE_BLOCK_PENDING_FREE_AGENT;
  // Claimed: his move to the claiming team has not happened yet.
  if (!online && league && league->has_waivers() && player->is_on_waivers &&
      player->irrevocable_waivers && player->claimed_team_id != 0 &&
      player->claimed_team_id != player->team_id)
    return TRADE_BLOCK_CLAIMED_ON_WAIVERS;
  if (league && league->trading_foreign_limited && load_services.is_foreigner_in_league &&
      load_services.is_foreigner_in_league(player, league, get_team(player->team_id)))
    return TRADE_BLOCK_FOREIGNER;
  if (player->injuries.count > 0 && load_services.injury_days_left &&
      load_services.injury_days_left(player) >= 8 && league && !league->trading_injured)
    return TRADE_BLOCK_INJURED;
  if (TEAM* team = get_team(player->team_id))
    for (int32 id : team->international_complex)
      if (id == player->id)
        return TRADE_BLOCK_INTERNATIONAL_COMPLEX;
  // Drafted players: 0 may be traded at once, 1 from the next off-season,
  // 2 a year after the draft.
  if (league && player->pro_service_years < 2 && league->rules_amateur_draft &&
      player->draft_year != 0 && world) {
    if (league->trading_recent_draft == 2) {
      const int month = league->draft_date.month;
      int day = league->draft_date.day;
      if (month >= 1 && month <= 12 && day > days_in_month(month, player->draft_year))
        day = 0;
      CALENDAR_DATE drafted;
      drafted.set(day, month, player->draft_year);
      if (drafted.is_set() && world->current_date.get_days_since(drafted) < 365)
        return TRADE_BLOCK_RECENTLY_DRAFTED;
    } else if (league->trading_recent_draft == 1 &&
               league->league_state <= LEAGUE_STATE_PLAYOFFS &&
               player->draft_year == league->season_year) {
      return TRADE_BLOCK_RECENTLY_DRAFTED;
    }
  }
  return TRADE_BLOCK_ELIGIBLE;
}

TRADE* DATABASE::find_pending_trade(int team1, int team2, bool need_human)
{
  if (team2 == 0)
    return nullptr;
  DATABASE_LOCK guard(this);
  CALENDAR_DATE today = world ? world->current_date : CALENDAR_DATE();
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (!trade || trade->deleted || !trade->pending || trade->invalid ||
        trade->team1_id != team1 || trade->team2_id != team2 || (need_human && !trade->human_team))
      continue;
    CALENDAR_DATE expiry = trade->date;
    expiry.add_days(14);
    if (!today.is_later_than(expiry) || (expiry.year == today.year &&
                                         expiry.month == today.month && expiry.day == today.day))
      return trade;
  }
  return nullptr;
}

TRADE* DATABASE::get_trade_proposal(int team1, int team2)
{
  if (team2 == 0)
    return nullptr;
  DATABASE_LOCK guard(this);
  CALENDAR_DATE now;
  now.set_to_now();
  if (world && world->current_date.is_set())
    now.set(world->current_date.day, world->current_date.month, world->current_date.year);
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (trade && !trade->deleted && !trade->pending && !trade->offered &&
        trade->team1_id == team1 && trade->team2_id == team2) {
      trade->date = now;
      return trade;
    }
  }
  auto* trade = new TRADE;
  trade->team1_id = team1;
  trade->team2_id = team2;
  trade->date = now;
  add_trade(trade);
  return trade;
}

bool DATABASE::is_player_in_pending_trade(int team, int player_id)
{
  DATABASE_LOCK guard(this);
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (!trade || !trade->pending || trade->team1_id != team)
      continue;
    for (int32 id : trade->players2)
      if (id == player_id)
        return true;
  }
  return false;
}

bool DATABASE::is_player_in_other_pending_trade(int team, int player_id)
{
  DATABASE_LOCK guard(this);
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (!trade || !trade->pending || trade->team2_id != team)
      continue;
    for (int32 id : trade->players1)
      if (id == player_id)
        return true;
  }
  return false;
}

int DATABASE::get_default_park_id() const
{
  RUFT_STRING wanted(translate(1, database_app_services.card_mode_game_open ? "Kelvara Park"
                                                                             : "Spring Ballpark"));
  for (int i = 0; i < parks.count; ++i) {
    auto* park = static_cast<PARK*>(parks.get(i));
    if (park && wanted == translate(1, park->name.c_str()))
      return park->id;
  }
  return 0;
}

INJURY_TYPE* DATABASE::pick_random_injury(int area, int age, bool any_age_allowed, PLAYER* player)
{
  if (area < 1 || area > 5)
    return nullptr;
  bool any_age = any_age_allowed;
  PTRARRAY candidates;
  int total = 0;
  auto type_of = [this](const PLAYER_INJURY* injury) -> INJURY_TYPE* {
    if (!injury || injury->injury_id < 1 || injury->injury_id > injuries.count)
      return nullptr;
    return static_cast<INJURY_TYPE*>(injuries.get(injury->injury_id - 1));
  };
  auto in_area = [area](const INJURY_TYPE* injury) {
    return injury && injury->areas[area - 1] && injury->kind != 11;
  };
  auto age_ok = [&](const INJURY_TYPE* injury) {
    return any_age ? injury->any_age != 0 : injury->min_age <= age && injury->max_age >= age;
  };
  // Half of the time a player's past injuries come first, each on its
  // recurrence chance (0 never, 1 one in two, 2 always).
  if (player && random_int_1_to_n(2) != 1) {
    for (int i = 0; i < player->injury_history.count; ++i) {
      INJURY_TYPE* injury = type_of(static_cast<const PLAYER_INJURY*>(player->injury_history.get(i)));
      if (!in_area(injury))
        continue;
      const bool recurs = injury->recurrence >= 2 || (injury->recurrence == 1 && random_int_1_to_n(2) == 1);
      if (!recurs || !age_ok(injury))
        continue;
      candidates.add(injury);
      total += injury->frequency;
    }
  }
  if (candidates.count == 0) {
    for (int i = 0; i < injuries.count; ++i) {
      auto* injury = static_cast<INJURY_TYPE*>(injuries.get(i));
      if (!in_area(injury) || !age_ok(injury))
        continue;
      bool current = false;
      for (int k = 0; player && k < player->injuries.count && !current; ++k)
        current = type_of(static_cast<const PLAYER_INJURY*>(player->injuries.get(k))) == injury;
      if (current)
        continue;
      candidates.add(injury);
      total += injury->frequency;
    }
  }
  INJURY_TYPE* result = nullptr;
  if (candidates.count > 0) {
    int r = random_int_1_to_n(total);
    int sum = 0;
    for (int i = 0; i < candidates.count && !result; ++i) {
      auto* injury = static_cast<INJURY_TYPE*>(candidates.get(i));
      sum += injury->frequency;
      if (r > 0 && sum >= r)
        result = injury;
    }
    if (!result)
      result = static_cast<INJURY_TYPE*>(candidates.get(random_int_1_to_n(candidates.count) - 1));
  }
  candidates.remove_all();
  return result;
}

void DATABASE::report_invalid_id(const char* kind, int id, const char* field, int value) const
{
  RUFT_STRING text;
  text.format("Error, %s #%d has invalid ", kind ? kind : "", id);
  if (field)
    text.append_format("%s #%d. Set %s to zero to prevent crashes.", field, value, field);
  else
    text.append_format("#%d. Set to zero to prevent crashes.", value);
  log_trace("Invalid ID", text.c_str());
  log_trace("Invalid ID", text.c_str());
}

bool DATABASE::save_face_record(PERSON_FACE* face, DATA_FILE* file, int pass, int* counter)
{
  if (!face || face->owner_id < 0)
    return true;
  if (pass == 1) {
    if (counter)
      (*counter)++;
    return true;
  }
  if (pass == 2) {
    if (!file || !face->put_to_data_device(file)) {
      if (file)
        file->set_error(true);
      log_trace("save_faces", "Could not write record!");
      return false;
    }
  }
  return true;
}

// ---- Trade lists

void DATABASE::get_outgoing_trades(PTRARRAY* list, int team, bool all, bool clear)
{
  if (!list)
    return;
  DATABASE_LOCK guard(this);
  if (clear)
    list->remove_all();
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (!trade || trade->deleted || !trade->offered || trade->team1_id != team ||
        !trade->is_valid() || !trade->has_items())
      continue;
    if (!all) {
      TEAM* other = get_team(trade->team2_id);
      if (!other || !other->human_team)
        continue;
    }
    list->add(trade);
  }
}

void DATABASE::get_incoming_trades(PTRARRAY* list, int team, bool clear)
{
  if (!list)
    return;
  DATABASE_LOCK guard(this);
  if (clear)
    list->remove_all();
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (trade && !trade->deleted && trade->offered && trade->team2_id == team &&
        trade->is_valid() && trade->has_items())
      list->add(trade);
  }
}

// ---- Message queries

namespace {
// Newest day first; on the same day higher hype first, then higher id first.
int compare_messages(const void* first, const void* second, void*)
{
  auto* a = static_cast<const MAIL_MESSAGE*>(first);
  auto* b = static_cast<const MAIL_MESSAGE*>(second);
  int day_a = a->date.year * 10000 + a->date.month * 100 + a->date.day;
  int day_b = b->date.year * 10000 + b->date.month * 100 + b->date.day;
  if (day_a != day_b)
    return day_a > day_b ? -1 : 1;
  if (a->hype != b->hype)
    return a->hype > b->hype ? -1 : 1;
  if (a->id != b->id)
    return a->id > b->id ? -1 : 1;
  return 0;
}
}  // namespace

void DATABASE::get_messages_about_player(PTRARRAY* list, int player_id)
{
  if (!list)
    return;
  list->remove_all();
  for (int i = messages.count - 1; i >= 0; --i) {
    auto* message = static_cast<MAIL_MESSAGE*>(messages.get(i));
    if (!message || message->deleted)
      continue;
    for (int slot = 0; slot < 5; ++slot)
      if (message->player_ids[slot] == player_id) {
        list->add(message);
        break;
      }
  }
  list->sort(compare_messages, nullptr);
}

void DATABASE::get_messages_about_team(PTRARRAY* list, int team_id)
{
  if (!list)
    return;
  list->remove_all();
  for (int i = messages.count - 1; i >= 0; --i) {
    auto* message = static_cast<MAIL_MESSAGE*>(messages.get(i));
    if (!message || message->deleted || message->importance == 0)
      continue;
    if (message->importance == 1 && !(message->sender_type > 2 && message->message_type != 9))
      continue;
    for (int slot = 0; slot < 5; ++slot)
      if (message->team_ids[slot] == team_id) {
        list->add(message);
        break;
      }
  }
  list->sort(compare_messages, nullptr);
}

bool DATABASE::all_recipients_are_manager(int message_id, int manager_id) const
{
  for (int i = 0; i < message_recipients.count; ++i) {
    auto* entry = static_cast<MESSAGE_RECIPIENT*>(message_recipients.get(i));
    if (entry && !entry->removed && entry->message_id == message_id && entry->manager_id > 0 &&
        entry->manager_id != manager_id)
      return false;
  }
  return true;
}

int DATABASE::get_park_id_for_city(const CITY* city) const
{
  if (!city)
    return 0;
  for (int i = 0; i < parks.count; ++i) {
    auto* park = static_cast<PARK*>(parks.get(i));
    if (park && park->city_id == city->id && !city->name.is_empty() &&
        RUFT_STRING(translate(1, park->name.c_str())).find(city->name.c_str()) >= 0)
      return park->id;
  }
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (team && team->city_id == city->id && team->park_id > 0)
      return team->park_id;
  }
  return 0;
}

// ---- Trade proposals and recent trades

namespace {

bool trade_sides_ok(TRADE* trade)
{
  return !load_services.trade_sides_ok || load_services.trade_sides_ok(trade);
}

CALENDAR_DATE today_of(const WORLD* world)
{
  return world ? world->current_date : CALENDAR_DATE();
}

}  // namespace

void DATABASE::get_team_trade_proposals(PTRARRAY* list, int team1, int team2)
{
  if (!list)
    return;
  DATABASE_LOCK guard(this);
  get_outgoing_trades(list, team1, true, true);
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (trade && !trade->deleted && !trade->offered && trade->team1_id == team1 &&
        trade->is_valid() && trade->has_items())
      list->add(trade);
  }
  get_incoming_trades(list, team1, false);
  for (int i = list->count - 1; i >= 0; --i) {
    auto* trade = static_cast<TRADE*>(list->get(i));
    bool keep = !trade->offered && trade->is_valid() && trade_sides_ok(trade);
    if (keep && team1 > 0 && team2 > 0)
      keep = (trade->team1_id == team1 || trade->team2_id == team1) &&
             (trade->team1_id == team2 || trade->team2_id == team2);
    if (!keep)
      list->remove_at(i);
  }
  // Of two proposals between the same teams the lower ranked earlier one goes.
  if (load_services.compare_trades)
    for (int i = 0; i < list->count; ++i)
      for (int j = i + 1; j < list->count; ++j) {
        auto* a = static_cast<TRADE*>(list->get(i));
        auto* b = static_cast<TRADE*>(list->get(j));
        if (a->team1_id == b->team1_id && a->team2_id == b->team2_id &&
            load_services.compare_trades(a, b) < 0) {
          list->remove_at(i);
          --i;
          break;
        }
      }
}

void DATABASE::get_recent_trades(PTRARRAY* list, int league_id)
{
  if (!list)
    return;
  DATABASE_LOCK guard(this);
  const CALENDAR_DATE today = today_of(world);
  for (int i = 0; i < trades.count; ++i) {
    auto* trade = static_cast<TRADE*>(trades.get(i));
    if (!trade || !trade->is_valid() || trade->offered ||
        today.get_days_since(trade->date) > 30)
      continue;
    TEAM* first = get_team(trade->team1_id);
    TEAM* second = get_team(trade->team2_id);
    if (!first || !second)
      continue;
    if (league_id != 0 && first->league_id != league_id && second->league_id != league_id)
      continue;
    if (load_services.manager_may_see_trade && !load_services.manager_may_see_trade(this, trade))
      continue;
    list->add(trade);
  }
}

int DATABASE::count_recent_trades()
{
  PTRARRAY list;
  get_recent_trades(&list, 0);
  const int count = list.count;
  list.remove_all();
  return count;
}

bool DATABASE::get_trade_offer_limit_ok(int team1, int team2, int player_id)
{
  DATABASE_LOCK guard(this);
  TEAM* first = get_team(team1);
  TEAM* second = get_team(team2);
  LEAGUE* league = world && first ? world->get_league(first->league_id) : nullptr;
  if (!league && world && second)
    league = world->get_league(second->league_id);
  if (!league)
    return false;
  const CALENDAR_DATE today = today_of(world);
  int count = 0;
  for (int i = 0; i < messages.count; ++i) {
    auto* message = static_cast<MAIL_MESSAGE*>(messages.get(i));
    if (!message || message->message_type != 11)
      continue;
    CALENDAR_DATE until = message->date;
    until.add_days(3);
    if (!until.is_later_than(today))
      continue;
    if (league->days_until_deadline == 0 && load_services.passes_trade_frequency &&
        !load_services.passes_trade_frequency(message, league))
      continue;
    for (int32 id : message->player_ids)
      if (player_id != 0 && id == player_id)
        return false;
    for (int slot = 0; slot < 5; ++slot)
      if (message->team_ids[slot] != 0 &&
          (message->team_ids[slot] == team1 || message->team_ids[slot] == team2))
        ++count;
  }
  const int days = league->days_until_deadline;
  if (days >= 10)
    return count == 0;
  if (days >= 1)
    return count < 10 - days;
  return count < 2 * league->trading_frequency;
}

// ---- Manager messages

namespace {

bool in_category(const MAIL_MESSAGE* message, int category)
{
  return !load_services.message_in_category || load_services.message_in_category(message, category);
}

bool concerns_league(const MAIL_MESSAGE* message, int32 league_id)
{
  if (load_services.message_concerns_league)
    return load_services.message_concerns_league(message, league_id);
  if (league_id == 0)
    return message->league_id_0 != 0;
  return message->league_id_0 == league_id || message->league_id_1 == league_id;
}

}  // namespace

void DATABASE::get_manager_messages(PTRARRAY* list, int category, bool unread_only, int manager_id)
{
  if (!list)
    return;
  list->remove_all();
  if (manager_id == 0 && current_manager)
    manager_id = current_manager->id;
  if (manager_id == 0)
    return;
  const bool unread = unread_only || category == 601;
  for (int i = message_recipients.count - 1; i >= 0; --i) {
    auto* entry = static_cast<MESSAGE_RECIPIENT*>(message_recipients.get(i));
    if (!entry || entry->removed || entry->manager_id != manager_id || (unread && entry->read))
      continue;
    MAIL_MESSAGE* message = get_message(entry->message_id);
    if (message && in_category(message, category))
      list->add(message);
  }
  list->sort(compare_messages, nullptr);
}

void DATABASE::get_manager_messages_by_kind(PTRARRAY* list, int league_id, int category)
{
  if (!list)
    return;
  list->remove_all();
  for (int i = messages.count - 1; i >= 0; --i) {
    auto* message = static_cast<MAIL_MESSAGE*>(messages.get(i));
    if (message && !message->deleted && message->importance != 0 &&
        concerns_league(message, league_id) && in_category(message, category))
      list->add(message);
  }
  list->sort(compare_messages, nullptr);
}

bool DATABASE::has_recent_box_score_message(int manager_id, const SCHEDULED_GAME* game)
{
  if (!game)
    return false;
  DATABASE_LOCK guard(this);
  CALENDAR_DATE played;
  played.set(game->day, game->month, game->year);
  for (int i = message_recipients.count - 1; i >= 0; --i) {
    auto* entry = static_cast<MESSAGE_RECIPIENT*>(message_recipients.get(i));
    if (!entry || entry->removed || entry->manager_id != manager_id)
      continue;
    MAIL_MESSAGE* message = get_message(entry->message_id);
    if (!message || message->game_id != game->game_id)
      continue;
    const int days = message->date.get_days_since(played);
    if (days >= -179 && days <= 179)
      return true;
  }
  return false;
}

// ---- Import records

PLAYER* DATABASE::find_player_by_import_record(PLAYER_IMPORT_RECORD* record, bool linked) const
{
  if (!record)
    return nullptr;
  if (record->cached_player)
    return record->cached_player;
  if (!linked)
    if (PLAYER* found = find_player_by_second_id(record->second_identifier.c_str()))
      return found;
  if (PLAYER* found = find_player_by_import_ids(record->identifier.c_str(), linked))
    return found;
  if (linked || record->name.is_empty())
    return nullptr;
  // Without " Jr." (its first occurrence) the names may still agree.
  auto without_junior = [](const RUFT_STRING& text) {
    RUFT_STRING result(text);
    const char* junior = translate(1, " Jr.");
    const int at = result.find(junior, 0, false);
    if (at >= 0)
      result.remove_range(at, at + static_cast<int>(std::strlen(junior)) - 1);
    return result;
  };
  const RUFT_STRING wanted = without_junior(record->name);
  for (int i = 0; i < players.count; ++i) {
    auto* p = static_cast<PLAYER*>(players.get(i));
    if (!p || p->linked_copy || p->date_of_birth.year != record->birth_year ||
        p->date_of_birth.month != record->birth_month || p->date_of_birth.day != record->birth_day)
      continue;
    const RUFT_STRING& last = p->get_last_name_text();
    if (last.compare_to(record->name, true) == 0 ||
        without_junior(last).compare_to(wanted, true) == 0)
      return p;
  }
  return nullptr;
}

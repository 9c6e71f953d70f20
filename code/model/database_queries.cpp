// DATABASE: the small queries over trades, parks and injuries, invalid-id
// reports and the face records of a save.
#include "coach.h"
#include "data_file.h"
#include "database.h"
#include "injury.h"
#include "mail_message.h"
#include "park.h"
#include "player.h"
#include "random_numbers.h"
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
  // The contract, waiver, foreigner, injury and draft rules need the league
  // rules and the player's contract, which the records do not carry yet.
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
  (void)player;  // the injury history arrives with the player's injuries
  if (area < 1 || area > 5)
    return nullptr;
  bool any_age = any_age_allowed;
  PTRARRAY candidates;
  int total = 0;
  for (int i = 0; i < injuries.count; ++i) {
    auto* injury = static_cast<INJURY_TYPE*>(injuries.get(i));
    if (!injury || !injury->areas[area - 1] || injury->kind == 11)
      continue;
    bool age_ok = any_age ? injury->any_age != 0
                          : injury->min_age <= age && injury->max_age >= age;
    if (!age_ok)
      continue;
    candidates.add(injury);
    total += injury->frequency;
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

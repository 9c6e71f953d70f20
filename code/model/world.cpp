#include "world.h"

#include "database.h"
#include "database_save_io.h"
#include "league.h"
#include "saved_game_file.h"
#include "storyline_engine.h"

WORLD::~WORLD()
{
  for (int i = 0; i < leagues.count; ++i)
    delete static_cast<LEAGUE*>(leagues.get(i));
  leagues.remove_all();
  for (int i = 0; i < nations.count; ++i)
    delete static_cast<NATION*>(nations.get(i));
  nations.remove_all();
  for (int i = 0; i < live_ticker.count; ++i)
    delete static_cast<LIVE_TICKER_ITEM*>(live_ticker.get(i));
  live_ticker.remove_all();
}

LEAGUE* WORLD::get_league(int32 id) const
{
  if (id <= 0)
    return nullptr;
  for (int i = 0; i < leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(leagues.get(i));
    if (league && league->id == id)
      return league;
  }
  return nullptr;
}

LEAGUE* WORLD::find_tournament(int32 id) const
{
  LEAGUE* league = get_league(id);
  return league && league->is_tournament ? league : nullptr;
}

// ---- Stored forms

bool NATION::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  fields.i32(id).text(name).u8(selectable);
  return fields.ok();
}

bool NATION::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  fields.i32(id).text(name).u8(selectable);
  return fields.ok();
}

NATION* WORLD::find_nation_by_name(const char* text) const
{
  if (!text)
    return nullptr;
  for (int i = 0; i < nations.count; ++i) {
    auto* nation = static_cast<NATION*>(nations.get(i));
    if (nation && nation->name == text)
      return nation;
  }
  return nullptr;
}

namespace {

void transfer_account(ONLINE_LEAGUE_FTP_ACCOUNT& a, RECORD_FIELDS& f)
{
  f.text(a.host).text(a.user_name).text(a.password).text(a.path).text(a.text_1).text(a.text_2);
  f.i32(a.port).i32(a.number).u8(a.flag).u8(a.connection_mode).u8(a.security);
}

void transfer_accounts(ONLINE_LEAGUE_ACCOUNTS& a, RECORD_FIELDS& f)
{
  transfer_account(a.league_upload, f);
  transfer_account(a.report_upload, f);
  transfer_account(a.league_download, f);
  transfer_account(a.team_transfer, f);
  f.text(a.mail_user_name).text(a.mail_password).text(a.mail_sender_address);
  f.text(a.mail_smtp_server).text(a.mail_sender_name).i32(a.mail_smtp_port).u8(a.mail_use_ssl);
  f.text(a.mysql_database).text(a.mysql_host).text(a.mysql_port).text(a.mysql_user);
  f.text(a.mysql_password).text(a.mysql_reports_url).text(a.mysql_reports_path);
  f.text(a.mysql_table);
}

// The scalar part of world.dat, after the format byte and the protection mode.
void transfer_world_fields(WORLD& w, DATABASE* db, RECORD_FIELDS& f)
{
  CALENDAR_DATE unused{0, 0, 0};
  f.date(db ? db->save_timestamp : unused).date(w.current_date).i32(w.main_league_id);
  f.i32(w.current_manager_id).u8(w.dont_reuse_ids).u8(w.team_scouting).u8(w.online_league);
  f.u8(w.historical_exhibition).i32(w.stored_language).u8(w.deadline_countdown_running);
  f.i32(w.deadline_minutes).i64(w.deadline_end_time).i32(w.card_mode_last_sim_day);
  f.u8_array(w.rating_scale_selection).text(w.league_file_name).text(w.game_folder_text);
  for (RUFT_STRING& text : w.quick_start_texts)
    f.text(text);
  f.i32_array(w.quick_start_values).u8(w.quick_start_flag).text(w.world_key);
  transfer_accounts(w.accounts, f);
}

DATABASE* owner_of(const WORLD& world)
{
  return world.storyline_engine ? world.storyline_engine->owner : current_database;
}

template <typename T>
bool put_list(DATA_DEVICE* device, PTRARRAY& list)
{
  if (!device->put_32bit(list.count))
    return false;
  for (int i = 0; i < list.count; ++i) {
    auto* item = static_cast<T*>(list.get(i));
    if (!item || !item->put_to_data_device(device))
      return false;
  }
  return true;
}

template <typename T>
bool get_list(DATA_DEVICE* device, PTRARRAY& list)
{
  int32 count = 0;
  if (!device->get_32bit(count) || count < 0)
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* item = new T;
    if (!item->get_from_data_device(device)) {
      delete item;
      return false;
    }
    list.add(item);
  }
  return true;
}

}  // namespace

bool WORLD::put_to_data_device(DATA_DEVICE* device)
{
  DATABASE* db = owner_of(*this);
  RECORD_FIELDS fields(device, true);
  int32 mode = DATABASE::protection_mode;
  fields.u8(format).i32(mode);
  transfer_world_fields(*this, db, fields);
  if (!fields.ok())
    return false;
  // The hashes of the files written before world.dat (protected games).
  int32 hashes = 0;
  for (int i = 0; i < database_file_table.count; ++i) {
    auto* info = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(i));
    if (info && !info->hash.is_empty() && info->name != "world.dat")
      ++hashes;
  }
  if (!device->put_32bit(hashes))
    return false;
  for (int i = 0; i < database_file_table.count; ++i) {
    auto* info = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(i));
    if (!info || info->hash.is_empty() || info->name == "world.dat")
      continue;
    if (!info->name.put_to_data_device(device) || !info->hash.put_to_data_device(device))
      return false;
  }
  return put_list<NATION>(device, nations) && put_list<LEAGUE>(device, leagues);
}

bool WORLD::get_from_data_device(DATA_DEVICE* device)
{
  DATABASE* db = owner_of(*this);
  RECORD_FIELDS fields(device, false);
  int32 mode = 0;
  fields.u8(format).i32(mode);
  transfer_world_fields(*this, db, fields);
  if (!fields.ok() || mode < 0 || mode > 3)
    return false;
  DATABASE::protection_mode = mode;
  if (db && (mode == 1 || mode == 2)) {
    delete db->protection_data;
    db->protection_data = new DB_PROTECTION_DATA(db);
  }
  int32 hashes = 0;
  if (!device->get_32bit(hashes) || hashes < 0)
    return false;
  for (int32 i = 0; i < hashes; ++i) {
    RUFT_STRING name, hash;
    if (!name.get_from_data_device(device) || !hash.get_from_data_device(device))
      return false;
    DATABASE_FILE_INFO* info = find_database_file_info(name.c_str());
    if (info)
      info->hash = hash;
  }
  return get_list<NATION>(device, nations) && get_list<LEAGUE>(device, leagues);
}

// world.dat, first half: the head (versions, commissioner texts, cipher and
// protection data, file hashes, time stamp, custom folders), the options
// block and the beard frequencies. The collections and later options follow
// in world_collections.cpp.
#include <cstdio>
#include <cstdlib>

#include "config_file.h"
#include "crypt_kit.h"
#include "data_device.h"
#include "database.h"
#include "database_load.h"
#include "database_save.h"
#include "database_save_io.h"
#include "date_texts.h"
#include "folder.h"
#include "geography.h"
#include "record_versions.h"
#include "saved_game_file.h"
#include "storyline_engine.h"
#include "trace_log.h"
#include "world.h"
#include "world_file.h"
#include "world_file_internal.h"
#include "world_file_versions.h"

bool reset_custom_folders = false;
bool pending_challenge = false;
RUFT_STRING old_world_key_text{"VaroWorldKey"};
WORLD_FILE_RECORD_IO world_file_record_io;

void read_world_file_settings(CONFIG_FILE* config, const FOLDER& folder)
{
  char buffer[1024];
  if (config && config->read(folder, "world_v12_key", buffer) && buffer[0]) {
    old_world_key_text.set(buffer);
    old_world_key_text.trim_left();
    old_world_key_text.trim_right();
  }
}

namespace {

const char* const read_tag = "WORLD::get_from_data_device";

// The eight custom folders in file order, with the first version storing each.
struct CUSTOM_FOLDER_SLOT {
  DATABASE_FOLDER folder;
  int32 from_version;
};
const CUSTOM_FOLDER_SLOT custom_folder_slots[8] = {
    {DBF_CUSTOM_DATABASE, WORLD_V_CUSTOM_FOLDERS}, {DBF_CUSTOM_2, WORLD_V_CUSTOM_FOLDERS},
    {DBF_CUSTOM_3, WORLD_V_CUSTOM_FOLDERS},        {DBF_CUSTOM_4, WORLD_V_CUSTOM_FOLDER_4},
    {DBF_CUSTOM_5, WORLD_V_YEARLY_COLORS},         {DBF_CUSTOM_6, WORLD_V_CUSTOM_FOLDER_6},
    {DBF_CUSTOM_7, WORLD_V_CUSTOM_FOLDERS},        {DBF_CUSTOM_8, WORLD_V_CUSTOM_FOLDERS}};

RUFT_STRING date_time_text(const CALENDAR_DATE& date)
{
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", int(date.year),
                int(date.month), int(date.day), int(date.hour), int(date.minute),
                int(date.second));
  return RUFT_STRING(text);
}

bool date_has_day(const CALENDAR_DATE& date)
{
  return date.day >= 1 && date.month >= 1 && date.year >= 1;
}

int text_number(const char* text, int from, int length)
{
  int value = 0;
  for (int i = 0; i < length; ++i) {
    char c = text[from + i];
    if (c < '0' || c > '9')
      return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The stored time stamp: characters 1-4 year, 6-7 month, 9-10 day, 12-13
// hour, 15-16 minute, 18-19 second.
void parse_time_stamp(const RUFT_STRING& text, CALENDAR_DATE* out)
{
  *out = CALENDAR_DATE(0, 0, 0);
  if (text.get_byte_length() < 19)
    return;
  const char* t = text.c_str();
  out->set_date_time(text_number(t, 8, 2), text_number(t, 5, 2), text_number(t, 0, 4),
                     text_number(t, 11, 2), text_number(t, 14, 2), text_number(t, 17, 2));
}

// Restores the program-wide state the world read borrows, on every exit.
struct WORLD_READ_SCOPE {
  WORLD* previous_world;
  GEOGRAPHY_RECORD_VERSIONS previous_versions;
  explicit WORLD_READ_SCOPE(WORLD* world)
      : previous_world(set_geography_world(world)), previous_versions(geography_record_versions())
  {
  }
  ~WORLD_READ_SCOPE()
  {
    set_geography_world(previous_world);
    geography_record_versions() = previous_versions;
  }
};

}  // namespace

// ---- Transfers shared with world_collections.cpp

void apply_geography_versions()
{
  GEOGRAPHY_RECORD_VERSIONS& g = geography_record_versions();
  g.geographic_base = record_version(RV_GEOGRAPHIC_BASE);
  g.city = record_version(RV_CITY);
  g.region = record_version(RV_REGION);
  g.nation = record_version(RV_NATION);
  g.school = record_version(RV_SCHOOL);
}

bool transfer_scrambled(RECORD_FIELDS& f, RUFT_STRING& value)
{
  if (f.is_writing()) {
    RUFT_STRING stored(value);
    stored.scramble();
    return f.text(stored).ok();
  }
  if (f.text(value).ok() && !value.is_empty())
    value.unscramble();
  return f.ok();
}

bool transfer_enciphered(RECORD_FIELDS& f, DATA_DEVICE* device, RUFT_STRING& plain)
{
  if (!f.ok())
    return false;
  RUFT_STRING stored;
  if (f.is_writing()) {
    if (!shared_crypt.encrypt_string_encoded(plain.c_str(), &stored)) {
      device->set_error(true);
      return false;
    }
    return f.text(stored).ok();
  }
  if (!f.text(stored).ok())
    return false;
  plain.clear();
  if (stored.is_empty())
    return true;
  if (!shared_crypt.decrypt_string_encoded(stored.c_str(), &plain)) {
    log_trace(read_tag, "Could not decipher a protected text");
    device->set_error(true);
    return false;
  }
  return true;
}

bool transfer_short_date(RECORD_FIELDS& f, CALENDAR_DATE& date)
{
  int16 year = date.year;
  uint8 month = date.month;
  uint8 day = date.day;
  if (!f.i16(year).u8(month).u8(day).ok())
    return false;
  if (!f.is_writing()) {
    date = CALENDAR_DATE(0, 0, 0);
    date.set(day, month, year);
  }
  return true;
}

DATABASE* world_file_database(const WORLD& world)
{
  if (world.database)
    return world.database;
  if (world.story_container && world.story_container->owner)
    return world.story_container->owner;
  return current_database;
}

// ---- Protection modes

void database_enter_card_mode(DATABASE* db)
{
  DATABASE::protection_mode = 2;
  if (!db)
    return;
  delete db->protection_data;
  db->protection_data = new DB_PROTECTION_DATA(db);
}

void database_enter_challenge_mode(DATABASE* db, WORLD* world)
{
  DATABASE::protection_mode = 1;
  pending_challenge = false;
  if (!db)
    return;
  delete db->protection_data;
  db->protection_data = new DB_PROTECTION_DATA(db);
  if (!world)
    world = db->world;
  if (world) {
    world->trading_hard_mode = 1;
    world->human_trading_reputation = 1;
  }
}

// ---- The head

namespace {

bool transfer_head(WORLD& w, DATA_DEVICE* device, bool writing, int32* version)
{
  DATABASE* db = world_file_database(w);
  RECORD_FIELDS f(device, writing);
  int32& v = *version;

  // The current date, the start year and the file version, then the record
  // version table.
  f.date(w.current_date).i32(w.world_start_year).i32(v);
  if (!f.ok())
    return false;
  // A body newer than this program (or no version at all) cannot be read.
  if (!writing && (v < WORLD_V_OLDEST || v > WORLD_FILE_VERSION)) {
    log_trace(read_tag, "Invalid world file version ", std::to_string(v).c_str());
    device->set_error(true);
    return false;
  }
  world_current_file_version = v;
  if (!writing) {
    w.rts_target_date = w.current_date;
    if (v < WORLD_V_NOT_OLD_FILE)
      old_file_flag = true;
    set_all_record_versions(1);
    w.world_record_version = 1;
    if (v >= WORLD_V_RECORD_VERSIONS) {
      if (!read_record_version_table(device))
        return false;
      w.world_record_version = record_version(RV_WORLD);
    }
  } else {
    w.world_record_version = record_versions_written[RV_WORLD];
    if (v >= WORLD_V_RECORD_VERSIONS && !write_record_version_table(device))
      return false;
    if (v < WORLD_V_RECORD_VERSIONS)
      set_written_record_versions();
  }
  apply_geography_versions();

  // The commissioner key text.
  if (v >= WORLD_V_SCRAMBLED_COMMISSIONER_KEY) {
    transfer_scrambled(f, w.commissioner_password_key);
  } else if (v >= WORLD_V_ENCRYPTED_COMMISSIONER_KEY && writing) {
    RUFT_STRING stored;
    if (!w.commissioner_password_key.is_empty())
      get_encrypted_string(&stored, w.commissioner_password_key.c_str(),
                           old_world_key_text.c_str());
    f.text(stored);
  } else {
    f.text(w.commissioner_password_key);
    if (f.ok() && v >= WORLD_V_ENCRYPTED_COMMISSIONER_KEY && !w.commissioner_password_key.is_empty()) {
      RUFT_STRING decoded;
      if (get_decrypted_string(&decoded, w.commissioner_password_key.c_str(),
                               old_world_key_text.c_str()))
        w.commissioner_password_key = decoded;
      else
        log_trace(read_tag, "Could not decode the commissioner key text");
    }
  }
  // The main commissioner password.
  if (v >= WORLD_V_SCRAMBLED_MAIN_PASSWORD)
    transfer_scrambled(f, w.main_commissioner_password);
  else
    f.text(w.main_commissioner_password);
  if (!f.ok())
    return false;

  // The database's cipher key and IV, installed before the
  // enciphered texts that follow.
  if (v >= WORLD_V_CIPHER_KEY) {
    RUFT_STRING key, iv;
    if (writing && db) {
      key = db->crypt_key_hex;
      iv = db->crypt_iv_hex;
    }
    if (!f.text(key).text(iv).ok())
      return false;
    if (!writing && !key.is_empty() && !iv.is_empty()) {
      if (!shared_crypt.set_encoded_key(key.c_str(), "hex") ||
          !shared_crypt.set_encoded_iv(iv.c_str(), "hex")) {
        log_trace(read_tag, "Invalid cipher key in world file");
        device->set_error(true);
        return false;
      }
      if (db) {
        db->crypt_key_hex = key;
        db->crypt_iv_hex = iv;
      }
    }
  }

  // Protection mode and date, file hashes, time stamp.
  int32 mode = writing ? DATABASE::protection_mode : 0;
  if (v >= WORLD_V_PROTECTION) {
    RUFT_STRING text;
    if (writing) {
      if (db && !date_has_day(db->protection_date))
        db->protection_date.set_to_now();
      text.format("%d", mode);
      if (v >= WORLD_V_PROTECTION_DATE)
        text.append(date_time_text(db ? db->protection_date : CALENDAR_DATE()));
    }
    if (!transfer_enciphered(f, device, text))
      return false;
    if (!writing) {
      if (v >= WORLD_V_PROTECTION_DATE) {
        const char first = text.is_empty() ? 0 : text.c_str()[0];
        mode = first >= '0' && first <= '9' ? first - '0' : 99;
        if (mode > 3) {
          log_trace(read_tag, "Could not read league file (error 2)");
          device->set_error(true);
          return false;
        }
        CALENDAR_DATE date{0, 0, 0};
        parse_date_string(&date, RUFT_STRING(text.c_str() + 1));
        if (!date_has_day(date)) {
          log_trace(read_tag, "Could not read league file (error 3)");
          device->set_error(true);
          return false;
        }
        if (db)
          db->protection_date = date;
      } else {
        mode = std::atoi(text.c_str());
        if (mode < 0 || mode > 3) {
          log_trace(read_tag, "Could not read league file (error 2)");
          device->set_error(true);
          return false;
        }
      }
      DATABASE::protection_mode = mode;
      if (mode == 2)
        database_enter_card_mode(db);
      else if (mode == 1)
        database_enter_challenge_mode(db, &w);
    }
    if (mode >= 1 && mode <= 3) {
      if (writing) {
        int32 count = 0;
        for (int i = 0; i < database_file_table.count; ++i) {
          auto* info = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(i));
          if (info && !info->hash.is_empty())
            ++count;
        }
        if (!f.i32(count).ok())
          return false;
        for (int i = 0; i < database_file_table.count; ++i) {
          auto* info = static_cast<DATABASE_FILE_INFO*>(database_file_table.get(i));
          if (!info || info->hash.is_empty())
            continue;
          RUFT_STRING name(info->name);
          if (v >= WORLD_V_ENCIPHERED_FILE_NAMES ? !transfer_enciphered(f, device, name) : !f.text(name).ok())
            return false;
          if (!f.text(info->hash).ok())
            return false;
        }
      } else {
        int32 count = 0;
        // Every name is one of the table's files: more entries are damage.
        if (!f.i32(count).ok() || count < 0 || count > database_file_table.count) {
          device->set_error(true);
          return false;
        }
        for (int32 i = 0; i < count; ++i) {
          RUFT_STRING name, hash;
          if (v >= WORLD_V_ENCIPHERED_FILE_NAMES ? !transfer_enciphered(f, device, name) : !f.text(name).ok())
            return false;
          if (!f.text(hash).ok())
            return false;
          DATABASE_FILE_INFO* info = find_database_file_info(name.c_str());
          if (!info) {
            device->set_error(true);
            return false;
          }
          info->hash = hash;
        }
      }
    }
  }
  if (writing) {
    if (db && date_has_day(db->save_timestamp))
      w.time_stamp = db->save_timestamp;
    if (!date_has_day(w.time_stamp))
      w.time_stamp.set_to_now();
    if (v >= WORLD_V_TIME_STAMP) {
      RUFT_STRING text = date_time_text(w.time_stamp);
      if (!transfer_enciphered(f, device, text))
        return false;
    }
  } else {
    if (v >= WORLD_V_TIME_STAMP) {
      RUFT_STRING text;
      if (!transfer_enciphered(f, device, text))
        return false;
      parse_time_stamp(text, &w.time_stamp);
    }
    if (v < WORLD_V_TRUSTED_TIME_STAMP || !date_has_day(w.time_stamp))
      w.time_stamp.set_to_now();
    else if (db)
      db->save_timestamp = w.time_stamp;  // ties players.dat to this world.dat
  }

  // Whether the text database is active.
  if (v >= WORLD_V_TEXT_DATABASE) {
    uint8 text_database = db ? db->text_database_active : 0;
    if (!f.u8(text_database).ok())
      return false;
    if (!writing && db)
      db->text_database_active = text_database;
  }

  // The custom folders.
  if (v >= WORLD_V_CUSTOM_FOLDERS) {
    if (!writing && reset_custom_folders && db) {
      for (const CUSTOM_FOLDER_SLOT& slot : custom_folder_slots) {
        if (v < slot.from_version)
          continue;
        delete db->folders[slot.folder];
        db->folders[slot.folder] = nullptr;
      }
    }
    for (const CUSTOM_FOLDER_SLOT& slot : custom_folder_slots) {
      if (v < slot.from_version)
        continue;
      RUFT_STRING path;
      if (writing && db && db->folders[slot.folder])
        path.set(db->folders[slot.folder]->get_path());
      if (!f.text(path).ok())
        return false;
      if (writing || !db || path.is_empty() || db->folders[slot.folder])
        continue;
      auto* folder = new FOLDER;
      if (folder->set_path(path.c_str())) {
        db->folders[slot.folder] = folder;
      } else {
        delete folder;
      }
    }
  }
  return true;
}

// ---- The options block and the beard frequencies

bool transfer_options(WORLD& w, DATA_DEVICE* device, bool writing, int32 v)
{
  RECORD_FIELDS f(device, writing);
  // Fields old versions carried: read and dropped, written empty.
  RUFT_STRING old_text;
  int32 old_number = 0;
  uint8 old_byte = 0;
  const bool reading = !writing;

  f.u8(w.use_scouts).u8(w.use_coaches);
  f.f64(w.batter_developing).f64(w.batter_aging).f64(w.pitcher_developing);
  f.f64(w.pitcher_aging).f64(w.financial_coefficient);
  if (v < WORLD_V_OPTION_BYTE_DROPPED)
    f.u8(old_byte);
  f.u8(w.injuries);
  if (v < WORLD_V_INJURY_FREQUENCIES)
    f.i32(w.injury_frequency_short);
  else
    f.u8(w.injury_frequency_short);
  f.i32(w.trading_preference).i32(w.trading_difficulty).i32(w.trading_frequency);
  if (v < WORLD_V_OPTION_TEXTS_DROPPED)
    f.text(old_text).text(old_text).text(old_text).i32(old_number).i32(old_number);
  f.u8(w.disable_development);
  if (v < WORLD_V_OPTION_TEXTS_DROPPED)
    f.text(old_text);
  f.u8(w.online);
  if (v >= WORLD_V_HOSTED_LEAGUE) {
    f.u8(w.hosted_online_league);
    transfer_scrambled(f, w.hosted_league_value_2);
  }
  if (v >= WORLD_V_HOSTED_LEAGUE_VALUE_3)
    transfer_scrambled(f, w.hosted_league_value_3);
  if (v >= WORLD_V_HOSTED_LEAGUE_ID)
    f.i32(w.hosted_league_id);
  if (v >= WORLD_V_OLD_HOSTED_NUMBER && v < WORLD_V_OLD_HOSTED_NUMBER_DROPPED)
    f.i32(old_number);
  if (v >= WORLD_V_LEAGUE_FILE_LINKS) {
    f.text(w.league_file_name).text(w.league_files_url);
    if (reading && f.ok() && w.hosted_online_league) {
      w.accounts.league_download.text_1 = w.league_file_name;
      w.accounts.league_download.text_2 = w.league_files_url;
      w.accounts.league_download.flag = 0;
    }
  }
  f.i32(w.position_player_fatigue);
  f.u8(w.rating_scale).u8(w.talent_rating_scale).u8(w.coach_rating_scale);
  if (reading && f.ok()) {
    w.coach_rating_scale = 2;
    global_rating_scales[0] = w.rating_scale;
    global_rating_scales[1] = w.talent_rating_scale;
  }
  f.u8(w.box_mode).u8(w.log_mode).u8(w.auto_save).u8(w.extra_flag_2);
  if (v < WORLD_V_OPTION_TEXTS_DROPPED)
    f.text(old_text);
  f.u8(w.personality).u8(w.delete_minor_leaguers);
  f.i32(w.extra_int_1);
  f.u8(w.traditional_lineups).u8(w.overall_ratings);
  if (reading && v < WORLD_V_OVERALL_RATING_MODES && w.overall_ratings == 2)
    w.overall_ratings = 3;
  f.u8(w.current_year_stats_weight).u8(w.previous_year_stats_weight);
  f.u8(w.two_years_ago_stats_weight).u8(w.ratings_weight);
  f.i16(w.option_numbers[1]).i16(w.option_numbers[0]);
  f.i16(w.option_numbers[3]).i16(w.option_numbers[2]);
  f.u8(w.extra_flag_3).u8(w.use_morale);
  f.u8(w.keep_splits).u8(w.keep_fielding).u8(w.keep_postseason);
  f.u8(w.player_pictures).u8(w.create_player_pictures);
  f.u8(w.update_player_pictures).u8(w.coach_pictures);
  f.u8(w.dump_monthly_csv).u8(w.dump_monthly_access).u8(w.dump_monthly_mysql);
  f.u8(w.dump_yearly_csv).u8(w.dump_yearly_access).u8(w.dump_yearly_mysql);
  f.u8(w.archive_reports_annually);
  if (v < WORLD_V_OPTION_BYTES_DROPPED)
    for (int i = 0; i < 9; ++i)
      f.u8(old_byte);
  f.u8(w.other_rating_scale).u8(w.extra_flag_1);
  if (reading && f.ok())
    global_rating_scales[2] = w.other_rating_scale;
  if (v < WORLD_V_OPTION_TEXTS_DROPPED)
    f.text(old_text);
  f.u8(w.keep_news).u8(w.keep_injuries).u8(w.keep_transactions).u8(w.cut_ratings);
  f.u8(w.facegen_color_mode);
  if (v >= WORLD_V_FACE_BACKGROUND)
    f.u8(w.facegen_background_mode);
  if (reading && w.facegen_background_mode != 1 && w.facegen_background_mode != 2)
    w.facegen_background_mode = 2;
  if (v >= WORLD_V_BACKUP_STAMP)
    f.i32(w.last_backup_stamp);
  if (v >= WORLD_V_BACKUP_DATES)
    transfer_short_date(f, w.last_backup_time) &&
        transfer_short_date(f, w.last_backup_game_date);
  f.u8(w.overall_all).u8(w.extra_flag_4).u8(w.talent_randomness).u8(w.dynamic_prospects);
  if (reading && w.talent_randomness == 0)
    w.talent_randomness = 100;
  if (v >= WORLD_V_AUTOMATOR)
    for (int i = 0; i < 7; ++i)
      f.u8(w.automator_steps[i]);
  if (v >= WORLD_V_AUTOMATOR_STEPS_7_TO_9)
    for (int i = 7; i < 10; ++i)
      f.u8(w.automator_steps[i]);
  if (v >= WORLD_V_AUTOMATOR)
    f.u8(w.automator_steps[10]).u8(w.automator_steps[11]);
  if (v >= WORLD_V_AUTOMATOR_STEP_12)
    f.u8(w.automator_steps[12]);
  if (v >= WORLD_V_AUTOMATOR)
    f.i32(w.dfa_release_days).i32(w.auto_play_days).i32(w.team_export_handling);
  if (v >= WORLD_V_SUSPENSIONS)
    f.u8(w.suspensions).u8(w.drug_suspensions);
  if (v >= WORLD_V_REPLAY_MODE)
    f.u8(w.replay_mode);
  else if (reading)
    w.replay_mode = 3;
  if (v >= WORLD_V_SCOUTING_ACCURACY)
    f.i16(w.scouting_accuracy);
  if (v < WORLD_V_OPTION_BYTES_DROPPED)
    for (int i = 0; i < 13; ++i)
      f.u8(old_byte);
  f.i16(w.no_beard_frequency);
  if (!f.ok())
    return false;
  if (reading) {
    if (w.no_beard_frequency < 0)
      w.no_beard_frequency = 0;
    w.beards_in_use = w.no_beard_frequency < 100;
  }

  // Beard frequencies, five (id, weight) pairs per style.
  if (writing) {
    int32 count = beard_style_access.count ? beard_style_access.count() : 0;
    if (!f.i32(count).ok())
      return false;
    for (int i = 0; i < count; ++i) {
      int32 id = -1;
      int16 weight = -1;
      if (!beard_style_access.get || !beard_style_access.get(i, &id, &weight)) {
        id = -1;
        weight = -1;
      }
      for (int k = 0; k < 5; ++k)
        f.i32(id).i16(weight);
    }
    return f.ok();
  }
  // Five (int32, int16) pairs per style.
  int32 count = 0;
  if (!f.list_count(count, 5 * (4 + 2)).ok())
    return false;
  if (count == 0) {
    spread_beard_weights(w.no_beard_frequency);
    return true;
  }
  for (int32 i = 0; i < count; ++i) {
    for (int k = 0; k < 5; ++k) {
      int32 id = 0;
      int16 weight = 0;
      if (!f.i32(id).i16(weight).ok())
        return false;
      set_beard_weight_by_id(id, weight);  // unknown ids are skipped
    }
  }
  return true;
}

bool transfer_world(WORLD& w, DATA_DEVICE* device, bool writing, int32 version)
{
  if (!device)
    return false;
  int32 v = version;
  bool ok = transfer_head(w, device, writing, &v) && transfer_options(w, device, writing, v) &&
            transfer_world_collections(w, device, writing, v);
  if (!ok)
    device->set_error(true);
  return ok;
}

}  // namespace

bool write_world_file_version(WORLD* world, DATA_DEVICE* device, int32 version)
{
  if (!world || !device || version < WORLD_V_OLDEST || version > WORLD_FILE_VERSION)
    return false;
  bool ok = transfer_world(*world, device, true, version);
  // The versions in force stay those of this program.
  world_current_file_version = WORLD_FILE_VERSION;
  set_written_record_versions();
  return ok;
}

bool WORLD::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_world(*this, device, true, WORLD_FILE_VERSION);
}

bool WORLD::get_from_data_device(DATA_DEVICE* device)
{
  WORLD_READ_SCOPE scope(this);
  clear_database_file_hashes();
  return transfer_world(*this, device, false, 0);
}

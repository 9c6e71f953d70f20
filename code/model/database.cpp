// DATABASE: construction, destruction and closing a game.
#include "database.h"

#include "coach.h"
#include "colour/colour.h"
#include "contract_offer.h"
#include "crypt_kit.h"
#include "human_manager.h"
#include "injury.h"
#include "mail_message.h"
#include "park.h"
#include "person_name.h"
#include "player.h"
#include "progress_feedback.h"
#include "ruft_thread.h"
#include "storyline_engine.h"
#include "team.h"
#include "text_database.h"
#include "trace_log.h"
#include "trade.h"
#include "translation.h"
#include "weather.h"
#include "world.h"

DATABASE* current_database = nullptr;
DATABASE* setup_database = nullptr;
int32 current_league_id = 0;
int32 current_team_id = 0;
int32 reference_league_id = 0;
int32 current_scout_id = -1;
int32 load_status = 0;
int32 DATABASE::protection_mode = 0;
bool DATABASE::use_sql_db_in_newly_created_databases = true;
int32 remembered_historical_start_year = 1977;
bool historical_import_option_flag = false;
DATABASE_CRYPT_SETTINGS database_crypt_settings;

void read_database_crypt_settings(CONFIG_FILE* config, const FOLDER& folder)
{
  if (!config)
    return;
  char buffer[1024];
  if (config->read(folder, "database_crypt_iv", buffer)) {
    database_crypt_settings.iv_hex.set(buffer);
    database_crypt_settings.iv_hex.trim_left();
    database_crypt_settings.iv_hex.trim_right();
  }
  if (config->read(folder, "database_crypt_key", buffer)) {
    database_crypt_settings.key_hex.set(buffer);
    database_crypt_settings.key_hex.trim_left();
    database_crypt_settings.key_hex.trim_right();
  }
}

namespace {

// Deletes every object of a list and empties it. The count is read again
// after each deletion because a record's destructor may change other lists;
// the slot is cleared first so that no one finds a half-deleted record.
template <typename T>
void delete_list_objects(PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i) {
    T* object = static_cast<T*>(list.items[i]);
    if (!object)
      continue;
    list.items[i] = nullptr;
    delete object;
  }
  list.remove_all();
}

void show_closing_step(const char* text)
{
  set_progress_bar(translate(1, text), false, -1, false);
}

void delete_face(PERSON* person)
{
  if (person && person->face) {
    delete person->face;
    person->face = nullptr;
  }
}

}  // namespace

DATABASE::DATABASE(const char* game_name) : picture_owner(this), lock(create_mutex(true))
{
  // Grow steps of the large lists.
  active_players.grow_step = 1000;
  players.grow_step = 1000;
  teams.grow_step = 1000;
  coaches.grow_step = 1000;
  human_managers.grow_step = 32;
  parks.grow_step = 1000;
  trades.grow_step = 1000;
  messages.grow_step = 1000;
  message_recipients.grow_step = 1000;
  contract_offers.grow_step = 1000;
  trade_logs.grow_step = 512;
  weather.grow_step = 1000;
  names.grow_step = 1000;

  // Logo sizes and picture colours.
  for (int32 size : {110, 50, 40, 25, 16})
    logo_sizes.add(new int32(size));
  get_colour_from_string(&picture_colour_1, "#FFFFFF");
  get_colour_from_string(&picture_colour_2, "#AAAAAA");

  // Folder of the historical statistics databases.
  stats_folder.set("$APP");
  if (!stats_folder.set("$MYCUSTDATA") || !stats_folder.move_down("stats", false)) {
    if (stats_folder.set("$MYAPPDATA"))
      stats_folder.move_down("stats", false);
  }

  // Key material of the shared crypt object (the world file's enciphered values).
  crypt_iv_hex.set(database_crypt_settings.iv_hex.c_str());
  crypt_key_hex.set(database_crypt_settings.key_hex.c_str());
  shared_crypt.set_encoded_iv(crypt_iv_hex.c_str(), "hex");
  shared_crypt.set_encoded_key(crypt_key_hex.c_str(), "hex");

  // Text database switch.
  text_database_active = use_sql_db_in_newly_created_databases ? 1 : 0;

  // Display name and folder name: a known extension (".lg", ".kx") is cut
  // from the display name and kept, as written, on the folder name.
  display_name.set(game_name ? game_name : "");
  int length = display_name.get_length();
  RUFT_STRING ext = length >= 3 ? RUFT_STRING::construct_right(display_name, 3) : RUFT_STRING();
  if (length >= 3 && (ext.compare_to(RUFT_STRING(".lg"), true) == 0 ||
                      ext.compare_to(RUFT_STRING(".kx"), true) == 0)) {
    display_name = RUFT_STRING::construct_left(display_name, length - 3);
    game_folder_name = display_name + ext;
  } else {
    game_folder_name = display_name + ".lg";
  }

  // Program-wide values of the open game.
  load_status = 0;
  current_league_id = 0;
  current_team_id = 0;

  // Historical-import settings.
  historical_import.start_year = remembered_historical_start_year;
  if (historical_import_option_flag) {
    historical_import.options[7] = 0;
    historical_import.options[8] = 0;
    historical_import.options[9] = 0;
  }

  // Storyline engine.
  storyline_engine = new STORYLINE_ENGINE(this);
}

DATABASE::~DATABASE()
{
  const char* tag = "DATABASE::~DATABASE";
  if (database_app_services.clear_download_tasks)
    database_app_services.clear_download_tasks();
  log_trace(tag, "Calling clear_almanac_list");
  clear_almanac_list();
  if (database_loaded) {
    log_trace(tag, "Saving database");
    save_database(true, true);
  }
  log_trace(tag, "Calling clear_database()");
  clear_database();
  log_trace(tag, "Closing misc. objects");
  delete game_folder;
  game_folder = nullptr;
  for (FOLDER*& folder : folders) {
    delete folder;
    folder = nullptr;
  }
  close_sql_db();
  log_trace(tag, "Closing config_file");
  delete config_file;
  config_file = nullptr;
  log_trace(tag, "Closing storyline_engine");
  if (storyline_engine) {
    storyline_engine->reset();
    delete storyline_engine;
    storyline_engine = nullptr;
  }
  log_trace(tag, "Finished");

  // What the owning lists still hold.
  delete_list_objects<PLAYER>(temporary_players);
  delete_list_objects<int32>(logo_sizes);
  delete protection_data;
  protection_data = nullptr;
  if (current_database == this)
    current_database = nullptr;
  if (setup_database == this)
    setup_database = nullptr;
  destroy_mutex(lock);
}

bool DATABASE::get_from_data_device(DATA_DEVICE* device)
{
  (void)device;
  return false;
}

bool DATABASE::put_to_data_device(DATA_DEVICE* device)
{
  (void)device;
  return false;
}

void DATABASE::lock_lists() const { lock_mutex(lock); }

void DATABASE::unlock_lists() const { unlock_mutex(lock); }

void DATABASE::clear_almanac_list()
{
  log_trace("clear_almanac_list", "Closing alamanc list");
  delete_list_objects<RUFT_STRING>(almanac_list);
}

void DATABASE::clear_nation_name_pools()
{
  if (!world)
    return;
  for (int i = 0; i < world->nations.count; ++i) {
    auto* nation = static_cast<NATION*>(world->nations.get(i));
    if (!nation)
      continue;
    nation->first_name_pool.remove_all();
    nation->last_name_pool.remove_all();
    nation->first_name_weight_total = 0;
    nation->last_name_weight_total = 0;
  }
}

void DATABASE::detach_card_players()
{
  // Cards of the card mode link to players; the card cache does not exist yet.
}

void DATABASE::clear_name_map()
{
  for (auto& entry : name_map)
    delete entry.second;
  name_map.clear();
}

void DATABASE::clear_database()
{
  if (database_app_services.storyline_trace_mode && storyline_engine &&
      database_app_services.write_storyline_statistics)
    database_app_services.write_storyline_statistics(this);
  load_status = 0;
  protection_mode = 0;

  show_closing_step("Closing faces...");
  log_trace("clear_faces", "Closing faces objects");
  for (int i = 0; i < players.count; ++i)
    delete_face(static_cast<PERSON*>(players.get(i)));
  for (int i = 0; i < coaches.count; ++i)
    delete_face(static_cast<PERSON*>(coaches.get(i)));
  for (int i = 0; i < human_managers.count; ++i)
    delete_face(static_cast<PERSON*>(human_managers.get(i)));

  show_closing_step("Closing players...");
  log_trace("clear_players", "Closing player objects");
  detach_card_players();
  {
    // The status and selection lists only point into the player lists:
    // emptied first so that nothing is left pointing at a deleted player.
    DATABASE_LOCK guard(this);
    active_players.remove_all();
    loaned_players.remove_all();
    selected_players.remove_all();
    players_to_save.remove_all();
    retired_players_to_save.remove_all();
    player_browse_next.clear();
    player_browse_previous.clear();
    delete_list_objects<PLAYER>(players);
    delete_list_objects<PLAYER>(temporary_players);
  }

  show_closing_step("Closing teams...");
  log_trace("clear_teams", "Closing team objects");
  delete_list_objects<TEAM>(teams);

  show_closing_step("Closing coaches...");
  log_trace("clear_coaches", "Closing coaches objects");
  active_coaches.remove_all();
  delete_list_objects<COACH>(coaches);

  show_closing_step("Closing human managers...");
  log_trace("clear_human_managers", "Closing human manager objects");
  current_manager = nullptr;
  manager_to_select = nullptr;
  delete_list_objects<HUMAN_MANAGER>(human_managers);

  show_closing_step("Closing contract offers...");
  log_trace("clear_contract_offers", "Closing contract offer objects");
  delete_list_objects<CONTRACT_OFFER>(contract_offers);

  show_closing_step("Closing trades...");
  {
    DATABASE_LOCK guard(this);
    log_trace("clear_trades", "Closing trade objects");
    delete_list_objects<TRADE>(trades);
    delete_list_objects<TRADE_LOG>(trade_logs);
  }

  show_closing_step("Closing names...");
  log_trace("clear_names", "Closing name objects");
  nickname_pool.remove_all();
  clear_name_map();
  clear_nation_name_pools();
  delete_list_objects<PERSON_NAME>(names);

  show_closing_step("Closing parks...");
  log_trace("clear_parks", "Closing park objects");
  delete_list_objects<PARK>(parks);

  show_closing_step("Closing park models...");
  log_trace("clear_park_models", "Closing park model objects");
  delete_list_objects<PARK_MODEL>(park_models);

  show_closing_step("Closing weather...");
  log_trace("clear_weather", "Closing weather objects");
  delete_list_objects<WEATHER>(weather);

  show_closing_step("Closing injuries...");
  log_trace("clear_injuries", "Closing injury objects");
  delete_list_objects<INJURY_TYPE>(injuries);

  show_closing_step("Closing off field injuries...");
  log_trace("clear_off_field_injuries", "Closing off-field injury objects");
  delete_list_objects<OFF_FIELD_INJURY>(off_field_injuries);

  show_closing_step("Closing scouting sets...");
  log_trace("clear_scouting_sets", "Closing scouting set objects");
  {
    DATABASE_LOCK guard(this);
    scouting_set.clear();
  }

  show_closing_step("Closing messages...");
  log_trace("clear_messages", "Closing message objects");
  delete_list_objects<MAIL_MESSAGE>(messages);
  delete_list_objects<MESSAGE_RECIPIENT>(message_recipients);

  show_closing_step("Closing storylines...");
  if (storyline_engine)
    storyline_engine->reset();

  show_closing_step("Closing bookmark page links...");
  if (database_app_services.clear_bookmark_page_links)
    database_app_services.clear_bookmark_page_links();

  show_closing_step("Closing recent page links...");
  if (database_app_services.clear_recent_page_links)
    database_app_services.clear_recent_page_links();

  if (text_database_active) {
    show_closing_step("Closing text data...");
    close_sql_db();
  }

  show_closing_step("Closing world object...");
  delete world;
  world = nullptr;

  database_loaded = 0;
  show_closing_step("Closing...");
}

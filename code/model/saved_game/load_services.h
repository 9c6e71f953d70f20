// Operations that reading a game, initialising it, writing its games in
// progress and the database queries need of subsystems outside this library
// (reference data, pictures, game sessions, storylines, the application
// framework, trades and mail). Each subsystem installs its routine here; a
// null entry does what the library can do on its own (noted per entry), so a
// game still reads and every id stays valid.
#pragma once

#include "ruft_types.h"

class COACH;
class DATA_DEVICE;
class DATABASE;
class FOLDER;
class GAME;
class LEAGUE;
class MAIL_MESSAGE;
class PERSON;
class PLAYER;
class PTRARRAY;
class SCHEDULED_GAME;
class STORYLINE_ENGINE;
class TEAM;
class TRADE;
class WORLD;

struct LOAD_SERVICES {
  // ---- Reading the world's files
  // A world without nations gets the default world data (null: none).
  void (*import_default_world_data)(WORLD* world) = nullptr;
  // Copies the world's flag and number into the game's saved-games entry.
  void (*update_saved_games_entry)(DATABASE* db) = nullptr;
  // The reference weather table when the game has no weather.dat (null: the
  // parks keep their own defaults).
  void (*import_weather)(DATABASE* db) = nullptr;
  // The reference injury types; false fails the load (null: none, success).
  bool (*load_injuries)(DATABASE* db) = nullptr;
  // Orders a player's contract offers (null: file order).
  void (*sort_contract_offers)(PTRARRAY* offers) = nullptr;
  // Makes a game in progress for the scheduled game (already marked in
  // progress) from the device and joins it to the world's games in progress
  // unless one exists; false when its record could not be read (null: the
  // rest of the file is skipped).
  bool (*read_game_in_progress)(DATABASE* db, SCHEDULED_GAME* game, int32 park_id,
                                uint8 start_option, DATA_DEVICE* device) = nullptr;
  // Links every game in progress to its park and prepares its state.
  void (*link_games_in_progress)(WORLD* world) = nullptr;
  // ---- Writing games_in_progress.dat (null: no game is written)
  // The scheduled game, the 1-based number of the ballpark and the one-byte
  // start option of a game in progress; false when the game is not kept.
  bool (*describe_game_in_progress)(GAME* game, SCHEDULED_GAME** scheduled, int32* park_id,
                                    uint8* start_option) = nullptr;
  // Writes the game's record, the one read_game_in_progress reads.
  bool (*write_game_in_progress)(GAME* game, DATA_DEVICE* device) = nullptr;
  // Ongoing stories of old saves: the engine's count, emptying it and
  // reading one record (null: the file is not read).
  int (*count_ongoing_stories)(STORYLINE_ENGINE* engine) = nullptr;
  void (*clear_ongoing_stories)(STORYLINE_ENGINE* engine) = nullptr;
  bool (*read_ongoing_story)(STORYLINE_ENGINE* engine, DATA_DEVICE* device) = nullptr;
  // Resolves the links of every ongoing story; false when a story entry is
  // missing (null: nothing to resolve).
  bool (*link_ongoing_stories)(DATABASE* db) = nullptr;
  // Checks the picture files of every league and team (null: nothing).
  void (*check_all_picture_files)(DATABASE* db) = nullptr;
  // Translates the world's texts and imports the names of the interface
  // language when it differs from the world's (null: nothing).
  void (*translate_world_if_needed)(DATABASE* db) = nullptr;

  // ---- Initialisation (application framework, pictures, reports, texts)
  void (*load_flag_images)(DATABASE* db, FOLDER* flags_folder) = nullptr;
  // Start page, recent page links and bookmarks.
  void (*load_page_links)(DATABASE* db) = nullptr;
  // Template caches emptied and the basic templates loaded.
  void (*load_report_templates)() = nullptr;
  // The viewer's style rules emptied and the 14 shared report pictures.
  void (*load_report_pictures)(DATABASE* db) = nullptr;
  // Bottom bar redraw and the main menu's manager picture made stale.
  void (*refresh_frame)() = nullptr;
  // The text engine's game or default texts.
  void (*load_text_engine)(DATABASE* db) = nullptr;

  // ---- Storylines
  // Imports one storyline XML file (full path) into the engine.
  void (*import_storylines_xml)(STORYLINE_ENGINE* engine, const char* path) = nullptr;
  // Disables faulty storylines (null: all kept).
  void (*validate_storylines)(STORYLINE_ENGINE* engine) = nullptr;

  // ---- League conversion
  // Logo, picture check, structure, nicknames and pools of a converted
  // league (null: nothing).
  void (*renew_converted_league)(DATABASE* db, LEAGUE* league) = nullptr;
  // A random birthplace in the nation (null: none drawn).
  void (*assign_random_birthplace)(PERSON* person, int32 nation_id) = nullptr;

  // ---- Queries
  // Message category and league tests (null: every category; the league is
  // one of the message's two league ids).
  bool (*message_in_category)(const MAIL_MESSAGE* message, int category) = nullptr;
  bool (*message_concerns_league)(const MAIL_MESSAGE* message, int32 league_id) = nullptr;
  // The league's frequency filter of trade messages (null: every message).
  bool (*passes_trade_frequency)(const MAIL_MESSAGE* message, LEAGUE* league) = nullptr;
  // Trade side checks and ranking (null: both sides pass; no ranking, both
  // entries stay).
  bool (*trade_sides_ok)(TRADE* trade) = nullptr;
  int (*compare_trades)(TRADE* a, TRADE* b) = nullptr;
  // The current manager may see the trade (null: yes).
  bool (*manager_may_see_trade)(DATABASE* db, TRADE* trade) = nullptr;
  // Trade block tests of the contract, foreigner and injury code (null: the
  // player may become no free agent, counts as no foreigner, has no
  // injury that lasts).
  bool (*is_free_agency_eligible)(LEAGUE* league, PLAYER* player) = nullptr;
  bool (*is_foreigner_in_league)(PLAYER* player, LEAGUE* league, TEAM* team) = nullptr;
  // Days left of his injuries that are not day-to-day ones (0 without).
  int (*injury_days_left)(PLAYER* player) = nullptr;
};

extern LOAD_SERVICES load_services;

// world.dat: program-wide values and hooks of the world file reader and
// writer (WORLD::get_from_data_device / put_to_data_device in
// world_file.cpp and world_collections.cpp).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class ASSOCIATION;
class CONFIG_FILE;
class FOLDER;
class DATA_DEVICE;
class DATABASE;
class STORYLINE_ENGINE;
class WORLD;

// When set, the world reader releases the database's custom folders of the
// kinds the file stores before taking the stored paths.
extern bool reset_custom_folders;
// A challenge offered but not yet entered; cleared by challenge mode.
extern bool pending_challenge;
// The fixed key of the commissioner key texts of world files 12 and 13 (a
// setting, "world_v12_key"; the default reads existing files).
extern RUFT_STRING old_world_key_text;
// Takes "world_v12_key" from a configuration file when present (trimmed).
void read_world_file_settings(CONFIG_FILE* config, const FOLDER& folder);

// Protection modes: 2 card mode, 1 challenge mode. Each sets the mode and
// gives the database a new DB_PROTECTION_DATA; challenge mode also clears
// pending_challenge and sets the world's trading_hard_mode and
// human_trading_reputation (of world, else of the database's world).
void database_enter_card_mode(DATABASE* db);
void database_enter_challenge_mode(DATABASE* db, WORLD* world = nullptr);

// Writes the body of world.dat in the form of an older file version
// (1..138): for fixtures and converters. The records inside are written in
// their current forms, so below version 5 (no version table) only worlds
// without records can be read back. The current form is
// WORLD::put_to_data_device.
bool write_world_file_version(WORLD* world, DATA_DEVICE* device, int32 version);

// Records of later subsystems stored in world.dat. Until those subsystems
// install their readers and writers, a world holding such records cannot be
// written and a file holding them cannot be read (both fail cleanly).
struct WORLD_FILE_RECORD_IO {
  // The ongoing stories block after its version: int32 count and the
  // records (read: the records of files below version 60 are discarded).
  bool (*write_stories)(STORYLINE_ENGINE* container, DATA_DEVICE* device) = nullptr;
  bool (*read_stories)(STORYLINE_ENGINE* container, DATA_DEVICE* device, int32 file_version,
                       int32 count, bool discard) = nullptr;
  // The counter of the story container (stored from version 49).
  int32 (*get_story_counter)(STORYLINE_ENGINE* container) = nullptr;
  void (*set_story_counter)(STORYLINE_ENGINE* container, int32 counter) = nullptr;
  // Empties the container before the stories are read.
  void (*clear_stories)(STORYLINE_ENGINE* container) = nullptr;
  // One ASSOCIATION record: a new one read from the device (null on
  // failure), and writing one of the world's list.
  ASSOCIATION* (*read_association)(DATA_DEVICE* device) = nullptr;
  bool (*write_association)(ASSOCIATION* association, DATA_DEVICE* device) = nullptr;
};
extern WORLD_FILE_RECORD_IO world_file_record_io;

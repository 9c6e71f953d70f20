// The play-by-play record of a game: GAME_PBP lines with their game sound
// cues, the line writer that tidies, splits and stores them, the sound-cue
// queue, the sink of the short lines (play-by-play or tagged game log), the
// in-game commentary dump "in_game_%d.txt" and the movement entries of the
// 3D view that hold the lines they show.
//
// A game's lines belong to the thread that plays it; only the commentary
// dump is shared and written under the saved-game files lock.
#pragma once

#include <memory>
#include <vector>

#include "data_device.h"
#include "game_versions.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "stats_auto_count.h"

class FOLDER;
class RECORD_FIELDS;
class GAME;

// Number of game sound names (ids 1..46).
constexpr int GAME_SOUND_COUNT = 46;

// Game sound ids (1-based indexes of get_game_sound_name).
enum GAME_SOUND_ID : int {
  SOUND_CROWD_MAIN = 1,
  SOUND_CROWD_GAME = 2,
  SOUND_CHEER_LIGHT = 3,
  SOUND_CHEER_HEAVY = 4,
  SOUND_BOO_LIGHT = 5,
  SOUND_BOO_HEAVY = 6,
  SOUND_CATCH_BALL = 7,
  SOUND_BUNT = 8,
  SOUND_HIT_NORMAL = 9,
  SOUND_HIT_HARD = 10,
  SOUND_OOH = 11,
  SOUND_RALLY = 12,
  SOUND_INTRO = 13,
  SOUND_OUT = 14,
  SOUND_SAFE = 15,
  SOUND_STRIKE_THREE = 16,
  SOUND_SLIDE = 17,
  SOUND_STRETCH = 18,
  SOUND_AMBIENT = 19,
  SOUND_FOUL = 20,
  SOUND_NOTIFICATION = 21,
  SOUND_ANTICIP = 22,
  SOUND_ANTIC_HR = 23,
  SOUND_ANTIC_FAIL = 24,
  SOUND_ANTIC_SUCCESS = 25,
  SOUND_HOME_LOUD = 26,
  SOUND_HORN = 27,
  SOUND_EXTRA = 28,
  SOUND_CROWD_BACKGROUND = 29,
  SOUND_CARD_ROTATE = 30,
  SOUND_FINAL_OVERVIEW = 31,
  SOUND_CARD_COMES = 32,
  SOUND_CARD_GOES = 33,
  SOUND_FIRE_WORKS_CRACKLE_0 = 34,
  SOUND_FIRE_WORKS_CRACKLE_1 = 35,
  SOUND_EXPLOSION = 36,
  SOUND_PACK_COMES = 37,
  SOUND_PACK_GOES = 38,
  SOUND_PACK_OPENS = 39,
  SOUND_CHEER_0 = 40,
  SOUND_CHEER_5 = 45,
  SOUND_STRIKEOUT = 46
};

// The name of a game sound id ("crowd_main" .. "strikeout"); "" outside 1..46.
const char* get_game_sound_name(int sound_id);

// One game sound cue of a play-by-play line. Shared between a line, its
// copies in the replay and the movement entries (atomic counts).
struct GAME_PBP_SOUND : public DATA_DEVICE_CLIENT {
  GAME_PBP_SOUND() = default;
  GAME_PBP_SOUND(int id, int level_in) : sound_id(static_cast<uint8>(id)), level(static_cast<int8>(level_in)) {}

  uint8 sound_id = 0;  // 1..46
  int8 level = 0;

  // Reads at game_current_file_version; writes the newest form.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // From version 51 the id and level bytes; before it an int32 id, an int32
  // that is skipped and an int32 level (-80 when above 0). The level read is
  // kept within -20..20.
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version) const;
  // The one routine both directions run.
  bool transfer(RECORD_FIELDS& fields, int32 version);
  // A level read is kept within -20..20.
  void keep_level_in_range();
};
using GAME_PBP_SOUND_PTR = std::shared_ptr<GAME_PBP_SOUND>;

// One line of play-by-play.
class GAME_PBP : public DATA_DEVICE_CLIENT, public AUTO_COUNT<GAME_PBP> {
 public:
  GAME_PBP() = default;
  explicit GAME_PBP(const RUFT_STRING& text_in) : text(text_in) {}
  ~GAME_PBP() override = default;
  GAME_PBP(const GAME_PBP&) = default;
  GAME_PBP& operator=(const GAME_PBP&) = default;

  // Stored form: text, sound count, the sounds, then (file version 2 on)
  // show_time and entry_index. The reader follows game_current_file_version;
  // a text read is assigned with set_text, so surrounding white space goes.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  // The form of an older file version (fixtures, converters).
  bool write_version(DATA_DEVICE* device, int32 version) const;
  // The one routine both directions run; reading fills this line as stored
  // (read_version trims the text).
  bool transfer(RECORD_FIELDS& fields, int32 version);

  // Assigns the text trimmed at both ends; null gives the empty text.
  void set_text(const char* text_in);

  std::vector<GAME_PBP_SOUND_PTR> sounds;  // played with this line
  float show_time = 0.0f;                  // second of its pitch's replay the line shows at
  int32 entry_index = 0;                   // movement entry holding the line (3D view only)
  RUFT_STRING text;                        // markup included
};

// The lines made since the last replay capture; owns the GAME_PBP lines it
// holds (deleted with it and by clear_pbp).
struct GAME_PBP_LIST : PTRARRAY {
  GAME_PBP_LIST() = default;
  ~GAME_PBP_LIST();
  GAME_PBP* line(int index) const { return static_cast<GAME_PBP*>(get(index)); }
  // Deletes every line and empties the list.
  void delete_lines();
};

// One movement entry of the 3D view (one recorded movement sequence). The
// movement generator fills it; the play-by-play attaches lines to it.
struct MOVEMENT_ENTRY {
  int32 batter_animation = 0;   // animation id of the batter
  float animation_rate = 1.0f;
  float start_time = 0.0f;      // seconds
  float hold_time = 0.0f;       // seconds the entry is held after it ends
  float start_delay = 0.0f;     // seconds before the entry starts
  std::vector<GAME_PBP*> lines;  // not owned (the lines belong to pbp_lines)
};

// The movement entries of a game; owns them.
struct MOVEMENT_ENTRY_LIST {
  MOVEMENT_ENTRY_LIST() = default;
  ~MOVEMENT_ENTRY_LIST();
  MOVEMENT_ENTRY_LIST(const MOVEMENT_ENTRY_LIST&) = delete;
  MOVEMENT_ENTRY_LIST& operator=(const MOVEMENT_ENTRY_LIST&) = delete;
  int count() const { return static_cast<int>(entries.size()); }
  MOVEMENT_ENTRY* get(int index) const
  {
    return index >= 0 && index < count() ? entries[static_cast<size_t>(index)] : nullptr;
  }
  void clear();
  std::vector<MOVEMENT_ENTRY*> entries;
};

// Appends a new movement entry to the game, keeps movement_entry_count in
// step and returns it.
MOVEMENT_ENTRY* add_movement_entry(GAME* game);
// Deletes the game's movement entries (count 0, current entry 0).
void clear_movement_entries(GAME* game);

// Process-wide play-by-play settings, read without a lock and changed only
// on the application thread between events.
struct PBP_SETTINGS {
  // "PbP Detail": 0 "Full Detail", 1 "Short PbP".
  static uint8 pbp_detail;
  // "Game Sound": 0 "Disabled", 1 "Enabled", 2 "Experimental text-to-speech",
  // 3 "Game sound + text-to-speech".
  static uint8 game_sound;
  // dump_in_game_commentary_to_file: 1 when the configuration or the command
  // line asks for the in-game commentary dump.
  static uint8 dump_in_game_commentary_to_file;
  // The folder of the commentary dump. Null (the default): the saved game's
  // folder of the game's database; no folder: nothing is dumped.
  static FOLDER* (*dump_folder)(GAME* game);
};
constexpr uint8 PBP_DETAIL_FULL = 0;
constexpr uint8 PBP_DETAIL_SHORT = 1;

// Game sound is on: "Enabled" or "Game sound + text-to-speech".
bool is_game_sound_on();

// The line writer: tidies text, splits it at "(nl)" and stores one GAME_PBP
// per part in pbp_lines (pending sound cues ride on the first), attached to
// movement entry entry_index (-1: current_entry_index) in a game with a 3D
// view, and dumped when the commentary dump is on. Nothing for a null text or
// a quick game that records nothing. Returns the number of lines made.
int add_pbp_line(GAME* game, const char* text, int entry_index = -1);

// Makes a sound cue (level kept within -30..30) when the game wants one,
// queues it on pending_sounds unless a 3D movement is being built, and hands
// it back in out (null when none was made).
void queue_game_sound(GAME_PBP_SOUND_PTR& out, GAME* game, int sound_id, int level);
// The same without the handed-back cue.
void queue_game_sound(GAME* game, int sound_id, int level);

// Short-line kinds of add_short_line and their game-log tags: 1 title
// "[%T]\t", 2 lineup "[%B]\t", 3 play "[%N]\t", 4 half-inning footer "[%F]\t".
constexpr int SHORT_LINE_MAX_LENGTH = 2048;
// The tag of a short-line kind; "" for another kind.
const char* get_short_line_tag(int line_kind);

// The sink of every short line: in "Short PbP" mode (short_detail set) the
// line without markup (at most 2048 characters) goes to add_pbp_line; else
// the tagged line is appended to the game log (game_texts).
void add_short_line(GAME* game, const char* text, int line_kind);

// Appends one line and "\n" to "in_game_<scheduled game id>.txt" in the save
// folder under the saved-game files lock; nothing for an empty text or when
// the file cannot be opened.
void dump_commentary(GAME* game, const char* text);
// The dump file's name for a game ("in_game_%d.txt").
RUFT_STRING get_commentary_dump_name(const GAME* game);

// Drops pending_sounds, deletes every line of pbp_lines and empties every
// movement entry's line list.
void clear_pbp(GAME* game);
// Takes line index of pbp_lines out of every movement entry's line list,
// deletes it and removes it from pbp_lines (the lines after it move up).
// False for an index outside the list.
bool remove_pbp_line(GAME* game, int index);

// Copies text without its angle-bracket markup into out: a '<' opens markup,
// the next '>' closes it; neither reaches the result.
void strip_tags(const char* text, RUFT_STRING& out);

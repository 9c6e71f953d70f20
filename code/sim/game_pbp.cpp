// The play-by-play record: GAME_PBP lines and their sound cues, the line
// writer, the sound-cue queue, the short-line sink, the commentary dump and
// the movement entries that hold the lines.
#include "game_pbp.h"

#include <bit>
#include <mutex>
#include <string>

#include "database.h"
#include "database_save_io.h"
#include "trace_log.h"
#include "folder.h"
#include "game.h"
#include "file_versions.h"
#include "scheduled_game.h"
#include "text_file.h"

uint8 PBP_SETTINGS::pbp_detail = PBP_DETAIL_FULL;
uint8 PBP_SETTINGS::game_sound = 1;
uint8 PBP_SETTINGS::dump_in_game_commentary_to_file = 0;
FOLDER* (*PBP_SETTINGS::dump_folder)(GAME* game) = nullptr;

namespace {

const char* const sound_names[GAME_SOUND_COUNT] = {
    "crowd_main", "crowd_game", "cheer_light", "cheer_heavy", "boo_light", "boo_heavy", "catch_ball",
    "bunt", "hit_normal", "hit_hard", "ooh", "rally", "intro", "out", "safe", "strike_three", "slide",
    "stretch", "ambient", "foul", "notification", "anticip", "antic_hr", "antic_fail", "antic_success",
    "home_loud", "horn", "extra", "crowd_background", "card_rotate", "final_overview", "card_comes",
    "card_goes", "fire_works_crackle_0", "fire_works_crackle_1", "explosion", "pack_comes", "pack_goes",
    "pack_opens", "cheer_0", "cheer_1", "cheer_2", "cheer_3", "cheer_4", "cheer_5", "strikeout"};

int clamp_int(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

// A quick game writes text only for a replay, highlights or the dump.
bool quick_game_without_text(const GAME* game)
{
  return game->quick_sim && !(PBP_SETTINGS::dump_in_game_commentary_to_file & 1) && !game->save_replay &&
         !game->generate_highlights;
}

// Serialises appends to the commentary files of all games.
std::mutex& dump_mutex()
{
  static std::mutex m;
  return m;
}

bool ends_sentence(char c)
{
  return c == '!' || c == '"' || c == '\'' || c == ',' || c == '.' || c == '?';
}

}  // namespace

const char* get_game_sound_name(int sound_id)
{
  return sound_id >= 1 && sound_id <= GAME_SOUND_COUNT ? sound_names[sound_id - 1] : "";
}

// ---- GAME_PBP_SOUND

bool GAME_PBP_SOUND::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, game_current_file_version);
}

bool GAME_PBP_SOUND::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, GAME_FILE_VERSION);
}

bool GAME_PBP_SOUND::read_version(DATA_DEVICE* device, int32 version)
{
  if (!device)
    return false;
  RECORD_FIELDS fields(device, false);
  if (!transfer(fields, version))
    return false;
  keep_level_in_range();
  return true;
}

bool GAME_PBP_SOUND::write_version(DATA_DEVICE* device, int32 version) const
{
  if (!device)
    return false;
  RECORD_FIELDS fields(device, true);
  GAME_PBP_SOUND copy(*this);
  return copy.transfer(fields, version);
}

bool GAME_PBP_SOUND::transfer(RECORD_FIELDS& f, int32 version)
{
  if (version >= GAME_PBP_SOUND_BYTE_VERSION)
    return f.u8(sound_id).u8(level).ok();
  // The older form: int32 id, an int32 nothing uses, int32 level, where a
  // level above 0 stood for -80.
  int32 unused = 0;
  int32 stored_level = level;
  f.i32(sound_id).i32(unused).i32(stored_level);
  if (!f.is_writing() && f.ok())
    level = static_cast<int8>(clamp_int(stored_level > 0 ? -80 : stored_level, -20, 20));
  return f.ok();
}

void GAME_PBP_SOUND::keep_level_in_range() { level = static_cast<int8>(clamp_int(level, -20, 20)); }

// ---- GAME_PBP

void GAME_PBP::set_text(const char* text_in)
{
  text.set(text_in ? text_in : "");
  text.trim_right();
  text.trim_left();
}

bool GAME_PBP::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, game_current_file_version);
}

bool GAME_PBP::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, GAME_FILE_VERSION);
}

bool GAME_PBP::read_version(DATA_DEVICE* device, int32 version)
{
  if (!device)
    return false;
  // Read into a new line: a record that fails keeps its old text and sounds.
  GAME_PBP read;
  RECORD_FIELDS fields(device, false);
  if (!read.transfer(fields, version))
    return false;
  set_text(read.text.c_str());
  sounds = std::move(read.sounds);
  show_time = read.show_time;
  entry_index = read.entry_index;
  return true;
}

bool GAME_PBP::write_version(DATA_DEVICE* device, int32 version) const
{
  if (!device)
    return false;
  RECORD_FIELDS fields(device, true);
  GAME_PBP copy(*this);
  return copy.transfer(fields, version);
}

bool GAME_PBP::transfer(RECORD_FIELDS& f, int32 version)
{
  f.text(text);
  // Null cues are not stored; a stored cue takes 2 bytes, or 12 in the
  // older form.
  int32 count = 0;
  for (const GAME_PBP_SOUND_PTR& cue : sounds)
    if (cue)
      ++count;
  f.list_count(count, version >= GAME_PBP_SOUND_BYTE_VERSION ? 2 : 12);
  if (!f.ok())
    return false;
  if (f.is_writing()) {
    for (const GAME_PBP_SOUND_PTR& cue : sounds)
      if (cue && !cue->transfer(f, version))
        return false;
  } else {
    sounds.clear();
    for (int32 i = 0; i < count; ++i) {
      auto cue = std::make_shared<GAME_PBP_SOUND>();
      if (!cue->transfer(f, version))
        return false;
      cue->keep_level_in_range();
      sounds.push_back(std::move(cue));
    }
  }
  if (version >= GAME_PBP_TIMING_VERSION) {
    // The float is stored as its 32 bits, in the device's byte order.
    uint32 time_bits = std::bit_cast<uint32>(show_time);
    f.i32(time_bits).i32(entry_index);
    if (!f.is_writing() && f.ok())
      show_time = std::bit_cast<float>(time_bits);
  }
  return f.ok();
}

// ---- Lists

GAME_PBP_LIST::~GAME_PBP_LIST() { delete_lines(); }

void GAME_PBP_LIST::delete_lines()
{
  for (int i = 0; i < count; ++i)
    delete line(i);
  remove_all();
}

MOVEMENT_ENTRY_LIST::~MOVEMENT_ENTRY_LIST() { clear(); }

void MOVEMENT_ENTRY_LIST::clear()
{
  for (MOVEMENT_ENTRY* entry : entries)
    delete entry;
  entries.clear();
}

MOVEMENT_ENTRY* add_movement_entry(GAME* game)
{
  if (!game)
    return nullptr;
  auto* entry = new MOVEMENT_ENTRY;
  game->movement_entries.entries.push_back(entry);
  game->movement_entry_count = game->movement_entries.count();
  return entry;
}

void clear_movement_entries(GAME* game)
{
  if (!game)
    return;
  game->movement_entries.clear();
  game->movement_entry_count = 0;
  game->current_entry_index = 0;
}

// ---- Settings

bool is_game_sound_on() { return PBP_SETTINGS::game_sound == 1 || PBP_SETTINGS::game_sound == 3; }

// ---- The line writer

int add_pbp_line(GAME* game, const char* text, int entry_index)
{
  if (!game || !text || quick_game_without_text(game))
    return 0;
  // The text may be pbp_text itself: copy it before pbp_text changes.
  const std::string source(text);
  RUFT_STRING& work = game->pbp_text;
  work.set(source.c_str());
  int position = 0;
  while (work.find("  ", 0, true) >= 0) {
    position = 0;
    work.replace_next("  ", " ", &position);
  }
  work.trim_right();
  work.trim_left();
  if (!work.text || work.get_length() < 2)
    return 0;
  const int bytes = work.get_byte_length();
  if (bytes > 0 && !ends_sentence(work.text[bytes - 1]))
    work.append("...");

  int made = 0;
  while (!work.is_empty()) {
    const int marker = work.find("(nl)", 0, true);
    auto* line = new GAME_PBP;
    if (marker < 0)
      line->text = work;
    else if (marker > 0)
      line->text = RUFT_STRING::construct_left(work, marker);
    line->sounds = game->pending_sounds;
    game->pending_sounds.clear();
    if (!game->pbp_lines.add(line)) {
      log_trace("add_pbp_line", "no memory for a play-by-play line");
      delete line;
      work.clear();
      return made;
    }
    ++made;
    const int index = entry_index == -1 ? game->current_entry_index : entry_index;
    if (game->view_3d && index >= 0 && index < game->movement_entry_count) {
      if (MOVEMENT_ENTRY* entry = game->movement_entries.get(index)) {
        entry->lines.push_back(line);
        line->entry_index = index;
      }
    }
    if (PBP_SETTINGS::dump_in_game_commentary_to_file == 1) {
      RUFT_STRING plain;
      strip_tags(line->text.c_str(), plain);
      dump_commentary(game, plain.c_str());
    }
    if (marker < 0)
      work.clear();
    else
      work.remove_range(0, marker + 3);
  }
  return made;
}

// ---- Sound cues

void queue_game_sound(GAME_PBP_SOUND_PTR& out, GAME* game, int sound_id, int level)
{
  out.reset();
  if (!game)
    return;
  const bool building = game->building_3d_movement != 0;
  const bool replay = game->save_replay || game->generate_highlights;
  const bool wanted = building ? game->view_3d != 0 : (!game->quick_sim || replay);
  if (wanted && is_game_sound_on()) {
    out = std::make_shared<GAME_PBP_SOUND>(sound_id, clamp_int(level, -30, 30));
    if (!building)
      game->pending_sounds.push_back(out);
    return;
  }
  if ((game->quick_sim && !replay) || building || sound_id < SOUND_BUNT || sound_id > SOUND_HIT_HARD)
    return;
  // The bat sounds are recorded even with the game sound off.
  out = std::make_shared<GAME_PBP_SOUND>(sound_id, 0);
  game->pending_sounds.push_back(out);
}

void queue_game_sound(GAME* game, int sound_id, int level)
{
  GAME_PBP_SOUND_PTR unused;
  queue_game_sound(unused, game, sound_id, level);
}

// ---- Short lines

const char* get_short_line_tag(int line_kind)
{
  switch (line_kind) {
    case 1:
      return "[%T]\t";
    case 2:
      return "[%B]\t";
    case 3:
      return "[%N]\t";
    case 4:
      return "[%F]\t";
    default:
      return "";
  }
}

void strip_tags(const char* text, RUFT_STRING& out)
{
  std::string plain;
  bool in_markup = false;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (in_markup) {
      if (*p == '>')
        in_markup = false;
    } else if (*p == '<') {
      in_markup = true;
    } else {
      plain.push_back(*p);
    }
  }
  out.set(plain.c_str());
}

void add_short_line(GAME* game, const char* text, int line_kind)
{
  if (!game)
    return;
  const char* source = text ? text : "";
  if (game->short_detail) {
    // Cut to the longest short line on a copy; the caller's text is left alone.
    std::string cut(source);
    if (cut.size() > static_cast<size_t>(SHORT_LINE_MAX_LENGTH))
      cut.resize(static_cast<size_t>(SHORT_LINE_MAX_LENGTH));
    RUFT_STRING plain;
    strip_tags(cut.c_str(), plain);
    add_pbp_line(game, plain.c_str(), -1);
    return;
  }
  auto* line = new RUFT_STRING(get_short_line_tag(line_kind));
  line->append(source);
  if (!game->game_texts.add(line)) {
    log_trace("add_short_line", "no memory for a game log line");
    delete line;
  }
}

// ---- Commentary dump

RUFT_STRING get_commentary_dump_name(const GAME* game)
{
  RUFT_STRING name;
  name.format("in_game_%d.txt", game && game->scheduled_game ? game->scheduled_game->game_id : 0);
  return name;
}

void dump_commentary(GAME* game, const char* text)
{
  if (!game || !text || !text[0])
    return;
  FOLDER* folder = PBP_SETTINGS::dump_folder ? PBP_SETTINGS::dump_folder(game)
                                              : (game->database ? game->database->game_folder : nullptr);
  if (!folder)
    return;
  const RUFT_STRING name = get_commentary_dump_name(game);
  std::lock_guard<std::mutex> guard(dump_mutex());
  TEXT_FILE* file = folder->open_text_file(name.c_str(), TEXT_FILE_APPEND, false);
  if (!file)
    file = folder->open_text_file(name.c_str(), TEXT_FILE_WRITE, false);
  if (!file)
    return;
  file->write_string(text);
  file->write_string("\n");
  close_text_file(file);
}

// ---- Clearing

void clear_pbp(GAME* game)
{
  if (!game)
    return;
  game->pending_sounds.clear();
  game->pbp_lines.delete_lines();
  for (MOVEMENT_ENTRY* entry : game->movement_entries.entries)
    if (entry)
      entry->lines.clear();
  // The delivery line was one of the deleted lines.
  game->delivery_line_index = -1;
}

bool remove_pbp_line(GAME* game, int index)
{
  if (!game || index < 0 || index >= game->pbp_lines.count)
    return false;
  GAME_PBP* line = game->pbp_lines.line(index);
  for (MOVEMENT_ENTRY* entry : game->movement_entries.entries)
    if (entry)
      std::erase(entry->lines, line);
  game->pbp_lines.remove_at(index);
  delete line;
  return true;
}

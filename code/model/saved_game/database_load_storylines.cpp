// Reading of the off-field injuries table, the storylines of a game and the
// refresh of a team's faces.
#include <cstdlib>
#include <cstring>

#include "coach.h"
#include "csv_reader.h"
#include "data_file.h"
#include "database.h"
#include "database_save.h"
#include "folder_ops.h"
#include "load_services.h"
#include "date_texts.h"
#include "human_manager.h"
#include "injury.h"
#include "player.h"
#include "random_numbers.h"
#include "saved_game_file.h"
#include "storyline_engine.h"
#include "team.h"
#include "text_file.h"
#include "trace_log.h"
#include "translation.h"

#include <algorithm>
#include <vector>

namespace {

const char* language_word()
{
  switch (language) {
    case 2: return "korean";
    case 3: return "spanish";
    case 4: return "japanese";
    case 5: return "chinese";
    default: return "english";
  }
}

// The first tab of a column is removed.
void drop_first_tab(char* text)
{
  char* tab = std::strchr(text, '\t');
  if (tab)
    std::memmove(tab, tab + 1, std::strlen(tab + 1) + 1);
}

}  // namespace

bool DATABASE::import_off_field()
{
  RUFT_STRING name;
  name.format("off_field_injuries_%s.txt", language_word());
  FOLDER folder;
  FOLDER* custom = folders[DBF_CUSTOM_DATABASE];
  if (game_folder && game_folder->file_exists(name.c_str()))
    folder = *game_folder;
  else if (custom && custom->file_exists(name.c_str()))
    folder = *custom;
  else if (!folder.set("$MYCUSTDATA") || !folder.move_down("database", false) ||
           !folder.file_exists(name.c_str()))
    return false;
  TEXT_FILE* file = folder.open_text_file(name.c_str(), TEXT_FILE_READ);
  if (!file)
    return false;
  log_trace("import_off_field", "Loading off field injuries from", folder.get_full_path(name.c_str()));
  int count = 0;
  RUFT_STRING line;
  while (!file->at_end()) {
    line.clear();
    if (!file->read_line(line))
      break;
    char buffer[1024];
    std::strncpy(buffer, line.c_str(), sizeof buffer - 1);
    buffer[sizeof buffer - 1] = 0;
    char columns[4][1024];
    bool ok = true;
    for (int c = 0; c < 4 && ok; ++c) {
      ok = csv_next_field(buffer, columns[c], c == 0);
      if (ok)
        drop_first_tab(columns[c]);
      if (c == 0 && (!ok || columns[0][0] == 0 || columns[0][0] == '/'))
        ok = false;
    }
    if (!ok)
      continue;
    auto* injury = new OFF_FIELD_INJURY;
    injury->code = static_cast<int8>(std::atoi(columns[0]) & 0xFF);
    injury->restricted = std::atoi(columns[1]) == 1;
    injury->first_year = static_cast<int16>(std::atoi(columns[2]));
    injury->text.set(columns[3]);
    off_field_injuries.add(injury);
    ++count;
  }
  close_text_file(file);
  RUFT_STRING text;
  text.format("%d", count);
  log_trace("off_field_injuries", "Loaded", text.c_str(), "off field injuries from",
            folder.get_full_path(name.c_str()));
  return true;
}

bool load_storylines(DATABASE* db)
{
  STORYLINE_ENGINE* engine = db ? db->storyline_engine : nullptr;
  if (!engine)
    return false;
  engine->clear_storylines();
  if (!db->storylines_enabled)
    return true;
  const char* tag = "load_storylines";
  log_trace(tag, "Loading storylines");
  int32 pairs = 0;
  FOLDER* folder = db->game_folder;
  if (folder && folder->file_exists("storylines.dat")) {
    DATA_FILE* file =
        folder->open_data_file("storylines.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
    if (!file)
      return false;
    if (file->get_size() == 0) {
      log_trace(tag,
                "Could not load file. It exists but does not contain any data (file size = 0 "
                "bytes).");
      close_data_file(file);
      return false;
    }
    int count = 0;
    if (!read_saved_game_file_header(file, "storylines.dat", &storylines_current_file_version,
                                     &count)) {
      close_data_file(file);
      return false;
    }
    if (storylines_current_file_version > STORYLINES_FILE_VERSION) {
      db->load_error_text.set(translate(1, NEWER_BUILD_MESSAGE));
      log_trace(tag, NEWER_BUILD_LOG_LINE);
      close_data_file(file);
      return false;
    }
    if (count > 0 && !file->can_hold(count, 1)) {
      log_trace(tag, "Could not read file header.");
      close_data_file(file);
      return false;
    }
    if (storylines_current_file_version < STORYLINES_FILE_V_KEPT) {
      close_data_file(file);
      folder->delete_file("storylines.dat");
    } else {
      for (int i = 0; i < count; ++i) {
        auto* storyline = new STORYLINE;
        if (!storyline->get_from_data_device(file)) {
          delete storyline;
          close_data_file(file);
          return false;
        }
        engine->storylines.add(storyline);
      }
      bool ok = file->get_count(pairs, 8);
      for (int32 i = 0; ok && i < pairs; ++i) {
        uint32 event = 0, frequency = 0;
        ok = file->get_32bit(event) && file->get_32bit(frequency);
        if (!ok)
          break;
        if (frequency >= 10000)
          frequency = 5000;
        if (event < uint32(STORYLINE_EVENT_COUNT))
          engine->event_frequency[event] = static_cast<int32>(frequency);
      }
      close_data_file(file);
      if (!ok)
        return false;
    }
  }
  if (pairs < 1) {
    FOLDER xml;
    if (xml.set("$MYCUSTDATA") && xml.move_down("storylines", false)) {
      if (load_services.import_storylines_xml) {
        FOLDER_SCAN* scan = xml.start_scan(".xml", false, FOLDER_MATCH_ENDS_NOCASE);
        FOLDER_ENTRY entry;
        while (scan && scan->get_next(entry))
          if (!entry.is_folder)
            load_services.import_storylines_xml(engine, xml.get_full_path(entry.name));
        FOLDER_SCAN::end_scan(scan);
      }
      if (xml.move_down("default", false) && load_services.import_storylines_xml) {
        RUFT_STRING name;
        name.format("storylines_%s.xml", language_word());
        if (xml.file_exists(name.c_str()))
          load_services.import_storylines_xml(engine, xml.get_full_path(name.c_str()));
      }
      // The stored copy is written so that the next load reads it.
      db->save_storylines();
    }
  }
  if (load_services.validate_storylines)
    load_services.validate_storylines(engine);
  // Least used first; ties in random order. The list is shuffled and then
  // sorted stably: a comparison that answers at random would break the sort.
  shuffle_list(&engine->storylines);
  std::vector<STORYLINE*> list;
  for (int i = 0; i < engine->storylines.count; ++i)
    list.push_back(static_cast<STORYLINE*>(engine->storylines.get(i)));
  std::stable_sort(list.begin(), list.end(), [](const STORYLINE* a, const STORYLINE* b) {
    return a->times_used < b->times_used;
  });
  for (size_t i = 0; i < list.size(); ++i)
    engine->storylines.items[i] = list[i];
  return true;
}

void DATABASE::refresh_team_faces(TEAM* team)
{
  if (!team)
    return;
  if (players.count == 0) {
    team->refresh_faces = 1;
    return;
  }
  for (const PTRARRAY* list : {&players, &coaches, &human_managers}) {
    for (int i = 0; i < list->count; ++i) {
      auto* person = static_cast<PERSON*>(list->get(i));
      if (person && !person->deleted && !person->retired && person->team_id == team->team_id &&
          person->face)
        for (uint8& flag : person->face->refresh_flags)
          flag = 1;
    }
  }
}

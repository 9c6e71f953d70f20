// Beard and hair textures of the face pictures.
#include "face_textures.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "app_settings.h"
#include "date_texts.h"
#include "folder.h"
#include "folder_ops.h"
#include "msgbox.h"
#include "trace_log.h"
#include "translation.h"

PTRARRAY beard_textures;
PTRARRAY hair_textures[HAIR_COLOUR_COUNT];

namespace {

void delete_beard(void* item)
{
  delete static_cast<BEARD_TEXTURE*>(item);
}

void delete_hair(void* item)
{
  delete static_cast<HAIR_TEXTURE*>(item);
}

void prepare_lists()
{
  beard_textures.item_callback = delete_beard;
  for (PTRARRAY& list : hair_textures)
    list.item_callback = delete_hair;
}

// Enters facegen/<sub> of $MYCUSTDATA, logging the two misses under label.
bool enter_texture_folder(FOLDER* folder, const char* sub, const char* label, const char* what)
{
  RUFT_STRING missing;
  if (!folder->set("$MYCUSTDATA", false, nullptr, false, true) || !folder->move_down("facegen")) {
    missing.format("Could not load %s because /facegen folder was not found.", what);
    log_trace(label, missing.c_str());
  } else if (!folder->move_down(sub)) {
    missing.format("Could not load %s because folder was not found in /facegen:", what);
    log_trace(label, missing.c_str(), sub);
  } else {
    return true;
  }
  RUFT_STRING line;
  line.format("Could not load %s", what);
  log_trace("startup", line.c_str());
  if (gs_trace_mode) {
    line.format("startup - Could not load %s", what);
    error_msgbox(translate(TEXT_TYPE_INTERFACE, line.c_str(), nullptr));
  }
  return false;
}

// Names of the files (no folders, no hidden entries) starting with prefix,
// case ignored, in name order.
void list_files(const FOLDER& folder, const char* prefix, PTRARRAY* names)
{
  names->item_callback = RUFT_STRING::delete_string;
  FOLDER_SCAN* scan = folder.start_scan(prefix, false, FOLDER_MATCH_STARTS_NOCASE);
  if (!scan)
    return;
  FOLDER_ENTRY entry;
  while (scan->get_next(entry))
    if (!entry.is_folder && !entry.hidden && entry.name)
      names->add(new RUFT_STRING(entry.name));
  FOLDER_SCAN::end_scan(scan);
}

// The first run of digits from *at on; -1 when there is none.
int32 next_number(const char* text, size_t* at)
{
  size_t i = *at;
  while (text[i] && !std::isdigit((unsigned char)text[i]))
    ++i;
  if (!text[i])
    return -1;
  int32 value = 0;
  while (std::isdigit((unsigned char)text[i]) && value < 100000000)
    value = value * 10 + (text[i++] - '0');
  *at = i;
  return value;
}

// The characters after the third "_" without the last four (the extension).
RUFT_STRING name_part(const char* name, int32 third)
{
  RUFT_STRING part(name + third + 1);
  const int n = part.get_length();
  if (n >= 4)
    part.remove_range(n - 4, n - 1);
  else
    part.set("");
  return part;
}

int compare_beards(const void* a, const void* b, void*)
{
  const auto* x = static_cast<const BEARD_TEXTURE*>(a);
  const auto* y = static_cast<const BEARD_TEXTURE*>(b);
  return x->display_name.compare_to(y->display_name, true);
}

bool has_id(const PTRARRAY& list, int32 id, bool beards)
{
  for (int i = 0; i < list.count; ++i) {
    const int32 other = beards ? static_cast<BEARD_TEXTURE*>(list.get(i))->id
                               : static_cast<HAIR_TEXTURE*>(list.get(i))->id;
    if (other == id)
      return true;
  }
  return false;
}

}  // namespace

bool parse_face_texture_name(const char* name, const char* prefix, int32* id, int32* kind,
                             int32* second_underscore, int32* third_underscore)
{
  if (!name || std::strncmp(name, prefix, std::strlen(prefix)) != 0)
    return false;
  int32 underscores[3] = {-1, -1, -1};
  int found = 0;
  for (int32 i = 0; name[i] && found < 3; ++i)
    if (name[i] == '_')
      underscores[found++] = i;
  if (found < 3)
    return false;
  size_t at = 0;
  const int32 first = next_number(name, &at);
  const int32 second = first < 0 ? -1 : next_number(name, &at);
  if (first < 1 || second < 1 || second > 5)
    return false;
  *id = first;
  *kind = second;
  *second_underscore = underscores[1];
  *third_underscore = underscores[2];
  return true;
}

void clear_face_textures()
{
  prepare_lists();
  beard_textures.delete_all();
  for (PTRARRAY& list : hair_textures)
    list.delete_all();
}

bool load_beards(int texture_level)
{
  prepare_lists();
  const char* sub = texture_level == 1 ? "facial_hair_med" : texture_level == 2 ? "facial_hair_hi" : "facial_hair_low";
  FOLDER folder;
  if (!enter_texture_folder(&folder, sub, "load_beards", "beards"))
    return false;
  PTRARRAY names;
  list_files(folder, "beard_", &names);
  const bool english = language == LANGUAGE_ENGLISH || language == LANGUAGE_NOT_CHOSEN;
  for (int i = 0; i < names.count; ++i) {
    const char* name = static_cast<RUFT_STRING*>(names.get(i))->c_str();
    auto* beard = new BEARD_TEXTURE();
    if (!parse_face_texture_name(name, "beard_", &beard->id, &beard->kind, &beard->second_underscore,
                                 &beard->third_underscore) ||
        has_id(beard_textures, beard->id, true)) {
      delete beard;
      continue;
    }
    beard->file_name.set(name);
    beard->display_name = name_part(name, beard->third_underscore);
    if (english) {
      bool word_start = true;
      for (char* c = beard->display_name.text; c && *c; ++c) {
        const bool letter = std::isalpha((unsigned char)*c) != 0;
        if (letter && word_start)
          *c = (char)std::toupper((unsigned char)*c);
        word_start = !letter;
      }
    }
    beard_textures.add(beard);
  }
  beard_textures.sort(compare_beards, nullptr);
  const int16 weight = (int16)(beard_textures.count ? 7000 / beard_textures.count : 0);
  for (int i = 0; i < beard_textures.count; ++i)
    static_cast<BEARD_TEXTURE*>(beard_textures.get(i))->weight = weight < 1 ? 1 : weight;
  log_trace("startup", "Beard textures loaded successfully");
  return true;
}

bool load_hairs(int texture_level)
{
  prepare_lists();
  const char* sub = texture_level == 1 ? "hair_med" : texture_level == 2 ? "hair_hi" : "hair_low";
  FOLDER folder;
  if (!enter_texture_folder(&folder, sub, "load_hairs", "hairs"))
    return false;
  PTRARRAY names;
  list_files(folder, "hair_", &names);
  for (int i = 0; i < names.count; ++i) {
    const char* name = static_cast<RUFT_STRING*>(names.get(i))->c_str();
    int32 id = 0, colour = 0, second = 0, third = 0;
    if (!parse_face_texture_name(name, "hair_", &id, &colour, &second, &third) ||
        has_id(hair_textures[0], id, false))
      continue;
    IMAGE base;
    if (!base.load_png_file(&folder, name) || !base.has_pixels())
      continue;
    const RUFT_STRING part = name_part(name, third);
    for (int j = 1; j <= HAIR_COLOUR_COUNT; ++j) {
      auto* hair = new HAIR_TEXTURE();
      hair->id = id;
      if (j == colour) {
        hair->name = part;
        hair->picture.copy_from(&base);
      } else {
        // The variant's name: up to the second "_", the colour, from the third "_" on.
        RUFT_STRING variant = RUFT_STRING::construct_left(RUFT_STRING(name), second + 1);
        variant.append_int(j);
        variant.append(name + third);
        hair->name = part;
        if (!(folder.file_exists(variant.c_str()) && hair->picture.load_png_file(&folder, variant.c_str()) &&
              hair->picture.has_pixels()))
          hair->picture.copy_from(&base);
      }
      hair_textures[j - 1].add(hair);
    }
  }
  log_trace("startup", "Hair textures loaded successfully");
  return true;
}

// The interface language, the translations and the font folder ($FONTDATA).
#include "app_language.h"

#include <strings.h>

#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "date_texts.h"
#include "folder.h"
#include "font_system.h"
#include "trace_log.h"
#include "translation.h"

namespace {

constexpr const char* k_label = "startup";

void log_folder(const char* head, const FOLDER& folder, const char* tail)
{
  log_trace(k_label, head, folder.get_name(), tail, folder.get_path());
}

}  // namespace

const char* get_language_word(int lang)
{
  switch (lang) {
    case LANGUAGE_KOREAN: return "korean";
    case LANGUAGE_SPANISH: return "spanish";
    case LANGUAGE_JAPANESE: return "japanese";
    case LANGUAGE_CHINESE: return "chinese";
    default: return "english";
  }
}

void set_language(int lang)
{
  language = lang;
  APP_FRAMEWORK::set_speed_unit(lang == LANGUAGE_ENGLISH ? 0 : 1);
}

void get_language_file_name(const char* pattern, RUFT_STRING* out)
{
  if (!out)
    return;
  out->set("");
  if (!pattern)
    return;
  out->set(pattern);
  int position = 0;
  out->replace_next("%s", get_language_word(language), &position);
}

void choose_language(const char* locale_text)
{
  int lang = language;
  if (lang == LANGUAGE_NOT_CHOSEN) {
    lang = LANGUAGE_ENGLISH;
    RUFT_STRING locale(locale_text ? locale_text : "");
    const struct {
      const char* marker;
      int lang;
    } markers[] = {{"kr_", LANGUAGE_KOREAN},
                   {"jp_", LANGUAGE_JAPANESE},
                   {"cn_", LANGUAGE_CHINESE},
                   {"es_", LANGUAGE_SPANISH}};
    for (const auto& m : markers) {
      if (locale.find(m.marker, 0, false) >= 0) {
        lang = m.lang;
        break;
      }
    }
  }
  if ((lang == LANGUAGE_JAPANESE && !language_japanese_available) ||
      (lang == LANGUAGE_CHINESE && !language_chinese_available) ||
      (lang == LANGUAGE_SPANISH && !language_spanish_available))
    lang = LANGUAGE_ENGLISH;
  set_language(lang);
}

void load_translations()
{
  if (language == LANGUAGE_ENGLISH || language == LANGUAGE_NOT_CHOSEN)
    return;
  FONT_SYSTEM::set_non_english_text(true);
  FOLDER cust;
  if (!cust.set("$MYCUSTDATA", false, nullptr, false, true))
    return;
  FOLDER text(cust);
  if (!text.move_down(TRANSLATION_FOLDER_NAME))
    return;
  translations_loaded = load_translations_from(&translation_store, cust, language);
}

bool choose_font_folder()
{
  FOLDER fonts;
  if (!fonts.set("$MYAPPDATA", false, nullptr, false, true) || !fonts.move_down("fonts")) {
    FOLDER app_data;
    app_data.set("$MYAPPDATA", false, nullptr, false, true);
    RUFT_STRING text(translate(TEXT_TYPE_INTERFACE,
                               "Unable to open the fonts folder in %path! Please reinstall VARO Vavuderu.",
                               nullptr));
    int position = 0;
    text.replace_next("%path", app_data.get_path(), &position);
    return fatal_startup_error(text.c_str());
  }
  FOLDER chosen(fonts);
  char name[32];
  const char* own_folder = nullptr;
  int low = 0, high = 19;
  if (language == LANGUAGE_CHINESE) {
    low = 40, high = 49, own_folder = "chinese";
  } else if (language == LANGUAGE_JAPANESE) {
    low = 30, high = 39, own_folder = "japanese";
  } else if (language == LANGUAGE_KOREAN) {
    low = 20, high = 29, own_folder = "korean";
  }
  if (own_folder) {
    if (font_set < low || font_set > high)
      font_set = (int16)low;
    std::snprintf(name, sizeof name, "font%d", font_set);
    if (chosen.move_down(name)) {
      log_folder("Opened folder", chosen, ":");
    } else {
      chosen = fonts;
      if (chosen.move_down(own_folder))
        log_folder("Opened folder", chosen, ":");
      else
        log_trace(k_label, "Failed to open folder", own_folder, ". Folder is now", chosen.get_path());
    }
  } else {
    if (font_set >= 20)
      font_set = 0;
    log_trace(k_label, "Opened folder fonts");
    std::snprintf(name, sizeof name, "font%d", font_set);
    if (chosen.move_down(name)) {
      log_folder("Opened folder", chosen, ":");
    } else {
      chosen = fonts;
      chosen.move_down("font0");
      log_trace(k_label, "Failed to open folder", name,
                ", tried to open font0 instead. Folder is now", chosen.get_path());
    }
  }
  log_trace(k_label, "$FONTDATA is now", chosen.get_path());
  register_path_alias("$FONTDATA", chosen);
  return true;
}

void reload_builtin_fonts()
{
  if (!FONT_SYSTEM::is_ready())
    return;
  FOLDER fonts;
  if (!fonts.set("$FONTDATA", false, nullptr, false, true))
    return;
  for (int id = 0; id < FONT_BUILTIN_COUNT; ++id) {
    if (FONT_SYSTEM::get_usable_font(id))
      continue;
    FONT_SYSTEM::load_font(FONT_SYSTEM::get_builtin_file_name(id),
                           FONT_SYSTEM::get_builtin_display_name(id), id, &fonts);
  }
}

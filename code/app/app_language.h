// The interface language, the translations and the font folder ($FONTDATA).
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

// Stores the language; English sets speed unit 0, every other language 1.
void set_language(int lang);
// out = pattern with its first "%s" replaced by the language word
// ("english", "korean", "spanish", "japanese", "chinese"); empty for null.
void get_language_file_name(const char* pattern, RUFT_STRING* out);
const char* get_language_word(int lang);

// Start-up steps: language from the settings or the system locale; the
// translations of a non-English language; the font folder. choose_font_folder
// returns false after a fatal_startup_error.
void choose_language(const char* locale_text);
void load_translations();
bool choose_font_folder();
// Loads the built-in fonts that are missing from $FONTDATA.
void reload_builtin_fonts();

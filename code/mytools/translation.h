// Translation of every user text: the loaded translations (TRANSLATION_STORE,
// one program-wide instance), the reader of gui_translations.xml
// (VARO_TRANSLATION_PARSER) and the look-up translate().
//
// The store is filled once at start-up on the application thread (only for a
// language other than English) and only read afterwards, so translate() may be
// called from any thread without locks.
#pragma once

#include <map>

#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "xml_parser.h"

class FOLDER;

// Text types (category elements of the file).
enum : int32 {
  TEXT_TYPE_INTERFACE = 1,      // HARD_CODED_STRINGS
  TEXT_TYPE_TEAM_NAME = 2,      // TEAM_NAMES
  TEXT_TYPE_TEAM_NICKNAME = 3,  // TEAM_NICKNAMES
  TEXT_TYPE_TEAM_ABBR = 4,      // TEAM_ABBR
  TEXT_TYPE_FIRST_NAME = 5,     // PERSON_FIRST_NAMES
  TEXT_TYPE_LAST_NAME = 6,      // PERSON_LAST_NAMES
  TEXT_TYPE_LEAGUE_NAME = 7     // LEAGUE_NAMES
};

// Languages, which are also the language columns of the file.
enum : int32 {
  LANGUAGE_NOT_CHOSEN = 0,
  LANGUAGE_ENGLISH = 1,   // EN
  LANGUAGE_KOREAN = 2,    // KR
  LANGUAGE_SPANISH = 3,   // ES
  LANGUAGE_JAPANESE = 4,  // JP
  LANGUAGE_CHINESE = 5    // CN
};

constexpr const char* TRANSLATION_FILE_NAME = "gui_translations.xml";
constexpr const char* TRANSLATION_FOLDER_NAME = "text";  // under $MYCUSTDATA
// Bytes of an original that place it in the character tree.
constexpr int TRANSLATION_KEY_DEPTH = 100;

// One translated text; the three texts are the entry's own heap copies.
struct TRANSLATION_ENTRY {
  int32 type = 0;
  char* original = nullptr;
  char* translation = nullptr;
  char* comment = nullptr;  // "" when the file gives none

  TRANSLATION_ENTRY() = default;
  ~TRANSLATION_ENTRY();
  TRANSLATION_ENTRY(const TRANSLATION_ENTRY&) = delete;
  TRANSLATION_ENTRY& operator=(const TRANSLATION_ENTRY&) = delete;
};

// One node of the character tree: the entries whose (folded) original ends
// here, in file order, and the children by next byte.
struct TRANSLATION_NODE {
  PTRARRAY entries;  // TRANSLATION_ENTRY*, owned
  std::map<uint8, TRANSLATION_NODE*> children;  // owned

  TRANSLATION_NODE();
  ~TRANSLATION_NODE();
  TRANSLATION_NODE(const TRANSLATION_NODE&) = delete;
  TRANSLATION_NODE& operator=(const TRANSLATION_NODE&) = delete;
};

class TRANSLATION_STORE {
 public:
  TRANSLATION_STORE() = default;
  ~TRANSLATION_STORE();
  TRANSLATION_STORE(const TRANSLATION_STORE&) = delete;
  TRANSLATION_STORE& operator=(const TRANSLATION_STORE&) = delete;

  // Appends the entry (taking ownership) at the node of its folded original;
  // false (entry deleted) when it has no original.
  bool insert(TRANSLATION_ENTRY* entry);
  // The node reached along the first min(length, 100) folded bytes of key;
  // null when a node on the way is missing.
  const TRANSLATION_NODE* find_node(const char* key, int length) const;
  // Number of entries stored.
  int32 get_entry_count() const { return entry_count; }
  // Frees every entry and node, empties the version and clears active.
  void clear();

  bool active = false;  // translate() works only while this is set
  RUFT_STRING version;  // version attribute of the file's root element
  TRANSLATION_NODE root;

 private:
  int32 entry_count = 0;
};

// The program-wide store.
extern TRANSLATION_STORE translation_store;
// While on, translate() gives "" whenever it finds no translation.
extern bool empty_if_untranslated;

// The text in the loaded language (a temporary string of the calling thread),
// or text itself when nothing applies ("" while empty_if_untranslated is on).
// comment may be null or empty.
const char* translate(int text_type, const char* text, const char* comment = nullptr);
// translate() against another store (the program-wide one is the default).
const char* translate_with_store(const TRANSLATION_STORE* store, int text_type,
                                 const char* text, const char* comment);

// Reader of gui_translations.xml; built for one load and deleted after it.
class VARO_TRANSLATION_PARSER : public XML_PARSER {
 public:
  // column: the language column to take (2 KR, 3 ES, 4 JP, 5 CN).
  VARO_TRANSLATION_PARSER(TRANSLATION_STORE* store, int32 column);
  ~VARO_TRANSLATION_PARSER() override;

  void start_element(const char* name, const char** attributes) override;
  // check_data.
  void end_element(const char* name) override;
  void character_data(const char* text, int32 length) override;
  void error(const char* message, const char* context, int32 line) override;

  // The end-of-element step (also ends a pending HCS at the next HCS start).
  void check_data(const char* name);

  // True once the root element TRANSLATION_DATA has been opened and closed: a
  // file cut short never completes it.
  bool is_complete() const { return root_opened && root_closed; }

  int32 column;
  RUFT_STRING texts[6];   // 1 EN, 2 KR, 3 ES, 4 JP, 5 CN; 0 unused
  RUFT_STRING comment_text;
  bool inside[6] = {};
  bool inside_comment = false;
  TRANSLATION_STORE* store;
  TRANSLATION_ENTRY* pending = nullptr;
  int32 category = 0;
  bool root_opened = false;
  bool root_closed = false;
};

// Loads "gui_translations.xml" from the "text" sub-folder of custom_data into
// store with the column of language (English and unknown languages load
// nothing). Logs "Successfully loaded" or "Error! Unable to load" with the
// file's path and sets store->active on success. A missing folder or file, a
// malformed file or one cut short leaves store inactive (English texts).
bool load_translations_from(TRANSLATION_STORE* store, const FOLDER& custom_data, int language);

// Translation store, the gui_translations.xml reader and translate().
#include "translation.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "folder.h"
#include "performance_timer.h"
#include "text_encoding.h"
#include "thread_pool.h"
#include "thread_scratch.h"
#include "trace_log.h"

TRANSLATION_STORE translation_store;
bool empty_if_untranslated = false;

namespace {

constexpr const char* COLUMN_NAMES[6] = {"", "EN", "KR", "ES", "JP", "CN"};

struct CATEGORY {
  const char* name;
  int32 type;
};
constexpr CATEGORY CATEGORIES[] = {
    {"HARD_CODED_STRINGS", TEXT_TYPE_INTERFACE}, {"TEAM_NAMES", TEXT_TYPE_TEAM_NAME},
    {"TEAM_NICKNAMES", TEXT_TYPE_TEAM_NICKNAME}, {"TEAM_ABBR", TEXT_TYPE_TEAM_ABBR},
    {"PERSON_FIRST_NAMES", TEXT_TYPE_FIRST_NAME}, {"PERSON_LAST_NAMES", TEXT_TYPE_LAST_NAME},
    {"LEAGUE_NAMES", TEXT_TYPE_LEAGUE_NAME}};

constexpr const char* CHECK_LABEL = "VARO_TRANSLATION_PARSER::check_data";

// Only A-Z fold; every other byte (all of 0x80 and above too) stays.
inline uint8 fold(uint8 c) { return (c >= 'A' && c <= 'Z') ? uint8(c + 32) : c; }

int32 category_type(const char* name) {
  for (const CATEGORY& category : CATEGORIES)
    if (strcmpi(name, category.name) == 0) return category.type;
  return 0;
}

int32 column_of(const char* name) {
  for (int32 i = 1; i <= 5; ++i)
    if (strcmpi(name, COLUMN_NAMES[i]) == 0) return i;
  return 0;
}

char* copy_text(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy != nullptr) std::memcpy(copy, text, n + 1);
  return copy;
}

void replace_all(std::string* text, const char* pattern, const char* replacement) {
  const size_t pattern_length = std::strlen(pattern);
  const size_t replacement_length = std::strlen(replacement);
  size_t at = 0;
  while ((at = text->find(pattern, at)) != std::string::npos) {
    text->replace(at, pattern_length, replacement);
    at += replacement_length;
  }
}

// The "%s" / "%d" lists of the original and the translation. A per-cent sign
// followed by anything else empties both lists and ends that text's reading;
// the last character is never looked at.
void read_placeholders(const std::string& text, std::string* own, std::string* other) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    const char c = text[i + 1];
    if (c == 's' || c == 'd') {
      own->push_back('%');
      own->push_back(c);
    } else {
      own->clear();
      other->clear();
      return;
    }
  }
}

// The argument kinds a printf format consumes ('i' integer, 'f' floating,
// 's' text, 'p' pointer; length modifiers kept before the kind). False when
// the format would write through an argument (%n).
bool format_arguments(const std::string& text, std::string* kinds) {
  kinds->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    if (j >= text.size()) break;
    if (text[j] == '%') {
      i = j;
      continue;
    }
    while (j < text.size() && std::strchr("-+ #0'", text[j]) != nullptr) ++j;
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '*' ||
                               text[j] == '.' || text[j] == '$')) {
      if (text[j] == '*') kinds->append("i;");
      ++j;
    }
    std::string length;
    while (j < text.size() && std::strchr("hlLqjzt", text[j]) != nullptr) length.push_back(text[j++]);
    if (j >= text.size()) break;
    const char c = text[j];
    if (c == 'n') return false;
    if (std::strchr("diouxXc", c) != nullptr)
      kinds->append(length + "i;");
    else if (std::strchr("feEgGaA", c) != nullptr)
      kinds->append(length + "f;");
    else if (c == 's')
      kinds->append(length + "s;");
    else if (c == 'p')
      kinds->append("p;");
    i = j;  // any other character is printed as it stands
  }
  return true;
}

// A translation formatted with the original's arguments must consume no
// more of them, and of the same kinds, in the same order.
bool formats_compatible(const std::string& original, const std::string& translation) {
  std::string wanted, used;
  format_arguments(original, &wanted);
  if (!format_arguments(translation, &used)) return false;
  return wanted.compare(0, used.size(), used) == 0;
}

bool is_translate_separator(char c) {
  switch (c) {
    case ' ': case ':': case ',': case ';': case '-': case '\'': case '"': case '(':
    case ')': case '!': case '?': case '=': case '*': case '.': case '/': case '+':
    case '[': case ']': case '|': case '^': case '&': case '#': case '\n': case '\t':
    case '\r': case '\f':
      return true;
    default:
      return false;
  }
}

// Position of the first occurrence of pattern in text[0..length), or -1.
int find_in(const char* text, int length, const char* pattern, bool ignore_case) {
  const int n = static_cast<int>(std::strlen(pattern));
  for (int i = 0; i + n <= length; ++i) {
    int k = 0;
    for (; k < n; ++k) {
      uint8 a = uint8(text[i + k]), b = uint8(pattern[k]);
      if (ignore_case) {
        a = fold(a);
        b = fold(b);
      }
      if (a != b) break;
    }
    if (k == n) return i;
  }
  return -1;
}

// Original and key agree over length bytes (A-Z folded); stops early only
// where both end.
bool originals_agree(const char* original, const char* key, int length) {
  for (int i = 0; i < length; ++i) {
    const uint8 a = uint8(original[i]), b = uint8(key[i]);
    if (a == 0 && b == 0) return true;
    if (fold(a) != fold(b)) return false;
  }
  return true;
}

// Equal over the shorter length, A-Z folded.
bool comments_agree(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (fold(uint8(*a)) != fold(uint8(*b))) return false;
  return true;
}

bool type_fits(int32 candidate, int32 wanted) {
  if (candidate == wanted) return true;
  const bool wanted_name = wanted == TEXT_TYPE_FIRST_NAME || wanted == TEXT_TYPE_LAST_NAME;
  const bool candidate_name =
      candidate == TEXT_TYPE_FIRST_NAME || candidate == TEXT_TYPE_LAST_NAME;
  if (wanted_name) return candidate_name;
  return true;
}

void delete_entry(void* item) { delete static_cast<TRANSLATION_ENTRY*>(item); }

const char* not_translated(const char* text) { return empty_if_untranslated ? "" : text; }

}  // namespace

// ---- Store ------------------------------------------------------------------------

TRANSLATION_ENTRY::~TRANSLATION_ENTRY() {
  std::free(original);
  std::free(translation);
  std::free(comment);
}

TRANSLATION_NODE::TRANSLATION_NODE() { entries.item_callback = delete_entry; }

TRANSLATION_NODE::~TRANSLATION_NODE() {
  entries.delete_all();
  for (auto& child : children) delete child.second;
}

TRANSLATION_STORE::~TRANSLATION_STORE() { clear(); }

bool TRANSLATION_STORE::insert(TRANSLATION_ENTRY* entry) {
  if (entry == nullptr) return false;
  if (entry->original == nullptr) {
    delete entry;
    return false;
  }
  TRANSLATION_NODE* node = &root;
  for (int i = 0; i < TRANSLATION_KEY_DEPTH && entry->original[i] != 0; ++i) {
    const uint8 c = fold(uint8(entry->original[i]));
    auto found = node->children.find(c);
    if (found == node->children.end()) {
      TRANSLATION_NODE* child = new (std::nothrow) TRANSLATION_NODE();
      if (child == nullptr) {
        delete entry;
        return false;
      }
      found = node->children.emplace(c, child).first;
    }
    node = found->second;
  }
  if (!node->entries.add(entry)) {
    delete entry;
    return false;
  }
  ++entry_count;
  return true;
}

const TRANSLATION_NODE* TRANSLATION_STORE::find_node(const char* key, int length) const {
  if (key == nullptr) return nullptr;
  const TRANSLATION_NODE* node = &root;
  const int depth = length < TRANSLATION_KEY_DEPTH ? length : TRANSLATION_KEY_DEPTH;
  for (int i = 0; i < depth; ++i) {
    auto found = node->children.find(fold(uint8(key[i])));
    if (found == node->children.end()) return nullptr;
    node = found->second;
  }
  return node;
}

void TRANSLATION_STORE::clear() {
  root.entries.delete_all();
  for (auto& child : root.children) delete child.second;
  root.children.clear();
  version.clear();
  active = false;
  entry_count = 0;
}

// ---- translate ----------------------------------------------------------------------

const char* translate(int text_type, const char* text, const char* comment) {
  return translate_with_store(&translation_store, text_type, text, comment);
}

const char* translate_with_store(const TRANSLATION_STORE* store, int text_type, const char* text,
                                 const char* comment) {
  if (text == nullptr || store == nullptr || !store->active) return not_translated(text);
  PERFORMANCE_TIMER timer("translate", performance_table != nullptr);
  if (text[0] == 0) return not_translated(text);

  const int length = static_cast<int>(std::strlen(text));
  int prefix = 0;
  while (prefix < length && is_translate_separator(text[prefix])) ++prefix;
  if (prefix == length) return not_translated(text);
  int core_end = length;
  while (core_end > prefix && is_translate_separator(text[core_end - 1])) --core_end;

  const char* key = text + prefix;
  int key_length = length - prefix;
  const int core_length = core_end - prefix;
  if (text_type == TEXT_TYPE_LAST_NAME) {
    int cut = find_in(key, key_length, " Jr.", true);
    if (cut < 0) cut = find_in(key, key_length, " Sr.", true);
    if (cut < 0) cut = find_in(key, key_length, " III", false);
    if (cut >= 0) key_length = cut;
  }
  const int look_length = key_length < core_length ? key_length : core_length;
  if (look_length <= 0) return not_translated(text);

  const TRANSLATION_NODE* node = store->find_node(key, look_length);
  if (node == nullptr || node->entries.count == 0) return not_translated(text);

  const bool with_comment = comment != nullptr && comment[0] != 0;
  const TRANSLATION_ENTRY* winner = nullptr;
  const TRANSLATION_ENTRY* fallback = nullptr;
  if (with_comment) {
    for (int i = 0; i < node->entries.count && winner == nullptr; ++i) {
      const auto* entry = static_cast<const TRANSLATION_ENTRY*>(node->entries.items[i]);
      if (!originals_agree(entry->original, key, look_length)) continue;
      if (entry->comment == nullptr || entry->comment[0] == 0) continue;
      if (!comments_agree(entry->comment, comment)) continue;
      if (entry->type == text_type)
        winner = entry;
      else if (type_fits(entry->type, text_type))
        fallback = entry;
    }
  }
  for (int i = 0; i < node->entries.count && winner == nullptr; ++i) {
    const auto* entry = static_cast<const TRANSLATION_ENTRY*>(node->entries.items[i]);
    if (entry->comment != nullptr && entry->comment[0] != 0) continue;
    if (!originals_agree(entry->original, key, look_length)) continue;
    if (entry->type == text_type)
      winner = entry;
    else if (fallback == nullptr && type_fits(entry->type, text_type))
      fallback = entry;
  }
  if (winner == nullptr) winner = fallback;
  if (winner == nullptr || winner->translation == nullptr) return not_translated(text);

  // prefix + translation + what the look-up left out of the core (a name's
  // " Jr.", " Sr." or " III") + suffix.
  const char* rest = key + look_length;
  const size_t rest_length = std::strlen(rest);
  const size_t translation_length = std::strlen(winner->translation);
  RUFT_STRING* result = new_temp_string();
  if (!result->reserve(static_cast<int>(prefix + translation_length + rest_length + 1)))
    return not_translated(text);
  char* out = result->text;
  std::memcpy(out, text, static_cast<size_t>(prefix));
  std::memcpy(out + prefix, winner->translation, translation_length);
  std::memcpy(out + prefix + translation_length, rest, rest_length + 1);
  return result->text;
}

// ---- Reader -----------------------------------------------------------------------------

VARO_TRANSLATION_PARSER::VARO_TRANSLATION_PARSER(TRANSLATION_STORE* store_in, int32 column_in)
    : column(column_in), store(store_in) {}

VARO_TRANSLATION_PARSER::~VARO_TRANSLATION_PARSER() { delete pending; }

void VARO_TRANSLATION_PARSER::start_element(const char* name, const char** attributes) {
  if (name == nullptr) return;
  if (strcmpi(name, "HCS") == 0) {
    if (pending != nullptr) check_data("HCS");
    pending = new (std::nothrow) TRANSLATION_ENTRY();
    for (RUFT_STRING& text : texts) text.clear();
    comment_text.clear();
    for (bool& flag : inside) flag = false;
    inside_comment = false;
    return;
  }
  if (const int32 c = column_of(name); c != 0) {
    inside[c] = true;
    return;
  }
  if (strcmpi(name, "DC") == 0) {
    inside_comment = true;
    return;
  }
  if (const int32 type = category_type(name); type != 0) {
    category = type;
    return;
  }
  if (strcmpi(name, "TRANSLATION_DATA") == 0) {
    root_opened = true;
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2)
      if (strcmpi(a[0], "version") == 0 && store != nullptr) store->version.set(a[1]);
    return;
  }
  if (gs_trace_mode) log_trace("VARO_TRANSLATION_PARSER", "Unknown tag", name);
}

void VARO_TRANSLATION_PARSER::end_element(const char* name) { check_data(name); }

void VARO_TRANSLATION_PARSER::character_data(const char* text, int32 length) {
  if (text == nullptr || length <= 0) return;
  const std::string piece(text, static_cast<size_t>(length));
  for (int32 c = 1; c <= 5; ++c) {
    if (inside[c]) {
      texts[c].append(piece.c_str());
      break;
    }
  }
  if (inside_comment) comment_text.append(piece.c_str());
}

void VARO_TRANSLATION_PARSER::error(const char* message, const char* context, int32 line) {
  if (message == nullptr || context == nullptr) return;
  char report[XML_PARSER_ERROR_TEXT_MAX + 1];
  XML_PARSER::format_error(report, sizeof(report), message, context, line);
  report_utility_error("XML parsing error in VARO_TRANSLATION_PARSER", report);
}

void VARO_TRANSLATION_PARSER::check_data(const char* name) {
  if (name == nullptr) return;
  if (const int32 c = column_of(name); c != 0) {
    inside[c] = false;
    return;
  }
  if (strcmpi(name, "DC") == 0) {
    inside_comment = false;
    return;
  }
  if (category_type(name) != 0) {
    category = 0;
    return;
  }
  if (strcmpi(name, "TRANSLATION_DATA") == 0) {
    root_closed = true;
    return;
  }
  if (strcmpi(name, "HCS") != 0 || pending == nullptr) return;

  TRANSLATION_ENTRY* entry = pending;
  pending = nullptr;
  const bool any_translation = !texts[LANGUAGE_KOREAN].is_empty() ||
                               !texts[LANGUAGE_JAPANESE].is_empty() ||
                               !texts[LANGUAGE_CHINESE].is_empty() ||
                               !texts[LANGUAGE_SPANISH].is_empty();
  const bool column_valid = column >= LANGUAGE_KOREAN && column <= LANGUAGE_CHINESE;
  if (texts[LANGUAGE_ENGLISH].is_empty() || !any_translation) {
    delete entry;
    return;
  }
  if (category == 0) {
    log_trace(CHECK_LABEL, "Error, type not set! Original:", texts[LANGUAGE_ENGLISH].c_str(),
              "- Translated:", column_valid ? texts[column].c_str() : "");
    delete entry;
    return;
  }
  if (!column_valid || texts[column].is_empty()) {
    delete entry;
    return;
  }

  std::string original(texts[LANGUAGE_ENGLISH].c_str());
  std::string translated(texts[column].c_str());
  std::string comment(comment_text.c_str());

  std::string original_list, translated_list;
  read_placeholders(original, &original_list, &translated_list);
  read_placeholders(translated, &translated_list, &original_list);
  if (original_list != translated_list) {
    log_trace(CHECK_LABEL,
              "Error, tokens in original and translated strings don't match!\tOriginal\t",
              original.c_str(), "\tTranslated\t", translated.c_str());
    replace_all(&translated, "%s", "[?]");
    replace_all(&translated, "%d", "[?]");
    translated += original_list;
  }
  // The repair above misses other conversions (and lists emptied by "%%"):
  // a translation that would read more or other arguments than the original
  // gives them, or write through one, is not used.
  if (!formats_compatible(original, translated)) {
    log_trace(CHECK_LABEL, "Error, unsafe format in translated string, entry dropped!\tOriginal\t",
              original.c_str(), "\tTranslated\t", translated.c_str());
    delete entry;
    return;
  }

  replace_all(&original, "{nl}", "\n");
  replace_all(&translated, "{nl}", "\n");
  replace_all(&comment, "{nl}", "\n");

  entry->type = category;
  entry->original = copy_text(original.c_str());
  entry->translation = copy_text(translated.c_str());
  entry->comment = copy_text(comment.c_str());
  if (store != nullptr)
    store->insert(entry);  // an entry without its original copy is dropped there
  else
    delete entry;
}

// ---- Loading ------------------------------------------------------------------------------

bool load_translations_from(TRANSLATION_STORE* store, const FOLDER& custom_data, int language) {
  if (store == nullptr || language < LANGUAGE_KOREAN || language > LANGUAGE_CHINESE) return false;
  constexpr const char* LABEL = "VARO_TRANSLATION::load_data";
  FOLDER folder(custom_data);
  if (!folder.move_down(TRANSLATION_FOLDER_NAME, false)) {
    log_trace(LABEL, "Error! Unable to load", custom_data.get_full_path(TRANSLATION_FOLDER_NAME));
    return false;
  }
  bool loaded = false;
  {
    PERFORMANCE_TIMER timer("load_data", performance_table != nullptr);
    VARO_TRANSLATION_PARSER* parser = new (std::nothrow) VARO_TRANSLATION_PARSER(store, language);
    if (parser != nullptr) {
      loaded = parser->parse_file(&folder, TRANSLATION_FILE_NAME) && parser->is_complete();
      delete parser;
    }
  }
  log_trace(LABEL, loaded ? "Successfully loaded" : "Error! Unable to load",
            folder.get_full_path(TRANSLATION_FILE_NAME));
  if (loaded) store->active = true;
  return loaded;
}

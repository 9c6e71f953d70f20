// The text engine's narrow form: categories read from a text category file,
// one text per request, say_phrase and the phrase-builder hooks.
#include "text_engine.h"

#include <strings.h>

#include <cstdlib>

#include <string>
#include <unordered_map>

#include "folder.h"
#include "game.h"
#include "game_pbp.h"
#include "scheduled_game.h"
#include "thread_scratch.h"
#include "trace_log.h"
#include "xml_parser.h"

TEXT_ENGINE* text_engine = nullptr;

namespace {

bool same_name(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

// \" and \' of a stored text become plain quotes.
std::string unescape_quotes(const char* text)
{
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (p[0] == '\\' && (p[1] == '"' || p[1] == '\'')) {
      out.push_back(p[1]);
      ++p;
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

// Reads CAT, OBJ and TXT elements into the engine; other elements are
// accepted and left alone. Errors end the parse without ending the program.
class TEXT_PARSER : public XML_PARSER {
 public:
  explicit TEXT_PARSER(TEXT_ENGINE* engine_in) : engine(engine_in) {}

  void start_element(const char* name, const char** attributes) override
  {
    collecting = false;
    if (same_name(name, "TEXT_FILE")) {
      for (const char** a = attributes; a && a[0]; a += 2)
        if (same_name(a[0], "fileversion"))
          engine->file_version.set(a[1]);
    } else if (same_name(name, "CAT")) {
      category = nullptr;
      for (const char** a = attributes; a && a[0]; a += 2) {
        if (same_name(a[0], "id")) {
          const int id = std::atoi(a[1] ? a[1] : "");
          if (id != -1) {
            category = &engine->categories[id];
            category->id = id;
          }
        }
      }
    } else if (same_name(name, "OBJ")) {
      in_object = category != nullptr;
      object_text.clear();
      if (!in_object)
        return;
      for (const char** a = attributes; a && a[0]; a += 2)
        if (same_name(a[0], "text"))
          object_text = unescape_quotes(a[1]);
    } else if (same_name(name, "TXT")) {
      collecting = in_object;
      collected.clear();
    }
  }

  void end_element(const char* name) override
  {
    if (same_name(name, "TXT")) {
      if (collecting && !collected.empty())
        object_text = unescape_quotes(collected.c_str());
      collecting = false;
    } else if (same_name(name, "OBJ")) {
      if (in_object && category && !object_text.empty())
        category->texts.emplace_back(object_text.c_str());
      in_object = false;
      object_text.clear();
    } else if (same_name(name, "CAT")) {
      category = nullptr;
    }
  }

  void character_data(const char* text, int32 length) override
  {
    if (collecting && length > 0)
      collected.append(text, static_cast<size_t>(length));
  }

  void error(const char* message, const char* context, int32 line) override
  {
    (void)context;
    log_trace("load_text_file", message ? message : "XML error", get_temp_string_of_line(line));
  }

 private:
  static const char* get_temp_string_of_line(int32 line)
  {
    RUFT_STRING* s = new_temp_string();
    s->format("line %d", line);
    return s->c_str();
  }

  TEXT_ENGINE* engine;
  TEXT_CATEGORY* category = nullptr;
  bool in_object = false;
  bool collecting = false;
  std::string object_text;
  std::string collected;
};

}  // namespace

// ---- TEXT_ENGINE

bool TEXT_ENGINE::load_text_file(const FOLDER* folder, const char* name)
{
  if (!folder || !name)
    return false;
  file_version.clear();
  clear_categories();
  loaded = false;
  TEXT_PARSER parser(this);
  if (!parser.parse_file(folder, name) || parser.had_error()) {
    log_trace("load_text_file", "could not load text file", name);
    return false;
  }
  loaded = true;
  return true;
}

void TEXT_ENGINE::add_text(int category, const char* text)
{
  TEXT_CATEGORY& entry = categories[category];
  entry.id = category;
  entry.texts.emplace_back(text ? text : "");
}

const TEXT_CATEGORY* TEXT_ENGINE::find_category(int category) const
{
  auto it = categories.find(category);
  return it == categories.end() ? nullptr : &it->second;
}

void TEXT_ENGINE::clear_categories() { categories.clear(); }

// ---- TEXT_CATEGORY

RUFT_STRING* TEXT_CATEGORY::get_text(TEXT_ENGINE* engine, int category, const TEXT_OBJECT_PAIR* pairs,
                                     int pair_count, int variation, bool quiet)
{
  (void)pairs;
  (void)pair_count;
  RUFT_STRING* result = new_temp_string();
  const TEXT_CATEGORY* found = engine ? engine->find_category(category) : nullptr;
  if (!found || found->texts.empty()) {
    result->set(quiet ? "" : "#ERROR: category not found");
    return result;
  }
  const int n = static_cast<int>(found->texts.size());
  int index = 0;
  if (variation > 0) {
    index = (variation - 1) % n;
  } else {
    // Each thread rotates through a category's texts on its own, so games on
    // different workers do not disturb each other and no game draw is used.
    thread_local std::unordered_map<int, int> cursors;
    int& cursor = cursors[category];
    index = cursor % n;
    cursor = (cursor + 1) % n;
  }
  result->set(found->texts[static_cast<size_t>(index)].c_str());
  return result;
}

// ---- say_phrase

bool say_phrase(GAME* game, int phrase_id, const void* object1, int kind1, const void* object2, int kind2,
                const void* object3, int kind3, const void* object4, int kind4, int entry_index)
{
  if (!game)
    return false;
  const bool dump = (PBP_SETTINGS::dump_in_game_commentary_to_file & 1) != 0;
  const bool replay = game->save_replay || game->generate_highlights;
  const bool exhibition = game->scheduled_game && game->scheduled_game->game_type == 1;
  if (game->quick_sim && !dump && (!replay || exhibition))
    return false;
  const TEXT_OBJECT_PAIR pairs[5] = {
      {game, TEXT_OBJECT_GAME}, {object1, kind1}, {object2, kind2}, {object3, kind3}, {object4, kind4}};
  const RUFT_STRING* text = TEXT_CATEGORY::get_text(text_engine, phrase_id, pairs, 5, -1, false);
  if (!text || text->find("#ERROR", 0, true) >= 0)
    return false;
  return add_pbp_line(game, text->c_str(), entry_index) > 0;
}

// ---- Phrase builders

void (*PBP_PHRASE_BUILDERS::first_pitch)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::delivery)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::contact)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::ball_direction)(GAME*, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::ground_ball)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::fielding)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::throw_to)(GAME*, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::out_at_base)(GAME*, int, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::fielder_reaches)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::catch_ball)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::double_play)(GAME*, int, int, int, int, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::runner_result)(GAME*, int, int, int, int, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::game_intro)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::new_pitcher)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::new_batter)(GAME*, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::new_fielder)(GAME*, int) = nullptr;
void (*PBP_PHRASE_BUILDERS::extra_inning_runner)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::half_inning_end)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::round_won)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::game_over)(GAME*) = nullptr;
void (*PBP_PHRASE_BUILDERS::play_remark)(GAME*, int) = nullptr;

using B = PBP_PHRASE_BUILDERS;

void pbp_first_pitch(GAME* game) { if (B::first_pitch) B::first_pitch(game); }
void pbp_delivery(GAME* game) { if (B::delivery) B::delivery(game); }
void pbp_contact(GAME* game) { if (B::contact) B::contact(game); }
void pbp_ball_direction(GAME* game, int mode) { if (B::ball_direction) B::ball_direction(game, mode); }
void pbp_ground_ball(GAME* game) { if (B::ground_ball) B::ground_ball(game); }
void pbp_fielding(GAME* game) { if (B::fielding) B::fielding(game); }
void pbp_throw(GAME* game, int base) { if (B::throw_to) B::throw_to(game, base); }
void pbp_out_at_base(GAME* game, int base, int flag) { if (B::out_at_base) B::out_at_base(game, base, flag); }
void pbp_fielder_reaches(GAME* game) { if (B::fielder_reaches) B::fielder_reaches(game); }
void pbp_catch(GAME* game) { if (B::catch_ball) B::catch_ball(game); }
void pbp_double_play(GAME* game, int v1, int v2, int v3, int v4, int v5)
{
  if (B::double_play)
    B::double_play(game, v1, v2, v3, v4, v5);
}
void pbp_runner_result(GAME* game, int v1, int v2, int v3, int v4, int v5)
{
  if (B::runner_result)
    B::runner_result(game, v1, v2, v3, v4, v5);
}
void pbp_game_intro(GAME* game) { if (B::game_intro) B::game_intro(game); }
void pbp_new_pitcher(GAME* game) { if (B::new_pitcher) B::new_pitcher(game); }
void pbp_new_batter(GAME* game, int base) { if (B::new_batter) B::new_batter(game, base); }
void pbp_new_fielder(GAME* game, int position) { if (B::new_fielder) B::new_fielder(game, position); }
void pbp_extra_inning_runner(GAME* game) { if (B::extra_inning_runner) B::extra_inning_runner(game); }
void pbp_half_inning_end(GAME* game) { if (B::half_inning_end) B::half_inning_end(game); }
void pbp_round_won(GAME* game) { if (B::round_won) B::round_won(game); }
void pbp_game_over(GAME* game) { if (B::game_over) B::game_over(game); }
void pbp_play_remark(GAME* game, int code) { if (B::play_remark) B::play_remark(game, code); }

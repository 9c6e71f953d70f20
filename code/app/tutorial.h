// The screen tutorial's data (steps read from tutorial_data.xml, the seen
// steps kept in tutorials.dat), the rules that decide which step a page
// shows, and the usage-statistics table of pages, dialogs and features.
//
// Application thread only.
#pragma once

#include <vector>

#include "ruft_string.h"
#include "ruft_types.h"
#include "xml_parser.h"

class FOLDER;

constexpr int32 TUTORIAL_DEFAULT_TAB = 11;
#define TUTORIAL_DATA_FILE_NAME "tutorial_data.xml"
#define TUTORIAL_SEEN_FILE_NAME "tutorials.dat"
constexpr int32 TUTORIAL_SEEN_FILE_VERSION = 1;

enum TUTORIAL_LANGUAGE : int {
  TUTORIAL_EN = 0, TUTORIAL_KR = 1, TUTORIAL_ES = 2, TUTORIAL_JP = 3, TUTORIAL_CN = 4,
  TUTORIAL_LANGUAGES = 5
};

struct TUTORIAL_STEP {
  TUTORIAL_STEP() = default;
  ~TUTORIAL_STEP();
  TUTORIAL_STEP(const TUTORIAL_STEP&) = delete;
  TUTORIAL_STEP& operator=(const TUTORIAL_STEP&) = delete;

  char* text[TUTORIAL_LANGUAGES] = {};    // owned
  char* link = nullptr;                   // owned or null
  char* group[TUTORIAL_LANGUAGES] = {};   // owned or null (null = the empty group)
  int32 page_id = 0;
  int32 tab = TUTORIAL_DEFAULT_TAB;
  int32 step_id = 0;
  int32 next_step_id = 0;
  int32 screen_object_id = 0;
  int32 position = 0;
  uint8 card_mode = 0;
  uint8 im = 0;
  uint8 enabled = 0;
  uint8 shown = 0;

  // Text in a language (1 base/other, 2 Korean, 3 Spanish, 4 Japanese,
  // 5 Chinese, as the interface language codes).
  const char* get_text(int interface_language) const;
};

struct TUTORIAL_DATA {
  RUFT_STRING file_version;
  RUFT_STRING second_text;
  std::vector<TUTORIAL_STEP*> steps;   // owned, file order
};
extern TUTORIAL_DATA tutorial_data;

// Program-wide tutorial state (the page flags live in page_requests).
struct TUTORIAL_STATE {
  TUTORIAL_STEP* current_step = nullptr;   // the step shown last
  RUFT_STRING current_group;               // empty = the general tutorials
};
extern TUTORIAL_STATE tutorial_state;

class TUTORIAL_PARSER : public XML_PARSER {
public:
  explicit TUTORIAL_PARSER(TUTORIAL_DATA* target);
  ~TUTORIAL_PARSER() override;

  void start_element(const char* name, const char** attributes) override;
  void end_element(const char* name) override;
  void character_data(const char* text, int32 length) override;
  void error(const char* message, const char* context, int32 line) override;
  // Finishes a step still open at the end of the document.
  void finish();

private:
  enum { COLLECTORS = 11 };
  void finish_step();

  TUTORIAL_DATA* data;
  RUFT_STRING collectors[COLLECTORS];
  bool inside[COLLECTORS] = {};
  TUTORIAL_STEP* step = nullptr;
};

// Reads tutorial_data.xml from folder (null: $MYCUSTDATA/text) and then the
// seen-steps file from prefs_folder (null: $MYPREFDATA). False when the
// data file could not be read (the table stays empty).
bool load_tutorial_data(const FOLDER* folder = nullptr, const FOLDER* prefs_folder = nullptr);
// Takes the shown flags from tutorials.dat; false when it is missing or short.
bool load_tutorial_seen_steps(const FOLDER* prefs_folder = nullptr);
// Writes tutorials.dat (version 1, count, {id, shown} per step in order).
bool save_tutorial_seen_steps(const FOLDER* prefs_folder = nullptr);
void clear_tutorial_data();

// The card-mode flag the step rules compare with (null: card_mode_active).
typedef bool (*TUTORIAL_CARD_MODE)();
void set_tutorial_card_mode(TUTORIAL_CARD_MODE query);

bool tutorial_step_in_group(const TUTORIAL_STEP* step, const char* group);
// On the page: page id, tab, card mode, im 0, in the current group.
bool tutorial_step_on_page(const TUTORIAL_STEP* step, int32 page_id, int32 tab);
int count_page_tutorial_steps(int32 page_id, int32 tab);
int32 find_page_tutorial_step_id(int32 page_id, int32 tab, int32 position);
// The enabled step on the page at the position (null when none).
TUTORIAL_STEP* find_page_tutorial_step(int32 page_id, int32 tab, int32 position);
TUTORIAL_STEP* find_tutorial_step_by_id(int32 step_id);
void reset_tutorial_group(const char* group);
// The bottom bar's replay: every enabled step of the page marked not shown.
void reset_page_tutorial_steps(int32 page_id, int32 tab);

// Entering a page: the decision of the page base's create step.
struct TUTORIAL_ENTER_RESULT {
  bool show = false;          // the show flag
  bool resume = false;        // the resume flag afterwards
  bool warn = false;          // show the "left the ongoing tutorial" warning
  int32 tutorial_step = 1;    // the page's position afterwards
};
TUTORIAL_ENTER_RESULT tutorial_enter_page(int32 page_id, int32 tab, int32 tutorial_step,
                                          bool tutorials_enabled, bool resume);
// The warning of tutorial_enter_page.
extern const char* const TUTORIAL_LEFT_WARNING_TEXT;

// Showing a step: the step due at the page's position (null when none);
// makes it the current step and clears step_unfinished when one is due.
TUTORIAL_STEP* tutorial_due_step(int32 page_id, int32 tab, int32 tutorial_step, bool resume,
                                 bool* step_unfinished);

// Box geometry of a step: screen size, line height, and the object's
// rectangle (has_object false: no object).
struct TUTORIAL_BOX {
  int x = 0, y = 0, width = 0, height = 0;
};
TUTORIAL_BOX tutorial_box_geometry(int screen_w, int screen_h, int line, bool has_object, int ox,
                                   int oy, int ow, int oh);
// Title of the box ("SCREEN TUTORIAL" or "SCREEN TUTORIAL (a of b)").
RUFT_STRING tutorial_box_title(int position, int count);
// The box's two buttons: "Disable Tutorial" (-35), then "Next Step in
// Tutorial" (-36) while more steps follow, else "OK" (-105).
struct TUTORIAL_BOX_BUTTON {
  const char* text;
  int32 event;
};
constexpr int32 TUTORIAL_EVENT_DISABLE = -35;
constexpr int32 TUTORIAL_EVENT_NEXT = -36;
constexpr int32 TUTORIAL_EVENT_OK = -105;
void tutorial_box_buttons(int position, int count, TUTORIAL_BOX_BUTTON out[2]);

// ---- Usage statistics
enum : int32 { USAGE_PAGE = 1, USAGE_DIALOG = 2, USAGE_FEATURE = 3 };
constexpr uint32 USAGE_COUNT_MAX = 4294967294u;
struct USAGE_EVENT {
  int32 kind = 0;
  int32 id = 0;
  uint32 count = 0;
};
struct USAGE_STATISTICS {
  std::vector<USAGE_EVENT*> events;   // owned; order of first use
  int32 last_kind = 0;
  int32 last_id = 0;
};
extern USAGE_STATISTICS usage_statistics;
void record_usage_event(int kind, int32 id);
void clear_usage_events();
// The count of (kind, id); 0 when never counted.
uint32 get_usage_count(int kind, int32 id);

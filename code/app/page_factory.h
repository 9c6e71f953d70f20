// The page factory: PAGE_LINK::create_page builds, from a link alone, the
// page class that its page id names and lets it read its state back from the
// link's message bytes.
//
// Page classes arrive with their screens, so each one registers its builder
// here (register_page_builder) when it lands: the builder constructs the page
// (whose constructor hands it to the page manager) and reads the link's
// values in the order and widths its write_to_page_link wrote them, usually
// through a PAGE_LINK_READER. A buildable id whose class has not registered
// yet is answered like an id the factory cannot make: trace line, false.
//
// Application thread only.
#pragma once

#include "page_ids.h"
#include "page_link.h"
#include "ruft_string.h"
#include "ruft_types.h"

#include <vector>

class CALENDAR_DATE;
class FOLDER;

// Builds the page for a link whose read position stands at the start of its
// bytes. page_id is the link's id (6, 35, 48 and 54 reach the builder of the
// page they build with their own id, so that id 48 can pick mode 4). True
// when a page was made (also when a value could not be read: the page then
// keeps its defaults for the rest). False only when no page was made.
typedef bool (*PAGE_BUILDER)(PAGE_LINK* link, int32 page_id);

// Registers the builder of a buildable page id (the id the page carries:
// 5, 18, 28 ... the aliases follow). False for an id the factory never
// builds; a second registration replaces the first.
bool register_page_builder(int32 page_id, PAGE_BUILDER builder);
// Removes the builder of an id (tests, shut-down).
void unregister_page_builder(int32 page_id);
void clear_page_builders();
// The builder that create_page would use for a link id (aliases resolved);
// null when none is registered or the id is not buildable.
PAGE_BUILDER find_page_builder(int32 page_id);

// Whether the card mode is active: the card-mode pages 50 and 53 are only
// built then (outside it create_page builds nothing and answers true). Null
// = card_mode_active of the program-wide objects.
typedef bool (*PAGE_FACTORY_CARD_MODE)();
void set_page_factory_card_mode(PAGE_FACTORY_CARD_MODE query);

// Reads one page's state out of a link under the factory's rule: a read
// that carries a message (the value's name) stops the reading at its first
// failure and shows "CLASS::CLASS - unable to read <name> from page link";
// every later read then fails at once and its value keeps its default.
// Reads without a message only leave the link's error flag set on failure.
class PAGE_LINK_READER {
public:
  PAGE_LINK_READER(PAGE_LINK* link, const char* class_name);

  // name null = a read without a message.
  bool read_int32(int32* value, const char* name = nullptr);
  bool read_int16(int16* value, const char* name = nullptr);
  bool read_byte(uint8* value, const char* name = nullptr);
  bool read_bool(bool* value, const char* name = nullptr);
  bool read_float(float* value, const char* name = nullptr);
  bool read_text(RUFT_STRING* value, const char* name = nullptr);
  bool read_date(CALENDAR_DATE* value, const char* name = nullptr);
  bool read_folder(FOLDER* value, const char* name = nullptr);
  // A failure with a message of its own (the form "CLASS::CLASS - <text>").
  void fail(const char* text);

  // True until a read with a message failed.
  bool ok() const { return !stopped; }
  // True when the latest read succeeded.
  bool last_ok() const { return last_read_ok; }
  PAGE_LINK* get_link() const { return link; }

private:
  bool finish(bool success, const char* name);

  PAGE_LINK* link;
  const char* class_name;
  bool stopped = false;
  bool last_read_ok = true;
};

// Creates the page history and wires the navigation services into the page
// base and the database (usage counting, clearing the page-link lists when a
// game closes). Called once by the application's start-up.
void install_page_navigation_services();

// ---- The state each page id's link holds, in read order.
//
// Every buildable id has a layout: the values its page writes into its link
// and the factory reads back, with the message a failed read shows (the
// part after "CLASS::CLASS - "). read_page_link_state reads a link by its
// layout under the factory's rule and then carries out the factory's
// program-wide steps (current league, selected person ...); a page's
// builder takes the values from the state. write_page_link_state is the
// writer's side of the same layout.

enum PAGE_LINK_VALUE_KIND : uint8 {
  PLV_INT32, PLV_INT16, PLV_BYTE, PLV_FLOAT, PLV_TEXT, PLV_DATE, PLV_FOLDER,
  PLV_SHORT_TEXT,  // int32 count, then count characters of one byte (80-byte buffer)
  PLV_ID_LIST      // int32 count, then count int32 ids
};

struct PAGE_LINK_VALUE {
  PAGE_LINK_VALUE_KIND kind = PLV_INT32;
  bool present = false;      // the layout's condition held (a value was due)
  bool read = false;         // read successfully
  int64 number = 0;          // integer kinds
  float real = 0;
  RUFT_STRING text;          // text kinds
  CALENDAR_DATE* date = nullptr;   // owned; PLV_DATE only
  FOLDER* folder = nullptr;        // owned; PLV_FOLDER only
  std::vector<int32> ids;    // PLV_ID_LIST

  PAGE_LINK_VALUE() = default;
  PAGE_LINK_VALUE(const PAGE_LINK_VALUE& other);
  PAGE_LINK_VALUE& operator=(const PAGE_LINK_VALUE& other);
  ~PAGE_LINK_VALUE();
};

struct PAGE_LINK_STATE {
  int32 page_id = 0;               // the link's id
  std::vector<PAGE_LINK_VALUE> values;
  bool complete = false;           // every due value was read
  bool fell_back = false;          // the user id came from the current league

  // The value at index (a default-made one past the end).
  const PAGE_LINK_VALUE& at(size_t index) const;
  // The integer at index when it was read, else fallback.
  int64 get_int(size_t index, int64 fallback = 0) const;
  bool was_read(size_t index) const;
};

// Number of values in an id's layout (0 for ids without state or unknown).
int get_page_link_layout_size(int32 page_id);
// The kinds of an id's layout (kinds[i] for i < size); false for an unknown id.
bool get_page_link_layout_kinds(int32 page_id, std::vector<PAGE_LINK_VALUE_KIND>* kinds);

// Reads the link (from the start of its bytes) by its id's layout; false only
// for an id the factory does not build. Failed reads show their message
// once and leave the rest unread.
bool read_page_link_state(PAGE_LINK* link, int32 page_id, PAGE_LINK_STATE* state);
// Appends the values of state (in the layout of state->page_id) to the link.
bool write_page_link_state(PAGE_LINK* link, const PAGE_LINK_STATE& state);
// A state of the id's layout with every value present and zero (conditional
// parts absent), ready to fill and write.
PAGE_LINK_STATE make_page_link_state(int32 page_id);

// Program-wide values the factory writes while reading links.
struct PAGE_FACTORY_VALUES {
  int32 selected_person_id = 0;
  int32 draft_page_league_id = 0;
  int32 team_page_tab = 0;
  int32 team_page_view = 0;
  uint8 team_page_view_2 = 0;
  int32 league_news_view = 0;
  int32 statistics_split = 0;
  int32 selection_kind = 0;
  int32 selection_parameters[3] = {};
  int32 selection_list_mode = 0;
};
extern PAGE_FACTORY_VALUES page_factory_values;
// Whether a game is open for the fallbacks of ids 5, 6, 21, 43 and 44
// (null: a loaded current database).
typedef bool (*PAGE_FACTORY_GAME_OPEN)();
void set_page_factory_game_open(PAGE_FACTORY_GAME_OPEN query);

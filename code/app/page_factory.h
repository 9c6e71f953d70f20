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

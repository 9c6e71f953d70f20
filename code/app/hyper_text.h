// HYPER_TEXT_BASE: a screen object that shows a tagged text (tagged_text.h)
// laid out word by word: every word becomes a small label (WM_SCRIPT) or,
// when it belongs to a link, a button; value styles colour single words
// (ratings from very low to very high, bold). Each blank is its own object,
// so the spacing of the text is kept; a word is never broken inside a line.
//
// HYPER_TEXT is the concrete form every page and dialog uses: it turns the
// link tags into the callbacks of their buttons, which report to the
// application-wide link handler (hyper_text_links.h).
//
// Application thread only.
#pragma once

#include "gui_skin.h"
#include "ruft_types.h"
#include "tagged_text.h"
#include "wm/wm_screen_object.h"

class WM_BUTTON;
class WM_SCRIPT;
class WM_STYLE_SET;

// Skin style names (looked up with the object's skin prefix).
constexpr const char* HYPER_TEXT_STYLE_BUTTON = "HYPER_TEXT_BUTTON";
constexpr const char* HYPER_TEXT_STYLE_BACKGROUND = "HYPER_TEXT_BACKGROUND";
constexpr const char* HYPER_TEXT_STYLE_SCRIPT = "HYPER_TEXT_SCRIPT";
constexpr const char* HYPER_TEXT_STYLE_HIGH_VALUE = "HYPER_TEXT_SCRIPT_HIGH_VALUE";
constexpr const char* HYPER_TEXT_STYLE_VERY_HIGH_VALUE = "HYPER_TEXT_SCRIPT_VERY_HIGH_VALUE";
constexpr const char* HYPER_TEXT_STYLE_MEDIUM_VALUE = "HYPER_TEXT_SCRIPT_MEDIUM_VALUE";
constexpr const char* HYPER_TEXT_STYLE_LOW_VALUE = "HYPER_TEXT_SCRIPT_LOW_VALUE";
constexpr const char* HYPER_TEXT_STYLE_VERY_LOW_VALUE = "HYPER_TEXT_SCRIPT_VERY_LOW_VALUE";
constexpr const char* HYPER_TEXT_STYLE_BOLD = "HYPER_TEXT_SCRIPT_BOLD";

constexpr int HYPER_TEXT_PREFIX_MAX = 255;

// Which word style a tag field selects (case-sensitive): 0 none (a link), 1
// very high, 2 high, 3 medium, 4 low, 5 very low, 6 bold.
enum : int {
  HYPER_TEXT_VALUE_NONE = 0,
  HYPER_TEXT_VALUE_VERY_HIGH = 1,
  HYPER_TEXT_VALUE_HIGH = 2,
  HYPER_TEXT_VALUE_MEDIUM = 3,
  HYPER_TEXT_VALUE_LOW = 4,
  HYPER_TEXT_VALUE_VERY_LOW = 5,
  HYPER_TEXT_VALUE_BOLD = 6,
};
int get_hyper_text_value_style(const char* tag);

class HYPER_TEXT_BASE : public WM_SCREEN_OBJECT, public TAGGED_TEXT {
public:
  // Inclusive corners; prefix null = none (longer prefixes are cut to 255).
  HYPER_TEXT_BASE(GUI_SKIN_HANDLE skin, int16 left, int16 top, int16 right, int16 bottom,
                  const char* skin_prefix);
  ~HYPER_TEXT_BASE() override;

  // --- window-manager slots ---
  // Re-lays the text out when the size changes.
  void resize(int16 new_width, int16 new_height, bool with_children) override;

  // --- own slots ---
  // Parses the text (null = empty) and lays it out again.
  void set_text(const char* new_text) override;
  // Gives a link button its callbacks from the tag record.
  virtual void set_hyper_text_button_callback_info(WM_BUTTON* button, TAGGED_TEXT_TAG* tag) = 0;

  // Deletes the word objects and lays the current words out again.
  void build_objects();

  int32 get_content_height() const { return content_height; }
  WM_SCRIPT* get_container() const { return container; }
  const char* get_skin_prefix() const { return skin_prefix; }

  // --- fields ---
  GUI_SKIN_HANDLE skin;
  char skin_prefix[HYPER_TEXT_PREFIX_MAX + 1];
  WM_SCRIPT* container = nullptr;  // child
  int32 content_height = 0;
  bool plain_links = false;
};

class HYPER_TEXT : public HYPER_TEXT_BASE {
public:
  HYPER_TEXT(GUI_SKIN_HANDLE skin, int16 left, int16 top, int16 right, int16 bottom,
             const char* skin_prefix);
  ~HYPER_TEXT() override;

  // The link table (see hyper_text.cpp): event code and argument of the
  // application-wide link handler.
  void set_hyper_text_button_callback_info(WM_BUTTON* button, TAGGED_TEXT_TAG* tag) override;
};

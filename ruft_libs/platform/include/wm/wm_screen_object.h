// WM_SCREEN_OBJECT: the base of everything the window manager shows.
//
// Objects form trees (each owns an ordered list of children, first drawn
// first); the page manager owns one root per screen area. Beside the trees
// lies the global popup list: popups are drawn above every area and, while
// one is visible, only the topmost visible popup receives input. The class
// also holds the keyboard focus, the right-button press handling and the blink
// clock of flashing widgets.
//
// Note for derived classes: the field `colour` hides the type of the same
// name inside member scope; write `::colour` for the type there.
#pragma once

#include "llist.h"
#include "ruft_string.h"
#include "ruft_types.h"

class IMAGE;
class WM_SCREEN_OBJECT;

// Widget callback: answers an action code for the page manager (WMM_*,
// wm_page_manager.h). 0 = nothing happened; anything else ends the monitor
// pass that produced it and travels up to the page manager.
typedef int (*WM_CALLBACK)(WM_SCREEN_OBJECT* object, void* data1, void* data2);
// Focus change notification (called for the object losing and the one gaining it).
typedef void (*WM_FOCUS_CALLBACK)(WM_SCREEN_OBJECT* object, void* data);
// Predicate of find_object.
typedef bool (*WM_OBJECT_PREDICATE)(WM_SCREEN_OBJECT* object, void* argument);
// find_object predicate: argument points to the int32 id sought; id 0 never matches.
bool has_screen_object_id(WM_SCREEN_OBJECT* object, void* argument);

// Kind bits (WM_SCREEN_OBJECT::kind), set by the constructor of each class.
enum : uint64 {
  WMK_MANAGER = 1ull << 0,
  WMK_BUTTON = 1ull << 1,
  WMK_MENU = 1ull << 2,
  WMK_IMAGE = 1ull << 3,
  WMK_SCRIPT = 1ull << 4,
  WMK_DIALOG = 1ull << 5,
  WMK_ABOUT = 1ull << 6,
  WMK_SCROLLBAR = 1ull << 7,
  WMK_NUMPAD = 1ull << 8,
  WMK_FILE_SELECT = 1ull << 9,
  WMK_COLOUR_SELECT = 1ull << 10,
  WMK_FLAGS_SELECT = 1ull << 11,
  WMK_GRID = 1ull << 12,
  WMK_LIST_BOX = 1ull << 13,     // printed "Manager"
  WMK_UNNAMED_14 = 1ull << 14,
  WMK_TEXT_EDIT = 1ull << 15,    // printed "List Box"
  WMK_TEXT_WINDOW = 1ull << 16,
  WMK_PROGRESS_BAR = 1ull << 17,
  WMK_PROGRESS_BAR_DIALOG = 1ull << 18,
  WMK_ANIMATION = 1ull << 19,
  WMK_TICKER = 1ull << 20,
  WMK_VIDIPRINTER = 1ull << 21,
  WMK_FLOATING_MENU = 1ull << 22,
  WMK_KEYBOARD = 1ull << 23,
  WMK_KEYBOARD_DIALOG = 1ull << 24,
  WMK_RANGE_SELECTOR = 1ull << 25,
  WMK_TEXT_EDIT_DIALOG = 1ull << 26,
  WMK_CHECK_BOX = 1ull << 27,
  WMK_CUSTOM_OBJECT = 1ull << 28,
  WMK_TYPING_SCRIPT = 1ull << 29,
  WMK_NUMBER_SELECTOR = 1ull << 30,
  WMK_TEXT_EDIT_BOX_DIALOG = 1ull << 32,
  WMK_SELECT = 1ull << 33
};

// Right-button trigger of WM_SCREEN_OBJECT::right_trigger.
enum : int32 { WM_RIGHT_ON_PRESS = 0, WM_RIGHT_ON_RELEASE = 1, WM_RIGHT_ON_BOTH = 2 };
// Resize modes of WM_SCREEN_OBJECT::resize_mode.
enum : int32 { WM_RESIZE_BY_DIFFERENCE = 0, WM_RESIZE_PROPORTIONAL = 1, WM_RESIZE_CUT_TO_PARENT = 2 };

// Default frame shading type (shading type 1 means "the global default").
constexpr int32 WM_DEFAULT_SHADING_TYPE = 6;

class WM_SCREEN_OBJECT {
public:
  WM_SCREEN_OBJECT(bool visible, WM_CALLBACK callback, void* data1, void* data2);
  // Reports deletion while still attached (or never attached), drops the
  // focus and the right-button press, deletes the children.
  virtual ~WM_SCREEN_OBJECT();
  WM_SCREEN_OBJECT(const WM_SCREEN_OBJECT&) = delete;
  WM_SCREEN_OBJECT& operator=(const WM_SCREEN_OBJECT&) = delete;

  // --- virtual operations, in slot order (0/1 the destructor) ---
  virtual void show(bool with_children);                    // 2
  virtual void hide(bool popups, bool children);            // 3
  virtual int monitor();                                    // 4 input pass
  virtual int animate(bool popups);                         // 5 update pass
  virtual bool contains_point(int16 px, int16 py);          // 6
  virtual bool hit_test(int16 px, int16 py);                // 7
  virtual bool child_hit_test(int16 px, int16 py);          // 8
  virtual WM_SCREEN_OBJECT* find_object_at(int16 px, int16 py);              // 9
  virtual WM_SCREEN_OBJECT* find_object(WM_OBJECT_PREDICATE predicate, void* argument);  // 10
  virtual void move_to(int16 new_x, int16 new_y);           // 11
  virtual void resize(int16 new_width, int16 new_height, bool with_children);  // 12
  virtual void set_layer(int16 new_layer);                  // 13
  virtual void add_child(WM_SCREEN_OBJECT* object, bool relative);            // 14
  virtual void remove_child(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative);  // 15
  virtual bool is_focusable();                              // 16
  virtual void set_focus();                                 // 17
  virtual void set_state(uint8 new_state);                  // 18
  virtual int16 get_x();                                    // 19
  virtual int16 get_y();                                    // 20
  virtual int16 get_width();                                // 21
  virtual int16 get_height();                               // 22
  virtual void draw();                                      // 23
  virtual void draw_popups();                               // 24
  virtual void render();                                    // 25 paints into the back buffer
  virtual void invalidate();                                // 26 marks the rectangle dirty

  // --- non-virtual operations ---
  void set_parent(WM_SCREEN_OBJECT* new_parent);
  void add_popup(WM_SCREEN_OBJECT* object, bool relative);
  void remove_popup(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative);
  // flag2 has no effect.
  void delete_children(bool popups, bool flag2, bool children);
  void release_focus();
  // callback(object, data1, data2), 0 without a callback.
  int fire_callback(WM_SCREEN_OBJECT* object);
  RUFT_STRING dump();
  RUFT_STRING get_kind_names();
  int16 get_border_width(int32 type);
  // Frame of this object drawn into the back buffer (see wm_style_set_frame.h).
  void get_frame_colours(const ::colour* base, ::colour* dark, ::colour* light) const;
  void draw_frame(int16 x1, int16 y1, int16 x2, int16 y2, uint16 flags, const ::colour* base,
                  int32 shading_type, int16 radius) const;

  // Popup list queries.
  static int16 count_visible_popups();
  static int16 top_popup_layer();
  static bool is_popup(const WM_SCREEN_OBJECT* object);
  static WM_SCREEN_OBJECT* top_visible_popup(uint64 kind_mask);
  static int16 get_shading_border_width(int32 type);

  // --- fields, in declaration order ---
  int16 x = 0, y = 0, width = 0, height = 0;
  int16 hit_margin_x = 0, hit_margin_y = 0;
  uint8 state = 0;
  bool visible;
  bool needs_redraw;
  bool drawn = false;
  bool keep = false;           // never deleted by its owner, only hidden
  uint32 colour = 0;           // set when its alpha byte is not 0
  bool fixed_size = false;
  int32 resize_mode = WM_RESIZE_BY_DIFFERENCE;
  int16 layer = -1;            // area index; -2 - area for a popup; -1 none
  uint64 kind = 0;
  int32 shading_type = 1;
  WM_CALLBACK callback;
  WM_CALLBACK right_callback = nullptr;
  int32 right_trigger = WM_RIGHT_ON_BOTH;
  void* data1;
  void* data2;
  void* right_data1 = nullptr;
  void* right_data2 = nullptr;
  void* extra_data = nullptr;
  bool activation_key_was_down = false;
  void* ptm_info = nullptr;    // WM_PTM_OBJECT_INFO* describing the object (printed by dump)
  int32 screen_object_id = 0;  // id the tutorial finds the object by; 0 = none
  WM_SCREEN_OBJECT* parent = nullptr;
  WM_SCREEN_OBJECT* first_parent = nullptr;
  PTRLLIST children;
  WM_FOCUS_CALLBACK focus_callback = nullptr;
  void* focus_data = nullptr;
  bool focusable = false;
};

// ---------------------------------------------------------------------------
// Window-manager globals (application thread only)
// ---------------------------------------------------------------------------

extern PTRLLIST popup_list;                     // oldest first; the newest is topmost
extern WM_SCREEN_OBJECT* focus_object;
extern bool focus_seen;
extern WM_SCREEN_OBJECT* right_pressed_object;
extern bool popups_enabled;
extern uint8 flash_phase;                       // blink bits, see animate
extern uint32 animate_time;                     // ms at the start of the update pass
constexpr int activation_key = 36;              // Return
extern IMAGE* wm_back_buffer;                   // the back buffer of screen 0

// The back buffer, fetched again when it changed (null without one).
IMAGE* wm_get_back_buffer();
// The screen image whose current font stands in for font fields left at
// 255 / -1: the back buffer, or a default image while there is none.
IMAGE* wm_font_image();

// Text of the page-description record behind WM_SCREEN_OBJECT::ptm_info for
// dump(). The page tool manager installs it; without it dump prints the
// record as not described.
struct WM_PTM_DUMP_TEXT {
  const char* text;
  const char* description;
  const char* style_set_name;  // null when the record has no style set
};
typedef bool (*WM_PTM_DUMP_HOOK)(void* ptm_info, WM_PTM_DUMP_TEXT* out);
void set_ptm_dump_hook(WM_PTM_DUMP_HOOK hook);

// WM_MANAGER, the plain container used as an area root (and as a dialog's
// body), and WM_PAGE_BASE, the base of every page the page manager shows as
// an object.
#pragma once

#include "ruft_types.h"
#include "wm/wm_screen_object.h"

class WM_PAGE_MANAGER;

class WM_MANAGER : public WM_SCREEN_OBJECT {
public:
  // Visible, no callback, kind bit Manager; 0 x 0 covers screen 0.
  WM_MANAGER();
  ~WM_MANAGER() override;

  // Stores the size (children keep theirs); a visible manager is redrawn.
  void resize(int16 new_width, int16 new_height, bool with_children) override;
  bool is_focusable() override;  // false
  int16 get_width() override;    // size_to_screen first
  int16 get_height() override;
  // Children clipped to the manager's rectangle.
  void draw() override;
  void render() override;        // nothing

  // A width or height of 0 becomes that of screen 0.
  void size_to_screen();
};

// Set by a default page hook, so its caller can tell it was not overridden.
extern bool not_handled;

class WM_PAGE_BASE {
public:
  WM_PAGE_BASE() = default;
  virtual ~WM_PAGE_BASE() = 0;
  WM_PAGE_BASE(const WM_PAGE_BASE&) = delete;
  WM_PAGE_BASE& operator=(const WM_PAGE_BASE&) = delete;

  // --- virtual operations in slot order ---
  virtual void add_object(WM_SCREEN_OBJECT* object, bool relative);                         // 2
  virtual void remove_object(WM_SCREEN_OBJECT* object, bool delete_it, bool make_relative); // 3
  virtual int16 get_width();                                                                // 4
  virtual int16 get_height();                                                               // 5
  virtual int handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2);              // 6
  virtual int monitor();                                                                    // 7
  virtual bool is_same_page(WM_PAGE_BASE* other);                                           // 8
  virtual void leave();                                                                     // 9
  virtual int query_1();                                                                    // 10-13
  virtual int query_2();
  virtual int query_3();
  virtual int query_4();
  virtual void create(WM_PAGE_MANAGER* page_manager) = 0;                                   // 14
  virtual void hook();                                                                      // 15
  virtual void setup_hook(WM_PAGE_MANAGER* page_manager);                                   // 16
  virtual void hook_17();                                                                   // 17-24
  virtual void hook_18();
  virtual void hook_19();
  virtual void hook_20();
  virtual void hook_21();
  virtual void hook_22();
  virtual void hook_23();
  virtual void hook_24();

  // Makes this page the pending page of the area (-1 = the current area).
  void register_page(int area, WM_PAGE_MANAGER* manager, bool keep_in_history, bool with_monitor,
                     int32 id);
  // The root of the page's area (the current area for -1); null without one.
  WM_SCREEN_OBJECT* get_area_root();

  // WM_CALLBACK forwarding to handle_page of the current page of the current area.
  static int dispatch_handle_page(WM_SCREEN_OBJECT* object, void* data1, void* data2);
  // Record functions of registered pages (they act on the current record of
  // the current area).
  static void page_setup(WM_PAGE_MANAGER* manager);
  static void page_destroy(void** object_field);
  static int page_monitor();
  static void page_leave();
  static bool page_same(void* page_a, void* page_b);

  int32 page_id = 0;
  int32 area_index = -1;
  WM_PAGE_MANAGER* page_manager = nullptr;
};

// The recent page links of the open game: the pages shown last, newest
// first, at most 15, kept in memory while a game is open and stored in the
// game's folder as page_links/recent_page_links. The page base adds the link
// of each page it titles; the top bar opens them by index.
//
// File: one byte-order byte (0 written), int16 count, count stored links.
//
// These are the application object's page-link services; they act on the
// program-wide list. Application thread only.
#pragma once

#include "page_link.h"
#include "ruft_types.h"

constexpr int16 RECENT_PAGE_LINK_LIMIT = 15;
// Folder and file names inside the game's folder.
#define PAGE_LINKS_FOLDER_NAME "page_links"
#define RECENT_PAGE_LINKS_FILE_NAME "recent_page_links"

class FOLDER;

// Services the page-link lists read: whether a game is open, its folder,
// whether the card mode is active. Null entries: the current database
// (open when loaded) and its game folder; card_mode_active.
struct PAGE_LINK_STORE_HOOKS {
  bool (*game_open)() = nullptr;
  const FOLDER* (*game_folder)() = nullptr;
  bool (*card_mode)() = nullptr;
};
extern PAGE_LINK_STORE_HOOKS page_link_store_hooks;
bool page_links_game_open();
bool page_links_card_mode();
// The game's page_links folder into out; create makes it when missing.
bool get_page_links_folder(FOLDER* out, bool create);

class RECENT_PAGE_LINKS {
public:
  // Links of the new-game page (22) and the auto-play page (33) are not
  // recorded; an equal link moves to the front (keeping its old title);
  // else a copy goes in front, the oldest dropped at 15.
  static void add_recent_page_link(const PAGE_LINK& link);
  // Entry index into link, bookmark flag cleared; false for a bad index.
  static bool get_recent_page_link(int16 index, PAGE_LINK* link);
  static void clear_recent_page_links();
  static void save_recent_page_links();
  static void load_recent_page_links();

  static int16 get_count();
  // The entry itself (null for a bad index).
  static const PAGE_LINK* get(int16 index);
};

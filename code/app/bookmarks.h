// The bookmarked page links of the open game, in the order added, stored in
// the game's folder as page_links/bookmark_page_links (kx_bookmark_page_links
// while the card mode is active). The bookmarks file also carries the
// starting and the default page link (remembered_links.h).
//
// File: one byte-order byte (0 written), int16 count, count stored links,
// the starting page link, the default page link.
//
// Application thread only.
#pragma once

#include "page_link.h"
#include "ruft_types.h"

#define BOOKMARK_PAGE_LINKS_FILE_NAME "bookmark_page_links"
#define KX_BOOKMARK_PAGE_LINKS_FILE_NAME "kx_bookmark_page_links"

// The int16 count of the file bounds the list.
constexpr int16 BOOKMARK_PAGE_LINK_LIMIT = 32767;

class BOOKMARK_PAGE_LINKS {
public:
  // An equal link (page id and bytes) is overwritten in place, title and
  // flags too; else a copy is appended. False (with an error box) when the
  // list already holds 32767 bookmarks.
  static bool add_bookmark_page_link(const PAGE_LINK& link);
  // Bookmark index into link with its bookmark flag set; false with an
  // error box for a bad index or a missing list.
  static bool get_bookmark_page_link(int16 index, PAGE_LINK* link);
  static void clear_bookmark_page_links();
  static void save_bookmark_page_links();
  static void load_bookmark_page_links();

  static int16 get_count();
  static const PAGE_LINK* get(int16 index);
  // The file name of the current mode.
  static const char* get_file_name();
};

// PAGE_LINK: names a screen by its page id, a title and the page's own state
// (the message bytes the page wrote with write_to_page_link). Two links are
// equal when their page ids and message bytes are equal; titles do not count.
// The bookmark flag marks links taken from the bookmarks or the starting page
// link and is never stored.
//
// The page factory that rebuilds a page from a link, and the page-id table,
// come with the page navigation; this is the record itself.
#pragma once

#include "message.h"
#include "ruft_types.h"

constexpr int PAGE_LINK_TITLE_MAX = 255;

class PAGE_LINK : public MESSAGE {
public:
  PAGE_LINK();
  PAGE_LINK(const PAGE_LINK& other);
  PAGE_LINK& operator=(const PAGE_LINK& other);
  ~PAGE_LINK() override;

  // Frees the bytes and the title; page id 0.
  void clear() override;
  // Null clears the title.
  void set_title(const char* text);
  const char* get_title() const { return title ? title : ""; }
  // Message part, page id, bookmark flag and title; nothing for itself.
  void copy_from(const PAGE_LINK& other);
  // Same page id and equal bytes.
  bool is_equal(const PAGE_LINK& other) const;
  using MESSAGE::is_equal;

  // Stored form: the message part, int32 page id, int32 title length (below
  // 256) and the title bytes.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 page_id = 0;
  char* title = nullptr;   // owned (new[]), null = none
  bool bookmark = false;
};

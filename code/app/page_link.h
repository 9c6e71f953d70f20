// PAGE_LINK: names a screen by its page id, a title and the page's own state
// (the message bytes the page wrote with write_to_page_link), so that the
// page factory can rebuild it later. Two links name the same screen when
// their page ids and message bytes are equal; titles do not count.
//
// Stored form (get_from_data_device / put_to_data_device, int32 values in the
// device's byte order): the MESSAGE part (swap byte, int32 size, the bytes),
// int32 page id, int32 title length 0..255, the title bytes.
//
// Text forms: a "page" link inside a text holds the MESSAGE text form of a
// message whose bytes are the whole stored form above (write_link_text /
// set_from_link_text); the page history keeps only the text form of the
// link's own message part (MESSAGE::write_to_string).
#pragma once

#include "message.h"
#include "ruft_string.h"
#include "ruft_types.h"

// Longest title the stored form holds (bytes).
constexpr int PAGE_LINK_TITLE_MAX = 255;
// The smallest stored link: swap byte, data size, page id, title length.
constexpr int PAGE_LINK_MIN_STORED_SIZE = 1 + 4 + 4 + 4;

class PAGE_LINK : public MESSAGE {
public:
  PAGE_LINK();
  // Starts from an empty link and copies.
  PAGE_LINK(const PAGE_LINK& other);
  PAGE_LINK& operator=(const PAGE_LINK& other);
  // Frees the title, then the message part.
  ~PAGE_LINK() override;

  // Frees the bytes and the title (null afterwards); page id 0. The two
  // flags keep their values.
  void clear() override;
  // Null frees the title. The text is copied into the current buffer when
  // that is long enough, else into a new one of the exact length.
  void set_title(const char* text);
  const char* get_title() const { return title ? title : ""; }
  // Message part (swap flag, size, position, start offset, bytes), page id,
  // both flags and title; nothing when other is this link.
  void copy_from(const PAGE_LINK& other);
  // Same page id and equal message bytes (titles do not count).
  bool is_equal(const PAGE_LINK& other) const;
  // Same page id, equal message bytes and the same title (null = empty).
  bool is_same_screen(const PAGE_LINK& other) const;
  using MESSAGE::is_equal;

  // The stored form above; every failure shows its error box and answers
  // false (only a failed read of the title length answers false silently).
  // Reading clears the link first and keeps the flags. A title longer than
  // 255 bytes is written cut to 255 bytes (at a character boundary), so that
  // what is written can always be read back.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // Text form 1 (a "page" link in a text): the MESSAGE text form of the
  // whole stored form. False (with nothing in out) when the link cannot be
  // written.
  bool write_link_text(RUFT_STRING* out);
  // Reads text form 1 back; false with an error box for a text that is not
  // a message text or whose bytes are not a stored link.
  bool set_from_link_text(const char* text);

  // The page factory (page_factory.cpp): builds the page class of the page
  // id, whose state is read back from the message bytes. False only when
  // the id names no page the factory can make.
  bool create_page();

  int32 page_id = 0;
  char* title = nullptr;   // owned (new[]), null = none
  // Set on links taken from the bookmarks or the starting page link; not stored.
  bool bookmark = false;
  // 1 when the link was decoded from a "page" link in a text; not stored.
  int32 opened_from_link_text = 0;

private:
  int32 title_capacity = 0;   // bytes of the title buffer, terminator included
};

// Tagged text: the small markup of the game's shown texts (news, mail,
// summaries, hints). Plain text in which a span
//     <label:tag#value>
// is shown as its label and carries a tag (a link kind such as "player" or a
// value style such as "value_high") and a value (an id, a number, a URL or a
// serialised page link). There is no escape: any "<" followed somewhere later
// by ":", then "#", then ">" opens a span; a "<" without them is ordinary
// text. Only a line-feed character breaks a line.
//
// TAGGED_TEXT parses such a text into display words and tag records. Texts
// come from game data and from users: every field is cut to 255 bytes, words
// are split at 255 bytes, and no input can read or write out of bounds.
#pragma once

#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

// Bytes of each fixed field (255 characters and the terminator).
constexpr int TAGGED_TEXT_FIELD_SIZE = 256;
constexpr int TAGGED_TEXT_FIELD_MAX = TAGGED_TEXT_FIELD_SIZE - 1;

// One span: what it shows, what it is and its argument.
struct TAGGED_TEXT_TAG {
  char label[TAGGED_TEXT_FIELD_SIZE];
  char tag[TAGGED_TEXT_FIELD_SIZE];
  char value[TAGGED_TEXT_FIELD_SIZE];

  TAGGED_TEXT_TAG();
  // Item-delete callback of the tag list.
  static void delete_me(void* item);
};

// One display word: a run of ordinary characters, or exactly one blank, tab or
// line feed. tag points into the owner's tag list (null = not linked).
struct TAGGED_TEXT_WORD {
  char text[TAGGED_TEXT_FIELD_SIZE];
  TAGGED_TEXT_TAG* tag = nullptr;

  TAGGED_TEXT_WORD();
  // Item-delete callback of the word list.
  static void delete_me(void* item);
};

class TAGGED_TEXT {
public:
  TAGGED_TEXT();
  virtual ~TAGGED_TEXT();
  TAGGED_TEXT(const TAGGED_TEXT&) = delete;
  TAGGED_TEXT& operator=(const TAGGED_TEXT&) = delete;

  // Stores a copy of the text (null = empty) and parses it into words and
  // tags; the previous words and tags are deleted.
  virtual void set_text(const char* new_text);

  // The text as last given (markup included); never null.
  const char* get_text() const { return text ? text : ""; }
  int32 get_word_count() const { return words.count; }
  int32 get_tag_count() const { return tags.count; }
  // Null outside 0..count-1.
  TAGGED_TEXT_WORD* get_word(int32 index) const;
  TAGGED_TEXT_TAG* get_tag(int32 index) const;

  // --- fields ---
  char* text = nullptr;  // owned (new[]), exactly as given
  PTRARRAY words;        // TAGGED_TEXT_WORD*, owned
  PTRARRAY tags;         // TAGGED_TEXT_TAG*, owned

protected:
  void clear_lists();
};

// Finds the complete span that opens at text[open] ("<"): the first ":" after
// it, the first "#" after that and the first ">" after that, searching to the
// end of the text. False when any of the three is missing. Positions are byte
// offsets into text.
bool find_tagged_span(const char* text, int32 length, int32 open, int32* colon, int32* hash,
                      int32* close);

// Removes every "<" from source (in place) and returns a copy of the result.
// Writers call it on user-entered names before embedding them in a tagged
// text, so that such a name can never open a span.
RUFT_STRING remove_markup_openers(RUFT_STRING& source);

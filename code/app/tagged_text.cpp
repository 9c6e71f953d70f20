#include "tagged_text.h"

#include <cstring>
#include <string>

namespace {

// Copies at most TAGGED_TEXT_FIELD_MAX bytes of [from, from + count).
void copy_field(char* out, const char* from, int32 count)
{
  if (count < 0)
    count = 0;
  if (count > TAGGED_TEXT_FIELD_MAX)
    count = TAGGED_TEXT_FIELD_MAX;
  if (count > 0)
    std::memcpy(out, from, size_t(count));
  out[count] = 0;
}

bool is_break(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Punctuation that, right after a span, stays inside the linked word.
bool is_link_punctuation(char c)
{
  return c == '\'' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

// Characters that become a word of their own right after a word was cut at
// its maximum length.
bool is_split_character(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == ',' || c == '-' || c == '.' || c == '=';
}

// The parse: walks the text as it reads once every complete span is replaced
// by its label. Positions in that virtual text are counted in `pos`; the
// labels are never parsed again (their characters are ordinary).
class PARSER {
public:
  PARSER(TAGGED_TEXT* owner, const char* source) : target(owner), text(source)
  {
    length = int32(std::strlen(source));
  }

  void run()
  {
    int32 i = 0;
    while (true) {
      char c;
      if (label_left > 0) {
        c = *label_next++;
        --label_left;
      } else if (i < length) {
        c = text[i];
        if (c == '<' && spans_possible) {
          int32 colon, hash, close;
          if (find_tagged_span(text, length, i, &colon, &hash, &close)) {
            open_span(i, colon, hash, close);
            i = close + 1;
            continue;
          }
          // No later "<" can complete a span either.
          spans_possible = false;
        }
        ++i;
      } else {
        break;
      }
      take(c);
      ++pos;
    }
    end_word(pos);
  }

private:
  void open_span(int32 open, int32 colon, int32 hash, int32 close)
  {
    TAGGED_TEXT_TAG* tag = new TAGGED_TEXT_TAG;
    copy_field(tag->label, text + open + 1, colon - open - 1);
    copy_field(tag->tag, text + colon + 1, hash - colon - 1);
    copy_field(tag->value, text + hash + 1, close - hash - 1);
    if (!target->tags.add(tag)) {
      delete tag;
      return;
    }
    last_tag = tag;
    label_next = tag->label;
    label_left = int32(std::strlen(tag->label));
    link_extent = pos + label_left;
    if (close + 1 < length && is_link_punctuation(text[close + 1])) {
      int32 j = close + 1;
      while (j < length && !is_break(text[j]))
        ++j;
      link_extent += j - (close + 1);
    }
  }

  // One character at virtual position pos.
  void take(char c)
  {
    if (after_cut) {
      after_cut = false;
      if (is_split_character(c)) {
        add_word(&c, 1, nullptr);
        return;
      }
    }
    if (is_break(c) && !(c == ' ' && pos < link_extent)) {
      end_word(pos);
      add_word(&c, 1, nullptr);
      return;
    }
    word[word_length++] = c;
    if (word_length >= TAGGED_TEXT_FIELD_MAX) {
      end_word(pos + 1);
      after_cut = true;
    }
  }

  // Ends the word under construction; end is the position after its last byte.
  void end_word(int32 end)
  {
    if (word_length == 0)
      return;
    add_word(word, word_length, end <= link_extent ? last_tag : nullptr);
    word_length = 0;
  }

  void add_word(const char* bytes, int32 count, TAGGED_TEXT_TAG* tag)
  {
    TAGGED_TEXT_WORD* w = new TAGGED_TEXT_WORD;
    copy_field(w->text, bytes, count);
    w->tag = tag;
    if (!target->words.add(w))
      delete w;
  }

  TAGGED_TEXT* target;
  const char* text;
  int32 length = 0;
  int32 pos = 0;
  int32 link_extent = -1;
  TAGGED_TEXT_TAG* last_tag = nullptr;
  const char* label_next = nullptr;
  int32 label_left = 0;
  bool spans_possible = true;
  bool after_cut = false;
  char word[TAGGED_TEXT_FIELD_SIZE];
  int32 word_length = 0;
};

}  // namespace

// ---------------------------------------------------------------------------

TAGGED_TEXT_TAG::TAGGED_TEXT_TAG()
{
  label[0] = tag[0] = value[0] = 0;
}

void TAGGED_TEXT_TAG::delete_me(void* item) { delete static_cast<TAGGED_TEXT_TAG*>(item); }

TAGGED_TEXT_WORD::TAGGED_TEXT_WORD() { text[0] = 0; }

void TAGGED_TEXT_WORD::delete_me(void* item) { delete static_cast<TAGGED_TEXT_WORD*>(item); }

TAGGED_TEXT::TAGGED_TEXT()
{
  words.item_callback = &TAGGED_TEXT_WORD::delete_me;
  tags.item_callback = &TAGGED_TEXT_TAG::delete_me;
  text = new char[1];
  text[0] = 0;
}

TAGGED_TEXT::~TAGGED_TEXT()
{
  clear_lists();
  delete[] text;
}

void TAGGED_TEXT::clear_lists()
{
  // Words point into the tag list: drop them first.
  words.delete_all();
  tags.delete_all();
}

void TAGGED_TEXT::set_text(const char* new_text)
{
  if (!new_text)
    new_text = "";
  const size_t n = std::strlen(new_text);
  char* copy = new char[n + 1];
  std::memcpy(copy, new_text, n + 1);
  delete[] text;
  text = copy;
  clear_lists();
  PARSER(this, text).run();
}

TAGGED_TEXT_WORD* TAGGED_TEXT::get_word(int32 index) const
{
  return static_cast<TAGGED_TEXT_WORD*>(words.get(index));
}

TAGGED_TEXT_TAG* TAGGED_TEXT::get_tag(int32 index) const
{
  return static_cast<TAGGED_TEXT_TAG*>(tags.get(index));
}

bool find_tagged_span(const char* text, int32 length, int32 open, int32* colon, int32* hash,
                      int32* close)
{
  if (!text || open < 0 || open >= length || text[open] != '<')
    return false;
  int32 c = open + 1;
  while (c < length && text[c] != ':')
    ++c;
  if (c >= length)
    return false;
  int32 h = c + 1;
  while (h < length && text[h] != '#')
    ++h;
  if (h >= length)
    return false;
  int32 e = h + 1;
  while (e < length && text[e] != '>')
    ++e;
  if (e >= length)
    return false;
  *colon = c;
  *hash = h;
  *close = e;
  return true;
}

RUFT_STRING remove_markup_openers(RUFT_STRING& source)
{
  std::string kept;
  for (const char* p = source.c_str(); *p; ++p)
    if (*p != '<')
      kept.push_back(*p);
  source.set(kept.c_str());
  return RUFT_STRING(source);
}

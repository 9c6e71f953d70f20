// RUFT_STRING: storage, normal form, editing, search, pieces and serialisation.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"

namespace {

// U+0101 and U+4E2D as internal-encoding characters (inside a run).
const char kRunA[] = "\x01,0101\x01";
const char kRunB[] = "\x01,4e2d\x01";

std::string bytes_of(const RUFT_STRING& s) { return s.text ? std::string(s.text) : std::string("<null>"); }

std::string utf8_of(const RUFT_STRING& s) {
  std::string out(size_t(get_converted_size(s.c_str(), TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8)) + 1, 0);
  out.resize(size_t(convert_text(s.c_str(), TEXT_ENCODING_INTERNAL, out.data(), TEXT_ENCODING_UTF8, 0, int(out.size()))));
  return out;
}

RUFT_STRING from_utf8(const char* utf8) {
  RUFT_STRING s;
  s.set_from_encoding(utf8, TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
  return s;
}

// A memory device for the serialisation tests.
class BYTE_VECTOR_DEVICE : public DATA_DEVICE {
 public:
  std::vector<uint8> data;
  size_t position = 0;
  int64 tell() override { return int64(position); }
  void seek(int64 offset, bool from_end) override {
    position = from_end ? data.size() - size_t(offset) : size_t(offset);
  }
  int32 read(void* dst, int32 len) override {
    size_t n = std::min(size_t(len), data.size() - position);
    std::memcpy(dst, data.data() + position, n);
    position += n;
    return int32(n);
  }
  int32 write(const void* src, int32 len) override {
    if (len <= 0) return 0;
    if (position + size_t(len) > data.size()) data.resize(position + size_t(len));
    std::memcpy(&data[position], src, size_t(len));
    position += size_t(len);
    return len;
  }
};

}  // namespace

TEST(RuftString, BufferLifecycle) {
  RUFT_STRING s;
  EXPECT_EQ(s.text, nullptr);
  EXPECT_EQ(s.capacity, 0);
  EXPECT_EQ(s.minimum_size, 50);
  EXPECT_TRUE(s.is_empty());

  ASSERT_TRUE(s.reserve(10));
  EXPECT_EQ(s.capacity, 50);  // never below the minimum size
  EXPECT_STREQ(s.text, "");
  s.set("hello");
  char* buffer = s.text;
  s.clear();  // keeps the buffer for reuse
  EXPECT_EQ(s.text, buffer);
  EXPECT_STREQ(s.text, "");
  s.set("again");
  EXPECT_EQ(s.text, buffer);

  s.minimum_size = 0;
  s.clear();  // minimum size 0: the buffer goes
  EXPECT_EQ(s.text, nullptr);
  RUFT_STRING copy(s);
  EXPECT_EQ(copy.minimum_size, 50);  // copies take the default, not the source's
  RUFT_STRING assigned("old");
  assigned = s;
  EXPECT_TRUE(assigned.is_equal_to(s));
  s.set("x");
  EXPECT_EQ(s.set(nullptr).text, nullptr);

  RUFT_STRING t("abc");
  EXPECT_EQ(t.free_buffer(), 0);
  EXPECT_EQ(t.text, nullptr);
  EXPECT_EQ(t.capacity, 0);
  EXPECT_EQ(t.minimum_size, 50);
}

TEST(RuftString, SetAndAppendKeepTheNormalForm) {
  RUFT_STRING s;
  s.set("abc");
  s.append(kRunA);
  EXPECT_EQ(bytes_of(s), "abc\x01,0101\x01");
  s.append(kRunB);  // runs side by side become one run
  EXPECT_EQ(bytes_of(s), "abc\x01,0101,4e2d\x01");
  EXPECT_EQ(s.get_length(), 5);
  s.append("d");
  EXPECT_EQ(bytes_of(s), "abc\x01,0101,4e2d\x01" "d");

  // Loose input (no comma, upper-case digits, open run) is normalised.
  s.set("\x01" "0101,4E2D");
  EXPECT_EQ(bytes_of(s), "\x01,0101,4e2d\x01");
  s.append("\x01" "00e9");  // appended run joins; its é is still written as a run char
  EXPECT_EQ(s.get_length(), 3);
  EXPECT_EQ(*s.get_char_at(2), 0xE9);

  // Sources inside the string's own buffer.
  s.set("hello world");
  s.set(s.get_text_from(6));
  EXPECT_EQ(bytes_of(s), "world");
  s.append(s.text);
  EXPECT_EQ(bytes_of(s), "worldworld");
  s.append(s);
  EXPECT_EQ(bytes_of(s), "worldworldworldworld");

  // Other encodings come in through set_from_encoding, with their mode.
  const char16_t utf16[] = {u'\u00C6', u'x', 0x4E2D, 0};
  EXPECT_EQ(s.set_from_encoding(utf16, TEXT_ENCODING_UTF16, TEXT_MODE_SORT_KEY), 4);
  EXPECT_EQ(bytes_of(s), "AEx?");
  EXPECT_EQ(s.set_from_encoding(utf16, TEXT_ENCODING_UTF16, TEXT_MODE_PLAIN), 9);
  EXPECT_EQ(bytes_of(s), "\xC6x\x01,4e2d\x01");
  EXPECT_EQ(s.set_from_encoding(s.text, TEXT_ENCODING_INTERNAL, TEXT_MODE_ASCII), 3);  // own text
  EXPECT_EQ(bytes_of(s), "?x?");

  RUFT_STRING none;
  none.append(nullptr);
  EXPECT_EQ(none.text, nullptr);
  none.append("x");
  EXPECT_EQ(bytes_of(none), "x");

  RUFT_STRING head("ab");
  RUFT_STRING joined = head + kRunA + head;
  EXPECT_EQ(bytes_of(joined), "ab\x01,0101\x01" "ab");
  EXPECT_EQ(bytes_of(head), "ab");
  EXPECT_EQ(bytes_of("x" + head), "xab");
}

TEST(RuftString, NumbersAndFormatting) {
  RUFT_STRING s;
  s.set_short(-123);
  EXPECT_EQ(bytes_of(s), "-123");
  s.set_int(2147483647);
  EXPECT_EQ(bytes_of(s), "2147483647");
  s.set_double(1.5);
  EXPECT_EQ(bytes_of(s), "1.500000");
  s.set_double(1e300);
  EXPECT_EQ(s.get_byte_length(), 308);
  s.append_int(-7);
  s.append_short(8);
  EXPECT_EQ(bytes_of(s).substr(301), ".000000-78");

  s.format("%s-%d", "a", 5);
  EXPECT_EQ(bytes_of(s), "a-5");
  s.append_format("/%03d", 7);
  EXPECT_EQ(bytes_of(s), "a-5/007");
  s.format(nullptr);
  EXPECT_EQ(bytes_of(s), "a-5/007");
  std::string long_text(2000, 'x');
  s.format("%s", long_text.c_str());
  EXPECT_EQ(s.get_byte_length(), 1022);
  s.set("ab");
  s.append_format("%s", long_text.c_str());
  EXPECT_EQ(s.get_byte_length(), 1024);

  s.set("id 42 x-17 99");
  EXPECT_EQ(s.get_int_of_range(3, 4), 42);
  EXPECT_EQ(s.get_int_of_range(7, 9), -17);
  EXPECT_EQ(s.get_int_of_range(0, 1), 0);   // no number
  EXPECT_EQ(s.get_int_of_range(20, 30), 0);  // empty
  EXPECT_EQ(s.get_unsigned_of_range(11, -1), 99u);
}

TEST(RuftString, SubstringsCountCharacters) {
  // 'x', 'y', U+0101, 'z', U+4E2D, U+0101
  RUFT_STRING s = from_utf8("xy\xC4\x81z\xE4\xB8\xAD\xC4\x81");
  ASSERT_EQ(s.get_length(), 6);

  RUFT_STRING from2 = RUFT_STRING::construct_substring(s, 2, -1);
  EXPECT_EQ(bytes_of(from2), "\x01,0101\x01z\x01,4e2d,0101\x01");
  EXPECT_EQ(utf8_of(RUFT_STRING::construct_substring(s, 5, 5)), "\xC4\x81");
  EXPECT_EQ(utf8_of(RUFT_STRING::construct_right(s, 2)), "\xE4\xB8\xAD\xC4\x81");
  EXPECT_EQ(utf8_of(RUFT_STRING::construct_left(s, 3)), "xy\xC4\x81");
  EXPECT_EQ(utf8_of(RUFT_STRING::construct_left(s, 100)), utf8_of(s));

  RUFT_STRING abc("abc");
  struct CASE {
    RUFT_STRING result;
    const char* expected;
  } cases[] = {
      {RUFT_STRING::construct_right(abc, 10), ""},
      {RUFT_STRING::construct_right(abc, 0), ""},
      {RUFT_STRING::construct_right(abc, 3), "abc"},
      {RUFT_STRING::construct_left(abc, -1), ""},
      {RUFT_STRING::construct_substring(abc, -1, 2), ""},
      {RUFT_STRING::construct_substring(abc, 2, 1), ""},
      {RUFT_STRING::construct_substring(abc, 1, 1), "b"},
      {RUFT_STRING::construct_substring(abc, 5, -1), ""},
      {RUFT_STRING::construct_substring(RUFT_STRING(), 0, -1), ""},
  };
  for (const CASE& c : cases) {
    ASSERT_NE(c.result.text, nullptr);  // the substring family always has a buffer
    EXPECT_EQ(bytes_of(c.result), c.expected);
  }
}

TEST(RuftString, TextFromAndCharAt) {
  RUFT_STRING s = from_utf8("a\xC4\x81\xE4\xB8\xAD" "b");  // a, U+0101, U+4E2D, b
  EXPECT_EQ(s.get_text_from(0), s.text);
  EXPECT_EQ(s.get_text_from(1), s.text + 1);  // the run starts here: points into the text
  const char* inside = s.get_text_from(2);    // inside the run: shared copy with its own marker
  EXPECT_STREQ(inside, "\x01,4e2d\x01" "b");
  EXPECT_STREQ(s.get_text_from(3), "b");
  EXPECT_STREQ(s.get_text_from(4), "");
  EXPECT_STREQ(s.get_text_from(99), "");
  EXPECT_STREQ(RUFT_STRING().get_text_from(3), "");

  EXPECT_EQ(*s.get_char_at(0), 'a');
  EXPECT_EQ(*s.get_char_at(2), 0x4E2D);
  EXPECT_EQ(*s.get_char_at(4), 0);
  EXPECT_EQ(*s.get_char_at(-1), 0);
}

TEST(RuftString, InsertAndRemove) {
  RUFT_STRING s("abc");
  s.insert_text("XY", 100);
  EXPECT_EQ(bytes_of(s), "abcXY");
  s.insert_text("-", 1);
  EXPECT_EQ(bytes_of(s), "a-bcXY");
  s.insert_text("q", -1);
  EXPECT_EQ(bytes_of(s), "a-bcXY");
  s.insert(s, 0);
  EXPECT_EQ(bytes_of(s), "a-bcXYa-bcXY");

  // Inserting plain text into a run splits it; inserting a run next to a run joins them.
  RUFT_STRING r = from_utf8("\xC4\x81\xE4\xB8\xAD");
  r.insert_text("z", 1);
  EXPECT_EQ(bytes_of(r), "\x01,0101\x01z\x01,4e2d\x01");
  r.insert_text(kRunA, 1);
  EXPECT_EQ(bytes_of(r), "\x01,0101,0101\x01z\x01,4e2d\x01");

  RUFT_STRING empty;
  empty.insert_text("new", 5);
  EXPECT_EQ(bytes_of(empty), "new");
  empty.insert(RUFT_STRING(), 0);
  EXPECT_EQ(bytes_of(empty), "new");

  RUFT_STRING t("abc");
  EXPECT_TRUE(t.remove_range(1, -1));
  EXPECT_EQ(bytes_of(t), "a");
  t.set("abc");
  EXPECT_FALSE(t.remove_range(2, 1));
  EXPECT_FALSE(t.remove_range(-1, 1));
  EXPECT_FALSE(t.remove_range(0, 3));
  EXPECT_EQ(bytes_of(t), "abc");
  EXPECT_FALSE(RUFT_STRING().remove_range(0, -1));
  r.set("a\x01,0101,4e2d\x01" "b");
  EXPECT_TRUE(r.remove_range(2, 2));
  EXPECT_EQ(bytes_of(r), "a\x01,0101\x01" "b");
  EXPECT_TRUE(r.remove_range(1, 1));
  EXPECT_EQ(bytes_of(r), "ab");
}

TEST(RuftString, ReplaceNext) {
  RUFT_STRING s("a-b-c");
  int position = 0;
  EXPECT_TRUE(s.replace_next("-", "+", &position));
  EXPECT_EQ(bytes_of(s), "a+b-c");
  EXPECT_EQ(position, 2);
  EXPECT_TRUE(s.replace_next("-", "+", &position));
  EXPECT_EQ(bytes_of(s), "a+b+c");
  EXPECT_EQ(position, 4);
  EXPECT_FALSE(s.replace_next("-", "+", &position));

  // Replacement containing the pattern does not loop; positions count characters.
  s.set("%n and %n");
  position = 0;
  while (s.replace_next("%n", "\x01,4e2d\x01%n", &position)) {
  }
  EXPECT_EQ(bytes_of(s), "\x01,4e2d\x01%n and \x01,4e2d\x01%n");

  position = -1;
  EXPECT_FALSE(s.replace_next("and", "or", &position));
  position = 0;
  EXPECT_FALSE(s.replace_next(nullptr, "or", &position));
  EXPECT_FALSE(RUFT_STRING().replace_next("a", "b", &position));
  s.set("whole");
  EXPECT_TRUE(s.replace_next("whole", "", &position));
  EXPECT_EQ(bytes_of(s), "");
}

TEST(RuftString, TrimAndCase) {
  RUFT_STRING s(" \t a b \n\r ");
  s.trim_right();
  EXPECT_EQ(bytes_of(s), " \t a b");
  s.trim_left();
  EXPECT_EQ(bytes_of(s), "a b");
  s.set(" \xA0x\xA0");  // 0xA0 is not C-locale white space
  s.trim_left();
  s.trim_right();
  EXPECT_EQ(bytes_of(s), "\xA0x\xA0");

  s.set("jean-luc o'neil \xE9tienne");
  s.capitalise_words(false);
  EXPECT_EQ(bytes_of(s), "Jean-luc O'neil \xC9tienne");
  s.set("jean-luc");
  s.capitalise_words(true);
  EXPECT_EQ(bytes_of(s), "Jean-Luc");
  s.set("\x01,0430\x01 \x01,0430\x01" "b a");  // run characters are never changed
  s.capitalise_words(false);
  EXPECT_EQ(bytes_of(s), "\x01,0430\x01 \x01,0430\x01" "b A");

  s.set("abc\xE4\xFF\x01,0101\x01xyz");
  s.make_upper();
  EXPECT_EQ(bytes_of(s), "ABC\xC4\xFF\x01,0101\x01XYZ");  // ÿ and run characters stay

  s.set("\xC6sop \xE9t\xE9 \xDF\x01,4e2d\x01!");
  s.make_ascii();
  EXPECT_EQ(bytes_of(s), "AEsop ete ?" "?!");
}

TEST(RuftString, EscapeXml) {
  struct CASE {
    const char* in;
    bool high;
    const char* out;
  } cases[] = {
      {"plain text", false, "plain text"},
      {"a<b", false, "a&lt;b"},
      {"\"%&'<>", false, "&quot;&#37;&amp;&#39;&lt;&gt;"},
      {"\xE9", false, "\xE9"},
      {"\xE9", true, "&#xe9;"},
      {"x\x01,4e2d,0101\x01y", false, "x&#x4e2d;&#x0101;y"},
  };
  for (const CASE& c : cases) {
    RUFT_STRING s(c.in);
    char* before = s.text;
    s.escape_xml(c.high);
    EXPECT_EQ(bytes_of(s), c.out) << c.in;
    if (std::strcmp(c.in, c.out) == 0) {
      EXPECT_EQ(s.text, before);  // nothing to escape: untouched
    }
  }
}

TEST(RuftString, FindAndFindLast) {
  RUFT_STRING ab("abab");
  RUFT_STRING runs("x\x01,0430,0431\x01y\x01,0430,0431\x01");  // x а б y а б
  struct CASE {
    const RUFT_STRING& s;
    const char* pattern;
    int start;
    bool cs;
    int expected;
  } finds[] = {
      {ab, "b", 0, true, 1},      {ab, "b", 2, true, 3},        {ab, "B", 0, false, 1},
      {ab, "B", 0, true, -1},     {ab, "", 0, true, -1},        {ab, nullptr, 0, true, -1},
      {ab, "ab", 5, true, -1},    {ab, "abab", 0, true, 0},     {ab, "ababa", 0, true, -1},
      {runs, "\x01,0431\x01y", 0, true, 2},
      {runs, "\x01,0410\x01", 2, false, 4},  // upper-case Cyrillic А found case-insensitively
  };
  for (const CASE& c : finds)
    EXPECT_EQ(c.s.find(c.pattern, c.start, c.cs), c.expected) << (c.pattern ? c.pattern : "null");
  EXPECT_EQ(RUFT_STRING("aab").find("ab"), 1);  // restart after a partial match
  EXPECT_EQ(RUFT_STRING().find("a"), -1);

  RUFT_STRING aaa("aaa");
  EXPECT_EQ(aaa.find_last("aa", -1, true), 1);  // matches overlap
  EXPECT_EQ(aaa.find_last("aa", 0, true), 0);
  EXPECT_EQ(ab.find_last("AB", -1, false), 2);
  EXPECT_EQ(ab.find_last("ab", 1, true), 0);
  EXPECT_EQ(ab.find_last("c", -1, true), -1);
  EXPECT_EQ(runs.find_last("\x01,0430\x01", -1, true), 4);
}

TEST(RuftString, Split) {
  struct CASE {
    const char* text;
    char separator;
    int max_pieces;
    std::vector<std::string> pieces;
  } cases[] = {
      {",a,,b,", ',', -1, {"a", "b"}},
      {"a,b,c", ',', 2, {"a", "b,c"}},
      {"a,,b,,c", ',', 2, {"a", ",b,,c"}},
      {"a,b,c", ',', 1, {"a,b,c"}},
      {"a,b,c", ',', 65536 + 2, {"a", "b,c"}},  // read as 16 bits
      {"abc", ',', -1, {"abc"}},
      {",,,", ',', -1, {}},
      {"", ',', -1, {}},
      {"\x01,0101\x01 b \x01,0102\x01", ' ', -1, {"\x01,0101\x01", "b", "\x01,0102\x01"}},
  };
  PTRARRAY out;
  static int old_items_deleted = 0;
  out.item_callback = [](void* item) {
    ++old_items_deleted;
    delete static_cast<RUFT_STRING*>(item);
  };
  out.add(new RUFT_STRING("old"));
  for (const CASE& c : cases) {
    RUFT_STRING s(c.text);
    ASSERT_EQ(s.split(out, c.separator, c.max_pieces), int(c.pieces.size())) << c.text;
    for (size_t i = 0; i < c.pieces.size(); ++i)
      EXPECT_EQ(bytes_of(*static_cast<RUFT_STRING*>(out.get(int(i)))), c.pieces[i]) << c.text;
  }
  EXPECT_EQ(old_items_deleted, 1);  // the old callback saw the old item
  EXPECT_EQ(out.item_callback, &RUFT_STRING::delete_string);
  RUFT_STRING::delete_string(nullptr);
}

TEST(RuftString, Equality) {
  RUFT_STRING none, empty("");
  EXPECT_TRUE(ruft_strings_equal(empty, ""));
  EXPECT_FALSE(ruft_strings_equal(none, ""));
  EXPECT_TRUE(ruft_strings_equal(none, nullptr));
  EXPECT_FALSE(ruft_strings_equal(empty, nullptr));
  EXPECT_FALSE(none.is_equal_to(empty));
  EXPECT_TRUE(none.is_equal_to(RUFT_STRING()));
  RUFT_STRING a("abc"), b("abc"), c("abC");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a == "abc");
  EXPECT_EQ(a.compare_to(c, true), 0);
  EXPECT_GT(a.compare_to(c), 0);
  EXPECT_LT(none.compare_to(a), 0);
}

TEST(RuftString, Serialisation) {
  for (uint8 swap : {0, 1}) {
    BYTE_VECTOR_DEVICE device;
    device.swap_flag = swap;
    RUFT_STRING in("a\x01,0101\x01z"), none, empty("");
    EXPECT_TRUE(in.put_to_data_device(&device));
    EXPECT_TRUE(none.put_to_data_device(&device));
    EXPECT_TRUE(empty.put_to_data_device(&device));
    ASSERT_EQ(device.data.size(), 4u + 9u + 4u + 4u);
    uint8 first_count_byte = swap ? device.data[3] : device.data[0];
    EXPECT_EQ(first_count_byte, 9);

    device.seek(0, false);
    RUFT_STRING out("previous"), out_none("x"), out_empty("y");
    EXPECT_TRUE(out.get_from_data_device(&device));
    EXPECT_EQ(bytes_of(out), bytes_of(in));
    EXPECT_TRUE(out_none.get_from_data_device(&device));
    EXPECT_TRUE(out_none.is_empty());
    EXPECT_TRUE(out_empty.get_from_data_device(&device));
    EXPECT_TRUE(out_empty.is_empty());
    EXPECT_FALSE(out.get_from_data_device(&device));  // at the end: count unreadable
    EXPECT_TRUE(device.has_error());
    EXPECT_TRUE(out.is_empty());
  }

  struct CASE {
    int32 count;
    const char* bytes;
  } bad[] = {
      {-1, ""},
      {10, "short"},
      {0x7FFFFFF0, "tiny"},  // a broken count must not allocate gigabytes first
  };
  for (const CASE& c : bad) {
    BYTE_VECTOR_DEVICE device;
    device.put_32bit(c.count);
    device.write(c.bytes, int32(std::strlen(c.bytes)));
    device.seek(0, false);
    RUFT_STRING s("keep?");
    EXPECT_FALSE(s.get_from_data_device(&device)) << c.count;
    EXPECT_TRUE(device.has_error()) << c.count;
    EXPECT_TRUE(s.is_empty());
    EXPECT_LT(s.capacity, 1 << 20);
  }
}

TEST(RuftString, ClipboardRoundTrip) {
  RUFT_STRING pasted("unchanged");
  pasted.paste_from_clipboard();  // no clipboard yet: nothing happens
  EXPECT_EQ(bytes_of(pasted), "unchanged");

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  RUFT_STRING copied("\xE9t\xE9 \x01,4e2d,0101\x01!");
  copied.copy_to_clipboard();
  pasted.paste_from_clipboard();
  EXPECT_EQ(bytes_of(pasted), bytes_of(copied));
  RUFT_STRING("").copy_to_clipboard();  // an empty clipboard leaves the string alone
  pasted.paste_from_clipboard();
  EXPECT_EQ(bytes_of(pasted), bytes_of(copied));
  SDL_Quit();
}

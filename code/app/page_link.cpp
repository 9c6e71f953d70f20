#include "page_link.h"

#include <cstring>

#include "msgbox.h"

namespace {

// Longest prefix of text within max bytes that does not end inside a UTF-8
// sequence.
int32 cut_at_character(const char* text, int32 length, int32 max)
{
  if (length <= max)
    return length;
  int32 n = max;
  while (n > 0 && (static_cast<uint8>(text[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

}  // namespace

PAGE_LINK::PAGE_LINK() = default;

PAGE_LINK::PAGE_LINK(const PAGE_LINK& other) : MESSAGE() { copy_from(other); }

PAGE_LINK& PAGE_LINK::operator=(const PAGE_LINK& other)
{
  copy_from(other);
  return *this;
}

PAGE_LINK::~PAGE_LINK() { delete[] title; }

void PAGE_LINK::clear()
{
  MESSAGE::clear();
  page_id = 0;
  set_title(nullptr);
}

void PAGE_LINK::set_title(const char* text)
{
  if (!text) {
    delete[] title;
    title = nullptr;
    title_capacity = 0;
    return;
  }
  const size_t n = std::strlen(text);
  if (title && static_cast<size_t>(title_capacity) > n) {
    std::memmove(title, text, n + 1);
    return;
  }
  char* buffer = new char[n + 1];
  std::memcpy(buffer, text, n + 1);
  delete[] title;
  title = buffer;
  title_capacity = static_cast<int32>(n + 1);
}

void PAGE_LINK::copy_from(const PAGE_LINK& other)
{
  if (&other == this)
    return;
  MESSAGE::copy_from(static_cast<const MESSAGE&>(other));
  page_id = other.page_id;
  bookmark = other.bookmark;
  opened_from_link_text = other.opened_from_link_text;
  set_title(other.title);
}

bool PAGE_LINK::is_equal(const PAGE_LINK& other) const
{
  return page_id == other.page_id && MESSAGE::is_equal(static_cast<const MESSAGE&>(other));
}

bool PAGE_LINK::is_same_screen(const PAGE_LINK& other) const
{
  return is_equal(other) && std::strcmp(get_title(), other.get_title()) == 0;
}

bool PAGE_LINK::get_from_data_device(DATA_DEVICE* device)
{
  // MESSAGE's reader clears the whole link first (clear is virtual).
  if (!MESSAGE::get_from_data_device(device)) {
    error_msgbox("PAGE_LINK::get_from_data_device - unable to get from data device");
    return false;
  }
  int32 id = 0;
  if (!device->get_32bit_whole(id)) {
    error_msgbox("PAGE_LINK::get_from_data_device - unable to read page id from data device");
    return false;
  }
  page_id = id;
  int32 length = 0;
  if (!device->get_32bit_whole(length))
    return false;
  if (length < 0 || length > PAGE_LINK_TITLE_MAX) {
    device->set_error(true);
    error_msgbox("PAGE_LINK::get_from_data_device - invalid length of message");
    return false;
  }
  char buffer[PAGE_LINK_TITLE_MAX + 1] = {};
  if (length > 0 && !device->read_fully(buffer, length)) {
    error_msgbox("PAGE_LINK::get_from_data_device - unable to read message from data device");
    return false;
  }
  buffer[length] = 0;
  set_title(buffer);
  return true;
}

bool PAGE_LINK::put_to_data_device(DATA_DEVICE* device)
{
  if (!device || !MESSAGE::put_to_data_device(device)) {
    error_msgbox("PAGE_LINK::put_to_data_device - unable to put to data device");
    return false;
  }
  if (!device->put_32bit(page_id)) {
    error_msgbox("PAGE_LINK::put_to_data_device - unable to write page id to data device");
    return false;
  }
  const char* text = get_title();
  const int32 length = cut_at_character(text, static_cast<int32>(std::strlen(text)), PAGE_LINK_TITLE_MAX);
  if (!device->put_32bit(length) || !device->put_bytes(text, length)) {
    RUFT_STRING message;
    message.format("PAGE_LINK::put_to_data_device - unable to write title \"%s\" to data device", text);
    error_msgbox(message.c_str());
    return false;
  }
  return true;
}

bool PAGE_LINK::write_link_text(RUFT_STRING* out)
{
  if (!out)
    return false;
  out->clear();
  MESSAGE whole;
  if (!put_to_data_device(&whole))
    return false;
  const int32 size = whole.get_string_size();
  char* buffer = new char[size];
  const bool ok = whole.write_to_string(buffer, size);
  if (ok)
    out->set(buffer);
  delete[] buffer;
  return ok;
}

bool PAGE_LINK::set_from_link_text(const char* text)
{
  MESSAGE whole;
  if (!whole.set_from_string(text)) {
    error_msgbox("PAGE_DEFINITION::set_from_string - unable to get from string");
    return false;
  }
  whole.seek(0);
  if (!get_from_data_device(&whole)) {
    error_msgbox("PAGE_DEFINITION::set_from_string - unable to get from data device");
    return false;
  }
  return true;
}

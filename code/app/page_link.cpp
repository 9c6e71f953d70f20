#include "page_link.h"

#include <cstring>

#include "app_framework.h"
#include "debug_tools/debug_stream.h"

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
  delete[] title;
  title = nullptr;
  if (!text)
    return;
  const size_t n = std::strlen(text);
  title = new char[n + 1];
  std::memcpy(title, text, n + 1);
}

void PAGE_LINK::copy_from(const PAGE_LINK& other)
{
  if (&other == this)
    return;
  MESSAGE::copy_from(static_cast<const MESSAGE&>(other));
  page_id = other.page_id;
  bookmark = other.bookmark;
  set_title(other.title);
}

bool PAGE_LINK::is_equal(const PAGE_LINK& other) const
{
  return page_id == other.page_id && MESSAGE::is_equal(static_cast<const MESSAGE&>(other));
}

bool PAGE_LINK::get_from_data_device(DATA_DEVICE* device)
{
  clear();
  if (!device || !MESSAGE::get_from_data_device(device))
    return false;
  int32 length = 0;
  if (!device->get_32bit(page_id) || !device->get_32bit(length))
    return false;
  if (length < 0 || length > PAGE_LINK_TITLE_MAX) {
    format_message(&app_debug_stream, "PAGE_LINK::get_from_data_device - invalid length of message");
    return false;
  }
  char buffer[PAGE_LINK_TITLE_MAX + 1] = {};
  if (length > 0 && device->read(buffer, length) != length) {
    device->set_error(true);
    return false;
  }
  set_title(length > 0 ? buffer : nullptr);
  return true;
}

bool PAGE_LINK::put_to_data_device(DATA_DEVICE* device)
{
  if (!device || !MESSAGE::put_to_data_device(device))
    return false;
  int32 length = title ? (int32)std::strlen(title) : 0;
  if (length > PAGE_LINK_TITLE_MAX)
    length = PAGE_LINK_TITLE_MAX;
  if (!device->put_32bit(page_id) || !device->put_32bit(length))
    return false;
  return length == 0 || device->write(title, length) == length;
}

#include "page_factory.h"

#include <cstdio>

#include "calendar_date.h"
#include "folder.h"
#include "global_objects.h"
#include "msgbox.h"
#include "trace_log.h"

namespace {

PAGE_BUILDER page_builders[PAGE_ID_FACTORY_MAX + 1] = {};
PAGE_FACTORY_CARD_MODE card_mode_query = nullptr;

bool card_mode_on() { return card_mode_query ? card_mode_query() : card_mode_active; }

void trace_invalid_page_id() { log_trace("PAGE_LINK::create_page", "invalid page id"); }

}  // namespace

bool register_page_builder(int32 page_id, PAGE_BUILDER builder)
{
  if (!is_buildable_page_id(page_id))
    return false;
  page_builders[page_id] = builder;
  return true;
}

void unregister_page_builder(int32 page_id)
{
  if (page_id >= 0 && page_id <= PAGE_ID_FACTORY_MAX)
    page_builders[page_id] = nullptr;
}

void clear_page_builders()
{
  for (PAGE_BUILDER& builder : page_builders)
    builder = nullptr;
}

PAGE_BUILDER find_page_builder(int32 page_id)
{
  if (!is_buildable_page_id(page_id))
    return nullptr;
  // An alias id uses its own registration when there is one, else the
  // builder of the page it builds.
  if (page_builders[page_id])
    return page_builders[page_id];
  const int32 built = get_built_page_id(page_id);
  return is_buildable_page_id(built) ? page_builders[built] : nullptr;
}

void set_page_factory_card_mode(PAGE_FACTORY_CARD_MODE query) { card_mode_query = query; }

bool PAGE_LINK::create_page()
{
  seek(0);
  if (!is_buildable_page_id(page_id)) {
    trace_invalid_page_id();
    return false;
  }
  const PAGE_ID_INFO* info = get_page_id_info(page_id);
  if (info && info->card_mode_only && !card_mode_on())
    return true;
  PAGE_BUILDER builder = find_page_builder(page_id);
  if (!builder) {
    // The page's class has not been registered: the factory cannot make it.
    log_trace("PAGE_LINK::create_page", "invalid page id", get_page_class_name(page_id),
              "not registered");
    return false;
  }
  return builder(this, page_id);
}

// ---------------------------------------------------------------------------

PAGE_LINK_READER::PAGE_LINK_READER(PAGE_LINK* link_in, const char* class_name_in)
    : link(link_in), class_name(class_name_in ? class_name_in : "PAGE")
{
  if (!link)
    stopped = true;
}

void PAGE_LINK_READER::fail(const char* text)
{
  RUFT_STRING message;
  message.format("%s::%s - %s", class_name, class_name, text ? text : "");
  error_msgbox(message.c_str());
  stopped = true;
  last_read_ok = false;
}

bool PAGE_LINK_READER::finish(bool success, const char* name)
{
  last_read_ok = success;
  if (success)
    return true;
  if (link)
    link->set_error(true);
  if (name) {
    RUFT_STRING text;
    text.format("unable to read %s from page link", name);
    fail(text.c_str());
  }
  return false;
}

bool PAGE_LINK_READER::read_int32(int32* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  int32 v = 0;
  if (!link->get_32bit_whole(v))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

bool PAGE_LINK_READER::read_int16(int16* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  int16 v = 0;
  if (!link->get_16bit(v))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

bool PAGE_LINK_READER::read_byte(uint8* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  uint8 v = 0;
  if (!link->get_8bit(v))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

bool PAGE_LINK_READER::read_bool(bool* value, const char* name)
{
  uint8 v = 0;
  if (!read_byte(&v, name))
    return false;
  *value = v != 0;
  return true;
}

bool PAGE_LINK_READER::read_float(float* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  float v = 0;
  if (!link->get_float(v))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

bool PAGE_LINK_READER::read_text(RUFT_STRING* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  RUFT_STRING v;
  if (!v.get_from_data_device(link))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

bool PAGE_LINK_READER::read_date(CALENDAR_DATE* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  CALENDAR_DATE v = *value;
  if (!v.get_from_data_device(link))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

bool PAGE_LINK_READER::read_folder(FOLDER* value, const char* name)
{
  if (stopped || !value)
    return finish(false, nullptr);
  FOLDER v(*value);
  if (!v.get_from_data_device(link))
    return finish(false, name);
  *value = v;
  return finish(true, name);
}

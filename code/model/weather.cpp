// WEATHER: stored and text forms, the park copy and the list helpers.
#include "weather.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "record_transfer.h"
#include "park.h"

namespace {
void transfer_fields(WEATHER& r, RECORD_FIELDS& f)
{
  f.i32(r.weather_id).u8(r.stale);
  for (int m = 0; m < 12; ++m)
    f.i16(r.temperature[m]).i16(r.rain[m]);
  f.i16(r.wind).i32(r.nation_id).text(r.city_name).text(r.state_name);
  int32 reserved = 0;
  f.i32(reserved);
}

// One whole decimal integer (optional sign, surrounding blanks) within int16
// (int32 for the nation).
bool parse_number(const std::string& field, long low, long high, long* out)
{
  const char* text = field.c_str();
  while (*text == ' ' || *text == '\r')
    ++text;
  if (*text == 0)
    return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text)
    return false;
  while (*end == ' ' || *end == '\r')
    ++end;
  if (*end != 0 || value < low || value > high)
    return false;
  *out = value;
  return true;
}

WEATHER* at(const PTRARRAY* list, int index)
{
  return static_cast<WEATHER*>(list->get(index));
}

void renumber(PTRARRAY* list)
{
  for (int i = 0; i < list->count; ++i)
    if (WEATHER* w = at(list, i))
      w->weather_id = i + 1;
}
}  // namespace

bool WEATHER::get_from_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, false, *this, transfer_fields);
}

bool WEATHER::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, true, *this, transfer_fields);
}

bool WEATHER::parse_text_line(const char* line)
{
  if (line == nullptr || line[0] == '/' || line[0] == 0)
    return false;
  std::vector<std::string> fields;
  std::string current;
  for (const char* c = line; *c && *c != '\n'; ++c) {
    if (*c == '\t') {
      fields.push_back(current);
      current.clear();
    } else {
      current.push_back(*c);
    }
  }
  fields.push_back(current);
  if (fields.size() < 28)
    return false;
  long values[28] = {};
  if (!parse_number(fields[0], INT32_MIN, INT32_MAX, &values[0]))
    return false;
  for (int i = 3; i < 28; ++i)
    if (!parse_number(fields[i], INT16_MIN, INT16_MAX, &values[i]))
      return false;
  std::string city = fields[1], state = fields[2];
  if (!state.empty() && state.back() == '\r')
    state.pop_back();
  nation_id = static_cast<int32>(values[0]);
  city_name.set(city.c_str());
  state_name.set(state.c_str());
  wind = static_cast<int16>(values[3]);
  for (int m = 0; m < 12; ++m) {
    temperature[m] = static_cast<int16>(values[4 + m]);
    rain[m] = static_cast<int16>(values[16 + m]);
  }
  return true;
}

RUFT_STRING WEATHER::to_text_line() const
{
  RUFT_STRING line;
  line.format("%d\t%s\t%s\t%d", nation_id, city_name.c_str(), state_name.c_str(), wind);
  for (int16 t : temperature)
    line.append_format("\t%d", t);
  for (int16 r : rain)
    line.append_format("\t%d", r);
  return line;
}

void WEATHER::copy_to_park(PARK* park) const
{
  if (park == nullptr)
    return;
  for (int m = 0; m < 12; ++m) {
    park->temperature[m] = temperature[m];
    park->rain[m] = rain[m];
  }
  park->wind = wind;
}

bool WEATHER::matches_place(int32 nation, const char* city, const char* state) const
{
  return nation_id == nation && std::strcmp(city_name.c_str(), city ? city : "") == 0 &&
         std::strcmp(state_name.c_str(), state ? state : "") == 0;
}

int weather_list_read_text(PTRARRAY* list, const char* text)
{
  if (list == nullptr || text == nullptr)
    return 0;
  for (int i = 0; i < list->count; ++i)
    if (WEATHER* w = at(list, i))
      w->stale = 1;
  int read = 0;
  const char* line = text;
  while (*line) {
    const char* end = std::strchr(line, '\n');
    std::string one = end ? std::string(line, end) : std::string(line);
    auto* record = new WEATHER;
    if (record->parse_text_line(one.c_str())) {
      ++read;
      int slot = -1;
      for (int i = 0; i < list->count && slot < 0; ++i)
        if (WEATHER* w = at(list, i); w != nullptr && w->stale)
          slot = i;
      if (slot >= 0) {
        delete at(list, slot);
        list->items[slot] = record;
      } else {
        list->add(record);
      }
    } else {
      delete record;
    }
    if (end == nullptr)
      break;
    line = end + 1;
  }
  renumber(list);
  return read;
}

int weather_list_merge_template(PTRARRAY* list, const PTRARRAY* templates)
{
  if (list == nullptr || templates == nullptr)
    return 0;
  int added = 0;
  for (int i = 0; i < templates->count; ++i) {
    const WEATHER* source = at(templates, i);
    if (source == nullptr)
      continue;
    bool known = false;
    for (int j = 0; j < list->count && !known; ++j)
      if (const WEATHER* w = at(list, j))
        known = w->city_name == source->city_name && w->state_name == source->state_name;
    if (known)
      continue;
    auto* copy = new WEATHER(*source);
    copy->added_from_template = 1;
    list->add(copy);
    copy->weather_id = list->count;
    ++added;
  }
  return added;
}

WEATHER* weather_list_find(const PTRARRAY* list, int32 nation_id, const char* city,
                           const char* state)
{
  if (list == nullptr)
    return nullptr;
  for (int i = 0; i < list->count; ++i)
    if (WEATHER* w = at(list, i); w != nullptr && w->matches_place(nation_id, city, state))
      return w;
  return nullptr;
}

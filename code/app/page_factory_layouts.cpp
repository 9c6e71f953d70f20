// The layouts of the page links: for every buildable page id the values its
// page writes and the factory reads back, in order, with their widths and
// the message of a failed read.
#include <cstring>

#include "calendar_date.h"
#include "database.h"
#include "folder.h"
#include "msgbox.h"
#include "page_factory.h"
#include "recent_pages.h"

PAGE_FACTORY_VALUES page_factory_values;

namespace {

PAGE_FACTORY_GAME_OPEN game_open_query = nullptr;

bool game_open() { return game_open_query ? game_open_query() : page_links_game_open(); }

const char* const USER = "unable to read user id from page link";
const char* const TAB = "unable to read tab item id from page link";

struct FIELD {
  PAGE_LINK_VALUE_KIND kind;
  const char* message;  // null: a read without message
  int cond;             // index of the byte that must be 1; -1 always
};

class LAYOUT {
public:
  LAYOUT& add(PAGE_LINK_VALUE_KIND kind, int count = 1, const char* message = nullptr, int cond = -1)
  {
    for (int i = 0; i < count; ++i)
      fields.push_back(FIELD{kind, message, cond});
    return *this;
  }
  LAYOUT& i32(int count = 1, const char* message = nullptr, int cond = -1) { return add(PLV_INT32, count, message, cond); }
  LAYOUT& i16(int count = 1) { return add(PLV_INT16, count); }
  LAYOUT& byte(int count = 1, const char* message = nullptr) { return add(PLV_BYTE, count, message); }
  int size() const { return static_cast<int>(fields.size()); }
  std::vector<FIELD> fields;
};

// The layout of the page an id builds (6, 35, 54 and 48 use their page's).
bool make_layout(int32 page_id, LAYOUT* out)
{
  LAYOUT& l = *out;
  switch (get_built_page_id(page_id)) {
    case 1: case 22: break;
    case 3:
      l.i32(1, USER).i32(3, TAB).i32(4).i32(1).i32(3).byte().add(PLV_DATE).i32(2);
      break;
    case 4: l.i32(1, USER).i32(1, TAB).byte(1, TAB); break;
    case 5: l.i32(5).i16().byte().i32(); break;
    case 7: case 10: case 23: case 24: case 25: case 40: case 46: case 49: l.i32(1, USER); break;
    case 8: l.i32(1, USER).i32(1, "unable to read tab_item_id from page link").i32(3).byte().i32(); break;
    case 9: l.i32(1, USER).i32(1, TAB); break;
    case 11: l.i32(); break;
    case 12: l.i32(1, USER).i32(); break;
    case 13: l.i32(1, USER).i32(2); break;
    case 14:
      l.i32(1, USER).i32(1, TAB).i32(2, USER).i32(3).i32(100).i32().add(PLV_DATE).add(PLV_TEXT);
      break;
    case 15: l.i32(1, USER).i32(4).byte().i32(3).i32(16).byte(); break;
    case 16: {
      l.i32(1, USER).i32(4).byte().byte();
      const int has_date = l.size() - 1;
      l.add(PLV_DATE, 1, nullptr, has_date);
      break;
    }
    case 17: l.i32(1, USER).i32(1, TAB).i32(3); break;
    case 18: {
      l.i32(1, USER).i32(1, TAB).i32(5).byte();
      const int has_list = l.size() - 1;
      l.i32(3).byte().i32().byte().i32(3).byte(20).i32().byte(2).i32(6).byte(2);
      l.add(PLV_ID_LIST, 1, nullptr, has_list).i32(1, nullptr, has_list);
      l.i32(4);
      break;
    }
    case 19: l.i32(1, USER).i32(1, TAB).i32(3).add(PLV_SHORT_TEXT).byte().i32(6).i32(2).i16(); break;
    case 20: l.i32(1, USER).byte(2); break;
    case 21: l.i32(6).i16(2).byte(); break;
    case 26:
      l.add(PLV_FOLDER, 1, "unable to read html_disk_manager from page link")
          .add(PLV_TEXT, 1, "unable to read html_filename from page link");
      break;
    case 27: l.i32(1, USER).i32(1, TAB).i32(2); break;
    case 28:
      l.i32(2, USER).i32(1, TAB).i32(1, "unable to read protect team id from page link").i16().i32(3).byte();
      break;
    case 30: l.i32(3, USER); break;
    case 31: l.i32(1, USER).i32(1, TAB).i32().byte(2).i32(2); break;
    case 32: l.i32(1, USER).add(PLV_TEXT, 1, USER); break;
    case 34: l.i32(1, USER).byte(1, USER).i32(1, TAB).byte(); break;
    case 36: l.i32(3, USER).i32(3).add(PLV_FLOAT, 3); break;
    case 37: l.i32(1, USER).i32(); break;
    case 38: l.i32(1, USER).add(PLV_DATE); break;
    case 39: l.i32(1, USER).i32(1, TAB); break;
    case 41:
      l.i32(1, USER).i32(1, TAB).i32(2 * 3 * 5).i32(2 * 9).i32(2 * 10).add(PLV_ID_LIST, 2).byte()
          .add(PLV_ID_LIST).i32().byte(2).i32(2).byte(2).i16(2);
      break;
    case 43: case 44: l.i32(2); break;
    case 45: l.i32(3); break;
    case 50: l.i32(2).add(PLV_TEXT).i32(2).add(PLV_TEXT).byte(24).i32().add(PLV_DATE); break;
    case 53: l.i32().byte(); break;
    case 55: l.i32(6, "unable to read from page link"); break;
    default: return false;
  }
  // Id 48 builds the transactions page in its mode 4 and reads nothing.
  if (page_id == PID_LEAGUE_TRANSACTIONS_MODE_4)
    l.fields.clear();
  return true;
}

bool read_value(PAGE_LINK* link, PAGE_LINK_VALUE* value)
{
  switch (value->kind) {
    case PLV_INT32: {
      int32 v = 0;
      if (!link->get_32bit_whole(v))
        return false;
      value->number = v;
      return true;
    }
    case PLV_INT16: {
      int16 v = 0;
      if (!link->get_16bit(v))
        return false;
      value->number = v;
      return true;
    }
    case PLV_BYTE: {
      uint8 v = 0;
      if (!link->get_8bit(v))
        return false;
      value->number = v;
      return true;
    }
    case PLV_FLOAT: return link->get_float(value->real);
    case PLV_TEXT: return value->text.get_from_data_device(link);
    case PLV_DATE: return value->date->get_from_data_device(link);
    case PLV_FOLDER: return value->folder->get_from_data_device(link);
    case PLV_SHORT_TEXT: {
      // One byte per character; every stored character is consumed so that
      // the values after the text line up, and the page keeps at most 79.
      int32 count = 0;
      if (!link->get_count(count, 1))
        return false;
      char buffer[80] = {};
      for (int32 i = 0; i < count; ++i) {
        uint8 c = 0;
        if (!link->get_8bit(c))
          return false;
        if (i < 79)
          buffer[i] = static_cast<char>(c);
      }
      value->text.set(buffer);
      return true;
    }
    case PLV_ID_LIST: {
      int32 count = 0;
      if (!link->get_count(count, 4))
        return false;
      value->ids.clear();
      for (int32 i = 0; i < count; ++i) {
        int32 id = 0;
        if (!link->get_32bit_whole(id))
          return false;
        value->ids.push_back(id);
      }
      return true;
    }
  }
  return false;
}

bool write_value(PAGE_LINK* link, const PAGE_LINK_VALUE& value)
{
  switch (value.kind) {
    case PLV_INT32: return link->put_32bit(static_cast<int32>(value.number));
    case PLV_INT16: return link->put_16bit(static_cast<int16>(value.number));
    case PLV_BYTE: return link->put_8bit(static_cast<uint8>(value.number));
    case PLV_FLOAT: return link->put_float(value.real);
    case PLV_TEXT: return const_cast<RUFT_STRING&>(value.text).put_to_data_device(link);
    case PLV_DATE: return value.date && value.date->put_to_data_device(link);
    case PLV_FOLDER: return value.folder && value.folder->put_to_data_device(link);
    case PLV_SHORT_TEXT: {
      const char* text = value.text.c_str();
      int32 count = static_cast<int32>(std::strlen(text));
      if (count > 79)
        count = 79;
      return link->put_32bit(count) && link->put_bytes(text, count);
    }
    case PLV_ID_LIST: {
      if (!link->put_32bit(static_cast<int32>(value.ids.size())))
        return false;
      for (int32 id : value.ids)
        if (!link->put_32bit(id))
          return false;
      return true;
    }
  }
  return false;
}

void prepare_value(PAGE_LINK_VALUE* value, PAGE_LINK_VALUE_KIND kind)
{
  value->kind = kind;
  if (kind == PLV_DATE && !value->date)
    value->date = new CALENDAR_DATE;
  if (kind == PLV_FOLDER && !value->folder)
    value->folder = new FOLDER;
}

// The factory's program-wide steps after reading.
void apply_factory_steps(int32 built, PAGE_LINK_STATE* s)
{
  const bool user_read = s->was_read(0);
  const int32 user = static_cast<int32>(s->get_int(0));
  switch (built) {
    case 3:
      if (s->was_read(3))
        page_factory_values.team_page_view = static_cast<int32>(s->get_int(3));
      if (s->was_read(1))
        page_factory_values.team_page_tab = static_cast<int32>(s->get_int(1));
      if (s->was_read(12))
        page_factory_values.team_page_view_2 = static_cast<uint8>(s->get_int(12));
      break;
    case 4: case 27:
      if (user_read)
        page_factory_values.selected_person_id = user;
      break;
    case 13: case 16: case 17: case 18: case 39: case 41:
      if (user_read && s->page_id != PID_LEAGUE_TRANSACTIONS_MODE_4)
        current_league_id = user;
      break;
    case 14:
      if (s->was_read(3))
        page_factory_values.league_news_view = static_cast<int32>(s->get_int(3));
      if (user_read)
        current_league_id = user;
      break;
    case 15:
      if (s->was_read(1))
        current_league_id = user;
      break;
    case 19:
      if (user_read)
        current_league_id = user;
      page_factory_values.statistics_split = 24;
      break;
    case 28:
      if (s->complete)
        page_factory_values.draft_page_league_id = user;
      break;
    case 55:
      if (s->was_read(1))
        page_factory_values.selection_kind = static_cast<int32>(s->get_int(1));
      for (int i = 0; i < 3; ++i)
        if (s->was_read(static_cast<size_t>(2 + i)))
          page_factory_values.selection_parameters[i] = static_cast<int32>(s->get_int(static_cast<size_t>(2 + i)));
      if (s->complete)
        page_factory_values.selection_list_mode = static_cast<int32>(s->get_int(5));
      break;
    default:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

PAGE_LINK_VALUE::PAGE_LINK_VALUE(const PAGE_LINK_VALUE& other) { *this = other; }

PAGE_LINK_VALUE& PAGE_LINK_VALUE::operator=(const PAGE_LINK_VALUE& other)
{
  if (this == &other)
    return *this;
  kind = other.kind;
  present = other.present;
  read = other.read;
  number = other.number;
  real = other.real;
  text = other.text;
  ids = other.ids;
  delete date;
  date = other.date ? new CALENDAR_DATE(*other.date) : nullptr;
  delete folder;
  folder = other.folder ? new FOLDER(*other.folder) : nullptr;
  return *this;
}

PAGE_LINK_VALUE::~PAGE_LINK_VALUE()
{
  delete date;
  delete folder;
}

const PAGE_LINK_VALUE& PAGE_LINK_STATE::at(size_t index) const
{
  static const PAGE_LINK_VALUE none;
  return index < values.size() ? values[index] : none;
}

int64 PAGE_LINK_STATE::get_int(size_t index, int64 fallback) const
{
  return was_read(index) ? values[index].number : fallback;
}

bool PAGE_LINK_STATE::was_read(size_t index) const { return index < values.size() && values[index].read; }

void set_page_factory_game_open(PAGE_FACTORY_GAME_OPEN query) { game_open_query = query; }

int get_page_link_layout_size(int32 page_id)
{
  LAYOUT layout;
  return is_buildable_page_id(page_id) && make_layout(page_id, &layout) ? layout.size() : 0;
}

bool get_page_link_layout_kinds(int32 page_id, std::vector<PAGE_LINK_VALUE_KIND>* kinds)
{
  LAYOUT layout;
  if (!kinds || !is_buildable_page_id(page_id) || !make_layout(page_id, &layout))
    return false;
  kinds->clear();
  for (const FIELD& field : layout.fields)
    kinds->push_back(field.kind);
  return true;
}

PAGE_LINK_STATE make_page_link_state(int32 page_id)
{
  PAGE_LINK_STATE state;
  state.page_id = page_id;
  LAYOUT layout;
  if (!is_buildable_page_id(page_id) || !make_layout(page_id, &layout))
    return state;
  state.values.resize(layout.fields.size());
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    prepare_value(&state.values[i], layout.fields[i].kind);
    state.values[i].present = layout.fields[i].cond < 0;
  }
  return state;
}

bool read_page_link_state(PAGE_LINK* link, int32 page_id, PAGE_LINK_STATE* state)
{
  LAYOUT layout;
  if (!link || !state || !is_buildable_page_id(page_id) || !make_layout(page_id, &layout))
    return false;
  *state = make_page_link_state(page_id);
  link->seek(0);
  const int32 built = get_built_page_id(page_id);
  const char* class_name = get_page_class_name(built);
  bool stopped = false;
  bool missed = false;
  for (size_t i = 0; i < layout.fields.size() && !stopped; ++i) {
    const FIELD& field = layout.fields[i];
    PAGE_LINK_VALUE& value = state->values[i];
    value.present = field.cond < 0 || (state->was_read(static_cast<size_t>(field.cond)) &&
                                       state->values[static_cast<size_t>(field.cond)].number == 1);
    if (!value.present)
      continue;
    value.read = read_value(link, &value);
    if (value.read)
      continue;
    link->set_error(true);
    missed = true;
    // The pages with a fallback: without a user id, and with a game open,
    // the user id is the current league and nothing more is read.
    if (i == 0 && (built == 5 || built == 21 || built == 43 || built == 44)) {
      if (game_open()) {
        value.number = current_league_id;
        value.read = true;
        state->fell_back = true;
        if (built == 21) {
          state->values[1].number = current_league_id;
          state->values[1].read = true;
        }
      }
      stopped = true;
      break;
    }
    if (field.message) {
      RUFT_STRING text;
      text.format("%s::%s - %s", class_name, class_name, field.message);
      error_msgbox(text.c_str());
      stopped = true;
    }
  }
  state->complete = !missed && !stopped;
  apply_factory_steps(built, state);
  return true;
}

bool write_page_link_state(PAGE_LINK* link, const PAGE_LINK_STATE& state)
{
  LAYOUT layout;
  if (!link || !is_buildable_page_id(state.page_id) || !make_layout(state.page_id, &layout) ||
      state.values.size() != layout.fields.size())
    return false;
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    const FIELD& field = layout.fields[i];
    const PAGE_LINK_VALUE& value = state.values[i];
    if (field.cond >= 0 && state.values[static_cast<size_t>(field.cond)].number != 1)
      continue;
    if (value.kind != field.kind || !write_value(link, value))
      return false;
  }
  return true;
}

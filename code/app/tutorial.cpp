#include "tutorial.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "data_file.h"
#include "folder.h"
#include "global_objects.h"
#include "msgbox.h"
#include "trace_log.h"

TUTORIAL_DATA tutorial_data;
TUTORIAL_STATE tutorial_state;
USAGE_STATISTICS usage_statistics;
const char* const TUTORIAL_LEFT_WARNING_TEXT =
    "By navigating to this screen you have left the ongoing tutorial. You may resume the tutorial "
    "at any time by returning to the previous screen.";

namespace {

TUTORIAL_CARD_MODE card_mode_query = nullptr;

bool card_mode_on() { return card_mode_query ? card_mode_query() : card_mode_active; }

// Collector order: the five texts, the link, the five group names.
const char* const collector_tags[] = {"EN", "KR", "ES", "JP", "CN", "LINK",
                                      "ENGROUP", "KRGROUP", "ESGROUP", "JPGROUP", "CNGROUP"};
constexpr int LINK_COLLECTOR = 5;
constexpr int FIRST_GROUP_COLLECTOR = 6;

char* copy_text(const char* text)
{
  const size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

// "{nl}" becomes a line break.
std::string with_line_breaks(const char* text)
{
  std::string s;
  for (const char* p = text; *p;) {
    if (std::strncmp(p, "{nl}", 4) == 0) {
      s.push_back('\n');
      p += 4;
    } else {
      s.push_back(*p++);
    }
  }
  return s;
}

int32 number(const char* text) { return text ? static_cast<int32>(std::atoi(text)) : 0; }

FOLDER default_data_folder()
{
  FOLDER folder;
  if (folder.set("$MYCUSTDATA"))
    folder.move_down("text");
  return folder;
}

FOLDER default_prefs_folder()
{
  FOLDER folder;
  folder.set("$MYPREFDATA");
  return folder;
}

}  // namespace

// ---------------------------------------------------------------------------

TUTORIAL_STEP::~TUTORIAL_STEP()
{
  for (int i = 0; i < TUTORIAL_LANGUAGES; ++i) {
    delete[] text[i];
    delete[] group[i];
  }
  delete[] link;
}

const char* TUTORIAL_STEP::get_text(int interface_language) const
{
  int slot = TUTORIAL_EN;
  switch (interface_language) {
    case 2: slot = TUTORIAL_KR; break;
    case 3: slot = TUTORIAL_ES; break;
    case 4: slot = TUTORIAL_JP; break;
    case 5: slot = TUTORIAL_CN; break;
    default: break;
  }
  return text[slot] ? text[slot] : (text[TUTORIAL_EN] ? text[TUTORIAL_EN] : "");
}

TUTORIAL_PARSER::TUTORIAL_PARSER(TUTORIAL_DATA* target) : data(target) {}

TUTORIAL_PARSER::~TUTORIAL_PARSER() { delete step; }

void TUTORIAL_PARSER::start_element(const char* name, const char** attributes)
{
  if (std::strcmp(name, "TI") == 0) {
    finish_step();
    step = new TUTORIAL_STEP;
    for (RUFT_STRING& collector : collectors)
      collector.clear();
    for (bool& flag : inside)
      flag = false;
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
      const char* key = attributes[i];
      const char* value = attributes[i + 1];
      if (std::strcmp(key, "i") == 0) step->step_id = number(value);
      else if (std::strcmp(key, "pid") == 0) step->page_id = number(value);
      else if (std::strcmp(key, "tid") == 0) step->tab = number(value);
      else if (std::strcmp(key, "nid") == 0) step->next_step_id = number(value);
      else if (std::strcmp(key, "soid") == 0) step->screen_object_id = number(value);
      else if (std::strcmp(key, "sf") == 0) step->position = number(value);
      else if (std::strcmp(key, "kx") == 0) step->card_mode = static_cast<uint8>(number(value));
      else if (std::strcmp(key, "im") == 0) step->im = static_cast<uint8>(number(value));
      else if (std::strcmp(key, "ena") == 0) step->enabled = static_cast<uint8>(number(value));
    }
    return;
  }
  for (int i = 0; i < COLLECTORS; ++i)
    if (std::strcmp(name, collector_tags[i]) == 0) {
      inside[i] = true;
      return;
    }
  if (std::strcmp(name, "TUTORIAL_DATA") == 0) {
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2)
      if (std::strcmp(attributes[i], "fileversion") == 0)
        data->file_version.set(attributes[i + 1]);
    return;
  }
  if (gs_trace_mode)
    log_trace("TUTORIAL_PARSER::start_element", "Unknown tag", name);
}

void TUTORIAL_PARSER::end_element(const char* name)
{
  if (std::strcmp(name, "TI") == 0) {
    finish_step();
    return;
  }
  for (int i = 0; i < COLLECTORS; ++i)
    if (std::strcmp(name, collector_tags[i]) == 0) {
      inside[i] = false;
      return;
    }
}

void TUTORIAL_PARSER::character_data(const char* text, int32 length)
{
  if (!text || length <= 0)
    return;
  for (int i = 0; i < COLLECTORS; ++i)
    if (inside[i]) {
      collectors[i].append(std::string(text, static_cast<size_t>(length)).c_str());
      return;
    }
}

void TUTORIAL_PARSER::error(const char* message, const char* context, int32 line)
{
  char report[1024];
  std::snprintf(report, sizeof(report), "%s at line %d \n\n%s", message ? message : "",
                static_cast<int>(line), context ? context : "");
  msgbox("XML parsing error", report, MSGBOX_ERROR);
}

void TUTORIAL_PARSER::finish() { finish_step(); }

void TUTORIAL_PARSER::finish_step()
{
  if (!step)
    return;
  if (collectors[TUTORIAL_EN].is_empty()) {
    delete step;
    step = nullptr;
    return;
  }
  const std::string english = with_line_breaks(collectors[TUTORIAL_EN].c_str());
  for (int i = 0; i < TUTORIAL_LANGUAGES; ++i)
    step->text[i] = copy_text(i == TUTORIAL_EN || collectors[i].is_empty()
                                  ? english.c_str()
                                  : with_line_breaks(collectors[i].c_str()).c_str());
  if (!collectors[LINK_COLLECTOR].is_empty())
    step->link = copy_text(collectors[LINK_COLLECTOR].c_str());
  for (int i = 0; i < TUTORIAL_LANGUAGES; ++i)
    if (!collectors[FIRST_GROUP_COLLECTOR + i].is_empty())
      step->group[i] = copy_text(collectors[FIRST_GROUP_COLLECTOR + i].c_str());
  data->steps.push_back(step);
  step = nullptr;
}

// ---------------------------------------------------------------------------

bool load_tutorial_data(const FOLDER* folder, const FOLDER* prefs_folder)
{
  clear_tutorial_data();
  const FOLDER fallback = folder ? FOLDER() : default_data_folder();
  const FOLDER* source = folder ? folder : &fallback;
  TUTORIAL_PARSER parser(&tutorial_data);
  bool ok = parser.parse_file(source, TUTORIAL_DATA_FILE_NAME);
  parser.finish();
  if (!ok) {
    // Nothing of a file that failed: no tutorial anywhere.
    clear_tutorial_data();
    log_trace("TUTORIAL::load_data", "Error! Unable to load", TUTORIAL_DATA_FILE_NAME);
    return false;
  }
  log_trace("TUTORIAL::load_data", "Successfully loaded", TUTORIAL_DATA_FILE_NAME);
  load_tutorial_seen_steps(prefs_folder);
  return true;
}

bool load_tutorial_seen_steps(const FOLDER* prefs_folder)
{
  const FOLDER fallback = prefs_folder ? FOLDER() : default_prefs_folder();
  const FOLDER* folder = prefs_folder ? prefs_folder : &fallback;
  if (!folder->file_exists(TUTORIAL_SEEN_FILE_NAME))
    return false;
  DATA_FILE* file = folder->open_data_file(TUTORIAL_SEEN_FILE_NAME, DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
  if (!file)
    return false;
  int32 version = 0, count = 0;
  bool ok = file->get_32bit_whole(version) && file->get_count(count, 4 + 1);
  for (int32 i = 0; ok && i < count; ++i) {
    int32 id = 0;
    uint8 shown = 0;
    ok = file->get_32bit_whole(id) && file->get_8bit(shown);
    if (!ok)
      break;
    if (TUTORIAL_STEP* step = find_tutorial_step_by_id(id))
      step->shown = shown;
  }
  close_data_file(file);
  return ok;
}

bool save_tutorial_seen_steps(const FOLDER* prefs_folder)
{
  const FOLDER fallback = prefs_folder ? FOLDER() : default_prefs_folder();
  const FOLDER* folder = prefs_folder ? prefs_folder : &fallback;
  DATA_FILE* file = folder->open_data_file(TUTORIAL_SEEN_FILE_NAME, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
  if (!file)
    return false;
  bool ok = file->put_32bit(TUTORIAL_SEEN_FILE_VERSION) &&
            file->put_32bit(static_cast<int32>(tutorial_data.steps.size()));
  for (const TUTORIAL_STEP* step : tutorial_data.steps) {
    if (!ok)
      break;
    ok = file->put_32bit(step ? step->step_id : 0) && file->put_8bit(step ? step->shown : 0);
  }
  return close_data_file(file) && ok;
}

void clear_tutorial_data()
{
  tutorial_data.file_version.clear();
  tutorial_data.second_text.clear();
  for (TUTORIAL_STEP* step : tutorial_data.steps)
    delete step;
  tutorial_data.steps.clear();
  tutorial_state.current_step = nullptr;
}

void set_tutorial_card_mode(TUTORIAL_CARD_MODE query) { card_mode_query = query; }

bool tutorial_step_in_group(const TUTORIAL_STEP* step, const char* group)
{
  if (!step)
    return false;
  if (!group || !group[0])
    return step->group[TUTORIAL_EN] == nullptr;
  for (const char* name : step->group)
    if (name && std::strcmp(name, group) == 0)
      return true;
  return false;
}

bool tutorial_step_on_page(const TUTORIAL_STEP* step, int32 page_id, int32 tab)
{
  return step && step->page_id == page_id && step->tab == tab &&
         (step->card_mode != 0) == card_mode_on() && step->im == 0 &&
         tutorial_step_in_group(step, tutorial_state.current_group.c_str());
}

int count_page_tutorial_steps(int32 page_id, int32 tab)
{
  int count = 0;
  for (const TUTORIAL_STEP* step : tutorial_data.steps)
    if (step->enabled && tutorial_step_on_page(step, page_id, tab))
      ++count;
  return count;
}

TUTORIAL_STEP* find_page_tutorial_step(int32 page_id, int32 tab, int32 position)
{
  for (TUTORIAL_STEP* step : tutorial_data.steps)
    if (step->enabled && step->position == position && tutorial_step_on_page(step, page_id, tab))
      return step;
  return nullptr;
}

int32 find_page_tutorial_step_id(int32 page_id, int32 tab, int32 position)
{
  const TUTORIAL_STEP* step = find_page_tutorial_step(page_id, tab, position);
  return step ? step->step_id : 0;
}

TUTORIAL_STEP* find_tutorial_step_by_id(int32 step_id)
{
  for (TUTORIAL_STEP* step : tutorial_data.steps)
    if (step->step_id == step_id)
      return step;
  return nullptr;
}

void reset_tutorial_group(const char* group)
{
  for (TUTORIAL_STEP* step : tutorial_data.steps)
    if (tutorial_step_in_group(step, group))
      step->shown = 0;
}

void reset_page_tutorial_steps(int32 page_id, int32 tab)
{
  for (TUTORIAL_STEP* step : tutorial_data.steps)
    if (step->enabled && tutorial_step_on_page(step, page_id, tab))
      step->shown = 0;
}

TUTORIAL_ENTER_RESULT tutorial_enter_page(int32 page_id, int32 tab, int32 tutorial_step,
                                          bool tutorials_enabled, bool resume)
{
  TUTORIAL_ENTER_RESULT result;
  result.tutorial_step = tutorial_step;
  result.resume = resume;
  if (!tutorials_enabled && tutorial_state.current_group.is_empty() && tutorial_step == 1)
    return result;
  const TUTORIAL_STEP* current = tutorial_state.current_step;
  if (current && current->next_step_id != 0 &&
      find_page_tutorial_step_id(page_id, tab, tutorial_step) != current->next_step_id) {
    const TUTORIAL_STEP* first = find_page_tutorial_step(page_id, tab, 1);
    const bool same_walk = first && first->next_step_id == current->next_step_id;
    if (!same_walk && !result.resume) {
      result.warn = true;
      result.resume = true;
      result.show = false;
      return result;
    }
  }
  if (!result.resume) {
    result.show = true;
    return result;
  }
  result.show = false;
  const int count = count_page_tutorial_steps(page_id, tab);
  for (int position = 1; current && position <= count; ++position)
    if (find_page_tutorial_step_id(page_id, tab, position) == current->step_id) {
      result.show = true;
      result.tutorial_step = position;
    }
  return result;
}

TUTORIAL_STEP* tutorial_due_step(int32 page_id, int32 tab, int32 tutorial_step, bool resume,
                                 bool* step_unfinished)
{
  TUTORIAL_STEP* step = find_page_tutorial_step(page_id, tab, tutorial_step);
  const TUTORIAL_STEP* current = tutorial_state.current_step;
  const bool unfinished = step_unfinished && *step_unfinished;
  bool due = false;
  if (step) {
    const bool plain = !step->shown && (!current || current->next_step_id == 0);
    const bool chained = current && current->next_step_id == step->step_id;
    due = plain || chained || resume || unfinished;
  } else {
    due = resume || unfinished;
  }
  if (!due)
    return nullptr;
  if (step_unfinished)
    *step_unfinished = false;
  tutorial_state.current_step = step;
  return step;
}

TUTORIAL_BOX tutorial_box_geometry(int screen_w, int screen_h, int line, bool has_object, int ox,
                                   int oy, int ow, int oh)
{
  TUTORIAL_BOX box;
  if (!has_object) {
    box.x = screen_w / 6;
    box.width = screen_w * 2 / 3;
    box.height = 8 * line;
    box.y = (screen_h - box.height) / 2;
    return box;
  }
  const int gap = line / 4;
  box.height = 7 * line;
  const bool above = oy - gap - box.height >= 0;
  const bool below = oy + oh + gap + box.height <= screen_h;
  if (above || below) {
    box.y = above ? oy - gap - box.height : oy + oh + gap;
    const int centre = ox + ow / 2;
    box.width = screen_w / 2;
    box.x = centre - box.width / 2;
    if (box.x < 0 || box.x + box.width > screen_w) {
      box.width = static_cast<int>(screen_w / 2.5);
      box.x = centre - box.width / 2;
      if (box.x < 8)
        box.x = 8;
      if (box.x + box.width > screen_w - 8)
        box.x = screen_w - 8 - box.width;
    }
    return box;
  }
  box.height = 9 * line;
  box.width = static_cast<int>(screen_w / 2.5);
  box.y = oy + oh / 2 - box.height / 2;
  // Beside the object where there is room: right first, else left.
  if (ox + ow + gap + box.width <= screen_w)
    box.x = ox + ow + gap;
  else
    box.x = ox - gap - box.width >= 0 ? ox - gap - box.width : 8;
  return box;
}

RUFT_STRING tutorial_box_title(int position, int count)
{
  RUFT_STRING title;
  if (count < 2)
    title.set("SCREEN TUTORIAL");
  else
    title.format("SCREEN TUTORIAL (%d of %d)", position, count);
  return title;
}

void tutorial_box_buttons(int position, int count, TUTORIAL_BOX_BUTTON out[2])
{
  out[0] = TUTORIAL_BOX_BUTTON{"Disable Tutorial", TUTORIAL_EVENT_DISABLE};
  if (count >= 2 && position < count)
    out[1] = TUTORIAL_BOX_BUTTON{"Next Step in Tutorial", TUTORIAL_EVENT_NEXT};
  else
    out[1] = TUTORIAL_BOX_BUTTON{"OK", TUTORIAL_EVENT_OK};
}

// ---------------------------------------------------------------------------

void record_usage_event(int kind, int32 id)
{
  USAGE_STATISTICS& usage = usage_statistics;
  if ((kind == USAGE_PAGE || kind == USAGE_DIALOG) && usage.last_kind == kind && usage.last_id == id)
    return;
  usage.last_kind = kind;
  usage.last_id = id;
  USAGE_EVENT* found = nullptr;
  for (USAGE_EVENT* event : usage.events)
    if (event && event->kind == kind && event->id == id) {
      found = event;
      break;
    }
  if (!found) {
    found = new USAGE_EVENT;
    found->kind = kind;
    found->id = id;
    usage.events.push_back(found);
  }
  if (found->count < USAGE_COUNT_MAX)
    ++found->count;
}

void clear_usage_events()
{
  for (USAGE_EVENT* event : usage_statistics.events)
    delete event;
  usage_statistics.events.clear();
  usage_statistics.last_kind = 0;
  usage_statistics.last_id = 0;
}

uint32 get_usage_count(int kind, int32 id)
{
  for (const USAGE_EVENT* event : usage_statistics.events)
    if (event && event->kind == kind && event->id == id)
      return event->count;
  return 0;
}

// Performance profiler sections, lap lists, the HTML report and elapsed time.

#include "performance_timer.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "folder.h"
#include "shell_services.h"
#include "text_file.h"
#include "thread_scratch.h"

PERFORMANCE_TABLE* performance_table = nullptr;
int performance_profiler_mode = 0;

namespace {

double usec_of(const timeval& time) { return double(time.tv_sec) * 1000000.0 + double(time.tv_usec); }

void delete_section(void* item) { delete static_cast<PERFORMANCE_SECTION*>(item); }
void delete_lap_list(void* item) { delete static_cast<LAP_LIST*>(item); }
void delete_stamp(void* item) { delete static_cast<timeval*>(item); }

bool has_text(const char* name) { return name != nullptr && name[0] != 0; }

std::atomic<PERFORMANCE_CLOCK> performance_clock{nullptr};

// The time of day the sections and laps are measured with.
void read_clock(timeval* now)
{
  if (PERFORMANCE_CLOCK clock = performance_clock.load(std::memory_order_relaxed))
    clock(now);
  else
    gettimeofday(now, nullptr);
}

}  // namespace

void set_performance_clock(PERFORMANCE_CLOCK clock) { performance_clock.store(clock, std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// PERFORMANCE_SECTION

void PERFORMANCE_SECTION::add_duration(double usec, int runs)
{
  if (usec <= 0) resolution_error = true;
  count += runs;
  total_usec += usec;
  if (usec > max_usec) max_usec = usec;
}

void PERFORMANCE_SECTION::stop(int runs)
{
  double duration = 0;
  if (start.tv_sec > 0) {
    timeval now;
    read_clock(&now);
    duration = usec_of(now) - usec_of(start);
    start = timeval{0, 0};
  }
  add_duration(duration, runs);
}

// ---------------------------------------------------------------------------
// LAP_LIST

LAP_LIST::LAP_LIST() { stamps.item_callback = delete_stamp; }

LAP_LIST::~LAP_LIST() { stamps.delete_all(); }

void LAP_LIST::add_stamp()
{
  timeval* stamp = new timeval;
  read_clock(stamp);
  if (!stamps.add(stamp)) delete stamp;
}

// ---------------------------------------------------------------------------
// PERFORMANCE_TABLE

PERFORMANCE_TABLE::PERFORMANCE_TABLE()
{
  sections.item_callback = delete_section;
  lap_lists.item_callback = delete_lap_list;
  mutex = create_mutex(false);
}

PERFORMANCE_TABLE::~PERFORMANCE_TABLE()
{
  sections.delete_all();
  lap_lists.delete_all();
  destroy_mutex(mutex);
  mutex = nullptr;
}

PERFORMANCE_SECTION* PERFORMANCE_TABLE::find_section(const char* name)
{
  if (!has_text(name)) return nullptr;
  for (int i = 0; i < sections.count; i++) {
    PERFORMANCE_SECTION* section = static_cast<PERFORMANCE_SECTION*>(sections.items[i]);
    if (std::strcmp(section->name.c_str(), name) == 0) return section;
  }
  return nullptr;
}

namespace {

// The table's section of that name, appended when missing; null when it
// cannot be kept. The caller holds the table's mutex.
PERFORMANCE_SECTION* find_or_add_section(PERFORMANCE_TABLE& table, const char* name)
{
  PERFORMANCE_SECTION* section = table.find_section(name);
  if (section != nullptr) return section;
  section = new PERFORMANCE_SECTION;
  section->name.set(name);
  if (table.sections.add(section)) return section;
  delete section;
  return nullptr;
}

}  // namespace

void PERFORMANCE_TABLE::start_section(const char* name)
{
  if (!has_text(name)) return;
  lock_mutex(mutex);
  PERFORMANCE_SECTION* section = find_or_add_section(*this, name);
  if (section != nullptr) read_clock(&section->start);
  unlock_mutex(mutex);
}

void PERFORMANCE_TABLE::add_sample(const char* name, double count)
{
  if (!has_text(name)) return;
  lock_mutex(mutex);
  PERFORMANCE_SECTION* section = find_section(name);
  if (section != nullptr) section->stop(int(count));
  unlock_mutex(mutex);
}

PERFORMANCE_SECTION* PERFORMANCE_TABLE::get_load3dmodel_section()
{
  lock_mutex(mutex);
  PERFORMANCE_SECTION* section = find_section("load3dmodel");
  unlock_mutex(mutex);
  return section;
}

void PERFORMANCE_TABLE::merge_sample(const char* name, double usec, int runs)
{
  if (!has_text(name)) return;
  lock_mutex(mutex);
  PERFORMANCE_SECTION* section = find_or_add_section(*this, name);
  if (section != nullptr) section->add_duration(usec, runs);
  unlock_mutex(mutex);
}

void PERFORMANCE_TABLE::clear_sections()
{
  lock_mutex(mutex);
  sections.delete_all();
  unlock_mutex(mutex);
}

void PERFORMANCE_TABLE::clear_laps()
{
  lock_mutex(mutex);
  lap_lists.delete_all();
  unlock_mutex(mutex);
}

LAP_LIST* PERFORMANCE_TABLE::start_laps(const char* name)
{
  LAP_LIST* laps = nullptr;
  for (int i = 0; i < lap_lists.count && laps == nullptr; i++) {
    LAP_LIST* candidate = static_cast<LAP_LIST*>(lap_lists.items[i]);
    if (std::strcmp(candidate->name.c_str(), name ? name : "") == 0) laps = candidate;
  }
  if (laps == nullptr) {
    laps = new LAP_LIST;
    laps->name.set(name);
    if (!lap_lists.add(laps)) {
      delete laps;
      return nullptr;
    }
  }
  laps->stamps.delete_all();
  laps->add_stamp();
  return laps;
}

void PERFORMANCE_TABLE::add_lap(LAP_LIST* laps)
{
  if (laps != nullptr) laps->add_stamp();
}

void PERFORMANCE_TABLE::remove_laps(const char* name)
{
  for (int i = lap_lists.count - 1; i >= 0; i--) {
    LAP_LIST* laps = static_cast<LAP_LIST*>(lap_lists.items[i]);
    if (std::strcmp(laps->name.c_str(), name ? name : "") == 0) {
      lap_lists.remove_at(i);  // the item callback deletes it
    }
  }
}

bool PERFORMANCE_TABLE::write_report(FOLDER* folder, const char* file_name, int mode)
{
  if (folder == nullptr || !has_text(file_name)) return false;
  lock_mutex(mutex);
  TEXT_FILE* file = folder->open_text_file(file_name, TEXT_FILE_WRITE, false);
  if (file == nullptr) {
    unlock_mutex(mutex);
    return false;
  }
  file->line_size = 4096;
  file->write_string(
      "<html>\n<head><title>VARO Performance Data</title><style>body, td {font-family: "
      "arial;}</style></head>\n<body>\n");
  if (sections.count == 0) {
    file->write_string("<h2>No performance data saved</h2>\n");
  } else {
    file->write_string(
        "<table border=\"1\" style=\"border-collapse:collapse;\">\n<tr><td>ID</td><td>Notes</td>"
        "<td>Count</td><td>Seconds</td><td>Average usec</td><td>Max</td></tr>\n");
    for (int i = 0; i < sections.count; i++) {
      PERFORMANCE_SECTION* section = static_cast<PERFORMANCE_SECTION*>(sections.items[i]);
      file->write_string("<tr><td>");
      file->write_string(section->name.c_str());
      file->write_string("</td><td>");
      file->write_string(section->notes.c_str());
      if (section->resolution_error) {
        if (!section->notes.is_empty()) file->write_string("<br>");
        file->write_string("<b>Error: system timer resolution too low, values are inaccurate</b>");
      }
      double average = section->count < 1 ? 0.0 : section->total_usec / section->count;
      char* cell = get_temp_buffer();
      std::snprintf(cell, TEMP_BUFFER_SIZE,
                    "</td><td>%.f</td><td>%.4f</td><td>%.4f</td><td>%.4f</td></tr>\n",
                    section->count, section->total_usec / 1000000.0, average, section->max_usec);
      file->write_string(cell);
    }
    file->write_string("</table>\n");
    file->write_string(
        "<p>Average usec is the average time needed for each run (value in 'count') in "
        "1/1,000,0000 of a second.</p>");
  }
  file->write_string(
      "<p>This file was created by the VARO performance profiler. You can disable the "
      "performance profiler on the 'expert settings' tab in the preferences dialog in "
      "VARO.</p>");
  file->write_string("</body>\n</html>\n");
  close_text_file(file);
  unlock_mutex(mutex);
  if (mode == 2) open_file_externally(folder, file_name);
  return true;
}

// ---------------------------------------------------------------------------
// PERFORMANCE_TIMER

PERFORMANCE_TIMER::PERFORMANCE_TIMER(const char* name, bool enabled)
{
  if (performance_table == nullptr || !enabled) return;
  section = new PERFORMANCE_SECTION;
  section->name.set(name);
  read_clock(&section->start);
}

PERFORMANCE_TIMER::~PERFORMANCE_TIMER()
{
  if (section == nullptr) return;
  section->stop(1);
  if (performance_table != nullptr)
    performance_table->merge_sample(section->name.c_str(), section->total_usec, 1);
  delete section;
  section = nullptr;
}

// ---------------------------------------------------------------------------

void shutdown_performance_table()
{
  PERFORMANCE_TABLE* table = performance_table;
  if (table == nullptr) return;
  FOLDER folder;
  if (folder.set("$MYUSERDATA", false) && folder.move_down("debug", true))
    table->write_report(&folder, "performance_data.html", performance_profiler_mode);
  performance_table = nullptr;
  delete table;
}

void get_elapsed_time(int64* out)
{
  if (out == nullptr) return;
  timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
    *out = int64(now.tv_sec) * 1000000 + int64(now.tv_nsec) / 1000;
    return;
  }
  timeval wall;
  gettimeofday(&wall, nullptr);
  *out = int64(wall.tv_sec) * 1000000 + int64(wall.tv_usec);
}

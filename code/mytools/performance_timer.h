// Developer profiler of named sections, written as an HTML page, and the
// monotonic elapsed time used for frame and animation timing.
//
// The one PERFORMANCE_TABLE exists only while the profiler is on; sections are
// created, started, stopped and reported under its mutex because passes of the
// worker pool time their work from several threads. Lap lists are used from
// the application thread only and take no lock.
#pragma once

#include <sys/time.h>

#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_thread.h"
#include "ruft_types.h"

class FOLDER;

struct PERFORMANCE_SECTION {
  RUFT_STRING name;
  RUFT_STRING notes;
  timeval start{0, 0};        // 0 seconds: not started
  double count = 0;
  double total_usec = 0;
  double max_usec = 0;
  bool resolution_error = false;  // some duration measured 0 or less

  // Ends a measurement: adds count runs and the time since start (0 when not
  // started, which marks the section).
  void stop(int runs);
  // Adds one measured duration of runs runs.
  void add_duration(double usec, int runs);
};

struct LAP_LIST {
  PTRARRAY stamps;  // timeval records, in the order taken
  RUFT_STRING name;
  LAP_LIST();
  ~LAP_LIST();
  LAP_LIST(const LAP_LIST&) = delete;
  LAP_LIST& operator=(const LAP_LIST&) = delete;
  void add_stamp();
};

class PERFORMANCE_TABLE {
 public:
  PERFORMANCE_TABLE();
  ~PERFORMANCE_TABLE();
  PERFORMANCE_TABLE(const PERFORMANCE_TABLE&) = delete;
  PERFORMANCE_TABLE& operator=(const PERFORMANCE_TABLE&) = delete;

  // Finds or appends the section (non-empty name) and sets its start to now.
  void start_section(const char* name);
  // Stops an existing section with count runs; unknown names do nothing.
  void add_sample(const char* name, double count);
  // First section of exactly that name; null for null/empty or none.
  // No lock: callers hold the mutex.
  PERFORMANCE_SECTION* find_section(const char* name);
  PERFORMANCE_SECTION* get_load3dmodel_section();
  // Adds one finished measurement to the section of that name (made when
  // missing), under the mutex.
  void merge_sample(const char* name, double usec, int runs);
  // Writes the HTML page; mode 2 then opens it with the system. A null or
  // empty name, or a file that cannot be opened, writes nothing (false).
  bool write_report(FOLDER* folder, const char* file_name, int mode);
  void clear_sections();
  void clear_laps();

  // Lap lists (application thread only).
  LAP_LIST* start_laps(const char* name);
  void add_lap(LAP_LIST* laps);
  void remove_laps(const char* name);

  PTRARRAY sections;  // PERFORMANCE_SECTION*, in first-use order
  PTRARRAY lap_lists;  // LAP_LIST*
  RUFT_MUTEX* mutex = nullptr;
};

// Scope timer: measures from construction to destruction into the table's
// section of that name. Records nothing when no table existed at construction
// or enabled was false.
class PERFORMANCE_TIMER {
 public:
  PERFORMANCE_TIMER(const char* name, bool enabled = true);
  ~PERFORMANCE_TIMER();
  PERFORMANCE_TIMER(const PERFORMANCE_TIMER&) = delete;
  PERFORMANCE_TIMER& operator=(const PERFORMANCE_TIMER&) = delete;

  PERFORMANCE_SECTION* section = nullptr;  // private; null when not measuring
};

// The clock the sections, timers and laps read (gettimeofday by default);
// tests may replace it. Null restores the default.
typedef void (*PERFORMANCE_CLOCK)(timeval* now);
void set_performance_clock(PERFORMANCE_CLOCK clock);

// Null while the profiler is off.
extern PERFORMANCE_TABLE* performance_table;
// 0 off, 1 on, 2 on and open the written page.
extern int performance_profiler_mode;

// Exit sequence: writes "performance_data.html" into "$MYUSERDATA/debug"
// (creating the folder) with the current mode, then destroys the table.
void shutdown_performance_table();

// Current monotonic time in microseconds.
void get_elapsed_time(int64* out);

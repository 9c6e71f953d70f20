// Two light-weight profilers reporting to the "Timing Trace" channel.
//
// RUFT_TIMING_TRACE: a tree of named blocks accumulating milliseconds and call counts over
// the run, reported once by write_timing_report(). RUFT_TASK_TIMING_TRACE: one event as a
// list of time-stamped marks, reported as an "Event Timing" block.
#pragma once

#include "ruft_types.h"
#include "ptrarray.h"
#include "ruft_string.h"

class RUFT_TIMING_TRACE {
public:
    // Appends the block to parent's children, or to the top-level list when parent is null.
    // The first block of the run records the application start time.
    explicit RUFT_TIMING_TRACE(const char* name, RUFT_TIMING_TRACE* parent = nullptr);
    // Deletes every child and clears this block's entry in its parent's (or the top-level) list.
    ~RUFT_TIMING_TRACE();
    RUFT_TIMING_TRACE(const RUFT_TIMING_TRACE&) = delete;
    RUFT_TIMING_TRACE& operator=(const RUFT_TIMING_TRACE&) = delete;

    void start();   // counts one call unless already running
    void stop();    // adds the elapsed time; "TIMING: %s - %d\n" when timing output is on
    bool is_running() const { return start_time != 0; }

    // Item callback of the block lists: destroys and frees a heap block.
    static void delete_me(void* block);

    char* name;                  // owned copy
    uint64 call_count;
    uint32 milliseconds;
    uint32 start_time;           // 0 = not running
    PTRARRAY children;           // RUFT_TIMING_TRACE*, deleted through delete_me
    RUFT_TIMING_TRACE* parent;
};

// Stops every block and writes the report of the top-level list.
void write_timing_report();
// Top-level blocks (entries of deleted blocks are null).
PTRARRAY& get_timing_trace_list();

// Timing output ("--ruft-timing").
void set_timing_output(bool on);
bool get_timing_output();

// The millisecond clock used by both profilers (get_time_msec by default); tests may
// replace it. Null restores the default.
typedef uint32 (*TIMING_CLOCK)();
void set_timing_clock(TIMING_CLOCK clock);
uint32 get_timing_time();

class RUFT_TASK_TIMING_TRACE {
public:
    // Kinds of marks.
    enum : int32 {
        MARK_PLAIN = 0,
        MARK_SKIP_IF_SAME_TIME = 1,
        MARK_TEXT_BLOCK = 2      // and above: text whose lines carry "{{indent}}"
    };

    class RUFT_TASK_TIMING_MARKER : public RUFT_STRING {
    public:
        RUFT_TASK_TIMING_MARKER(const char* text, int32 kind);   // time taken now
        static void delete_me(void* marker);
        int32 kind;
        uint32 time;
    };

    explicit RUFT_TASK_TIMING_TRACE(const char* name);
    ~RUFT_TASK_TIMING_TRACE();
    RUFT_TASK_TIMING_TRACE(const RUFT_TASK_TIMING_TRACE&) = delete;
    RUFT_TASK_TIMING_TRACE& operator=(const RUFT_TASK_TIMING_TRACE&) = delete;

    // When never started or stopped: start now, clear the stop time and every mark.
    void start();
    // When running: stop now.
    void stop();
    bool is_running() const { return start_time != 0 && stop_time == 0; }
    // Appends a mark taken now; false when it cannot be stored.
    bool add_mark(const char* text, int32 kind = MARK_PLAIN);

    // Empty (and a debug break) for a running event.
    RUFT_STRING get_report(const char* indent) const;
    // The report with an empty indent to the channel when it has any output.
    void write_report() const;

    char* name;                  // owned copy
    uint32 start_time;           // 0 = not set
    uint32 stop_time;            // 0 = not set
    PTRARRAY marks;              // RUFT_TASK_TIMING_MARKER*
};

// Block timing (accumulated over the run) and event timing (marks of one event).
#include "timing_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "debug_tools/debug_stream.h"
#include "platform.h"

namespace {

TIMING_CLOCK timing_clock = nullptr;
bool timing_output = false;
uint32 app_start_time = 0;
bool app_start_taken = false;
uint32 report_end_time = 0;

char* copy_name(const char* text)
{
    if (!text)
        text = "";
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

void trace_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void trace_line(const char* format, ...)
{
    if (!timing_trace_stream.is_enabled())
        return;
    char buffer[DEBUG_STREAM_MESSAGE_MAX];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    timing_trace_stream.write(nullptr, 0, buffer, false);
}

double percent_of(double part, double whole) { return whole > 0.0 ? part * 100.0 / whole : 0.0; }

void write_block_report(PTRARRAY& list, const char* prefix, uint32 enclosing_ms)
{
    double app_ms = double(uint32(report_end_time - app_start_time));
    uint64 sum = 0;
    size_t prefix_length = std::strlen(prefix);
    for (int i = 0; i < list.count; ++i) {
        auto* block = static_cast<RUFT_TIMING_TRACE*>(list.get(i));
        if (!block)
            continue;
        block->stop();
        sum += block->milliseconds;
        trace_line("%s%s\n", prefix, block->name ? block->name : "");
        trace_line("%s> Duration:     %.2lf seconds (%.1f%% of block) (%.1f%% of app)\n", prefix,
                   block->milliseconds / 1000.0, percent_of(block->milliseconds, enclosing_ms),
                   percent_of(block->milliseconds, app_ms));
        trace_line("%s> Called:       %ld times\n", prefix, long(block->call_count));
        if (block->milliseconds == 0 || block->call_count == 0)
            trace_line("%s> Avg per call: Invalid\n", prefix);
        else
            trace_line("%s> Avg per call: %.2lf seconds\n", prefix,
                       double(block->milliseconds) / double(block->call_count) / 1000.0);
        if (block->children.count > 0) {
            trace_line("%s{\n", prefix);
            char* inner = static_cast<char*>(std::malloc(prefix_length + 2));
            if (inner) {
                std::memcpy(inner, prefix, prefix_length);
                inner[prefix_length] = '\t';
                inner[prefix_length + 1] = 0;
                write_block_report(block->children, inner, block->milliseconds);
                std::free(inner);
            }
            trace_line("%s}\n", prefix);
        }
        trace_line("\n");
    }
    if (sum > 0 && sum < enclosing_ms) {
        double rest = double(enclosing_ms - sum);
        trace_line("%sDuration:     %.2f seconds (%.1f%% of block) (%.1f%% of app)\n", prefix, rest / 1000.0,
                   percent_of(rest, enclosing_ms), percent_of(rest, app_ms));
    }
}

void delete_marker(void* marker) { RUFT_TASK_TIMING_TRACE::RUFT_TASK_TIMING_MARKER::delete_me(marker); }

} // namespace

void set_timing_clock(TIMING_CLOCK clock) { timing_clock = clock; }

uint32 get_timing_time()
{
    uint32 now = timing_clock ? timing_clock() : get_time_msec();
    // 0 means "not running"; a clock reading of exactly 0 counts as 1.
    return now == 0 ? 1 : now;
}

void set_timing_output(bool on) { timing_output = on; }
bool get_timing_output() { return timing_output; }

PTRARRAY& get_timing_trace_list()
{
    static PTRARRAY list;
    list.item_callback = RUFT_TIMING_TRACE::delete_me;
    return list;
}

RUFT_TIMING_TRACE::RUFT_TIMING_TRACE(const char* block_name, RUFT_TIMING_TRACE* parent_block)
    : name(copy_name(block_name)), call_count(0), milliseconds(0), start_time(0), parent(parent_block)
{
    children.item_callback = delete_me;
    PTRARRAY& owner = parent ? parent->children : get_timing_trace_list();
    if (!app_start_taken) {
        app_start_time = get_timing_time();
        app_start_taken = true;
    }
    owner.add(this);
}

RUFT_TIMING_TRACE::~RUFT_TIMING_TRACE()
{
    std::free(name);
    name = nullptr;
    children.delete_all();
    PTRARRAY& owner = parent ? parent->children : get_timing_trace_list();
    for (int i = 0; i < owner.count; ++i) {
        if (owner.items[i] == this)
            owner.items[i] = nullptr;
    }
}

void RUFT_TIMING_TRACE::delete_me(void* block)
{
    delete static_cast<RUFT_TIMING_TRACE*>(block);
}

void RUFT_TIMING_TRACE::start()
{
    if (start_time != 0)
        return;
    ++call_count;
    start_time = get_timing_time();
}

void RUFT_TIMING_TRACE::stop()
{
    if (start_time == 0)
        return;
    uint32 elapsed = get_timing_time() - start_time;
    milliseconds += elapsed;
    start_time = 0;
    if (timing_output)
        trace_line("TIMING: %s - %d\n", name ? name : "", int(elapsed));
}

void write_timing_report()
{
    report_end_time = get_timing_time();
    write_block_report(get_timing_trace_list(), "", report_end_time - app_start_time);
}

// ---------------------------------------------------------------------------

RUFT_TASK_TIMING_TRACE::RUFT_TASK_TIMING_MARKER::RUFT_TASK_TIMING_MARKER(const char* text, int32 mark_kind)
    : RUFT_STRING(text), kind(mark_kind), time(get_timing_time())
{
}

void RUFT_TASK_TIMING_TRACE::RUFT_TASK_TIMING_MARKER::delete_me(void* marker)
{
    delete static_cast<RUFT_TASK_TIMING_MARKER*>(marker);
}

RUFT_TASK_TIMING_TRACE::RUFT_TASK_TIMING_TRACE(const char* event_name)
    : name(copy_name(event_name)), start_time(0), stop_time(0)
{
    marks.item_callback = delete_marker;
}

RUFT_TASK_TIMING_TRACE::~RUFT_TASK_TIMING_TRACE()
{
    std::free(name);
    marks.delete_all();
}

void RUFT_TASK_TIMING_TRACE::start()
{
    if (is_running())
        return;
    start_time = get_timing_time();
    stop_time = 0;
    marks.remove_all();
}

void RUFT_TASK_TIMING_TRACE::stop()
{
    if (is_running())
        stop_time = get_timing_time();
}

bool RUFT_TASK_TIMING_TRACE::add_mark(const char* text, int32 kind)
{
    auto* marker = new RUFT_TASK_TIMING_MARKER(text, kind);
    if (marks.add(marker))
        return true;
    delete marker;
    return false;
}

RUFT_STRING RUFT_TASK_TIMING_TRACE::get_report(const char* indent) const
{
    RUFT_STRING report;
    if (is_running()) {
        debug_break();
        return report;
    }
    if (!indent)
        indent = "";
    uint32 total = stop_time - start_time;
    if (total == 0)
        total = 1;
    report.append(indent).append("Event Timing: ").append(name ? name : "").append("\n");
    report.append(indent).append("{\n");

    bool have_previous = false;
    uint32 previous = 0;
    char line[128];
    for (int i = 0; i < marks.count; ++i) {
        auto* mark = static_cast<const RUFT_TASK_TIMING_MARKER*>(marks.get(i));
        if (!mark)
            continue;
        if (mark->kind == MARK_SKIP_IF_SAME_TIME && have_previous && mark->time == previous)
            continue;
        uint32 last = have_previous ? mark->time - previous : 0;
        int percent = int(int64(last) * 100 / int64(total));
        std::snprintf(line, sizeof(line), "\tdTime: %3dms Last: %3dms (%3d%%) - ", int(mark->time - start_time),
                      int(last), percent);
        report.append(indent).append(line);
        if (mark->kind < MARK_TEXT_BLOCK) {
            report.append(mark->c_str()).append("\n");
        } else {
            report.append(">>>\n");
            // Every "{{indent}}" of the block becomes this report's indent plus two tabs.
            std::string block = mark->c_str();
            const std::string placeholder = "{{indent}}";
            const std::string nested_indent = std::string(indent) + "\t\t";
            for (size_t at = block.find(placeholder); at != std::string::npos;
                 at = block.find(placeholder, at + nested_indent.size()))
                block.replace(at, placeholder.size(), nested_indent);
            report.append(block.c_str());
        }
        have_previous = true;
        previous = mark->time;
    }
    uint32 tail = have_previous ? stop_time - previous : 0;
    std::snprintf(line, sizeof(line), "\tdTime: %3dms Last: %3dms (%3d%%) - Finshed\n", int(total), int(tail),
                  int(int64(tail) * 100 / int64(total)));
    report.append("\n").append(indent).append(line);
    report.append(indent).append("}\n");
    return report;
}

void RUFT_TASK_TIMING_TRACE::write_report() const
{
    if (!timing_trace_stream.is_enabled())
        return;
    RUFT_STRING report = get_report("");
    timing_trace_stream.write(nullptr, 0, report.c_str(), true);
}

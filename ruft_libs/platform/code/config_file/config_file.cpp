// CONFIG_FILE: key line, value line (started by a tab), "#" comments.
// Direct mode works on the file for every call; cached mode keeps a sorted
// copy of the pairs.
#include "config_file.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "debug_tools/debug_stream.h"
#include "folder_ops.h"
#include "ruft_string.h"
#include "text_encoding.h"
#include "text_file.h"

namespace {

// Reported errors name this source location and the step that found them.
constexpr const char* REPORT_FILE = "ruft_libs/platform/code/config_file";
constexpr int LINE_READ_BAD_KEY = 149;
constexpr int LINE_READ_OPEN = 197;
constexpr int LINE_WALK_NO_CALLBACK = 254;
constexpr int LINE_WALK_OPEN = 286;
constexpr int LINE_WRITE_BAD_KEY = 365;
constexpr int LINE_WRITE_NO_MEMORY = 397;
constexpr int LINE_WRITE_CREATE = 436;
constexpr int LINE_UNEXPECTED_END = 540;
constexpr int LINE_UNEXPECTED_END_LOAD = 560;
constexpr int LINE_LOAD_OPEN = 603;
constexpr int LINE_LOAD_NO_MEMORY = 621;
constexpr int LINE_SAVE_CREATE = 668;

void report(uint16 code, const char* text, int line)
{
    set_last_error(code, text);
    report_last_error(REPORT_FILE, line);
}

// Copies an internal-encoding text into a buffer of size bytes, cut at a
// character boundary (an open escape run is closed).
void copy_cut(char* out, const char* text, int size)
{
    if (convert_text(text, TEXT_ENCODING_INTERNAL, out, TEXT_ENCODING_INTERNAL, TEXT_MODE_PLAIN,
                     size) < 0)
        out[0] = 0;
}

const char* skip_blanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

bool is_comment(const char* line)
{
    // Empty lines, lines of blanks only and "#" lines carry no pair.
    return line[0] == '#' || *skip_blanks(line) == 0;
}

// A key or value as written: line breaks would start a new line of the file
// and change what the following lines mean, so they become blanks.
std::string one_line(const char* text)
{
    std::string out = text ? text : "";
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out;
}

// The key as it will read back (leading blanks are skipped by the reader), or
// an empty text when it cannot be stored: blank, or taken for a comment.
std::string stored_key(const char* key)
{
    if (key == nullptr)
        return std::string();
    std::string k = one_line(key);
    std::string out = skip_blanks(k.c_str());
    if (!out.empty() && out[0] == '#')
        out.clear();
    return out;
}

enum PAIR_RESULT { PAIR_END, PAIR_FOUND, PAIR_CUT_SHORT };

// Reads the next pair; comment lines go to `comments` when given.
PAIR_RESULT read_pair(TEXT_FILE* file, char* key, char* value, TEXT_FILE* comments)
{
    RUFT_STRING line;
    for (;;) {
        line.clear();
        if (!file->read_whole_line(line))
            return PAIR_END;
        if (is_comment(line.c_str())) {
            if (comments != nullptr) {
                comments->write_string(line.c_str());
                comments->write_string("\n");
            }
            continue;
        }
        copy_cut(key, skip_blanks(line.c_str()), CONFIG_KEY_MAX + 1);
        line.clear();
        if (!file->read_whole_line(line)) {
            value[0] = 0;
            return PAIR_CUT_SHORT;
        }
        copy_cut(value, skip_blanks(line.c_str()), CONFIG_VALUE_MAX + 1);
        return PAIR_FOUND;
    }
}

// Reads the pairs of a file in order, handing each to visit(key, value),
// which answers false to stop. A file that ends inside a pair is reported
// (at cut_line) and ends the walk.
template <typename VISIT>
void walk_pairs(TEXT_FILE* file, const std::string& path, int cut_line, VISIT&& visit)
{
    char key[CONFIG_KEY_MAX + 1];
    char value[CONFIG_VALUE_MAX + 1];
    for (;;) {
        PAIR_RESULT result = read_pair(file, key, value, nullptr);
        if (result == PAIR_END)
            break;
        if (result == PAIR_CUT_SHORT) {
            report(RUFT_WARN_CONFIG_UNEXPECTED_END, path.c_str(), cut_line);
            break;
        }
        if (!visit(key, value))
            break;
    }
}

bool write_pair(TEXT_FILE* file, const char* key, const char* value)
{
    std::string k = one_line(key);
    std::string v = one_line(value);
    return file->write_string(k.c_str()) && file->write_string("\n\t") &&
           file->write_string(v.c_str()) && file->write_string("\n");
}

int compare_by_key(const void* a, const void* b, void*)
{
    int r = std::strcmp(static_cast<const CONFIG_ENTRY*>(a)->key,
                        static_cast<const CONFIG_ENTRY*>(b)->key);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compare_key_to_entry(const void* key, const void* entry, void*)
{
    int r = std::strcmp(static_cast<const char*>(key), static_cast<const CONFIG_ENTRY*>(entry)->key);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compare_by_order(const void* a, const void* b, void*)
{
    int x = static_cast<const CONFIG_ENTRY*>(a)->order;
    int y = static_cast<const CONFIG_ENTRY*>(b)->order;
    return x < y ? -1 : (x > y ? 1 : 0);
}

void delete_entry(void* item)
{
    delete static_cast<CONFIG_ENTRY*>(item);
}

}  // namespace

CONFIG_FILE::CONFIG_FILE(bool cached_mode) : cached(cached_mode ? 1 : 0)
{
    folder.set("$USERPREFS");
    std::snprintf(file_name, sizeof(file_name), "%s", "settings");
    entries.item_callback = delete_entry;
}

CONFIG_FILE::~CONFIG_FILE()
{
    entries.delete_all();
}

void CONFIG_FILE::set_file(const char* name, bool cached_mode)
{
    std::snprintf(file_name, sizeof(file_name), "%s", name ? name : "settings");
    cached = cached_mode ? 1 : 0;
    entries.delete_all();
}

bool CONFIG_FILE::exists(const FOLDER& in_folder) const
{
    return in_folder.file_exists(file_name);
}

// ---- Reading --------------------------------------------------------------

bool CONFIG_FILE::read(const FOLDER& in_folder, const char* key, char* buffer)
{
    if (buffer == nullptr || key == nullptr || key[0] == 0) {
        report(RUFT_ERR_CONFIG_INVALID_ID, in_folder.get_full_path(file_name), LINE_READ_BAD_KEY);
        return false;
    }
    set_last_error(RUFT_ERR_NONE, nullptr);
    return cached ? cached_read(in_folder, key, buffer) : direct_read(in_folder, key, buffer);
}

bool CONFIG_FILE::direct_read(const FOLDER& in_folder, const char* key, char* buffer)
{
    std::string path = in_folder.get_full_path(file_name);
    TEXT_FILE* file = in_folder.open_text_file(file_name, TEXT_FILE_READ);
    if (file == nullptr) {
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_READ_OPEN);
        return false;
    }
    bool found = false;
    walk_pairs(file, path, LINE_UNEXPECTED_END, [&](const char* pair_key, const char* pair_value) {
        if (std::strcmp(pair_key, key) != 0)
            return true;
        std::memcpy(buffer, pair_value, std::strlen(pair_value) + 1);
        found = true;
        return false;
    });
    close_text_file(file);
    if (!found && get_last_error_code() == RUFT_ERR_NONE) {
        std::string text = path + " - " + key;
        set_last_error(RUFT_WARN_CONFIG_ENTRY_NOT_FOUND, text.c_str());
    }
    return found;
}

bool CONFIG_FILE::cached_read(const FOLDER& in_folder, const char* key, char* buffer)
{
    if (entries.count == 0 && !load(in_folder, true))
        return false;
    CONFIG_ENTRY* entry = find_entry(key);
    if (entry == nullptr) {
        std::string text = std::string(in_folder.get_full_path(file_name)) + " - " + key;
        set_last_error(RUFT_WARN_CONFIG_ENTRY_NOT_FOUND, text.c_str());
        return false;
    }
    std::memcpy(buffer, entry->value, std::strlen(entry->value) + 1);
    return true;
}

bool CONFIG_FILE::read_number(const FOLDER& in_folder, const char* key, int& value, bool hex)
{
    char buffer[CONFIG_VALUE_MAX + 1];
    if (!read(in_folder, key, buffer))
        return false;
    if (hex) {
        unsigned parsed = 0;
        if (std::sscanf(buffer, "%X", &parsed) != 1)
            return false;
        value = static_cast<int>(parsed);
    } else {
        int parsed = 0;
        if (std::sscanf(buffer, "%d", &parsed) != 1)
            return false;
        value = parsed;
    }
    return true;
}

bool CONFIG_FILE::read_string(const char* key, RUFT_STRING& value)
{
    char buffer[CONFIG_VALUE_MAX + 1];
    if (!read(folder, key, buffer))
        return false;
    value.set(buffer);
    return true;
}

bool CONFIG_FILE::for_each_entry(const FOLDER& in_folder, CONFIG_FILE_CALLBACK callback,
                                 void* user_data)
{
    if (callback == nullptr) {
        report(RUFT_ERR_CONFIG_NO_CALLBACK, in_folder.get_full_path(file_name),
               LINE_WALK_NO_CALLBACK);
        return false;
    }
    set_last_error(RUFT_ERR_NONE, nullptr);
    if (cached) {
        if (entries.count == 0 && !load(in_folder, true))
            return false;
        for (int i = 0; i < entries.count; ++i) {
            const CONFIG_ENTRY* entry = static_cast<const CONFIG_ENTRY*>(entries.get(i));
            callback(entry->key, entry->value, user_data);
        }
        return true;
    }
    std::string path = in_folder.get_full_path(file_name);
    TEXT_FILE* file = in_folder.open_text_file(file_name, TEXT_FILE_READ);
    if (file == nullptr) {
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_WALK_OPEN);
        return false;
    }
    walk_pairs(file, path, LINE_UNEXPECTED_END, [&](const char* key, const char* value) {
        callback(key, value, user_data);
        return true;
    });
    close_text_file(file);
    return true;
}

// ---- Writing --------------------------------------------------------------

bool CONFIG_FILE::write(const FOLDER& in_folder, const char* key, const char* value)
{
    std::string k = stored_key(key);
    if (k.empty()) {
        report(RUFT_ERR_CONFIG_INVALID_ID, in_folder.get_full_path(file_name), LINE_WRITE_BAD_KEY);
        return false;
    }
    set_last_error(RUFT_ERR_NONE, nullptr);
    if (value == nullptr)
        value = "";
    return cached ? cached_write(in_folder, k.c_str(), value)
                  : direct_write(in_folder, k.c_str(), value);
}

bool CONFIG_FILE::write_number(const FOLDER& in_folder, const char* key, int value, bool hex)
{
    char text[32];
    if (hex)
        std::snprintf(text, sizeof(text), "%X", static_cast<unsigned>(value));
    else
        std::snprintf(text, sizeof(text), "%d", value);
    return write(in_folder, key, text);
}

bool CONFIG_FILE::write_double(const FOLDER& in_folder, const char* key, int decimals,
                               double value)
{
    char text[400];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return write(in_folder, key, text);
}

bool CONFIG_FILE::direct_write(const FOLDER& in_folder, const char* key, const char* value)
{
    std::string path = in_folder.get_full_path(file_name);
    std::string temp_name = std::string(file_name) + ".tmp";
    // Existence, not readability: an unreadable old file must not be overwritten.
    FILE_INFO info;
    bool had_old = in_folder.get_file_info(file_name, info) && !info.is_folder;
    if (had_old && !in_folder.move_file(file_name, in_folder, temp_name.c_str())) {
        // The old file must not be overwritten before it is safe elsewhere.
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_WRITE_CREATE);
        return false;
    }

    auto restore = [&]() {
        if (had_old)
            in_folder.move_file(temp_name.c_str(), in_folder, file_name);
    };

    TEXT_FILE* out = in_folder.open_text_file(file_name, TEXT_FILE_WRITE);
    if (out == nullptr) {
        restore();
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_WRITE_CREATE);
        return false;
    }

    bool ok = true;
    bool written = false;
    if (had_old) {
        TEXT_FILE* old = in_folder.open_text_file(temp_name.c_str(), TEXT_FILE_READ);
        if (old == nullptr) {
            ok = false;
        } else {
            char pair_key[CONFIG_KEY_MAX + 1];
            char pair_value[CONFIG_VALUE_MAX + 1];
            for (;;) {
                PAIR_RESULT result = read_pair(old, pair_key, pair_value, out);
                if (result == PAIR_END)
                    break;
                // A key left without its value line is kept with an empty value,
                // so the pair appended below cannot become its value.
                const bool match = std::strcmp(pair_key, key) == 0;
                ok = write_pair(out, pair_key, match ? value : pair_value) && ok;
                written = written || match;
                if (result == PAIR_CUT_SHORT)
                    break;
            }
            close_text_file(old);
        }
    }
    if (ok && !written)
        ok = write_pair(out, key, value);
    if (std::fflush(out->file) != 0)
        ok = false;
    close_text_file(out);

    if (!ok) {
        // Nothing half-written replaces the old file.
        in_folder.delete_file(file_name);
        restore();
        report(RUFT_ERR_FILE_WRITE, path.c_str(), LINE_WRITE_CREATE);
        return false;
    }
    if (had_old)
        in_folder.delete_file(temp_name.c_str());
    return true;
}

bool CONFIG_FILE::cached_write(const FOLDER& in_folder, const char* key, const char* value)
{
    if (entries.count == 0)
        load(in_folder, false);
    set_last_error(RUFT_ERR_NONE, nullptr);
    std::string k = key;
    CONFIG_ENTRY* entry = find_entry(k.c_str());
    if (entry == nullptr) {
        entry = new (std::nothrow) CONFIG_ENTRY();
        if (entry == nullptr) {
            report(RUFT_ERR_CONFIG_NO_MEMORY, in_folder.get_full_path(file_name),
                   LINE_WRITE_NO_MEMORY);
            return false;
        }
        entry->order = static_cast<int16>(entries.count);
        copy_cut(entry->key, k.c_str(), CONFIG_KEY_MAX + 1);
        if (!entries.add(entry)) {
            delete entry;
            report(RUFT_ERR_CONFIG_NO_MEMORY, in_folder.get_full_path(file_name),
                   LINE_WRITE_NO_MEMORY);
            return false;
        }
        sort_by_key();
    }
    copy_cut(entry->value, one_line(value).c_str(), CONFIG_VALUE_MAX + 1);
    return save(in_folder);
}

// ---- Cached list ----------------------------------------------------------

CONFIG_ENTRY* CONFIG_FILE::find_entry(const char* key) const
{
    char cut[CONFIG_KEY_MAX + 1];
    copy_cut(cut, key, sizeof(cut));  // keys are stored cut to 79 characters
    int index = entries.find_sorted(cut, compare_key_to_entry, nullptr);
    return index < 0 ? nullptr : static_cast<CONFIG_ENTRY*>(entries.get(index));
}

void CONFIG_FILE::sort_by_key()
{
    entries.sort(compare_by_key, nullptr);
}

bool CONFIG_FILE::load(const FOLDER& in_folder, bool report_missing)
{
    entries.delete_all();
    std::string path = in_folder.get_full_path(file_name);
    TEXT_FILE* file = in_folder.open_text_file(file_name, TEXT_FILE_READ);
    if (file == nullptr) {
        if (!report_missing)
            return true;
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_LOAD_OPEN);
        return false;
    }
    bool ok = true;
    walk_pairs(file, path, LINE_UNEXPECTED_END_LOAD, [&](const char* key, const char* value) {
        CONFIG_ENTRY* entry = new (std::nothrow) CONFIG_ENTRY();
        if (entry == nullptr) {
            report(RUFT_ERR_CONFIG_NO_MEMORY, path.c_str(), LINE_LOAD_NO_MEMORY);
            ok = false;
            return false;
        }
        entry->order = static_cast<int16>(entries.count);
        std::memcpy(entry->key, key, sizeof(entry->key));
        std::memcpy(entry->value, value, sizeof(entry->value));
        if (!entries.add(entry)) {
            delete entry;
            report(RUFT_ERR_CONFIG_NO_MEMORY, path.c_str(), LINE_LOAD_NO_MEMORY);
            ok = false;
            return false;
        }
        return true;
    });
    close_text_file(file);
    sort_by_key();
    return ok;
}

bool CONFIG_FILE::save(const FOLDER& in_folder)
{
    std::string path = in_folder.get_full_path(file_name);
    // Written beside the file and renamed over it: a failed save keeps the old file.
    std::string temp_name = std::string(file_name) + ".tmp";
    TEXT_FILE* file = in_folder.open_text_file(temp_name.c_str(), TEXT_FILE_WRITE);
    if (file == nullptr) {
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_SAVE_CREATE);
        return false;
    }
    entries.sort(compare_by_order, nullptr);
    bool ok = true;
    for (int i = 0; i < entries.count && ok; ++i) {
        const CONFIG_ENTRY* entry = static_cast<const CONFIG_ENTRY*>(entries.get(i));
        ok = write_pair(file, entry->key, entry->value);
    }
    sort_by_key();
    if (std::fflush(file->file) != 0)
        ok = false;
    close_text_file(file);
    if (!ok || !in_folder.move_file(temp_name.c_str(), in_folder, file_name)) {
        in_folder.delete_file(temp_name.c_str());
        report(RUFT_ERR_CONFIG_OPEN, path.c_str(), LINE_SAVE_CREATE);
        return false;
    }
    return true;
}

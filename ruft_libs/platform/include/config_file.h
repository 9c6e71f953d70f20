// CONFIG_FILE: the platform's key/value text files. Each key stands on a line
// of its own and its value on the next line, which starts with a tab; empty
// lines and lines starting with "#" are comments.
//
// Direct mode scans the file for every read and rewrites it through a
// temporary copy for every write (comments survive). Cached mode loads the
// whole file once into a key-sorted list; writes save the whole list in the
// order the keys were first added (comments are not kept).
//
// Failures return false and leave the reason in the platform's last error
// (debug_stream.h): 256 key not found, 257 key line without value line,
// 4097 blank key, 4098 file cannot be opened, 4099 walk without callback,
// 4100 out of memory.
#pragma once

#include "folder.h"
#include "ptrarray.h"
#include "ruft_types.h"

class RUFT_STRING;

constexpr int CONFIG_KEY_MAX = 79;      // characters of a key
constexpr int CONFIG_VALUE_MAX = 1023;  // characters of a value
constexpr int CONFIG_NAME_MAX = 255;    // characters of a file name

struct CONFIG_ENTRY {
    int16 order;                     // the entry count when it was added (file order)
    char key[CONFIG_KEY_MAX + 1];
    char value[CONFIG_VALUE_MAX + 1];
};

typedef void (*CONFIG_FILE_CALLBACK)(const char* key, const char* value, void* user_data);

class CONFIG_FILE {
public:
    explicit CONFIG_FILE(bool cached = false);  // "$USERPREFS", "settings"
    ~CONFIG_FILE();
    CONFIG_FILE(const CONFIG_FILE&) = delete;
    CONFIG_FILE& operator=(const CONFIG_FILE&) = delete;

    // name null = "settings" (cut to 255 characters); empties the entry list.
    void set_file(const char* name, bool cached);
    const char* get_file_name() const { return file_name; }
    bool is_cached() const { return cached != 0; }

    // The file can be opened for reading in that folder.
    bool exists(const FOLDER& in_folder) const;
    // Copies the value (at most 1023 characters) into buffer (at least 1024 bytes).
    bool read(const FOLDER& in_folder, const char* key, char* buffer);
    // The value read with "%X" when hex, else "%d".
    bool read_number(const FOLDER& in_folder, const char* key, int& value, bool hex = false);
    // Reads from the config file's own folder (value unchanged when missing).
    bool read_string(const char* key, RUFT_STRING& value);
    // Calls callback for every pair: file order (direct) or key order (cached).
    bool for_each_entry(const FOLDER& in_folder, CONFIG_FILE_CALLBACK callback, void* user_data);

    // value null means empty.
    bool write(const FOLDER& in_folder, const char* key, const char* value);
    bool write_number(const FOLDER& in_folder, const char* key, int value, bool hex = false);
    bool write_double(const FOLDER& in_folder, const char* key, int decimals, double value);

    // Cached mode: load the whole file / save the whole list.
    bool load(const FOLDER& in_folder, bool report_missing);
    bool save(const FOLDER& in_folder);

    FOLDER folder;                         // used by read_string; "$USERPREFS"
    char file_name[CONFIG_NAME_MAX + 1];
    uint8 cached;
    PTRARRAY entries;                      // CONFIG_ENTRY*, sorted by key

private:
    bool direct_read(const FOLDER& in_folder, const char* key, char* buffer);
    bool cached_read(const FOLDER& in_folder, const char* key, char* buffer);
    bool direct_write(const FOLDER& in_folder, const char* key, const char* value);
    bool cached_write(const FOLDER& in_folder, const char* key, const char* value);
    CONFIG_ENTRY* find_entry(const char* key) const;
    void sort_by_key();
};

// Records of the file operations a FOLDER offers on its contents: scans with
// name patterns, file lists and single-file information. The operations
// themselves are members of FOLDER (folder.h).
#pragma once

#include <dirent.h>

#include "folder.h"
#include "ruft_types.h"

// Name match modes of FOLDER::start_scan and FOLDER::get_file_list.
enum : int {
    FOLDER_MATCH_ENDS = 0,            // name ends with the pattern
    FOLDER_MATCH_ENDS_NOCASE = 1,
    FOLDER_MATCH_STARTS = 2,          // name starts with the pattern
    FOLDER_MATCH_STARTS_NOCASE = 3,
    FOLDER_MATCH_CONTAINS = 4,        // name contains the pattern
    FOLDER_MATCH_CONTAINS_NOCASE = 5,
    FOLDER_MATCH_EQUALS = 6,          // name equals the pattern
    FOLDER_MATCH_EQUALS_NOCASE = 7
};

constexpr int FOLDER_PATTERN_MAX = 255;
constexpr int FOLDER_FILE_NAME_MAX = 255;

// One entry returned by FOLDER_SCAN::get_next.
struct FOLDER_ENTRY {
    FOLDER folder;             // the scanned folder
    const char* name = nullptr;  // internal encoding; valid until the next get_next
    uint8 is_folder = 0;
    uint8 hidden = 0;          // the name starts with "."
    uint16 permissions = 0;    // owner read/write/execute bits (mode & 0x1C0)
    uint32 size = 0;           // bytes
    uint32 modified = 0;       // seconds since 1970
};

// A listing of one folder, sorted by name, walked with get_next.
struct FOLDER_SCAN {
    FOLDER_SCAN() = default;
    ~FOLDER_SCAN();
    FOLDER_SCAN(const FOLDER_SCAN&) = delete;
    FOLDER_SCAN& operator=(const FOLDER_SCAN&) = delete;

    // The next entry that passes the hidden and pattern tests; false at the end.
    bool get_next(FOLDER_ENTRY& entry);
    // Frees the scan (null allowed).
    static void end_scan(FOLDER_SCAN* scan);

    struct dirent** entries = nullptr;  // owned (scandir)
    int32 entry_count = 0;
    int32 next_index = 0;
    uint8 include_hidden = 0;
    char pattern[FOLDER_PATTERN_MAX + 1] = {};  // empty = every name
    int32 match_mode = 0;
    uint8 patterns_apply_to_folders = 0;
    FOLDER folder;
    char* utf8_path = nullptr;  // the folder's path for the system calls (owned)
    char name_buffer[FOLDER_PATH_SIZE] = {};
};

// One element of FOLDER::get_file_list.
struct FOLDER_FILE_INFO {
    FOLDER folder;
    char name[FOLDER_FILE_NAME_MAX + 1] = {};
    uint8 is_folder = 0;
    uint8 hidden = 0;
    uint8 read_only = 0;  // the owner has no write permission
    uint32 size = 0;
    uint32 modified = 0;
};

// Information on one file (FOLDER::get_file_info).
struct FILE_INFO {
    uint8 is_folder = 0;
    uint8 hidden = 0;
    uint16 permissions = 0;  // owner bits (mode & 0x1C0)
    uint32 size = 0;
    uint32 modified = 0;
    char size_text[32] = {};

    // "%.1lf %s" with the size in G, M, k or b; the text lives in size_text.
    const char* get_size_text();
};

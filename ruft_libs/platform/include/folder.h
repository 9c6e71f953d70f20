// FOLDER: one absolute directory, positioned by alias path texts such as
// "$USERPREFS/debug" and stored as alias-relative text so that saved data
// survives a move of the installation.
//
// Paths are held in the internal text encoding and converted to UTF-8 for
// every system call. The file operations a folder offers on its contents
// (opening, scanning, deleting, copying) use the records of folder_ops.h.
//
// Built-in aliases (letter case ignored) and where they lead on Linux:
//   $APP, $BASE      the base path when one is set, else the executable's folder
//   $APPDATA,        $APP/data; else $XDG_DATA_HOME/<app>; else
//   $INSTDATA        <exe>/../share/<app>; else (not strict) the nearest ancestor
//                    of $APP with a "data" sub-folder
//   $USERAPP         $XDG_DATA_HOME/<app>/bin        (~/.local/share)
//   $USERDATA        $XDG_DATA_HOME/<app>
//   $USERPREFS       $XDG_CONFIG_HOME/<app>          (~/.config)
//   $USERSAVES       $XDG_DOCUMENTS_DIR/<app>/Saves  (~/Documents)
//   $SYSAPP          /opt/<app>
//   $SYSDATA         the first $XDG_DATA_DIRS entry holding <app> (/usr/local/share:/usr/share)
//   $SYSPREFS        the first $XDG_CONFIG_DIRS entry holding <app> (/etc/xdg)
//   $DATA            $USERDATA, else $SYSDATA, else $APPDATA
//   $TEMP            $TMPDIR (or /tmp) / <app>-<uid>, private to the user
//   $FONTDATA        "fonts" under $USERDATA, $SYSDATA or $APPDATA, else searched upwards from $APP
//   $ICONDATA        the same with "icons"
//   $ROOT0, $ROOT1   the home folder and the file system root
//   $HERE            the `here` folder passed to FOLDER::set
// The per-user aliases fall back to locations beside the application unless
// strict is asked for (see FOLDER::set). Caches (system kind 8) live in
// $XDG_CACHE_HOME/<app> (~/.cache).
#pragma once

#include <cstdio>

#include "data_device.h"
#include "ruft_types.h"

class TEXT_FILE;
struct FOLDER_SCAN;
struct FOLDER_FILE_INFO;
struct FILE_INFO;

constexpr int FOLDER_PATH_SIZE = 2048;  // bytes of a path, terminator included
constexpr int FOLDER_ALIAS_MAX = 255;   // characters of an alias name
constexpr int FOLDER_ROOT_COUNT = 2;    // 0 = home ("Home"), 1 = file system ("File System")

// System location kinds of get_system_path.
enum : int {
    SYSTEM_PATH_APP = 0,        // the folder of the executable
    SYSTEM_PATH_USER_APP = 1,   // $XDG_DATA_HOME/<app>/bin
    SYSTEM_PATH_USER_DATA = 2,  // $XDG_DATA_HOME/<app>
    SYSTEM_PATH_USER_PREFS = 3, // $XDG_CONFIG_HOME/<app>
    SYSTEM_PATH_USER_SAVES = 4, // $XDG_DOCUMENTS_DIR/<app>/Saves
    SYSTEM_PATH_SYS_APP = 5,    // /opt/<app>
    SYSTEM_PATH_SYS_DATA = 6,   // first $XDG_DATA_DIRS entry + /<app>
    SYSTEM_PATH_SYS_PREFS = 7,  // first $XDG_CONFIG_DIRS entry + /<app>
    SYSTEM_PATH_CACHES = 8,     // $XDG_CACHE_HOME/<app>
    SYSTEM_PATH_EXECUTABLE = 9, // the folder of the executable
    SYSTEM_PATH_KIND_COUNT = 10
};

// Text open modes of FOLDER::open_text_file.
enum : int {
    TEXT_FILE_READ = 0,
    TEXT_FILE_WRITE = 1,
    TEXT_FILE_APPEND = 2
};

class DATA_FILE;

class FOLDER : public DATA_DEVICE_CLIENT {
public:
    FOLDER();  // positioned at "$APP"
    FOLDER(const FOLDER& other);
    FOLDER& operator=(const FOLDER& other);
    ~FOLDER() override;

    // Positions the folder by a path text: "$ALIAS/sub/folders", or "../name"
    // relative to the current path. create makes missing sub-folders; here is
    // the folder "$HERE" names; create_alias lets the alias make its own folder;
    // strict forbids the fall-backs to "$APP"; local_only skips the per-user
    // and system locations. On failure the folder is at "$APP" (alias failure)
    // or at the last component reached (sub-folder failure).
    bool set(const char* text, bool create = false, const FOLDER* here = nullptr,
             bool create_alias = false, bool strict = false, bool local_only = false);
    // Sets the folder to one alias's location ("$APP", "$USERPREFS", ...).
    bool resolve_alias(const char* alias, bool create = false, const FOLDER* here = nullptr,
                       bool strict = false, bool local_only = false);

    // To the parent; false at the home folder, the root, an empty path, or
    // when the parent is not an existing directory.
    bool move_up();
    // Into a sub-folder; a missing one is made (mode 0777) only with create.
    bool move_down(const char* name, bool create = false);

    // The last component ("Home" for the home folder, "File System" for the root).
    // Valid until the next get_name / get_full_path on this folder.
    const char* get_name() const;
    // path + "/" + file, or the path alone for a null file ("/" for the root).
    // Valid until the next get_name / get_full_path on this folder.
    const char* get_full_path(const char* file = nullptr) const;
    // The absolute path held (internal encoding, no trailing "/" except the root).
    const char* get_path() const { return path; }

    // Takes an absolute path (internal encoding) when it names an existing directory.
    bool set_path(const char* absolute);
    bool is_same_folder(const FOLDER& other) const;
    bool set_to_root(int n);
    // The path does not begin with the home folder's path.
    bool is_outside_home() const;

    // The folder as an alias-relative text ("$APPDATA/images", "$ROOT0/Music").
    // out holds at least out_size bytes (FOLDER_PATH_SIZE is always enough).
    bool get_alias_text(char* out, int out_size = FOLDER_PATH_SIZE) const;
    // The folder as "$HERE/../x" relative to another folder, or its alias text
    // when the two lie under different roots.
    bool get_relative_text(const FOLDER& relative_to, char* out,
                           int out_size = FOLDER_PATH_SIZE) const;

    // Stored form: marker 255 and 2048 bytes of alias text. Read also accepts
    // marker 17 followed by 2048 bytes of absolute path.
    bool get_from_data_device(DATA_DEVICE* device) override;
    bool put_to_data_device(DATA_DEVICE* device) override;

    // ---- File operations on the folder's contents (folder_ops.h). Names are
    // in the internal encoding; paths go to the system as UTF-8.

    // stdio stream or null. A failed "r+b" retries as "wb", "r+" as "w".
    FILE* open_file(const char* name, const char* mode) const;
    // mode TEXT_FILE_READ / WRITE / APPEND; unicode asks for UTF-16 on writing.
    TEXT_FILE* open_text_file(const char* name, int mode, bool unicode = false) const;
    // Binary data file in this folder (see open_data_file in data_file.h).
    DATA_FILE* open_data_file(const char* name, int32 mode, uint8 byte_order = 0,
                              bool compressed = false, int32 cache_size = -1) const;
    bool delete_file(const char* name) const;
    // With recursive the contents go first; then the empty folder is removed.
    bool remove_folder(const char* name, bool recursive) const;
    // Empties name (or this folder for null): every sub-folder tree and file.
    bool delete_folder_contents(const char* name) const;
    // Renames into target_folder under new_name (null = the same name).
    bool move_file(const char* name, const FOLDER& target_folder,
                   const char* new_name = nullptr) const;
    // Copies the bytes into target_folder under new_name (both names required),
    // replacing an existing file.
    bool copy_file(const char* name, const FOLDER& target_folder, const char* new_name) const;
    bool set_file_mode(const char* name, int mode) const;
    bool get_file_info(const char* name, FILE_INFO& info) const;
    // True at once when assume is non-zero; else the file opens for reading.
    bool file_exists(const char* name, int assume = 0) const;
    const char* get_file_path(const char* name) const { return get_full_path(name); }

    // A scan of the folder's entries (null when it cannot be listed or is empty);
    // see folder_ops.h for the match modes. End it with FOLDER_SCAN::end_scan.
    FOLDER_SCAN* start_scan(const char* pattern = nullptr, bool include_hidden = false,
                            int match_mode = 0, bool patterns_apply_to_folders = false) const;
    // Fills (or with append extends) a new[] array of file records: folders
    // when folders is set, else files. Free it with free_file_list.
    void get_file_list(bool folders, bool include_hidden, bool append, FOLDER_FILE_INFO*& array,
                       int32& count, const char* pattern = nullptr, int match_mode = 0,
                       int32 first_size = 16, int32 grow_step = 16) const;
    static void free_file_list(FOLDER_FILE_INFO*& array);
    // A name "%08X<suffix>" that names neither a file nor a sub-folder here.
    bool make_unique_file_name(char* buffer, int buffer_size, const char* suffix) const;

private:
    bool resolve_builtin(const char* alias, bool create, const FOLDER* here, bool strict,
                         bool local_only);
    bool alias_text_into(char* out, int out_size) const;

    char path[FOLDER_PATH_SIZE];
    mutable char work[FOLDER_PATH_SIZE];
};

// The path (internal encoding) names an existing directory.
bool folder_exists(const char* path);
// Makes "$APP" and "$BASE" resolve to folder (null: back to the executable's
// folder) and records name (null = empty, cut to 255 characters) as the base name.
void set_base_path(const FOLDER* folder, const char* name);
// Adds a custom alias or replaces the folder of one with the same name
// (compared case-sensitively). Custom aliases are looked up before built-in ones.
bool register_path_alias(const char* alias, const FOLDER& folder);
// Positions folder at a platform location (SYSTEM_PATH_*); app_name null
// means the base name of the executable.
bool get_system_path(FOLDER& folder, int kind, const char* app_name, bool create);
// "Home", "File System", or null for other numbers.
const char* get_root_folder_name(int n);
// The user's home folder and the running executable (internal encoding).
const char* get_home_folder_path();
const char* get_executable_path();
// The base name of the executable ("varo" for /opt/varo/varo).
const char* get_executable_name();

// Closes a stream from FOLDER::open_file (null allowed).
void close_file(FILE* stream);
// A new system descriptor for the same open file, or -1.
int duplicate_file_handle(FILE* stream);
// Closes the file, deletes the object and nulls the pointer (null allowed).
void close_text_file(TEXT_FILE*& file);

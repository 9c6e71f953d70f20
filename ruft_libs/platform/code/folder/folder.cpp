// FOLDER: positioning by alias path texts, the alias table, the Linux
// locations behind the aliases, alias-relative texts and the stored form.
#include "folder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "debug_tools/debug_stream.h"
#include "folder_paths.h"
#include "font_system.h"
#include "platform.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "text_encoding.h"

using namespace folder_detail;

namespace folder_detail {

std::string to_utf8(const char* internal)
{
    if (internal == nullptr || internal[0] == 0)
        return std::string();
    int n = convert_text(internal, TEXT_ENCODING_INTERNAL, nullptr, TEXT_ENCODING_UTF8,
                         TEXT_MODE_PLAIN, -1);
    if (n <= 0)
        return std::string();
    std::string out(static_cast<size_t>(n) + 1, '\0');
    convert_text(internal, TEXT_ENCODING_INTERNAL, out.data(), TEXT_ENCODING_UTF8,
                 TEXT_MODE_PLAIN, n + 1);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string from_utf8(const char* utf8)
{
    if (utf8 == nullptr || utf8[0] == 0)
        return std::string();
    int n = convert_text(utf8, TEXT_ENCODING_UTF8, nullptr, TEXT_ENCODING_INTERNAL,
                         TEXT_MODE_PLAIN, -1);
    if (n <= 0)
        return std::string();
    std::string out(static_cast<size_t>(n) + 1, '\0');
    convert_text(utf8, TEXT_ENCODING_UTF8, out.data(), TEXT_ENCODING_INTERNAL, TEXT_MODE_PLAIN,
                 n + 1);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string join(const char* path, const char* name)
{
    std::string out = path ? path : "";
    if (name == nullptr)
        return out.empty() ? std::string("/") : out;
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

std::string system_path(const FOLDER& folder, const char* name)
{
    return to_utf8(join(folder.get_path(), name).c_str());
}

}  // namespace folder_detail

namespace {

// ---- Process-wide state ---------------------------------------------------

struct ALIAS_ENTRY {
    RUFT_STRING name;
    FOLDER folder;
};

void delete_alias_entry(void* item)
{
    delete static_cast<ALIAS_ENTRY*>(item);
}

PTRARRAY& alias_table()
{
    static PTRARRAY* table = [] {
        PTRARRAY* t = new PTRARRAY();
        t->item_callback = delete_alias_entry;
        return t;
    }();
    return *table;
}

struct BASE_PATH {
    bool set = false;
    char path[FOLDER_PATH_SIZE] = {};
    char name[256] = {};
};

BASE_PATH& base_path()
{
    static BASE_PATH base;
    return base;
}

bool trace_done = false;     // the first default path trace was written
bool trace_running = false;  // guards against re-entry through the channel's own folders

// Strips trailing "/" (the root stays "/").
void strip_trailing_slash(std::string& p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
}

bool utf8_is_directory(const std::string& utf8)
{
    struct stat st;
    return !utf8.empty() && stat(utf8.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An absolute directory named by an environment variable, or the default
// below the home folder. Relative values are ignored, as XDG asks.
std::string env_folder(const char* variable, const char* home_relative)
{
    const char* value = getenv(variable);
    if (value != nullptr && value[0] == '/') {
        std::string p = from_utf8(value);
        strip_trailing_slash(p);
        return p;
    }
    std::string p = get_home_folder_path();
    if (home_relative != nullptr)
        p = join(p.c_str(), home_relative);
    return p;
}

// The first entry of a ":"-separated list of absolute directories.
std::vector<std::string> env_folder_list(const char* variable, const char* fallback)
{
    const char* value = getenv(variable);
    if (value == nullptr || value[0] == 0)
        value = fallback;
    std::vector<std::string> out;
    std::string all = value;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::string item = all.substr(start, end - start);
        if (!item.empty() && item[0] == '/') {
            item = from_utf8(item.c_str());
            strip_trailing_slash(item);
            out.push_back(item);
        }
        start = end + 1;
    }
    return out;
}

// Makes every missing folder of an absolute UTF-8 path (mode 0777 before umask).
bool make_folders(const std::string& utf8)
{
    if (utf8.empty() || utf8[0] != '/')
        return false;
    std::string part;
    size_t pos = 1;
    while (pos <= utf8.size()) {
        size_t end = utf8.find('/', pos);
        if (end == std::string::npos)
            end = utf8.size();
        part = utf8.substr(0, end);
        if (end > pos && !utf8_is_directory(part)) {
            if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
            if (!utf8_is_directory(part))
                return false;
        }
        pos = end + 1;
    }
    return utf8_is_directory(utf8);
}

// Positions folder at base/app[/tail]; makes the missing folders with create.
bool user_location(FOLDER& folder, const std::string& base, const char* app, const char* tail,
                   bool create)
{
    std::string target = join(base.c_str(), app);
    if (tail != nullptr)
        target = join(target.c_str(), tail);
    if (folder_exists(target.c_str()))
        return folder.set_path(target.c_str());
    if (!create)
        return false;
    if (!make_folders(to_utf8(target.c_str())))
        return false;
    return folder.set_path(target.c_str());
}

// A location under a system folder: the system folder itself must exist.
bool system_location(FOLDER& folder, int kind, const std::string& base, const char* app,
                     bool create)
{
    if (!folder_exists(base.c_str())) {
        format_message(&platform_debug_stream,
                       "ERROR: system path returned is not valid - %d: %s\n", kind, base.c_str());
        return false;
    }
    format_message(&platform_debug_stream, "Got system path: %s\n", base.c_str());
    FOLDER at;
    if (!at.set_path(base.c_str()))
        return false;
    if (!at.move_down(app, create))
        return false;
    folder = at;
    return true;
}

// The folder that holds the executable ("" when unknown).
std::string executable_folder()
{
    std::string exe = get_executable_path();
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 0)
        return "/";
    return exe.substr(0, slash);
}

// The user's private temporary folder: $TMPDIR (or /tmp) / <app>-<uid>.
// A shared temporary folder is open to every user, so the folder must be a
// real directory owned by this user and closed to others.
bool temp_location(FOLDER& folder, const char* app)
{
    const char* tmp = getenv("TMPDIR");
    std::string base = (tmp != nullptr && tmp[0] == '/') ? from_utf8(tmp) : std::string("/tmp");
    strip_trailing_slash(base);
    std::string name = std::string(app) + "-" + std::to_string(static_cast<unsigned>(getuid()));
    std::string target = join(base.c_str(), name.c_str());
    std::string utf8 = to_utf8(target.c_str());
    if (mkdir(utf8.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (lstat(utf8.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    if ((st.st_mode & 077) != 0 && chmod(utf8.c_str(), 0700) != 0)
        return false;
    return folder.set_path(target.c_str());
}

// The base name that $USERAPP and $SYSAPP use when a base path is set.
bool base_path_blocks_user_locations()
{
    return base_path().set && base_path().name[0] == 0;
}

// Moves up from the folder, taking the first level (itself included when
// include_self) that holds `name`.
bool find_upwards(FOLDER& folder, const char* name, bool include_self)
{
    FOLDER at = folder;
    if (!include_self && !at.move_up())
        return false;
    for (;;) {
        FOLDER probe = at;
        if (probe.move_down(name, false)) {
            folder = probe;
            return true;
        }
        if (!at.move_up())
            return false;
    }
}

// Case-insensitive equality for the built-in alias names.
bool alias_is(const char* alias, const char* name)
{
    return strcmpi(alias, name) == 0;
}

// The first default path trace waits until the font system is up, so that
// the start-up code has registered its aliases and base path by then.
bool font_system_started()
{
    return FONT_SYSTEM::is_ready();
}

void write_default_path_trace(const char* heading)
{
    if (trace_running || !default_path_trace_stream.is_enabled())
        return;
    trace_running = true;
    static const char* const aliases[] = {"$APP",     "$APPDATA", "$USERAPP", "$USERDATA",
                                          "$USERPREFS", "$SYSAPP", "$SYSDATA", "$SYSPREFS",
                                          "$DATA",    "$TEMP"};
    std::string text = heading;
    auto add = [&text](const char* alias) {
        FOLDER normal;
        FOLDER local;
        normal.resolve_alias(alias, false, nullptr, false, false);
        local.resolve_alias(alias, false, nullptr, false, true);
        text += alias;
        text += " => ";
        text += normal.get_path();
        text += " (";
        text += local.get_path();
        text += ")\n";
    };
    for (const char* alias : aliases)
        add(alias);
    add("$ROOT0");
    add("$ROOT1");
    add("$FONTDATA");
    add("$ICONDATA");
    default_path_trace_stream.write(nullptr, 0, text.c_str(), false);
    trace_running = false;
}

}  // namespace

// ---- Process-wide functions ----------------------------------------------

const char* get_home_folder_path()
{
    // Read each time: cheap, and it follows a changed HOME (tests set it).
    static thread_local char home[FOLDER_PATH_SIZE];
    const char* raw = getenv("HOME");
    if (raw == nullptr || raw[0] != '/') {
        struct passwd* pw = getpwuid(getuid());
        raw = (pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') ? pw->pw_dir : "/";
    }
    if (convert_text(raw, TEXT_ENCODING_UTF8, home, TEXT_ENCODING_INTERNAL, TEXT_MODE_PLAIN,
                     sizeof(home)) <= 0)
        std::snprintf(home, sizeof(home), "/");
    size_t n = std::strlen(home);
    while (n > 1 && home[n - 1] == '/')
        home[--n] = 0;
    return home;
}

const char* get_executable_path()
{
    static std::string exe;
    static std::once_flag once;
    std::call_once(once, [] {
        char buffer[PATH_MAX + 1];
        ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
        if (n > 0) {
            buffer[n] = 0;
            char* real = realpath(buffer, nullptr);
            exe = from_utf8(real != nullptr ? real : buffer);
            free(real);
            format_message(&platform_debug_stream, "Got app path: %s\n", exe.c_str());
        }
    });
    return exe.c_str();
}

const char* get_executable_name()
{
    static std::string name;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string exe = get_executable_path();
        size_t slash = exe.rfind('/');
        name = slash == std::string::npos ? exe : exe.substr(slash + 1);
        if (name.empty())
            name = "ruft";
    });
    return name.c_str();
}

bool folder_exists(const char* path)
{
    if (path == nullptr || path[0] == 0)
        return false;
    return utf8_is_directory(to_utf8(path));
}

const char* get_root_folder_name(int n)
{
    switch (n) {
    case 0: return "Home";
    case 1: return "File System";
    default: return nullptr;
    }
}

void set_base_path(const FOLDER* folder, const char* name)
{
    BASE_PATH& base = base_path();
    if (folder != nullptr) {
        std::snprintf(base.path, sizeof(base.path), "%s", folder->get_path());
        base.set = true;
    } else {
        base.path[0] = 0;
        base.set = false;
    }
    std::snprintf(base.name, sizeof(base.name), "%s", name ? name : "");
    write_default_path_trace("\nBase Path Changed:\n\n");
}

bool register_path_alias(const char* alias, const FOLDER& folder)
{
    if (alias == nullptr || alias[0] == 0)
        return false;
    PTRARRAY& table = alias_table();
    for (int i = 0; i < table.count; ++i) {
        ALIAS_ENTRY* entry = static_cast<ALIAS_ENTRY*>(table.get(i));
        if (std::strcmp(entry->name.c_str(), alias) == 0) {
            entry->folder = folder;
            return true;
        }
    }
    ALIAS_ENTRY* entry = new (std::nothrow) ALIAS_ENTRY();
    if (entry == nullptr)
        return false;
    entry->name.set(alias);
    entry->folder = folder;
    if (!table.add(entry)) {
        delete entry;
        return false;
    }
    return true;
}

bool get_system_path(FOLDER& folder, int kind, const char* app_name, bool create)
{
    const char* app = (app_name != nullptr && app_name[0] != 0) ? app_name : get_executable_name();
    switch (kind) {
    case SYSTEM_PATH_APP:
    case SYSTEM_PATH_EXECUTABLE: {
        std::string exe_folder = executable_folder();
        if (!exe_folder.empty() && folder.set_path(exe_folder.c_str()))
            return true;
        return folder.set_path(get_home_folder_path()) || folder.set_path("/");
    }
    case SYSTEM_PATH_USER_APP:
        return user_location(folder, env_folder("XDG_DATA_HOME", ".local/share"), app, "bin",
                             create);
    case SYSTEM_PATH_USER_DATA:
        return user_location(folder, env_folder("XDG_DATA_HOME", ".local/share"), app, nullptr,
                             create);
    case SYSTEM_PATH_USER_PREFS:
        return user_location(folder, env_folder("XDG_CONFIG_HOME", ".config"), app, nullptr,
                             create);
    case SYSTEM_PATH_USER_SAVES:
        return user_location(folder, env_folder("XDG_DOCUMENTS_DIR", "Documents"), app, "Saves",
                             create);
    case SYSTEM_PATH_CACHES:
        return user_location(folder, env_folder("XDG_CACHE_HOME", ".cache"), app, nullptr,
                             create);
    case SYSTEM_PATH_SYS_APP:
        return system_location(folder, kind, "/opt", app, create);
    case SYSTEM_PATH_SYS_DATA:
    case SYSTEM_PATH_SYS_PREFS: {
        std::vector<std::string> list =
            kind == SYSTEM_PATH_SYS_DATA
                ? env_folder_list("XDG_DATA_DIRS", "/usr/local/share:/usr/share")
                : env_folder_list("XDG_CONFIG_DIRS", "/etc/xdg");
        for (const std::string& base : list) {
            std::string target = join(base.c_str(), app);
            if (folder_exists(target.c_str()))
                return folder.set_path(target.c_str());
        }
        if (list.empty())
            return false;
        return system_location(folder, kind, list.front(), app, create);
    }
    default:
        return false;
    }
}

// ---- FOLDER ---------------------------------------------------------------

FOLDER::FOLDER()
{
    path[0] = 0;
    work[0] = 0;
    resolve_alias("$APP");
}

FOLDER::FOLDER(const FOLDER& other) : DATA_DEVICE_CLIENT(other)
{
    std::memcpy(path, other.path, sizeof(path));
    work[0] = 0;
}

FOLDER& FOLDER::operator=(const FOLDER& other)
{
    if (this != &other)
        std::memcpy(path, other.path, sizeof(path));
    return *this;
}

FOLDER::~FOLDER() = default;

bool FOLDER::set_path(const char* absolute)
{
    if (absolute == nullptr || absolute[0] != '/')
        return false;
    std::string p = absolute;
    strip_trailing_slash(p);
    if (p.size() >= sizeof(path) || !folder_exists(p.c_str()))
        return false;
    std::memcpy(path, p.c_str(), p.size() + 1);
    return true;
}

bool FOLDER::is_same_folder(const FOLDER& other) const
{
    return std::strcmp(path, other.path) == 0;
}

bool FOLDER::set_to_root(int n)
{
    switch (n) {
    case 0: return set_path(get_home_folder_path());
    case 1: return set_path("/");
    default: return false;
    }
}

bool FOLDER::is_outside_home() const
{
    const char* home = get_home_folder_path();
    size_t n = std::strlen(home);
    if (std::strcmp(home, "/") == 0)
        return false;
    // "/home/ann2" is not inside "/home/ann": the match must end at a component.
    return !(std::strncmp(path, home, n) == 0 && (path[n] == 0 || path[n] == '/'));
}

bool FOLDER::move_up()
{
    if (path[0] == 0 || std::strcmp(path, "/") == 0)
        return false;
    if (std::strcmp(path, get_home_folder_path()) == 0)
        return false;
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return false;
    char parent[FOLDER_PATH_SIZE];
    size_t n = slash == path ? 1 : static_cast<size_t>(slash - path);  // "/x" -> "/"
    std::memcpy(parent, path, n);
    parent[n] = 0;
    if (!folder_exists(parent))
        return false;
    std::memcpy(path, parent, n + 1);
    return true;
}

bool FOLDER::move_down(const char* name, bool create)
{
    // One component only: "..", "." and names holding "/" would leave the path
    // unnormalised (set() handles ".." as move_up).
    if (name == nullptr || name[0] == 0 || std::strchr(name, '/') != nullptr ||
        std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || path[0] == 0)
        return false;
    std::string target = join(path, name);
    if (target.size() >= sizeof(path))
        return false;
    if (!folder_exists(target.c_str())) {
        if (!create)
            return false;
        std::string utf8 = to_utf8(target.c_str());
        if (mkdir(utf8.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (!utf8_is_directory(utf8))
            return false;
    }
    std::memcpy(path, target.c_str(), target.size() + 1);
    return true;
}

const char* FOLDER::get_name() const
{
    if (std::strcmp(path, get_home_folder_path()) == 0)
        return get_root_folder_name(0);
    if (std::strcmp(path, "/") == 0)
        return get_root_folder_name(1);
    const char* slash = std::strrchr(path, '/');
    std::snprintf(work, sizeof(work), "%s", slash ? slash + 1 : path);
    return work;
}

const char* FOLDER::get_full_path(const char* file) const
{
    std::string full = join(path, file);
    std::snprintf(work, sizeof(work), "%s", full.c_str());
    return work;
}

bool FOLDER::set(const char* text, bool create, const FOLDER* here, bool create_alias,
                 bool strict, bool local_only)
{
    if (text == nullptr)
        return false;
    if (!trace_done && !trace_running && font_system_started()) {
        trace_done = true;
        write_default_path_trace("\nStarting Default Paths:\n\n");
    }

    const char* rest;
    if (text[0] == '$') {
        char alias[FOLDER_ALIAS_MAX + 1];
        size_t n = 0;
        while (text[n] != 0 && text[n] != '/' && n < FOLDER_ALIAS_MAX) {
            alias[n] = text[n];
            ++n;
        }
        alias[n] = 0;
        rest = text + n;
        while (*rest != 0 && *rest != '/')  // an over-long alias is cut, its tail ignored
            ++rest;
        if (!resolve_alias(alias, false, here, true, local_only) &&
            !resolve_alias(alias, create_alias, here, strict, local_only)) {
            resolve_alias("$APP");
            return false;
        }
    } else if (text[0] == '.' && text[1] == '.') {
        rest = text;
    } else {
        resolve_alias("$APP");
        return false;
    }

    // Components split at "/" (runs of "/" count as one).
    std::string component;
    const char* p = rest;
    while (*p != 0) {
        while (*p == '/')
            ++p;
        const char* start = p;
        while (*p != 0 && *p != '/')
            ++p;
        if (p == start)
            break;
        component.assign(start, static_cast<size_t>(p - start));
        if (component == ".")
            continue;
        bool ok = component == ".." ? move_up() : move_down(component.c_str(), create);
        if (!ok)
            return false;
    }
    return true;
}

bool FOLDER::resolve_alias(const char* alias, bool create, const FOLDER* here, bool strict,
                           bool local_only)
{
    if (alias == nullptr) {
        debug_break();
        resolve_builtin("$APP", false, nullptr, false, false);
        return false;
    }
    PTRARRAY& table = alias_table();
    for (int i = 0; i < table.count; ++i) {
        const ALIAS_ENTRY* entry = static_cast<const ALIAS_ENTRY*>(table.get(i));
        if (std::strcmp(entry->name.c_str(), alias) == 0) {
            std::memcpy(path, entry->folder.path, sizeof(path));
            return true;
        }
    }
    if (resolve_builtin(alias, create, here, strict, local_only))
        return true;
    // Every failure leaves the folder at "$APP".
    if (!alias_is(alias, "$APP") && !alias_is(alias, "$BASE"))
        resolve_builtin("$APP", false, nullptr, false, false);
    return false;
}

bool FOLDER::resolve_builtin(const char* alias, bool create, const FOLDER* here, bool strict,
                             bool local_only)
{
    const bool user_blocked = local_only || base_path_blocks_user_locations();

    if (alias_is(alias, "$APP") || alias_is(alias, "$BASE")) {
        const BASE_PATH& base = base_path();
        if (base.set && set_path(base.path))
            return true;
        if (get_system_path(*this, SYSTEM_PATH_APP, nullptr, false))
            return true;
        fatal_exit("No application folder found!", 1);
    }

    if (alias_is(alias, "$APPDATA") || alias_is(alias, "$INSTDATA")) {
        FOLDER at;
        if (at.move_down("data", create)) {
            *this = at;
            return true;
        }
        if (!local_only) {
            std::string xdg = join(env_folder("XDG_DATA_HOME", ".local/share").c_str(),
                                   get_executable_name());
            if (set_path(xdg.c_str()))
                return true;
        }
        std::string exe_folder = executable_folder();
        if (!exe_folder.empty()) {
            FOLDER share;
            if (share.set_path(exe_folder.c_str()) && share.move_up() &&
                share.move_down("share", false) && share.move_down(get_executable_name(), false)) {
                *this = share;
                return true;
            }
        }
        if (!strict) {
            FOLDER app;
            if (find_upwards(app, "data", false)) {
                *this = app;
                return true;
            }
        }
        return false;
    }

    if (alias_is(alias, "$USERAPP") || alias_is(alias, "$SYSAPP")) {
        const int kind = alias_is(alias, "$USERAPP") ? SYSTEM_PATH_USER_APP : SYSTEM_PATH_SYS_APP;
        if (!user_blocked) {
            const char* app = base_path().set ? base_path().name : nullptr;
            FOLDER at;
            if (get_system_path(at, kind, app, create)) {
                *this = at;
                return true;
            }
        }
        if (strict)
            return false;
        return resolve_builtin("$APP", false, nullptr, false, false);
    }

    int data_kind = -1;
    if (alias_is(alias, "$USERDATA"))
        data_kind = SYSTEM_PATH_USER_DATA;
    else if (alias_is(alias, "$USERPREFS"))
        data_kind = SYSTEM_PATH_USER_PREFS;
    else if (alias_is(alias, "$USERSAVES"))
        data_kind = SYSTEM_PATH_USER_SAVES;
    else if (alias_is(alias, "$SYSDATA"))
        data_kind = SYSTEM_PATH_SYS_DATA;
    else if (alias_is(alias, "$SYSPREFS"))
        data_kind = SYSTEM_PATH_SYS_PREFS;
    if (data_kind >= 0) {
        if (!user_blocked) {
            FOLDER at;
            if (get_system_path(at, data_kind, nullptr, create)) {
                *this = at;
                return true;
            }
        }
        if (strict)
            return false;
        // Beside the application: the first of $APP and its ancestors with "data".
        FOLDER app;
        find_upwards(app, "data", true);  // $APP itself when no level has one
        *this = app;
        return true;
    }

    if (alias_is(alias, "$DATA")) {
        FOLDER at;
        if (at.resolve_alias("$USERDATA", create, nullptr, true, local_only) ||
            at.resolve_alias("$SYSDATA", create, nullptr, true, local_only) ||
            at.resolve_alias("$APPDATA", create, nullptr, strict, local_only)) {
            *this = at;
            return true;
        }
        if (strict)
            return false;
        return resolve_builtin("$APP", false, nullptr, false, false);
    }

    if (alias_is(alias, "$TEMP")) {
        if (!user_blocked) {
            FOLDER at;
            if (temp_location(at, get_executable_name())) {
                *this = at;
                return true;
            }
        }
        if (strict)
            return false;
        FOLDER at;
        if (at.move_down("temp", false)) {
            *this = at;
            return true;
        }
        if (at.resolve_alias("$APPDATA", false, nullptr, true, local_only) &&
            at.move_down("temp", false)) {
            *this = at;
            return true;
        }
        return false;
    }

    if (strncmpi(alias, "$ROOT", 5) == 0) {
        char* end = nullptr;
        long n = std::strtol(alias + 5, &end, 10);
        if (end == alias + 5)
            n = 0;
        return set_to_root(static_cast<int>(n));
    }

    if (alias_is(alias, "$FONTDATA") || alias_is(alias, "$ICONDATA")) {
        const char* sub = alias_is(alias, "$FONTDATA") ? "fonts" : "icons";
        static const char* const sources[] = {"$USERDATA", "$SYSDATA", "$APPDATA"};
        for (const char* source : sources) {
            FOLDER at;
            if (at.resolve_alias(source, false, nullptr, true, local_only) &&
                at.move_down(sub, false)) {
                *this = at;
                return true;
            }
        }
        // Upwards from $APP: data/<sub>, or ruft_libs/data/<sub> in a source tree.
        FOLDER level;
        for (;;) {
            FOLDER probe = level;
            if (probe.move_down("data", false) && probe.move_down(sub, false)) {
                *this = probe;
                return true;
            }
            probe = level;
            if (probe.move_down("ruft_libs", false) && probe.move_down("data", false) &&
                probe.move_down(sub, false)) {
                *this = probe;
                return true;
            }
            if (!level.move_up())
                return false;
        }
    }

    if (alias_is(alias, "$HERE")) {
        if (here != nullptr)
            std::memcpy(path, here->path, sizeof(path));
        return true;
    }

    format_message(&platform_debug_stream, "Unknown folder path (%s)\n", alias);
    debug_break();
    return false;
}

// ---- Alias-relative texts -------------------------------------------------

bool FOLDER::get_alias_text(char* out, int out_size) const
{
    return alias_text_into(out, out_size);
}

bool FOLDER::alias_text_into(char* out, int out_size) const
{
    if (out == nullptr || out_size < 1)
        return false;
    static const char* const aliases[] = {"$APP",  "$SYSAPP",   "$APPDATA", "$USERDATA",
                                          "$TEMP", "$FONTDATA", "$ICONDATA"};
    std::vector<std::string> resolved;
    for (const char* alias : aliases) {
        FOLDER at;
        resolved.push_back(at.resolve_alias(alias) ? at.path : "");
    }

    FOLDER at = *this;
    std::string suffix;
    std::string text;
    for (;;) {
        bool matched = false;
        for (size_t i = 0; i < resolved.size(); ++i) {
            if (!resolved[i].empty() && resolved[i] == at.path) {
                text = aliases[i] + suffix;
                matched = true;
                break;
            }
        }
        if (matched)
            break;
        FOLDER up = at;
        if (!up.move_up()) {
            text = (at.is_outside_home() ? "$ROOT1" : "$ROOT0") + suffix;
            break;
        }
        const char* slash = std::strrchr(at.path, '/');
        suffix = std::string("/") + (slash ? slash + 1 : at.path) + suffix;
        at = up;
    }
    if (static_cast<int>(text.size()) >= out_size) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool FOLDER::get_relative_text(const FOLDER& relative_to, char* out, int out_size) const
{
    if (out == nullptr || out_size < 1)
        return false;
    if (is_outside_home() != relative_to.is_outside_home())
        return get_alias_text(out, out_size);

    auto is_ancestor_or_self = [](const char* ancestor, const char* target) {
        size_t n = std::strlen(ancestor);
        if (std::strcmp(ancestor, "/") == 0)
            return true;
        return std::strncmp(target, ancestor, n) == 0 && (target[n] == 0 || target[n] == '/');
    };

    FOLDER at = relative_to;
    std::string text = "$HERE";
    while (!is_ancestor_or_self(at.path, path)) {
        if (!at.move_up())
            return get_alias_text(out, out_size);
        text += "/..";
    }
    size_t n = std::strcmp(at.path, "/") == 0 ? 0 : std::strlen(at.path);
    if (path[n] == '/' && path[n + 1] != 0)
        text += path + n;
    if (static_cast<int>(text.size()) >= out_size) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// ---- Stored form ----------------------------------------------------------

bool FOLDER::put_to_data_device(DATA_DEVICE* device)
{
    if (device == nullptr)
        return false;
    char text[FOLDER_PATH_SIZE] = {};
    get_alias_text(text, sizeof(text));
    if (!device->put_8bit(static_cast<uint8>(255)))
        return false;
    return device->put_bytes(text, sizeof(text));
}

bool FOLDER::get_from_data_device(DATA_DEVICE* device)
{
    if (device == nullptr)
        return false;
    uint8 marker = 0;
    char text[FOLDER_PATH_SIZE];
    if (!device->get_8bit(marker) || !device->get_bytes(text, sizeof(text))) {
        device->set_error(true);
        return false;
    }
    text[sizeof(text) - 1] = 0;
    if (marker == 255) {
        set(text);
    } else if (marker != 17 || !set_path(text)) {
        resolve_alias("$APP");
    }
    if (!folder_exists(path))
        resolve_alias("$APP");
    return true;
}

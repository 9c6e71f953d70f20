// File operations of FOLDER on its contents: stdio and text files, deleting,
// moving, copying, permissions, folder trees, scans, file lists and unique
// names. Failure is reported by the result only.
#include "folder_ops.h"
#include "data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "folder_paths.h"
#include "platform.h"
#include "text_encoding.h"
#include "text_file.h"

using namespace folder_detail;

namespace {

bool valid_name(const char* name)
{
    return name != nullptr && name[0] != 0;
}

// The last component of a name ("a/b.txt" -> "b.txt").
const char* last_component(const char* name)
{
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

int skip_dot_entries(const struct dirent* entry)
{
    return std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
}

uint32 clamp_size(off_t size)
{
    if (size < 0)
        return 0;
    return static_cast<uint64>(size) > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32>(size);
}

// Removes everything inside a folder (UTF-8 path). Symbolic links are removed
// as links, never followed, so a link inside the tree cannot take its target
// with it. Goes on after a failed item; false when any removal failed.
bool remove_contents(const std::string& utf8)
{
    struct dirent** list = nullptr;
    int n = scandir(utf8.c_str(), &list, skip_dot_entries, alphasort);
    if (n < 0)
        return false;
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        std::string child = join(utf8.c_str(), list[i]->d_name);
        struct stat st;
        if (lstat(child.c_str(), &st) != 0) {
            ok = false;
        } else if (S_ISDIR(st.st_mode)) {
            if (!remove_contents(child) || rmdir(child.c_str()) != 0)
                ok = false;
        } else if (unlink(child.c_str()) != 0) {
            ok = false;
        }
        free(list[i]);
    }
    free(list);
    return ok;
}

// Copies the bytes of one file into a new file beside the target and renames
// it over the target, so a failed copy never leaves a half-written target and
// copying a file onto itself loses nothing.
bool copy_bytes(const std::string& from, const std::string& to)
{
    int in = open(from.c_str(), O_RDONLY);
    if (in < 0)
        return false;
    struct stat st;
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(in);
        return false;
    }
    std::string temp = to + ".copy-XXXXXX";
    std::vector<char> temp_name(temp.begin(), temp.end());
    temp_name.push_back(0);
    int out = mkstemp(temp_name.data());
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(in, buffer, sizeof(buffer));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        ssize_t done = 0;
        while (done < got) {
            ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    fchmod(out, st.st_mode & 0777);
    if (close(out) != 0)
        ok = false;
    close(in);
    if (ok && rename(temp_name.data(), to.c_str()) != 0)
        ok = false;
    if (!ok)
        unlink(temp_name.data());
    return ok;
}

bool code_points(const char* internal, std::vector<uint32>& out, bool upper)
{
    out.clear();
    bool run = false;
    const char* p = internal;
    for (;;) {
        int16 length = 0;
        uint32 c = decode_char(p, TEXT_ENCODING_INTERNAL, &length, &run);
        if (c == 0 || length <= 0)
            break;
        out.push_back(upper ? to_upper_char(c) : c);
        p += length;
    }
    return true;
}

bool name_matches(const char* name, const char* pattern, int mode)
{
    const bool ignore_case = (mode & 1) != 0;
    std::vector<uint32> n;
    std::vector<uint32> p;
    code_points(name, n, ignore_case);
    code_points(pattern, p, ignore_case);
    switch (mode) {
    case 0:
    case 1:
        return p.size() <= n.size() && std::equal(p.begin(), p.end(), n.end() - p.size());
    case 2:
    case 3:
        return p.size() <= n.size() && std::equal(p.begin(), p.end(), n.begin());
    case 4:
    case 5:
        return std::search(n.begin(), n.end(), p.begin(), p.end()) != n.end();
    case 6:
    case 7:
        return n == p;
    default:
        return false;
    }
}

}  // namespace

// ---- Streams and text files -----------------------------------------------

FILE* FOLDER::open_file(const char* name, const char* mode) const
{
    if (!valid_name(name) || mode == nullptr || mode[0] == 0)
        return nullptr;
    std::string full = system_path(*this, name);
    FILE* stream = std::fopen(full.c_str(), mode);
    if (stream == nullptr) {
        if (std::strcmp(mode, "r+b") == 0)
            stream = std::fopen(full.c_str(), "wb");
        else if (std::strcmp(mode, "r+") == 0)
            stream = std::fopen(full.c_str(), "w");
    }
    return stream;
}

void close_file(FILE* stream)
{
    if (stream != nullptr)
        std::fclose(stream);
}

int duplicate_file_handle(FILE* stream)
{
    if (stream == nullptr)
        return -1;
    return dup(fileno(stream));
}

DATA_FILE* FOLDER::open_data_file(const char* name, int32 mode, uint8 byte_order,
                                  bool compressed, int32 cache_size) const
{
  return ::open_data_file(this, name, mode, byte_order, compressed, cache_size);
}

TEXT_FILE* FOLDER::open_text_file(const char* name, int mode, bool unicode) const
{
    if (!valid_name(name))
        return nullptr;
    FILE* stream = nullptr;
    bool is_unicode = false;
    bool is_swapped = false;
    switch (mode) {
    case TEXT_FILE_READ: {
        stream = open_file(name, "rb");
        if (stream == nullptr)
            return nullptr;
        unsigned char mark[2];
        size_t got = std::fread(mark, 1, 2, stream);
        if (got == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
            is_unicode = true;
        } else if (got == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
            is_unicode = true;
            is_swapped = true;
        } else {
            std::fseek(stream, 0, SEEK_SET);  // 8-bit text from the start
            std::clearerr(stream);
        }
        break;
    }
    case TEXT_FILE_WRITE: {
        stream = open_file(name, unicode ? "wb" : "w");
        if (stream == nullptr)
            return nullptr;
        if (unicode) {
            static const unsigned char mark[2] = {0xFF, 0xFE};
            if (std::fwrite(mark, 1, 2, stream) != 2) {
                std::fclose(stream);
                return nullptr;
            }
            is_unicode = true;
        }
        break;
    }
    case TEXT_FILE_APPEND: {
        stream = open_file(name, "r+b");
        if (stream == nullptr)
            return nullptr;
        unsigned char mark[2];
        size_t got = std::fread(mark, 1, 2, stream);
        if (got == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
            std::fclose(stream);  // big-endian files cannot be appended to
            return nullptr;
        }
        if (got == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
            is_unicode = true;
            std::fseek(stream, 0, SEEK_END);
        } else if (got == 0 && unicode) {
            static const unsigned char bom[2] = {0xFF, 0xFE};
            std::fseek(stream, 0, SEEK_SET);
            if (std::fwrite(bom, 1, 2, stream) != 2) {
                std::fclose(stream);
                return nullptr;
            }
            is_unicode = true;
        } else {
            std::fclose(stream);
            stream = open_file(name, "a+");
            if (stream == nullptr)
                return nullptr;
        }
        break;
    }
    default:
        return nullptr;
    }

    TEXT_FILE* text = new (std::nothrow) TEXT_FILE();
    if (text == nullptr) {
        std::fclose(stream);
        return nullptr;
    }
    text->file = stream;
    text->mode = mode;
    text->unicode = is_unicode ? 1 : 0;
    text->swapped = is_swapped ? 1 : 0;
    text->folder = *this;
    text->name.set(name);
    return text;
}

void close_text_file(TEXT_FILE*& file)
{
    if (file == nullptr)
        return;
    if (file->file != nullptr)
        std::fclose(file->file);
    file->file = nullptr;
    delete file;
    file = nullptr;
}

// ---- Deleting, moving, copying --------------------------------------------

bool FOLDER::delete_file(const char* name) const
{
    if (!valid_name(name))
        return false;
    return unlink(system_path(*this, name).c_str()) == 0;
}

bool FOLDER::delete_folder_contents(const char* name) const
{
    FOLDER at = *this;
    if (name != nullptr && !at.move_down(name, false))
        return false;
    return remove_contents(system_path(at, nullptr));
}

bool FOLDER::remove_folder(const char* name, bool recursive) const
{
    if (!valid_name(name))
        return false;
    if (recursive && !delete_folder_contents(name))
        return false;
    return rmdir(system_path(*this, name).c_str()) == 0;
}

bool FOLDER::move_file(const char* name, const FOLDER& target_folder, const char* new_name) const
{
    if (!valid_name(name))
        return false;
    std::string from = system_path(*this, name);
    std::string to = system_path(target_folder, valid_name(new_name) ? new_name : name);
    if (rename(from.c_str(), to.c_str()) == 0)
        return true;
    // Across file systems rename cannot work: copy, then remove the original.
    if (errno == EXDEV && copy_bytes(from, to))
        return unlink(from.c_str()) == 0;
    return false;
}

bool FOLDER::copy_file(const char* name, const FOLDER& target_folder, const char* new_name) const
{
    if (!valid_name(name) || !valid_name(new_name))
        return false;
    return copy_bytes(system_path(*this, name), system_path(target_folder, new_name));
}

bool FOLDER::set_file_mode(const char* name, int mode) const
{
    if (!valid_name(name))
        return false;
    return chmod(system_path(*this, name).c_str(), static_cast<mode_t>(mode) & 07777) == 0;
}

// ---- Information ----------------------------------------------------------

bool FOLDER::get_file_info(const char* name, FILE_INFO& info) const
{
    if (!valid_name(name))
        return false;
    struct stat st;
    if (stat(system_path(*this, name).c_str(), &st) != 0)
        return false;
    info.is_folder = S_ISDIR(st.st_mode) ? 1 : 0;
    info.hidden = last_component(name)[0] == '.' ? 1 : 0;
    info.permissions = static_cast<uint16>(st.st_mode & 0x1C0);
    info.size = clamp_size(st.st_size);
    info.modified = static_cast<uint32>(st.st_mtime);
    info.size_text[0] = 0;
    return true;
}

const char* FILE_INFO::get_size_text()
{
    const double value = static_cast<double>(size);
    if (size > 1073741824u)
        std::snprintf(size_text, sizeof(size_text), "%.1lf %s", value / 1073741824.0, "G");
    else if (size > 1048576u)
        std::snprintf(size_text, sizeof(size_text), "%.1lf %s", value / 1048576.0, "M");
    else if (size > 1024u)
        std::snprintf(size_text, sizeof(size_text), "%.1lf %s", value / 1024.0, "k");
    else
        std::snprintf(size_text, sizeof(size_text), "%.1lf %s", value, "b");
    return size_text;
}

bool FOLDER::file_exists(const char* name, int assume) const
{
    if (assume != 0)
        return true;
    if (!valid_name(name))
        return false;
    std::string full = system_path(*this, name);
    // A folder opens for reading on Linux; it is not a file.
    struct stat st;
    if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    FILE* stream = std::fopen(full.c_str(), "rb");
    if (stream == nullptr)
        return false;
    std::fclose(stream);
    return true;
}

bool FOLDER::make_unique_file_name(char* buffer, int buffer_size, const char* suffix) const
{
    if (buffer == nullptr || suffix == nullptr)
        return false;
    const int suffix_length = static_cast<int>(std::strlen(suffix));
    if (buffer_size < suffix_length + 9)
        return false;
    uint32 number = get_time_msec();
    std::string candidate;
    for (uint32 tries = 0; tries < 1000000u; ++tries, ++number) {
        char name[16];
        std::snprintf(name, sizeof(name), "%08X", number);
        candidate = std::string(name) + suffix;
        struct stat st;
        if (lstat(system_path(*this, candidate.c_str()).c_str(), &st) != 0 && errno == ENOENT) {
            std::memcpy(buffer, candidate.c_str(), candidate.size() + 1);
            return true;
        }
    }
    return false;
}

// ---- Scans ----------------------------------------------------------------

FOLDER_SCAN* FOLDER::start_scan(const char* pattern, bool include_hidden, int match_mode,
                                bool patterns_apply_to_folders) const
{
    std::string utf8 = system_path(*this, nullptr);
    struct dirent** list = nullptr;
    int n = scandir(utf8.c_str(), &list, skip_dot_entries, alphasort);
    if (n < 0)
        return nullptr;
    if (n == 0) {
        free(list);
        return nullptr;
    }
    FOLDER_SCAN* scan = new (std::nothrow) FOLDER_SCAN();
    char* path_copy = static_cast<char*>(std::malloc(utf8.size() + 1));
    if (scan == nullptr || path_copy == nullptr) {
        for (int i = 0; i < n; ++i)
            free(list[i]);
        free(list);
        delete scan;
        std::free(path_copy);
        return nullptr;
    }
    std::memcpy(path_copy, utf8.c_str(), utf8.size() + 1);
    scan->entries = list;
    scan->entry_count = n;
    scan->next_index = 0;
    scan->include_hidden = include_hidden ? 1 : 0;
    std::snprintf(scan->pattern, sizeof(scan->pattern), "%s", pattern ? pattern : "");
    scan->match_mode = match_mode;
    scan->patterns_apply_to_folders = patterns_apply_to_folders ? 1 : 0;
    scan->folder = *this;
    scan->utf8_path = path_copy;
    return scan;
}

FOLDER_SCAN::~FOLDER_SCAN()
{
    if (entries != nullptr) {
        for (int i = 0; i < entry_count; ++i)
            free(entries[i]);
        free(entries);
    }
    std::free(utf8_path);
}

void FOLDER_SCAN::end_scan(FOLDER_SCAN* scan)
{
    delete scan;
}

bool FOLDER_SCAN::get_next(FOLDER_ENTRY& entry)
{
    while (entries != nullptr && next_index < entry_count) {
        const char* utf8_name = entries[next_index++]->d_name;
        if (std::strcmp(utf8_name, ".") == 0 || std::strcmp(utf8_name, "..") == 0)
            continue;
        struct stat st;
        if (stat(join(utf8_path, utf8_name).c_str(), &st) != 0)
            continue;
        const bool hidden = utf8_name[0] == '.';
        if (hidden && !include_hidden)
            continue;
        if (convert_text(utf8_name, TEXT_ENCODING_UTF8, name_buffer, TEXT_ENCODING_INTERNAL,
                         TEXT_MODE_PLAIN, sizeof(name_buffer)) < 0)
            continue;
        const bool is_folder = S_ISDIR(st.st_mode);
        if (pattern[0] != 0 && (!is_folder || patterns_apply_to_folders) &&
            !name_matches(name_buffer, pattern, match_mode))
            continue;
        entry.folder = folder;
        entry.name = name_buffer;
        entry.is_folder = is_folder ? 1 : 0;
        entry.hidden = hidden ? 1 : 0;
        entry.permissions = static_cast<uint16>(st.st_mode & 0x1C0);
        entry.size = clamp_size(st.st_size);
        entry.modified = static_cast<uint32>(st.st_mtime);
        return true;
    }
    return false;
}

// ---- File lists -----------------------------------------------------------

void FOLDER::get_file_list(bool folders, bool include_hidden, bool append,
                           FOLDER_FILE_INFO*& array, int32& count, const char* pattern,
                           int match_mode, int32 first_size, int32 grow_step) const
{
    if (!append) {
        free_file_list(array);
        count = 0;
    }
    if (array == nullptr)
        count = 0;
    if (first_size < 1)
        first_size = 1;
    if (grow_step < 1)
        grow_step = 1;
    int32 capacity = count;  // an appended array is taken as full

    FOLDER_SCAN* scan = start_scan(pattern, include_hidden, match_mode, false);
    if (scan == nullptr)
        return;
    FOLDER_ENTRY entry;
    while (scan->get_next(entry)) {
        if ((entry.is_folder != 0) != folders)
            continue;
        if (count >= capacity) {
            int32 grown = count == 0 ? first_size : count + grow_step;
            FOLDER_FILE_INFO* bigger = new (std::nothrow) FOLDER_FILE_INFO[grown];
            if (bigger == nullptr)
                break;
            for (int32 i = 0; i < count; ++i)
                bigger[i] = array[i];
            delete[] array;
            array = bigger;
            capacity = grown;
        }
        FOLDER_FILE_INFO& info = array[count++];
        info.folder = *this;
        std::snprintf(info.name, sizeof(info.name), "%s", entry.name);
        info.is_folder = entry.is_folder;
        info.hidden = entry.hidden;
        info.read_only = (entry.permissions & S_IWUSR) ? 0 : 1;
        info.size = entry.size;
        info.modified = entry.modified;
    }
    FOLDER_SCAN::end_scan(scan);
}

void FOLDER::free_file_list(FOLDER_FILE_INFO*& array)
{
    delete[] array;
    array = nullptr;
}

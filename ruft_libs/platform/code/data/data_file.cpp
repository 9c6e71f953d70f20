// DATA_FILE: buffered binary files on stdio or gzip streams, and the pool of
// caches they borrow from.
#include "data_file.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include <unistd.h>

#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "folder.h"
#include "platform.h"

// ---------------------------------------------------------------------------
// Cache pool. Files may be opened on worker threads, so the table is guarded.
// A rebuild that finds a slot still in use hands that cache to the file (the
// generation changes), which then frees it itself when it is done.

namespace {

struct BUFFER_POOL {
    int16 count = 0;
    uint8** caches = nullptr;
    int32* sizes = nullptr;
    uint8* in_use = nullptr;
    uint32 generation = 1;
};

std::mutex& pool_mutex()
{
    static std::mutex mutex;
    return mutex;
}

BUFFER_POOL& pool()
{
    static BUFFER_POOL instance;
    return instance;
}

const char* const stdio_modes[3] = {"rb", "wb", "r+b"};

// Value operations move 1 to 8 bytes: fixed-size copies compile to moves.
inline void copy_small(void* dst, const void* src, int32 len)
{
    switch (len) {
    case 1:
        *static_cast<uint8*>(dst) = *static_cast<const uint8*>(src);
        return;
    case 2:
        std::memcpy(dst, src, 2);
        return;
    case 4:
        std::memcpy(dst, src, 4);
        return;
    case 8:
        std::memcpy(dst, src, 8);
        return;
    default:
        std::memcpy(dst, src, static_cast<size_t>(len));
    }
}

} // namespace

void DATA_FILE::set_buffer_pool(int16 count)
{
    std::lock_guard<std::mutex> lock(pool_mutex());
    BUFFER_POOL& p = pool();
    for (int16 i = 0; i < p.count; ++i) {
        if (p.in_use[i]) {
            // A file still holds this cache: it stays allocated and becomes
            // the file's own (see the generation check in the destructor).
            debug_break();
            continue;
        }
        std::free(p.caches[i]);
    }
    std::free(p.caches);
    std::free(p.sizes);
    std::free(p.in_use);
    p.caches = nullptr;
    p.sizes = nullptr;
    p.in_use = nullptr;
    p.count = 0;
    ++p.generation;
    if (count <= 0)
        return;
    p.caches = static_cast<uint8**>(std::calloc(count, sizeof(uint8*)));
    p.sizes = static_cast<int32*>(std::calloc(count, sizeof(int32)));
    p.in_use = static_cast<uint8*>(std::calloc(count, sizeof(uint8)));
    if (!p.caches || !p.sizes || !p.in_use) {
        std::free(p.caches);
        std::free(p.sizes);
        std::free(p.in_use);
        p.caches = nullptr;
        p.sizes = nullptr;
        p.in_use = nullptr;
        return;
    }
    p.count = count;
}

int16 DATA_FILE::get_buffer_pool_count()
{
    std::lock_guard<std::mutex> lock(pool_mutex());
    return pool().count;
}

void set_data_file_buffer_pool(int16 count)
{
    DATA_FILE::set_buffer_pool(count);
}

// ---------------------------------------------------------------------------
// Construction

DATA_FILE::DATA_FILE(int32 cache_size)
{
    int32 s = cache_size == -1 ? DATA_FILE_DEFAULT_CACHE_SIZE : cache_size;
    if (s < DATA_FILE_MIN_CACHE_SIZE)
        s = DATA_FILE_MIN_CACHE_SIZE;
    if (s > DATA_FILE_MAX_CACHE_SIZE)
        s = DATA_FILE_MAX_CACHE_SIZE;
    capacity = s;
    {
        std::lock_guard<std::mutex> lock(pool_mutex());
        BUFFER_POOL& p = pool();
        int16 empty_slot = -1;
        for (int16 i = 0; i < p.count; ++i) {
            if (!p.caches[i]) {
                if (empty_slot < 0)
                    empty_slot = i;
                continue;
            }
            if (!p.in_use[i] && p.sizes[i] >= s) {
                pool_slot = i;
                break;
            }
        }
        if (pool_slot < 0 && empty_slot >= 0) {
            p.caches[empty_slot] = static_cast<uint8*>(std::malloc(s));
            if (p.caches[empty_slot]) {
                p.sizes[empty_slot] = s;
                pool_slot = empty_slot;
            }
        }
        if (pool_slot >= 0) {
            p.in_use[pool_slot] = 1;
            cache = p.caches[pool_slot];
            pool_generation = p.generation;
        }
    }
    if (!cache) {
        cache = static_cast<uint8*>(std::malloc(s));
        if (!cache)
            report_fatal_error(&platform_debug_stream, "Unable to allocate data file cache");
    }
}

DATA_FILE::~DATA_FILE()
{
    if (stream)
        close();
    bool own_cache = pool_slot < 0;
    if (!own_cache) {
        std::lock_guard<std::mutex> lock(pool_mutex());
        BUFFER_POOL& p = pool();
        if (p.generation == pool_generation && pool_slot < p.count)
            p.in_use[pool_slot] = 0;
        else
            own_cache = true;  // the pool was rebuilt while we held its cache
    }
    if (own_cache)
        std::free(cache);
    delete folder;
}

void DATA_FILE::set_origin(const FOLDER* in_folder, const char* file_name)
{
    delete folder;
    folder = in_folder ? new (std::nothrow) FOLDER(*in_folder) : nullptr;
    name.set(file_name);
}

// ---------------------------------------------------------------------------
// Cache window. Public operations run inside a guard: the outermost one
// takes the position from the window first and reopens the window last.

struct DATA_FILE::WINDOW_GUARD {
    DATA_FILE* file;
    explicit WINDOW_GUARD(DATA_FILE* f) : file(f)
    {
        if (file->window_depth++ == 0)
            file->pull();
    }
    ~WINDOW_GUARD()
    {
        if (--file->window_depth == 0)
            file->push();
    }
    WINDOW_GUARD(const WINDOW_GUARD&) = delete;
    WINDOW_GUARD& operator=(const WINDOW_GUARD&) = delete;
};

void DATA_FILE::pull()
{
    if (!window_next)
        return;
    position = static_cast<int32>(window_next - cache);
    // Only window writes move the position past the valid bytes.
    if (position > valid)
        valid = position;
}

void DATA_FILE::push()
{
    if (!stream) {
        window_next = read_limit = write_limit = nullptr;
        return;
    }
    window_next = cache + position;
    read_limit = cache_readable ? cache + valid : cache;
    // Writes go through the window only once the cache is dirty, so the
    // window never has to mark it.
    write_limit = cache_writable && dirty ? cache + capacity : cache;
}

// ---------------------------------------------------------------------------
// Stream primitives

void DATA_FILE::mark_stream_error(const char* what)
{
    stream_error = 1;
    const char* message = "";
    if (gz) {
        int code = 0;
        message = gzerror(gz, &code);
    }
    if (platform_debug_stream.is_enabled())
        format_message(&platform_debug_stream, "Data file %s: %s failed %s\n", name.c_str(), what,
                       message ? message : "");
}

bool DATA_FILE::stream_seek(uint64 target)
{
    if (gz) {
        if (gzseek64(gz, static_cast<z_off64_t>(target), SEEK_SET) < 0) {
            mark_stream_error("seek");
            return false;
        }
        return true;
    }
    if (fseeko(stream, static_cast<off_t>(target), SEEK_SET) != 0) {
        mark_stream_error("seek");
        return false;
    }
    return true;
}

int32 DATA_FILE::stream_write(const void* src, int32 len)
{
    if (gz) {
        if (!gz_writing) {
            mark_stream_error("write (gzip stream opened for reading)");
            return 0;
        }
        int n = gzwrite(gz, src, static_cast<unsigned>(len));
        if (n != len)
            mark_stream_error("write");
        return n > 0 ? n : 0;
    }
    size_t n = fwrite(src, 1, static_cast<size_t>(len), stream);
    // stdio needs a flush between a write and a following read on "r+b".
    if (mode == DATA_FILE_READ_WRITE && fflush(stream) != 0)
        n = 0;
    if (n != static_cast<size_t>(len))
        mark_stream_error("write");
    return static_cast<int32>(n);
}

int32 DATA_FILE::stream_read(void* dst, int32 len)
{
    if (gz) {
        if (gz_writing)
            return 0;
        int n = gzread(gz, dst, static_cast<unsigned>(len));
        if (n < 0) {
            // Corrupt or truncated compressed data: report it once and give
            // the caller the end of the data.
            if (!stream_error)
                mark_stream_error("read");
            return 0;
        }
        if (n == 0) {
            int code = Z_OK;
            gzerror(gz, &code);
            if (code != Z_OK && !stream_error)
                mark_stream_error("read");
        }
        return n;
    }
    size_t n = fread(dst, 1, static_cast<size_t>(len), stream);
    if (n < static_cast<size_t>(len) && ferror(stream))
        mark_stream_error("read");
    return static_cast<int32>(n);
}

// Seeks forward by the largest step and reads one byte until none comes: the
// gzip position then is the uncompressed length (it cannot be known otherwise).
bool DATA_FILE::skip_gzip_to_end(uint64& length)
{
    uint8 byte;
    for (;;) {
        if (gzseek64(gz, 2147483647, SEEK_CUR) < 0)
            break;
        if (gzread(gz, &byte, 1) != 1)
            break;
    }
    z_off64_t pos = gztell64(gz);
    int code = Z_OK;
    gzerror(gz, &code);
    if (code != Z_OK && code != Z_BUF_ERROR)
        mark_stream_error("length scan");
    else if (code == Z_BUF_ERROR)
        mark_stream_error("length scan (stream cut short)");
    if (pos < 0)
        return false;
    length = static_cast<uint64>(pos);
    return true;
}

// ---------------------------------------------------------------------------
// Opening and closing

bool DATA_FILE::open_stream(FILE* file, int32 open_mode, uint8 byte_order, bool compressed)
{
    WINDOW_GUARD guard(this);
    if (!file)
        return false;
    if (stream || open_mode < 0 || open_mode > 2) {
        fclose(file);
        return false;
    }
    stream = file;
    mode = open_mode;
    swap_flag = 0;
    error_flag = 0;
    stream_error = 0;
    order_byte = byte_order == DATA_FILE_ORDER_BYTE ? 1 : 0;
    position = valid = 0;
    dirty = 0;
    file_end = cache_offset = 0;

    bool ok = true;
    auto open_gzip = [&](const char* gz_mode) {
        int fd = duplicate_file_handle(stream);
        if (fd < 0)
            return false;
        gz = gzdopen(fd, gz_mode);
        if (!gz) {
            ::close(fd);
            return false;
        }
        gz_writing = gz_mode[0] == 'w' ? 1 : 0;
        return true;
    };
    auto plain_length = [&](uint64& length) {
        if (fseeko(stream, 0, SEEK_END) != 0)
            return false;
        off_t end = ftello(stream);
        if (end < 0)
            return false;
        length = static_cast<uint64>(end);
        return true;
    };

    if (order_byte) {
        uint8 first = 0;
        if (mode == DATA_FILE_READ_WRITE && !compressed) {
            if (fread(&first, 1, 1, stream) == 1) {
                swap_flag = first;
                ok = fseeko(stream, 0, SEEK_END) == 0;
            } else {
                first = 0;
                ok = fseeko(stream, 0, SEEK_SET) == 0 && fwrite(&first, 1, 1, stream) == 1 &&
                     fflush(stream) == 0;
            }
            off_t end = ok ? ftello(stream) : -1;
            ok = ok && end >= 0;
            if (ok)
                file_end = cache_offset = static_cast<uint64>(end);
        } else if (mode == DATA_FILE_READ_WRITE) {
            // Compressed read-write: the data can be read, not extended.
            ok = open_gzip("rb");
            if (ok) {
                if (gzread(gz, &first, 1) == 1)
                    swap_flag = first;
                uint64 length = 0;
                ok = skip_gzip_to_end(length);
                file_end = cache_offset = length;
            }
        } else if (mode == DATA_FILE_WRITE) {
            first = 0;
            if (compressed)
                ok = open_gzip("wb") && gzwrite(gz, &first, 1) == 1;
            else
                ok = fwrite(&first, 1, 1, stream) == 1;
            file_end = cache_offset = 1;
        } else {
            uint64 length = 0;
            if (compressed) {
                ok = open_gzip("rb") && skip_gzip_to_end(length) && gzrewind(gz) == 0;
                if (ok && gzread(gz, &first, 1) == 1)
                    swap_flag = first;
            } else {
                ok = plain_length(length) && fseeko(stream, 0, SEEK_SET) == 0;
                if (ok && fread(&first, 1, 1, stream) == 1)
                    swap_flag = first;
            }
            file_end = length;
            cache_offset = 1;
        }
    } else {
        swap_flag = byte_order;
        if (mode == DATA_FILE_READ_WRITE) {
            uint64 length = 0;
            if (compressed)
                ok = open_gzip("rb") && skip_gzip_to_end(length);
            else
                ok = plain_length(length);
            file_end = cache_offset = length;
        } else if (mode == DATA_FILE_WRITE) {
            if (compressed)
                ok = open_gzip("wb");
        } else {
            uint64 length = 0;
            if (compressed)
                ok = open_gzip("rb") && skip_gzip_to_end(length) && gzrewind(gz) == 0;
            else
                ok = plain_length(length) && fseeko(stream, 0, SEEK_SET) == 0;
            file_end = length;
        }
    }
    if (!ok) {
        if (gz)
            gzclose(gz);
        gz = nullptr;
        fclose(stream);
        stream = nullptr;
        swap_flag = 0;
        return false;
    }
    cache_readable = mode != DATA_FILE_WRITE ? 1 : 0;
    cache_writable = mode != DATA_FILE_READ && !(gz && !gz_writing) ? 1 : 0;
    return true;
}

bool DATA_FILE::close()
{
    WINDOW_GUARD guard(this);
    if (!stream)
        return true;
    bool ok = flush() && !stream_error;
    if (gz) {
        int r = gzclose(gz);
        // A reader that met a damaged stream already reported it.
        if (gz_writing && r != Z_OK)
            ok = false;
        gz = nullptr;
    }
    if (fclose(stream) != 0)
        ok = false;
    stream = nullptr;
    position = valid = 0;
    dirty = 0;
    cache_readable = cache_writable = 0;
    return ok;
}

DATA_FILE* open_data_file(const FOLDER* folder, const char* name, int32 mode, uint8 byte_order,
                          bool compressed, int32 cache_size)
{
    if (!folder || !name || !name[0] || mode < 0 || mode > 2)
        return nullptr;
    FILE* stream = folder->open_file(name, stdio_modes[mode]);
    if (!stream)
        return nullptr;
    DATA_FILE* file = new (std::nothrow) DATA_FILE(cache_size);
    if (!file) {
        fclose(stream);
        return nullptr;
    }
    if (!file->open_stream(stream, mode, byte_order, compressed)) {
        delete file;
        return nullptr;
    }
    file->set_origin(folder, name);
    return file;
}

bool close_data_file(DATA_FILE*& file)
{
    if (!file)
        return true;
    bool ok = file->close();
    delete file;
    file = nullptr;
    return ok;
}

// ---------------------------------------------------------------------------
// Position and size

int64 DATA_FILE::tell()
{
    WINDOW_GUARD guard(this);
    return static_cast<int64>(cache_offset + static_cast<uint64>(position)) - order_byte;
}

uint64 DATA_FILE::get_size()
{
    WINDOW_GUARD guard(this);
    if (!stream)
        return 0;
    uint64 end = cache_offset + static_cast<uint64>(valid);
    if (file_end > end)
        end = file_end;
    return end >= order_byte ? end - order_byte : 0;
}

int64 DATA_FILE::remaining()
{
    WINDOW_GUARD guard(this);
    if (!stream)
        return 0;
    const int64 left = static_cast<int64>(get_size()) - tell();
    return left > 0 ? left : 0;
}

void DATA_FILE::seek(int64 offset, bool from_end)
{
    WINDOW_GUARD guard(this);
    if (!stream)
        return;
    int64 target = from_end ? static_cast<int64>(get_size()) - offset : offset;
    if (target < 0)
        target = 0;
    uint64 t = static_cast<uint64>(target) + order_byte;
    uint64 current = cache_offset + static_cast<uint64>(position);
    if (t == current)
        return;
    if (t >= cache_offset && t <= cache_offset + static_cast<uint64>(valid)) {
        position = static_cast<int32>(t - cache_offset);
        return;
    }
    flush();
    stream_seek(t);
    cache_offset = t;
    position = valid = 0;
}

bool DATA_FILE::flush()
{
    WINDOW_GUARD guard(this);
    if (!stream)
        return true;
    bool ok = true;
    if (dirty && valid > 0) {
        // Read-write files always reposition: stdio needs a seek between a
        // read and a write on the same stream.
        if (cache_offset < file_end || (mode == DATA_FILE_READ_WRITE && !gz))
            ok = stream_seek(cache_offset);
        if (ok)
            ok = stream_write(cache, valid) == valid;
        // Hand the bytes to the system now, so that a full disk shows here
        // and not only when the file is closed.
        if (ok && !gz && mode != DATA_FILE_READ_WRITE && fflush(stream) != 0) {
            mark_stream_error("write");
            ok = false;
        }
    }
    uint64 logical = cache_offset + static_cast<uint64>(position);
    cache_offset += static_cast<uint64>(valid);
    if (cache_offset > file_end)
        file_end = cache_offset;
    if (position < valid) {
        cache_offset = logical;
        stream_seek(cache_offset);
    }
    position = valid = 0;
    dirty = 0;
    return ok;
}

bool DATA_FILE::is_at_end()
{
    WINDOW_GUARD guard(this);
    if (!stream)
        return true;
    if (position < valid)
        return false;
    if (gz)
        return gzeof(gz) != 0 || (stream_error && !gz_writing);
    return feof(stream) != 0;
}

FILE* DATA_FILE::sync()
{
    WINDOW_GUARD guard(this);
    if (!stream || gz)
        return nullptr;
    uint64 logical = cache_offset + static_cast<uint64>(position);
    flush();
    if (cache_offset != logical)
        cache_offset = logical;
    stream_seek(cache_offset);
    return stream;
}

// ---------------------------------------------------------------------------
// Transfers

bool DATA_FILE::refill()
{
    int32 n = stream_read(cache, capacity);
    position = 0;
    valid = n > 0 ? n : 0;
    return valid > 0;
}

int32 DATA_FILE::read(void* dst, int32 len)
{
    WINDOW_GUARD guard(this);
    if (cache_readable && len > 0 && valid - position >= len) {
        copy_small(dst, cache + position, len);
        position += len;
        return len;
    }
    if (!stream || len <= 0)
        return 0;
    if (mode == DATA_FILE_WRITE) {
        if (platform_debug_stream.is_enabled())
            format_message(&platform_debug_stream, "Reading from file opened for writing\n");
        debug_break();
        return 0;
    }
    uint8* out = static_cast<uint8*>(dst);
    int32 copied = 0;
    for (;;) {
        int32 take = valid - position;
        if (take > len - copied)
            take = len - copied;
        if (take > 0) {
            std::memcpy(out + copied, cache + position, static_cast<size_t>(take));
            position += take;
            copied += take;
        }
        if (copied == len)
            return copied;
        if (dirty) {
            flush();
        } else {
            cache_offset += static_cast<uint64>(valid);
            position = valid = 0;
        }
        if (!refill())
            return copied;
    }
}

int32 DATA_FILE::write(const void* src, int32 len)
{
    WINDOW_GUARD guard(this);
    if (cache_writable && len > 0 && len < capacity - position) {
        copy_small(cache + position, src, len);
        position += len;
        if (valid < position)
            valid = position;
        dirty = 1;
        return len;
    }
    if (!stream || len <= 0)
        return 0;
    if (mode == DATA_FILE_READ) {
        if (platform_debug_stream.is_enabled())
            format_message(&platform_debug_stream, "Writing to file opened for reading\n");
        debug_break();
        return 0;
    }
    if (gz && !gz_writing) {
        // A compressed file opened read-write can only be read: refuse here
        // rather than accept bytes that the flush could never store.
        if (!stream_error)
            mark_stream_error("write (compressed file opened read-write)");
        return 0;
    }
    if (!flush())
        return 0;
    if (len < capacity) {
        std::memcpy(cache, src, static_cast<size_t>(len));
        position = valid = len;
        dirty = 1;
        return len;
    }
    if (cache_offset < file_end || (mode == DATA_FILE_READ_WRITE && !gz)) {
        if (!stream_seek(cache_offset))
            return 0;
    }
    int32 n = stream_write(src, len);
    cache_offset += static_cast<uint64>(n);
    if (cache_offset > file_end)
        file_end = cache_offset;
    return n;
}

// ---------------------------------------------------------------------------
// Versioned readers

namespace {

// A value that older files (version < new_version) kept in 32 bits, of which
// the low bits count.
template <typename T>
bool read_narrowed(DATA_DEVICE* device, T* dst, int32 version, int32 new_version)
{
    if (!device || !dst)
        return false;
    if (version < new_version) {
        int32 wide = 0;
        bool ok = device->get_32bit(wide);
        *dst = static_cast<T>(wide);
        return ok;
    }
    if constexpr (sizeof(T) == 1)
        return device->get_8bit(*dst);
    else
        return device->get_16bit(*dst);
}

}  // namespace

bool DATA_FILE::read_short_versioned(DATA_DEVICE* device, int16* dst, int32 version,
                                     int32 new_version)
{
    return read_narrowed(device, dst, version, new_version);
}

bool DATA_FILE::read_short_versioned(DATA_DEVICE* device, uint16* dst, int32 version,
                                     int32 new_version)
{
    return read_narrowed(device, dst, version, new_version);
}

bool DATA_FILE::read_byte_versioned(DATA_DEVICE* device, uint8* dst, int32 version,
                                    int32 new_version)
{
    return read_narrowed(device, dst, version, new_version);
}

bool DATA_FILE::read_byte_versioned(DATA_DEVICE* device, int8* dst, int32 version,
                                    int32 new_version)
{
    return read_narrowed(device, dst, version, new_version);
}

bool DATA_FILE::read_byte_versioned_2(DATA_DEVICE* device, char* dst, int32 version,
                                      int32 new_version)
{
    return read_narrowed(device, dst, version, new_version);
}

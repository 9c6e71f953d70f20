// DATA_FILE: the file-backed DATA_DEVICE. A buffered binary file, optionally
// running on a gzip stream, optionally starting with one byte-order byte that
// sets the device's swap flag (every position the device reports excludes it).
//
// Data files are made by open_data_file and ended by close_data_file. Their
// caches come from a small process-wide pool so that the many short-lived
// files of a save or load do not each allocate half a megabyte.
#pragma once

#include <cstdio>

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class FOLDER;
struct gzFile_s;

constexpr int32 DATA_FILE_DEFAULT_CACHE_SIZE = 524288;
constexpr int32 DATA_FILE_MIN_CACHE_SIZE = 1024;
constexpr int32 DATA_FILE_MAX_CACHE_SIZE = 52428800;

// Open modes (stdio "rb", "wb", "r+b").
enum : int32 {
    DATA_FILE_READ = 0,
    DATA_FILE_WRITE = 1,
    DATA_FILE_READ_WRITE = 2
};

// byte_order value of open_data_file: the file carries a byte-order byte.
constexpr uint8 DATA_FILE_ORDER_BYTE = 255;

class DATA_FILE : public DATA_DEVICE {
public:
    // cache_size -1 asks for the default; sizes are clamped to 1024..52428800.
    explicit DATA_FILE(int32 cache_size = -1);
    // Returns the cache to the pool (or frees it). A file still open is
    // flushed and closed here so that deleting it directly loses nothing.
    ~DATA_FILE() override;
    DATA_FILE(const DATA_FILE&) = delete;
    DATA_FILE& operator=(const DATA_FILE&) = delete;

    int64 tell() override;
    // from_end: offset counts back from the end of the data (0 = the end).
    void seek(int64 offset, bool from_end = false) override;
    int32 read(void* dst, int32 len) override;
    int32 write(const void* src, int32 len) override;
    // get_size() - tell(); 0 when not open.
    int64 remaining() override;

    // Size of the data in bytes without the byte-order byte; 0 when not open.
    uint64 get_size();
    // Writes pending cache bytes; false when the stream refused some of them.
    bool flush();
    // The cache is used up and the stream reports end of file (true when not open).
    bool is_at_end();
    bool at_end() { return is_at_end(); }
    // Writes back or drops the cache so that the stdio stream stands at the
    // logical position, for code that then uses the stream directly. Null for
    // a gzip file or a closed one.
    FILE* sync();

    // Opening on an already opened stdio stream (mode's stdio mode). The file
    // takes the stream: on failure it is closed and false returned.
    bool open_stream(FILE* stream, int32 mode, uint8 byte_order, bool compressed);
    // Flushes and closes the gzip and stdio streams; false when pending bytes
    // could not be written or a stream did not close cleanly.
    bool close();

    bool is_open() const { return stream != nullptr; }
    bool is_compressed() const { return gz != nullptr; }
    bool has_order_byte() const { return order_byte != 0; }
    int32 get_mode() const { return mode; }
    int32 get_cache_size() const { return capacity; }
    int16 get_pool_slot() const { return pool_slot; }
    FILE* get_stream() const { return stream; }
    // The folder the file was opened in (null before open) and its name.
    const FOLDER* get_folder() const { return folder; }
    const RUFT_STRING& get_name() const { return name; }
    // A read, write or seek of the underlying stream failed (corrupt or
    // truncated gzip data, a full disk): later transfers may come up short.
    bool had_stream_error() const { return stream_error != 0; }

    // Rebuilds the process-wide cache pool with count empty slots (0 releases it).
    static void set_buffer_pool(int16 count);
    static int16 get_buffer_pool_count();

    // Versioned readers for fields whose stored width grew: a file older than
    // new_version holds a 32-bit integer (swapped as 32 bits) of which the low
    // 16 (8) bits are kept; from new_version on the field has its own width.
    static bool read_short_versioned(DATA_DEVICE* device, int16* dst, int32 version,
                                     int32 new_version);
    static bool read_short_versioned(DATA_DEVICE* device, uint16* dst, int32 version,
                                     int32 new_version);
    static bool read_byte_versioned(DATA_DEVICE* device, uint8* dst, int32 version,
                                    int32 new_version);
    static bool read_byte_versioned(DATA_DEVICE* device, int8* dst, int32 version,
                                    int32 new_version);
    static bool read_byte_versioned_2(DATA_DEVICE* device, char* dst, int32 version,
                                      int32 new_version);

    // Set by open_data_file.
    void set_origin(const FOLDER* in_folder, const char* file_name);

private:
    struct WINDOW_GUARD;
    // The value operations of DATA_DEVICE move small values straight through
    // the cache window; pull takes the window's position back into the
    // fields, push opens the window again after an operation.
    void pull();
    void push();
    bool refill();
    bool stream_seek(uint64 target);
    int32 stream_write(const void* src, int32 len);
    int32 stream_read(void* dst, int32 len);
    bool skip_gzip_to_end(uint64& length);
    void mark_stream_error(const char* what);

    // Cache.
    uint8* cache = nullptr;
    int32 capacity = 0;
    int32 position = 0;  // next byte inside the cache
    int32 valid = 0;     // valid bytes in the cache
    uint8 dirty = 0;     // the cache holds bytes not yet written

    int32 mode = DATA_FILE_READ;
    FILE* stream = nullptr;
    uint8 order_byte = 0;  // the file's first byte is a byte-order byte
    gzFile_s* gz = nullptr;
    uint8 gz_writing = 0;
    // Transfers the cache may serve without further checks (set at open).
    uint8 cache_readable = 0;
    uint8 cache_writable = 0;
    uint8 stream_error = 0;
    FOLDER* folder = nullptr;  // owned copy
    RUFT_STRING name;

    uint64 file_end = 0;      // highest file offset known to hold data
    uint64 cache_offset = 0;  // file offset of the cache's first byte
    int16 pool_slot = -1;     // -1: the cache is the file's own allocation
    uint32 pool_generation = 0;
    uint8 window_depth = 0;
};

// Opens name in folder. mode DATA_FILE_READ / WRITE / READ_WRITE; byte_order
// DATA_FILE_ORDER_BYTE (255) means the file carries a byte-order byte, any
// other value is the swap flag itself; compressed runs the file on a gzip
// stream. Null for a null folder or name, a bad mode or a file that cannot be
// opened. (This is FOLDER::open_data_file of the platform.)
DATA_FILE* open_data_file(const FOLDER* folder, const char* name, int32 mode,
                          uint8 byte_order = 0, bool compressed = false,
                          int32 cache_size = -1);
// Flushes, closes, deletes and nulls the pointer; null does nothing. False
// when pending data could not be written.
bool close_data_file(DATA_FILE*& file);
// The same as DATA_FILE::set_buffer_pool.
void set_data_file_buffer_pool(int16 count);

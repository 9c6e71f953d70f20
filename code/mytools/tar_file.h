// TAR_FILE: packs files into and unpacks files from tar archives in the
// POSIX ustar layout, plain or gzip-compressed (names ending ".gz"/".tgz" are
// read through a gzip stream). Used to install add-on packages and pictures,
// to fetch the files of hosted leagues and to pack report files for upload.
//
// Unpacking never leaves the target folder: entry names that are absolute
// ("/x", "\\x", "C:x") or have a ".." component are not unpacked, and their
// data is passed over. Entries that are neither files nor folders (links,
// devices, extended headers) are passed over too. Header blocks whose checksum does not match, data cut
// short and gzip streams that fail end the unpacking with an error message.
#pragma once

#include "folder.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATA_FILE;

constexpr int32 TAR_BLOCK_SIZE = 512;
constexpr int32 TAR_NAME_SIZE = 100;  // bytes of the header's name field

// Results of TAR_FILE::unpack_file.
enum : int32 {
  TAR_UNPACK_NOTHING = 0,     // nothing unpacked (also: entry refused, end reached)
  TAR_UNPACK_FOLDER = 1,      // a folder entry
  TAR_UNPACK_EMPTY_FILE = 2,  // an empty file was created
  TAR_UNPACK_FILE = 3,        // a file was written
  TAR_UNPACK_ERROR = 4        // an error that ends the unpacking (see message)
};

class TAR_FILE {
 public:
  // Texts empty, folder at "$APP", no archive open, counters 0.
  TAR_FILE();
  // Does not close the archive: the owner closes it (close() or close_data_file).
  ~TAR_FILE();
  TAR_FILE(const TAR_FILE&) = delete;
  TAR_FILE& operator=(const TAR_FILE&) = delete;

  // Opens name in folder for reading (a copy of the folder is kept); names
  // ending ".gz" or ".tgz" (any case) are read as gzip streams. True when open.
  bool open(const char* file_name, const FOLDER& in_folder);
  // Opens name in folder for writing (plain); when that fails and the file
  // exists and can be deleted, it is opened once more. True when open.
  bool create(const char* file_name, const FOLDER& in_folder);
  // Flushes and closes the archive (close_data_file); nothing when none is open.
  bool close();
  bool is_open() const { return archive != nullptr; }

  // ---- Reading

  // Unpacks every entry into target; true when no error message was set.
  // unpacked_count = files written (folder entries do not count).
  bool unpack_all(const FOLDER& target);
  // Unpacks the entries whose names contain text (any case); stop_at_first
  // ends after the first match. *count_out (may be null) = files unpacked.
  // False for a null or empty text, without an archive, or when a matching
  // entry was not unpacked as a file.
  bool find_entry(const FOLDER& target, const char* text, bool stop_at_first,
                  int32* count_out);
  // Reads the next header into block, entry_name and entry_size. False at the
  // end of the archive (an all-zero block, or no more bytes) and for a
  // corrupt header (bad checksum, block cut short; message is then set).
  bool read_header();
  // Unpacks the entry whose header was just read into target (TAR_UNPACK_*).
  int32 unpack_file(const FOLDER& target);

  // ---- Writing

  // Appends file_name of folder under the entry name archive_folder + "/" +
  // file_name (file_name alone for a null or empty archive_folder). False
  // without an archive, when the file cannot be read, when the entry name is
  // longer than 100 bytes or the file is 4 GiB or larger (nothing written),
  // or when the file gave fewer bytes than its size.
  bool add_file(const char* file_name, const char* archive_folder, const FOLDER& in_folder);
  // Writes the two closing zero blocks; the archive stays open.
  void finish();

  // ---- Whole-file gzip within one folder (no archive involved)

  // Compresses name into target_name (null: name + ".gz"). False when the
  // source cannot be read or the gzip stream cannot be opened or written.
  static bool gzip_file(const char* file_name, const FOLDER& in_folder, const char* target_name);
  // Decompresses source_name into target_name. Both names must be given and
  // differ. A source that is not a gzip stream is copied as it is; a corrupt
  // stream gives false (the partial target is left for the caller).
  static bool gunzip_file(const char* source_name, const char* target_name,
                          const FOLDER& in_folder);

  // The entry name refers to a place inside the target folder: not absolute
  // ('/' or '\\' first, or a drive letter "X:"), no ".." component.
  static bool is_safe_entry_name(const char* name);

  RUFT_STRING message;           // error text of the last unpacking ("" = none)
  bool delete_variants = false;  // delete <base>_* files before writing <base>.<ext>
  int32 unpacked_count = 0;      // files unpacked by the last unpack_all / find_entry
  FOLDER folder;                 // the archive's folder
  RUFT_STRING name;              // the archive's file name
  DATA_FILE* archive = nullptr;  // the open archive
  uint8 block[TAR_BLOCK_SIZE] = {};
  char entry_name[TAR_NAME_SIZE + 1] = {};
  int32 entry_size = 0;
  char entry_type = 0;  // the header's type byte ('0' or 0 regular file, '5' folder ...)

 private:
  // Reads over size bytes of entry data (whole blocks). False when the
  // archive ends first.
  bool skip_data(int64 size);
  // After an entry of size 0: peeks at the next block. TAR_UNPACK_EMPTY_FILE
  // when another entry follows (position restored), else TAR_UNPACK_NOTHING.
  int32 peek_after_empty();
  void add_message(const char* text, const char* detail = nullptr);
  // Sets the message when the archive's stream reported an error.
  void check_stream();
};

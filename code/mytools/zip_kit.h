// Zip archives (read side, on libzip): open an archive, list its entries,
// extract one entry or unpack all of them into a folder.
//
// Entry names whose path would leave the target folder (absolute paths,
// drive letters, ".." components) are refused: such an entry is never
// written, and an archive holding one is not unpacked at all.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

struct zip;

// Receives per-file progress while an archive is unpacked, on the calling
// thread. Return false to stop the unpacking.
class ZIP_PROGRESS_RECEIVER {
 public:
  virtual ~ZIP_PROGRESS_RECEIVER() = default;
  // Before entry number done (0-based) of total is written; name is the
  // entry's path in the internal encoding.
  virtual bool file_starting(const char* name, int32 done, int32 total) = 0;
  // After the whole unpacking (also after a failure or a stop).
  virtual void finished(int32 files_written, bool success) { (void)files_written, (void)success; }
};

struct ZIP_ENTRY_INFO {
  RUFT_STRING name;  // path inside the archive, internal encoding, '/' separated
  bool is_folder = false;
  int64 size = 0;    // uncompressed bytes
};

class ZIP_ARCHIVE {
 public:
  ZIP_ARCHIVE() = default;
  ~ZIP_ARCHIVE();
  ZIP_ARCHIVE(const ZIP_ARCHIVE&) = delete;
  ZIP_ARCHIVE& operator=(const ZIP_ARCHIVE&) = delete;

  // Opens the archive at an absolute path (internal encoding), closing any
  // open one first. False (with the last error set) on failure.
  bool open(const char* full_path);
  void close();
  bool is_open() const { return archive != nullptr; }

  int32 get_entry_count() const;
  bool get_entry(int32 index, ZIP_ENTRY_INFO* out) const;

  // Writes entry index below folder_path (keeping the entry's sub-folders,
  // creating them), replacing a file of the same name. A folder entry just
  // creates its folder. False on failure or for an unsafe name.
  bool extract_entry(int32 index, const char* folder_path);
  // Unpacks every entry below folder_path (created when missing). Returns
  // the number of files written, or -1 on failure (an unsafe name anywhere
  // in the archive refuses it before anything is written).
  int32 unzip_all(const char* folder_path);

  // null: no progress reports.
  void set_progress_receiver(ZIP_PROGRESS_RECEIVER* receiver) { progress = receiver; }

  // Text of the last failure ("" when none).
  const char* get_last_error() const { return last_error.c_str(); }

  // True when an entry name stays inside the target folder: not empty, not
  // absolute ('/' or '\\' first, or a drive letter "X:"), no ".." component
  // ('/' and '\\' both separate).
  static bool is_safe_entry_name(const char* name);

 private:
  bool write_entry(int32 index, const char* utf8_folder, bool* is_file);
  void set_error(const char* text, const char* detail = nullptr);

  zip* archive = nullptr;
  RUFT_STRING path;
  RUFT_STRING last_error;
  ZIP_PROGRESS_RECEIVER* progress = nullptr;
};

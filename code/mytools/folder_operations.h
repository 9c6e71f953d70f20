// Operations on whole folder trees and sets of files: copying and deleting
// trees, deleting, copying and renaming files by name patterns, picking
// picture files, unpacking zip archives and preparing the card mode's
// folders. Progress goes to the progress window and outcomes to the trace
// (through utility_services, file_helpers.h).
#pragma once

#include <vector>

#include "ruft_string.h"
#include "ruft_types.h"
#include "zip_kit.h"

class FOLDER;

// Results of copy_tree.
enum : int {
  COPY_TREE_DONE = 0,
  COPY_TREE_UNREADABLE = 1,  // the source or one of its sub-folders could not be listed
  COPY_TREE_CANCELLED = 3
};

// Copies every file and sub-folder (hidden entries skipped) of source into
// target, replacing files there. Counters are only incremented (null
// allowed). Failed files do not change the result.
int copy_tree(FOLDER* source, FOLDER* target, bool quiet, int* files_copied, int* files_failed,
              int* folders_copied, int* folders_failed);
// Deletes folder name inside parent with everything it holds; true when no
// folder was left behind. parent is not changed. Unless quiet the progress
// window shows "Deleting" and a summary box follows.
bool delete_tree(FOLDER* parent, const RUFT_STRING& name, bool quiet);
// Deletes every file (no sub-folders, no hidden files) that pattern matches
// in match_mode (FOLDER_MATCH_*); true when every deletion succeeded.
bool delete_files_matching(FOLDER* folder, const char* pattern, int match_mode);
// Copies every visible file of source into target (replacing); false when a
// copy failed; true when source cannot be listed.
bool copy_all_files(FOLDER* source, FOLDER* target);
// Renames the files whose name starts with prefix (any case) and whose next
// character is not a digit: the first occurrence of prefix becomes
// replacement. Stops at the first failed rename.
void rename_files_with_prefix(FOLDER* folder, const RUFT_STRING& prefix,
                              const RUFT_STRING& replacement);
// Files that pattern matches (match_mode) with extension old_extension (with
// its dot, any case) get new_extension instead. An existing file of the new
// name is deleted with overwrite, else the file is skipped. False for a null
// extension or at the first failed rename.
bool change_file_extensions(FOLDER* folder, const char* old_extension, const char* new_extension,
                            const char* pattern, int match_mode, bool overwrite);
// out = the alphabetically first file starting with prefix (any case); false
// and "" when none.
bool get_first_file(FOLDER* folder, RUFT_STRING* out, const RUFT_STRING& prefix);
// out = a file chosen uniformly among those starting with prefix (any case;
// null = all) with the extension (after the last '.', any case; null = any);
// "" when none.
void pick_random_file(FOLDER* folder, const char* prefix, const char* extension,
                      RUFT_STRING* out);
// out = the file after current (any case) among the files ending with
// pattern and starting with prefix (both any case), sorted ascending; wraps
// to the first; the first when current is empty or unknown; "" when none.
void get_next_file_name(RUFT_STRING* out, FOLDER* folder, const RUFT_STRING& prefix,
                        const RUFT_STRING& pattern, const RUFT_STRING& current);
// 1 when a sorts after b, -1 before, 0 equal (signs swapped with ascending 0).
int compare_texts_for_sort(const RUFT_STRING* a, const RUFT_STRING* b, int ascending);
// A sub-folder of $SAVEDGAMES ending ".lg" (any case) holds "world.dat".
bool saved_game_exists();
// Writes and deletes "test.test" in the folder of the path ($ALIAS or
// absolute); on failure message explains and the result is false.
bool test_folder_writable(const char* folder_path, RUFT_STRING* message);

// Progress text receiver of the zip kit: every file unpacked shows
// "Unpacking <name> (<n> / <total>)" in the progress window; a cancel
// request there stops the unpacking.
class UNZIP_PROGRESS_TEXT_RECEIVER : public ZIP_PROGRESS_RECEIVER {
 public:
  bool file_starting(const char* name, int32 done, int32 total) override;
  void finished(int32 files_written, bool success) override;

  int32 files_reported = 0;
  RUFT_STRING last_text;
};

// Unpacks the whole archive of folder into target and writes the trace line
// "unzip_archive" "Source file:" name "-" result. progress non-null: report
// per-file progress to the progress window.
bool unzip_archive(FOLDER* folder, const char* archive_name, FOLDER* target, void* progress);
// The worker of unzip_archive. extension_filter (null = everything): a text
// such as "|.png|.jpg|"; only files whose extension (with its dot, any case)
// is listed are extracted. result_text = "Success: unzipped N files" or the
// error.
bool unzip_archive_with_result(RUFT_STRING* result_text, FOLDER* folder,
                               const char* archive_name, FOLDER* target, void* progress,
                               const char* extension_filter);

// Creates $MYUSERDATA/online_data with avatars and cache, sets $ONLINEDATA
// and $ONLINEUSERDATA, and for a user name its own folder with "data".
void create_kx_folders(const char* user_name);

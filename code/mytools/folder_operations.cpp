// Operations on folder trees and sets of files.
#include "folder_operations.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data_file.h"
#include "file_helpers.h"
#include "folder.h"
#include "folder_ops.h"
#include "platform.h"
#include "random_numbers.h"
#include "text_encoding.h"
#include "trace_log.h"
#include "translation.h"

namespace {

// Millisecond time of copy_tree's last progress text.
uint32 copy_progress_stamp = 0;

std::string text_of_int(int value) { return std::to_string(value); }

bool starts_with_nocase(const char* text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return std::strlen(text) >= n && strncasecmp(text, prefix, n) == 0;
}

// Names of the visible (or all) files of folder, in scan order.
std::vector<std::string> list_files(const FOLDER& folder, const char* pattern, int match_mode,
                                    bool include_hidden) {
  std::vector<std::string> names;
  FOLDER_SCAN* scan = folder.start_scan(pattern, include_hidden, match_mode, false);
  if (scan == nullptr) return names;
  FOLDER_ENTRY entry;
  while (scan->get_next(entry))
    if (!entry.is_folder) names.emplace_back(entry.name);
  FOLDER_SCAN::end_scan(scan);
  return names;
}

// The entry is a symbolic link (scans follow links, so a link to a folder
// looks like a folder).
bool is_symbolic_link(const FOLDER& folder, const char* name) {
  struct stat info {};
  return lstat(internal_to_utf8(folder.get_full_path(name)).c_str(), &info) == 0 &&
         S_ISLNK(info.st_mode);
}

// A linked sub-folder that leads back to folder or one of its ancestors
// would be copied into itself, level after level.
bool links_back(const FOLDER& folder, const char* name) {
  if (!is_symbolic_link(folder, name)) return false;
  char* target = realpath(internal_to_utf8(folder.get_full_path(name)).c_str(), nullptr);
  char* here = realpath(internal_to_utf8(folder.get_path()).c_str(), nullptr);
  bool back = false;
  if (target != nullptr && here != nullptr) {
    const size_t n = std::strlen(target);
    back = std::strncmp(here, target, n) == 0 && (here[n] == 0 || here[n] == '/' || n == 1);
  }
  free(target);
  free(here);
  return back;
}

struct DELETE_COUNTS {
  int deleted = 0;
  int failed = 0;
  int folders_failed = 0;
};

void show_deleting(const RUFT_STRING& name) {
  std::string hint = translate(TEXT_TYPE_INTERFACE, "Please wait... deleting folder '");
  hint += name.c_str();
  hint += "'";
  utility_open_progress_window(translate(TEXT_TYPE_INTERFACE, "Deleting"), hint.c_str());
}

void delete_tree_worker(FOLDER folder, const RUFT_STRING& name, bool quiet, DELETE_COUNTS* counts) {
  if (name.is_empty()) return;
  const FOLDER parent(folder);
  if (!folder.move_down(name.c_str(), false)) return;
  if (!quiet) show_deleting(name);
  FOLDER_SCAN* scan = folder.start_scan(nullptr, true, 0, false);
  if (scan != nullptr) {
    FOLDER_ENTRY entry;
    std::vector<std::string> folders, files;
    // A link to a folder is removed as a link: following it would delete
    // what it points to, outside the tree.
    while (scan->get_next(entry))
      (entry.is_folder && !is_symbolic_link(folder, entry.name) ? folders : files)
          .emplace_back(entry.name);
    FOLDER_SCAN::end_scan(scan);
    for (const std::string& sub : folders) {
      delete_tree_worker(folder, RUFT_STRING(sub.c_str()), true, counts);
      if (!quiet) show_deleting(name);
    }
    for (const std::string& file : files) {
      if (folder.delete_file(file.c_str()))
        ++counts->deleted;
      else
        ++counts->failed;
    }
  }
  if (!folder.move_up()) return;
  if (!folder.remove_folder(name.c_str(), false)) {
    log_trace("delete_tree", "Unable to delete folder", name.c_str(), "in", parent.get_path());
    ++counts->folders_failed;
  }
}

}  // namespace

int copy_tree(FOLDER* source, FOLDER* target, bool quiet, int* files_copied, int* files_failed,
              int* folders_copied, int* folders_failed) {
  if (source == nullptr || target == nullptr) return COPY_TREE_UNREADABLE;
  int result = COPY_TREE_DONE;
  int count = 0;
  FOLDER_SCAN* scan = source->start_scan(nullptr, false, 0, false);
  // start_scan gives null for an empty folder as well; only a folder that
  // cannot be listed is a failure.
  if (scan == nullptr && !folder_can_be_listed(*source)) result = COPY_TREE_UNREADABLE;
  if (scan != nullptr) {
    bool show = true;
    FOLDER_ENTRY entry;
    while (scan->get_next(entry)) {
      const std::string name = entry.name;
      if (entry.is_folder) {
        if (links_back(*source, name.c_str())) {
          log_trace("copy_tree", "Skipping link to an enclosing folder:", name.c_str());
          continue;
        }
        FOLDER from(*source), to(*target);
        if (!from.move_down(name.c_str(), false) || !to.move_down(name.c_str(), true)) continue;
        const int sub = copy_tree(&from, &to, quiet, files_copied, files_failed, folders_copied,
                                  folders_failed);
        if (sub != COPY_TREE_DONE) {
          if (folders_failed) ++*folders_failed;
          FOLDER_SCAN::end_scan(scan);
          return sub;
        }
        if (folders_copied) ++*folders_copied;
        continue;
      }
      if (!quiet && show) {
        std::string text = "Copying folder '";
        text += source->get_name();
        text += "'";
        if (count != 0) text += " (" + text_of_int(count) + " files done)";
        text += "...";
        if (utility_progress_window_open()) {
          if (utility_progress_cancel_requested()) {
            log_trace("copy_tree", "User canceled operation");
            FOLDER_SCAN::end_scan(scan);
            return COPY_TREE_CANCELLED;
          }
          utility_set_progress_text(text.c_str());
        }
        show = false;
      }
      if (source->copy_file(name.c_str(), *target, name.c_str())) {
        if (files_copied) ++*files_copied;
        if ((entry.permissions & 0x1C0) != 0x1C0) target->set_file_mode(name.c_str(), 0700);
      } else {
        if (files_failed) ++*files_failed;
        log_trace("copy_tree", ("Could not copy file " + std::string(source->get_full_path(name.c_str()))).c_str());
      }
      utility_refresh_screen_throttled();
      ++count;
      const uint32 now = get_time_msec();
      if (now - copy_progress_stamp > 1000) {
        copy_progress_stamp = now;
        show = true;
      }
    }
    FOLDER_SCAN::end_scan(scan);
  }
  std::string line = source->get_path();
  line += " -->> ";
  line += target->get_path();
  line += ": Successfully copied " + text_of_int(count) + " files.";
  log_trace("copy_tree", line.c_str());
  return result;
}

bool delete_tree(FOLDER* parent, const RUFT_STRING& name, bool quiet) {
  if (parent == nullptr) return false;
  DELETE_COUNTS counts;
  delete_tree_worker(*parent, name, quiet, &counts);
  RUFT_STRING summary;
  summary.format("Deleted %d files.", counts.deleted);
  if (counts.failed != 0) summary.append_format(" %d files could not be deleted.", counts.failed);
  if (counts.folders_failed != 0)
    summary.append_format(" %d folders could not be deleted.", counts.folders_failed);
  const char* title = (counts.failed != 0 || counts.folders_failed != 0) ? "Attention" : "Success";
  log_trace("delete_tree", "Folder:", parent->get_path(), "Path:", name.c_str(), "Result:", title,
            summary.c_str());
  if (!quiet) utility_message_box(title, summary.c_str());
  return counts.folders_failed == 0;
}

bool delete_files_matching(FOLDER* folder, const char* pattern, int match_mode) {
  if (folder == nullptr) return false;
  bool ok = true;
  for (const std::string& name : list_files(*folder, pattern, match_mode, false))
    if (!folder->delete_file(name.c_str())) ok = false;
  return ok;
}

bool copy_all_files(FOLDER* source, FOLDER* target) {
  if (source == nullptr || target == nullptr) return false;
  bool ok = true;
  for (const std::string& name : list_files(*source, nullptr, 0, false)) {
    target->delete_file(name.c_str());
    if (!source->copy_file(name.c_str(), *target, name.c_str())) ok = false;
  }
  return ok;
}

void rename_files_with_prefix(FOLDER* folder, const RUFT_STRING& prefix,
                              const RUFT_STRING& replacement) {
  if (folder == nullptr || prefix.is_empty()) return;
  const std::string from = prefix.c_str();
  std::vector<std::pair<std::string, std::string>> renames;
  for (const std::string& name : list_files(*folder, from.c_str(), FOLDER_MATCH_STARTS_NOCASE, true)) {
    if (!starts_with_nocase(name.c_str(), from.c_str())) continue;
    const char next = name.size() > from.size() ? name[from.size()] : 0;
    if (next >= '0' && next <= '9') continue;
    const size_t at = name.find(from);
    // A name whose prefix differs only in letter case has no case-sensitive
    // occurrence: it keeps its name (deleting "the existing file" of the
    // same name would lose it).
    if (at == std::string::npos) continue;
    std::string renamed = name;
    renamed.replace(at, from.size(), replacement.c_str());
    if (renamed != name) renames.emplace_back(name, renamed);
  }
  for (const auto& [old_name, new_name] : renames) {
    if (folder->file_exists(new_name.c_str())) folder->delete_file(new_name.c_str());
    if (!folder->move_file(old_name.c_str(), *folder, new_name.c_str())) {
      log_trace("rename_files_with_prefix", "Could not rename", old_name.c_str(), "to",
                new_name.c_str());
      return;
    }
  }
}

bool change_file_extensions(FOLDER* folder, const char* old_extension, const char* new_extension,
                            const char* pattern, int match_mode, bool overwrite) {
  if (old_extension == nullptr || new_extension == nullptr) return false;
  if (folder == nullptr) return true;
  const size_t old_length = std::strlen(old_extension);
  for (const std::string& name : list_files(*folder, pattern, match_mode, false)) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || strcasecmp(name.c_str() + dot, old_extension) != 0) continue;
    if (name.size() < old_length) continue;
    const std::string renamed = name.substr(0, name.size() - old_length) + new_extension;
    if (renamed == name) continue;  // nothing to do; "overwriting" it would delete it
    if (folder->file_exists(renamed.c_str())) {
      if (!overwrite) continue;
      folder->delete_file(renamed.c_str());
    }
    if (!folder->move_file(name.c_str(), *folder, renamed.c_str())) return false;
  }
  return true;
}

bool get_first_file(FOLDER* folder, RUFT_STRING* out, const RUFT_STRING& prefix) {
  if (out == nullptr) return false;
  out->set("");
  if (folder == nullptr) return false;
  for (const std::string& name : list_files(*folder, prefix.c_str(), FOLDER_MATCH_STARTS_NOCASE, false)) {
    out->set(name.c_str());
    return true;
  }
  return false;
}

void pick_random_file(FOLDER* folder, const char* prefix, const char* extension,
                      RUFT_STRING* out) {
  if (out == nullptr) return;
  out->set("");
  if (folder == nullptr) return;
  std::vector<std::string> matching;
  for (const std::string& name :
       list_files(*folder, prefix != nullptr ? prefix : "", FOLDER_MATCH_STARTS_NOCASE, false)) {
    if (extension != nullptr) {
      const size_t dot = name.rfind('.');
      if (dot == std::string::npos || strcasecmp(name.c_str() + dot + 1, extension) != 0) continue;
    }
    matching.push_back(name);
  }
  const int n = static_cast<int>(matching.size());
  if (n == 0) return;
  const int position = n == 1 ? 1 : random_int_1_to_n(n);
  out->set(matching[static_cast<size_t>(position - 1)].c_str());
}

int compare_texts_for_sort(const RUFT_STRING* a, const RUFT_STRING* b, int ascending) {
  const int c = std::strcmp(a != nullptr ? a->c_str() : "", b != nullptr ? b->c_str() : "");
  const int sign = c > 0 ? 1 : (c < 0 ? -1 : 0);
  return ascending != 0 ? sign : -sign;
}

void get_next_file_name(RUFT_STRING* out, FOLDER* folder, const RUFT_STRING& prefix,
                        const RUFT_STRING& pattern, const RUFT_STRING& current) {
  if (out == nullptr) return;
  out->set("");
  if (folder == nullptr) return;
  std::vector<RUFT_STRING> names;
  for (const std::string& name : list_files(*folder, pattern.c_str(), FOLDER_MATCH_ENDS_NOCASE, false))
    if (starts_with_nocase(name.c_str(), prefix.c_str())) names.emplace_back(name.c_str());
  if (names.empty()) return;
  std::sort(names.begin(), names.end(), [](const RUFT_STRING& a, const RUFT_STRING& b) {
    return compare_texts_for_sort(&a, &b, 1) < 0;
  });
  size_t next = 0;
  if (!current.is_empty()) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (strcasecmp(names[i].c_str(), current.c_str()) == 0) {
        next = (i + 1) % names.size();
        break;
      }
    }
  }
  out->set(names[next].c_str());
}

bool saved_game_exists() {
  FOLDER saves;
  if (!saves.set("$SAVEDGAMES")) return false;
  FOLDER_SCAN* scan = saves.start_scan(".lg", false, FOLDER_MATCH_ENDS_NOCASE, true);
  if (scan == nullptr) return false;
  bool found = false;
  FOLDER_ENTRY entry;
  while (!found && scan->get_next(entry)) {
    if (!entry.is_folder) continue;
    FOLDER game(saves);
    if (game.move_down(entry.name, false) && game.file_exists("world.dat")) found = true;
  }
  FOLDER_SCAN::end_scan(scan);
  return found;
}

bool test_folder_writable(const char* folder_path, RUFT_STRING* message) {
  if (message != nullptr) message->clear();
  FOLDER folder;
  bool ok = false;
  if (folder_path != nullptr) {
    const bool placed = folder_path[0] == '$' ? folder.set(folder_path) : folder.set_path(folder_path);
    if (placed) {
      DATA_FILE* file = folder.open_data_file("test.test", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
      if (file != nullptr) {
        const bool written = file->put_32bit(int32(1));
        const bool closed = close_data_file(file);
        const bool deleted = folder.delete_file("test.test");
        ok = written && closed && deleted;
      }
    }
  }
  if (!ok && message != nullptr) {
    message->set(translate(TEXT_TYPE_INTERFACE, "Could not write to the following folder:\n"));
    message->append(folder.get_full_path());
    message->append("\n(");
    message->append(folder_path != nullptr ? folder_path : "NULL");
    message->append(translate(TEXT_TYPE_INTERFACE,
                              ")\nPlease re-install VARO. If that doesn't help, start VARO as user "
                              "with admin permissions, or install the game to a custom folder. "
                              "Visit our tech support site for more information."));
  }
  return ok;
}

// ---- Zip archives --------------------------------------------------------------

bool UNZIP_PROGRESS_TEXT_RECEIVER::file_starting(const char* name, int32 done,
                                                          int32 total) {
  last_text.set(translate(TEXT_TYPE_INTERFACE, "Unpacking"));
  last_text.append_format(" %s (%d / %d)", name != nullptr ? name : "", done + 1, total);
  ++files_reported;
  utility_set_progress_text(last_text.c_str());
  utility_refresh_screen_throttled();
  return !utility_progress_cancel_requested();
}

void UNZIP_PROGRESS_TEXT_RECEIVER::finished(int32 files_written, bool success) {
  (void)files_written;
  (void)success;
  utility_refresh_screen_throttled();
}

namespace {

void set_success_text(RUFT_STRING* result_text, int count) {
  std::string text = translate(TEXT_TYPE_INTERFACE, "Success: unzipped %s files");
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  result_text->set(text.c_str());
}

}  // namespace

bool unzip_archive_with_result(RUFT_STRING* result_text, FOLDER* folder,
                               const char* archive_name, FOLDER* target, void* progress,
                               const char* extension_filter) {
  RUFT_STRING scratch;
  if (result_text == nullptr) result_text = &scratch;
  result_text->set("");
  if (archive_name == nullptr || folder == nullptr || target == nullptr) {
    result_text->set(translate(TEXT_TYPE_INTERFACE, "Error: missing parameter"));
    return false;
  }
  if (!folder->file_exists(archive_name)) {
    result_text->set(translate(TEXT_TYPE_INTERFACE, "Error: missing source file"));
    return false;
  }
  ZIP_ARCHIVE zip;
  UNZIP_PROGRESS_TEXT_RECEIVER feedback;
  if (progress != nullptr) zip.set_progress_receiver(&feedback);
  if (!zip.open(folder->get_full_path(archive_name))) {
    result_text->set(translate(TEXT_TYPE_INTERFACE, "Error: unable to open archive file"));
    return false;
  }
  const std::string target_path = target->get_path();
  if (extension_filter == nullptr) {
    const int32 count = zip.unzip_all(target_path.c_str());
    const bool ok = count >= 0;
    if (ok)
      set_success_text(result_text, count);
    else
      result_text->set(zip.get_last_error());
    zip.close();
    return ok;
  }
  int extracted = 0;
  const int32 entries = zip.get_entry_count();
  for (int32 i = 0; i < entries; ++i) {
    ZIP_ENTRY_INFO info;
    if (!zip.get_entry(i, &info) || info.is_folder) continue;
    const char* file_name = get_file_name_ptr(info.name.c_str());
    const char* dot = std::strrchr(file_name, '.');
    if (dot == nullptr) continue;
    const std::string wrapped = std::string("|") + dot + "|";
    if (RUFT_STRING(extension_filter).find(wrapped.c_str(), 0, false) < 0) continue;
    if (progress != nullptr && !feedback.file_starting(info.name.c_str(), extracted, entries)) {
      result_text->set(translate(TEXT_TYPE_INTERFACE, "Error: unzipping cancelled"));
      zip.close();
      return false;
    }
    if (!zip.extract_entry(i, target_path.c_str())) {
      result_text->set(zip.get_last_error());
      zip.close();
      return false;
    }
    ++extracted;
  }
  zip.close();
  set_success_text(result_text, extracted);
  return true;
}

bool unzip_archive(FOLDER* folder, const char* archive_name, FOLDER* target, void* progress) {
  RUFT_STRING result;
  const bool ok = unzip_archive_with_result(&result, folder, archive_name, target, progress, nullptr);
  log_trace("unzip_archive", "Source file:", archive_name != nullptr ? archive_name : "", "-",
            result.c_str());
  return ok;
}

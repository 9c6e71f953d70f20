// The card mode's folders. In a file of its own so that a program that
// brings its own create_kx_folders links without a clash.
#include <string>

#include "file_helpers.h"
#include "folder.h"
#include "folder_operations.h"
#include "trace_log.h"

void create_kx_folders(const char* user_name) {
  FOLDER online;
  if (!online.set("$MYUSERDATA/online_data", true)) return;
  register_path_alias("$ONLINEDATA", online);
  register_path_alias("$ONLINEUSERDATA", online);
  log_trace("create_kx_folders", "DMPT_ONLINE_DATA set to", online.get_path());
  FOLDER sub(online);
  sub.move_down("avatars", true);
  sub = online;
  sub.move_down("cache", true);
  if (user_name == nullptr || *user_name == 0) return;
  RUFT_STRING name(user_name);
  name.trim_left();
  name.trim_right();
  make_valid_file_name(&name, true, true);
  // A name made only of blanks or dots must not name the online folder
  // itself or its parent.
  if (name.is_empty() || name == "." || name == "..") return;
  FOLDER user(online);
  if (!user.move_down(name.c_str(), true)) return;
  register_path_alias("$ONLINEUSERDATA", user);
  log_trace("create_kx_folders", "DMPT_ONLINE_USER_DATA set to", user.get_path());
  FOLDER data(user);
  data.move_down("data", true);
}

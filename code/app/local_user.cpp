// The user's settings record ($MYPREFDATA/user.dat).
#include "local_user.h"

#include "app_settings.h"
#include "data_file.h"
#include "database_save_io.h"
#include "date_texts.h"
#include "folder.h"
#include "translation.h"

LOCAL_USER local_user;

void LOCAL_USER::set_defaults()
{
  user_name.set("");
  nation = 0;
  language = LANGUAGE_ENGLISH;
  font_set = 0;
  thread_count = -1;
  eula_accepted = false;
  remembered_selection = -1;
  current_game_path.set("");
}

bool LOCAL_USER::get_from_data_device(DATA_DEVICE* device)
{
  // Read into a fresh record so that a damaged file changes no setting.
  LOCAL_USER read;
  if (!device || !read.transfer(device, false))
    return false;
  user_name = read.user_name;
  nation = read.nation;
  language = read.language;
  font_set = read.font_set;
  thread_count = read.thread_count;
  eula_accepted = read.eula_accepted;
  return true;
}

bool LOCAL_USER::put_to_data_device(DATA_DEVICE* device)
{
  return device && transfer(device, true);
}

bool LOCAL_USER::transfer(DATA_DEVICE* device, bool writing)
{
  RECORD_FIELDS f(device, writing);
  int16 version = LOCAL_USER_VERSION;
  if (!f.i16(version).ok() || version < LOCAL_USER_V_FIRST)
    return transfer_result(device, false);
  f.text(user_name).i32(nation).i32(language).i16(font_set).i32(thread_count).u8(eula_accepted);
  return transfer_result(device, f.ok());
}

void LOCAL_USER::clear_remembered_selections()
{
  remembered_selection = -1;
}

void set_user_defaults()
{
  local_user.set_defaults();
  ::language = LANGUAGE_ENGLISH;
  ::font_set = 0;
}

void read_local_user()
{
  FOLDER prefs;
  if (prefs.set("$MYPREFDATA", false, nullptr, false, true)) {
    DATA_FILE* file = prefs.open_data_file(LOCAL_USER_FILE_NAME, 0, 255);
    if (file) {
      local_user.get_from_data_device(file);
      close_data_file(file);
      local_user.clear_remembered_selections();
    }
  }
  ::language = local_user.language;
  ::font_set = local_user.font_set;
}

// The user's settings record ($MYPREFDATA/user.dat).
#include "local_user.h"

#include "app_settings.h"
#include "data_file.h"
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
  if (!device)
    return false;
  int16 version = 0;
  LOCAL_USER read;
  bool ok = device->get_16bit(version) && version >= 1 && read.user_name.get_from_data_device(device) &&
            device->get_32bit(read.nation) && device->get_32bit(read.language) &&
            device->get_16bit(read.font_set) && device->get_32bit(read.thread_count);
  uint8 accepted = 0;
  ok = ok && device->get_8bit(accepted);
  if (!ok) {
    device->set_error(true);
    return false;
  }
  read.eula_accepted = accepted != 0;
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
  if (!device)
    return false;
  return device->put_16bit((int16)1) && user_name.put_to_data_device(device) && device->put_32bit(nation) &&
         device->put_32bit(language) && device->put_16bit(font_set) &&
         device->put_32bit(thread_count) && device->put_8bit(eula_accepted ? 1 : 0);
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

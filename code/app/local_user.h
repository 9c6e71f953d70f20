// The user's settings record kept in $MYPREFDATA/user.dat: the fields that
// start-up reads (language, font set, worker-thread count, agreement).
#pragma once

#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

// Versions of user.dat.
constexpr int16 LOCAL_USER_V_FIRST = 1;  // name, nation, language, font set, thread count, agreement
constexpr int16 LOCAL_USER_VERSION = LOCAL_USER_V_FIRST;

class LOCAL_USER : public DATA_DEVICE_CLIENT {
public:
  LOCAL_USER() { set_defaults(); }
  void set_defaults();
  // Stored form: int16 version (1), counted user name, int32 nation,
  // int32 language, int16 font set, int32 thread count, uint8 agreement
  // accepted. A failed read sets the device's error flag and answers false.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  void clear_remembered_selections();

  RUFT_STRING user_name;
  int32 nation = 0;
  int32 language = 1;        // English
  int16 font_set = 0;
  int32 thread_count = -1;   // -1 = one worker per processor
  bool eula_accepted = false;
  int32 remembered_selection = -1;
  // The game folder last played (kept by the user settings pages; not part
  // of the stored form read here).
  RUFT_STRING current_game_path;

 private:
  bool transfer(DATA_DEVICE* device, bool writing);
};

extern LOCAL_USER local_user;
constexpr const char* LOCAL_USER_FILE_NAME = "user.dat";

// Every user setting back to its default (the language becomes English).
void set_user_defaults();
// Reads $MYPREFDATA/user.dat when it exists (byte-order mode 255), then
// copies language and font set into the program-wide settings.
void read_local_user();
